#pragma once
// Identifier quoting and literal escaping that need no live connection.
#include "db/Connection.h"

namespace db {

// MySQL: `name` with ` doubled; SQLite and PostgreSQL: "name" with " doubled; Firebird and
// unknown families: the name unchanged.
QString quoteIdentifier(Family family, const QString &name);
// Backquote quoting for MySQL names whatever the family.
QString quoteMySqlName(const QString &name);
// 'text' with every ' doubled: the standard SQL literal (SQLite, filters, PostgreSQL).
QString quoteStandardLiteral(const QString &text);
// The content of a MySQL literal escaped as the client library does without a connection:
// \0 \n \r \\ \' \" and \x1A get a backslash.
QString escapeMySqlOffline(const QString &text);

} // namespace db
