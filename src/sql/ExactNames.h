#pragma once
// Names compared exactly in MySQL / MariaDB catalogue statements.
//
//   "WHERE table_schema = " + sql::exactName(database, literal)
//
// The catalogue's name columns compare without regard to case, but a server on Linux keeps
// `shop` and `Shop` apart. A name compared as the bytes of its UTF-8 text matches only
// itself; the column side stays bare, so the server still looks up just the one database or
// table instead of scanning all of them.
#include "sql/Quoting.h"

#include <QString>

namespace sql {

// The literal as UTF-8 bytes, whatever the connection's character set.
QString exactName(const QString &name, const QuoteLiteral &literal);
// The connection's current database, the same way.
QString exactCurrentDatabase();

} // namespace sql
