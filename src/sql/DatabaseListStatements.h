#pragma once
// Statements of the databases list: reading the current database's schema row (its default
// character set and collation) and dropping databases.
//
//   sql::schemaRowStatement("shop", mysqlLiteral);
//       // select * from information_schema.schemata where SCHEMA_NAME = 'shop'
//   sql::dropDatabasesScript({"a", "b`c"}, sql::Family::MySQL);
//       // DROP DATABASE `a`;\r\nDROP DATABASE `b``c`;\r\n
#include "sql/Quoting.h"

#include <QString>
#include <QStringList>

namespace sql {

QString schemaRowStatement(const QString &database, const QuoteLiteral &literal);

// One DROP DATABASE per name, in the order given, each ending with ";" and CR LF. Names are
// quoted for the family (backquotes for MySQL, double quotes for the others, the quote
// character doubled inside). PostgreSQL: the script starts with "END TRANSACTION;" CR LF, as
// it runs with auto-commit off and DROP DATABASE may not run inside a transaction.
QString dropDatabasesScript(const QStringList &databases, Family family);

} // namespace sql
