#pragma once
// Identifier quoting per family and string literals built without a live connection.
//
//   "DROP TABLE " + sql::quoteMySqlName(name)                   // `a``b`
//   "WHERE nome = " + sql::quoteStandardLiteral(value)          // 'it''s'
//
// Builders take the literal side as a QuoteLiteral, so the caller decides whether the live
// connection escapes the text (charset- and NO_BACKSLASH_ESCAPES-aware) or an offline rule does.
#include <QString>
#include <functional>

namespace sql {

// The database families the program talks to; each has its own quoting of names.
enum class Family { Unknown, MySQL, SQLite, PostgreSQL, Firebird };

// Turns a text into a complete string literal, quotes included.
using QuoteLiteral = std::function<QString(const QString &text)>;

// MySQL: `name` with ` doubled; SQLite and PostgreSQL: "name" with " doubled; Firebird: a
// plain upper-case name (A-Z first, then A-Z, 0-9, _ and $) unchanged, any other as "name"
// with " doubled (dialect 3); unknown families: the name unchanged.
QString quoteIdentifier(Family family, const QString &name);
// Backquote quoting for MySQL names whatever the family.
QString quoteMySqlName(const QString &name);
// 'text' with every ' doubled: the standard SQL literal (SQLite, filters, PostgreSQL, Firebird).
QString quoteStandardLiteral(const QString &text);
// The content of a MySQL literal escaped as the client library does without a connection:
// \0 \n \r \\ \' \" and \x1A get a backslash.
QString escapeMySqlOffline(const QString &text);
// escapeMySqlOffline between single quotes.
QString mysqlLiteralOffline(const QString &text);

} // namespace sql
