#pragma once
// What the field list of a MySQL-family table does not carry but an edit of the column must
// write back unchanged: the full column type (display width of integers), a default that is
// an expression or a string literal, the ON UPDATE function, a generated column's expression,
// INVISIBLE, COMPRESSED, the column's CHECK condition and its spatial reference system.
//
//   const ColumnDetails d = readMariaDbColumnDetails("t", "c");   // throws db::SqlException
//   if (!d.generationExpression.isEmpty()) ...
//
// Reads on `serverConnection` in its current database; main thread only.
#include <QString>

struct ColumnDetails {
    bool found = false;
    QString columnType; // COLUMN_TYPE, e.g. "int(11) unsigned"
    QString extra;      // EXTRA
    // COLUMN_DEFAULT when it is an expression the server reports as SQL (uuid(), (1 + 2));
    // empty for a literal, NULL, CURRENT_TIMESTAMP or no default.
    QString defaultExpression;
    // CURRENT_TIMESTAMP or CURRENT_TIMESTAMP(n) when EXTRA names an ON UPDATE function.
    QString onUpdateFunction;
    // True when the server reports COLUMN_DEFAULT as SQL and it is a quoted string literal
    // (so a default reading NULL or 5 is the text, not the keyword or the number).
    bool literalDefault = false;
    QString generationExpression; // GENERATION_EXPRESSION of a generated column
    QString generationKind;       // VIRTUAL, STORED or PERSISTENT
    bool invisible = false;       // EXTRA says INVISIBLE
    bool compressed = false;      // COLUMN_TYPE says COMPRESSED
    QString check;                // the column's own CHECK condition (MariaDB 10.3.10+)
    QString srid;                 // a spatial column's SRID when not 0 (MariaDB)
};

ColumnDetails readMariaDbColumnDetails(const QString &table, const QString &column);

// Pieces of the reader, public so they can be checked without a server.
namespace columndetails {
// The display width in an integer COLUMN_TYPE ("int(11) unsigned" -> "11"); "" when none.
QString displayWidth(const QString &columnType);
// "on update current_timestamp(3)" -> "CURRENT_TIMESTAMP(3)"; "" when EXTRA names none.
QString onUpdateFunction(const QString &extra);
// True for a COLUMN_DEFAULT that servers reporting defaults as SQL give for an expression.
bool isExpressionDefault(const QString &columnDefault);
} // namespace columndetails
