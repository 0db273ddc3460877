#pragma once
// Scripts of the main window's drop actions: one statement per object, each ending with ";"
// and CR LF, in the order given. Names go through the family's quoting (sql/Quoting.h), so a
// name holding quotes or semicolons stays one name.
//
//   sql::dropTablesScript(sql::Family::MySQL, {"a", "b`c"});
//       // DROP TABLE `a`;\r\nDROP TABLE `b``c`;\r\n
//   sql::dropKeysScript(sql::Family::MySQL, "t", {"PRIMARY", "ix"});
//       // ALTER TABLE `t` DROP PRIMARY KEY;\r\nALTER TABLE `t` DROP INDEX `ix`;\r\n
//
// SQLite scripts that change the schema end with "COMMIT;" on a line of its own, as the
// connection runs them inside its open transaction. Families without the statement (keys,
// fields and foreign keys of PostgreSQL and SQLite) get no statement.
// Firebird drops a key's index with DROP INDEX and a foreign key with DROP CONSTRAINT.
#include "sql/Quoting.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sql {

// A routine of the routines list: its kind ("PROCEDURE" or "FUNCTION") and, for PostgreSQL,
// its argument list as the catalogue gives it.
struct RoutineRef {
    QString name;
    QString type;
    QString arguments;
};

// A trigger and, for PostgreSQL, the table it belongs to.
struct TriggerRef {
    QString name;
    QString table;
};

QString dropTablesScript(Family family, const QStringList &tables);
QString dropViewsScript(Family family, const QStringList &views);
QString dropRoutinesScript(Family family, const QList<RoutineRef> &routines);
QString dropTriggersScript(Family family, const QList<TriggerRef> &triggers);
// Backquoted whatever the family: only MySQL-family servers have events.
QString dropEventsScript(const QStringList &events);
QString dropFieldsScript(Family family, const QString &table, const QStringList &fields);
// The key named "PRIMARY" is the primary key; any other name an index.
QString dropKeysScript(Family family, const QString &table, const QStringList &keys);
QString dropForeignKeysScript(Family family, const QString &table, const QStringList &constraints);
// "DELETE FROM " and the quoted table, without ";" (SQLite: ";" and the COMMIT line follow).
QString deleteAllRowsScript(Family family, const QString &table);

// The one DROP statement of a MySQL-family object, ending with ";" and no line break: the
// texts the scripts sub-menus put on the clipboard or into an editor tab. A routine's kind is
// "FUNCTION" or "PROCEDURE" (anything but FUNCTION counts as PROCEDURE).
enum class ObjectType { Table,
                        View,
                        Procedure,
                        Function,
                        Trigger,
                        Event };
ObjectType routineType(const QString &kind);
QString dropStatementMySql(ObjectType type, const QString &name);
// " IF EXISTS" after the kind: the first line of a routine's edit script.
QString dropIfExistsStatementMySql(ObjectType type, const QString &name);

} // namespace sql
