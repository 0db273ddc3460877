#pragma once
// Names compared in MySQL / MariaDB catalogue statements as the server itself compares them.
//
//   " WHERE " + sql::sameName(QStringLiteral("table_schema"), database, literal)
//
// The catalogue's name columns compare without regard to case, but a server on Linux
// (lower_case_table_names = 0) keeps `shop` and `Shop` apart: there a name must match exactly,
// byte for byte. A server that does not keep them apart (Windows, macOS) matches as before,
// so a name typed in another case still finds its table. The plain comparison comes first and
// the column stays bare in it, so the server still looks up just the one database or table
// instead of scanning all of them.
#include "sql/Quoting.h"

#include <QString>

namespace sql {

// "column = <literal> AND (...exactly, where the server keeps case apart)".
QString sameName(const QString &column, const QString &name, const QuoteLiteral &literal);
// The same against the connection's current database.
QString sameAsCurrentDatabase(const QString &column);

} // namespace sql
