#pragma once
// Statements that read the catalogue: the object lists of a MySQL / MariaDB database and the
// field lists of a table for every family.
//
//   query.setSQL(sql::tablesStatement(serverConnection->database(), literal));
//
// Names of databases and tables go in as string literals through the caller's QuoteLiteral
// (the live connection's escape, or an offline one), MySQL's compared as the server compares
// names (ExactNames.h).
// The object lists come sorted by name.
#include "sql/Quoting.h"

#include <QString>

namespace sql {

// MySQL / MariaDB, the lists of the main window.
QString collationsStatement();
// SCHEMA_NAME and a MARCADO column of 0.
QString databasesStatement();
QString tablesStatement(const QString &database, const QuoteLiteral &literal);
QString viewsStatement(const QString &database, const QuoteLiteral &literal);
QString routinesStatement(const QString &database, const QuoteLiteral &literal);
QString triggersStatement(const QString &database, const QuoteLiteral &literal);
QString eventsStatement(const QString &database, const QuoteLiteral &literal);
QString usersStatement();

// The field list of a table or view as the field editor reads it. withTimePrecision: the
// server reports fractional-second precision (MariaDB 10.0+, MySQL 5.6.4+), which then stands
// as the size of time columns.
QString tableFieldsStatement(const QString &database, const QString &table, bool withTimePrecision,
                             const QuoteLiteral &literal);
QString viewFieldsStatement(const QString &database, const QString &view, bool withTimePrecision,
                            const QuoteLiteral &literal);

// The columns of a table of the current database, for the completion lists: name, type, and
// what sizes them, in the table's order.
QString mysqlColumnsStatement(const QString &table, const QuoteLiteral &literal);
QString sqliteColumnsStatement(const QString &table);
QString postgresColumnsStatement(const QString &table, const QuoteLiteral &literal);
// Firebird gives nome_campo, tipo_campo, tamanho and DECIMAL; the name is a standard literal.
QString firebirdColumnsStatement(const QString &table);
// MySQL / MariaDB: the names of the tables and views of any database, for the completion list
// after "database.".
QString completionTablesStatement(const QString &database, const QuoteLiteral &literal);

// MySQL / MariaDB: the names of a table's generated (virtual, stored, persistent) columns,
// which the server computes and refuses to be given. An empty database means the current one.
QString generatedColumnsStatement(const QString &database, const QString &table, const QuoteLiteral &literal);

} // namespace sql
