#pragma once
// The rules the table creator applies to a row of its design grid when the row is posted:
// the row is normalised in place, never refused.
//
//   DesignRowRules rules;  rules.family = serverFamily;  rules.blankName = "new_field023015123";
//   normaliseDesignRow(row, rules);
//
// Pure: the caller hands in what the rules read from the window (the Firebird domains and the
// character-set list, the name a blank field gets).
#include "sql/CreateTableStatements.h"

#include <QList>
#include <QPair>
#include <QString>

struct DesignRowRules {
    QString family;     // "mysql", "postgresql", "firebird", "sqlite"
    QString domainList; // Firebird domain names, each preceded by a comma: ",D1,D2"
    // Firebird: (CHARSET_NAME, COLLATION_NAME) rows of the character-set list.
    QList<QPair<QString, QString>> charCollations;
    QString blankName; // the name a row with a blank name gets
};

void normaliseDesignRow(sql::CreateTableColumn &row, const DesignRowRules &rules);

// The type lists of the grid's pick lists, in the order they are offered.
QStringList designTypes(const QString &family);
// Firebird's list extended with the domains (DesignRowRules::domainList), separators included.
QStringList firebirdTypesWithDomains(const QString &domainList);
