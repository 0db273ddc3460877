#pragma once
// DDL readers of MariaDB / MySQL objects and the escaping of MySQL string literals.
//
//   QString ddl;
//   fetchTableDdl("clientes", ddl);          // throws db::SqlException on failure
//   QString literal;
//   escapeMySqlString(text, false, true, literal);   // 'text' ready for an SQL text
//
// The readers run on the main thread on the shared connection `serverConnection`, in its current
// database, each on a query of its own. A blank name gives the empty DDL without a statement;
// any other failure (missing object, missing rights, lost connection) raises db::SqlException.
#include <QByteArray>
#include <QChar>
#include <QString>

void fetchTableDdl(const QString &table, QString &DDL);
// The view as its author wrote it when the server's definition file can be read (FILE
// privilege), else the server's own text laid out over several lines.
void fetchViewDdl(const QString &view, QString &DDL);
// `type` "FUNCTION" (any case, blanks around) reads a function; anything else a procedure.
void fetchRoutineDdl(const QString &name, const QString &type, QString &DDL);
void fetchTriggerDdl(const QString &name, QString &DDL);
void fetchEventDdl(const QString &name, QString &DDL);

// The content of a MySQL string literal. On a live MySQL `serverConnection` the client library
// escapes it (honouring NO_BACKSLASH_ESCAPES and the connection's charset); otherwise single
// quotes and backslashes get a backslash and CR, LF and NUL become \r, \n and \0.
// `escapeWildcards` also puts a backslash before % and _ (for LIKE patterns); `withQuotes` encloses
// the result in single quotes.
void escapeMySqlString(const QString &text, bool escapeWildcards, bool withQuotes, QString &result);
// Writes Escape before every character equal to one of C1..C4; such a CR, LF or NUL is
// written as r, n or 0.
void escapeCharacters(const QString &text, QChar Escape, QChar C1, QChar C2, QChar C3, QChar C4,
                      QString &result);
// Undoes \0 \b \t \n \r \Z, '' and \' (in that order); a doubled backslash stays doubled.
void unescapeMySqlString(const QString &text, QString &result);

// escapeMySqlString(text, false, true, ...) as a function, for the statement builders of
// src/sql (an sql::QuoteLiteral).
QString mysqlLiteral(const QString &text);

// Pieces of the view reader, public so they can be checked without a server.
namespace viewddl {
// The head of a SHOW CREATE VIEW text: trimmed, pairs of blanks outside quotes made one, up to
// and including the AS that starts the view's query. Empty when there is no such AS.
QString head(const QString &createViewText);
// The query as its author wrote it, from the bytes of a view's definition file, decoded the
// way the server wrote them. Empty when the bytes are no view definition or cannot be decoded
// exactly.
QString sourceFromDefinitionFile(const QByteArray &fileBytes);
// The server's CREATE VIEW text laid out over several lines: select, from, where, order by,
// group by and the joins on lines of their own, wrapped at 70 columns. Only text outside
// string literals and quoted names changes.
QString formatServerText(const QString &createViewText);
} // namespace viewddl
