#pragma once
// What the field list of a MySQL-family table does not carry but an edit of the column must
// write back unchanged: the full column type (display width of integers), a default that is
// an expression, the ON UPDATE function and a generated column's expression.
//
//   const ColumnDetails d = LeDetalhesColunaMariaDB("t", "c");   // throws db::SqlException
//   if (!d.generationExpression.isEmpty()) ...
//
// Reads on `Conexao` in its current database; main thread only.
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
    QString generationExpression; // GENERATION_EXPRESSION of a generated column
    QString generationKind;       // VIRTUAL, STORED or PERSISTENT
};

ColumnDetails LeDetalhesColunaMariaDB(const QString &Tabela, const QString &Coluna);

// Pieces of the reader, public so they can be checked without a server.
namespace columndetails {
// The display width in an integer COLUMN_TYPE ("int(11) unsigned" -> "11"); "" when none.
QString displayWidth(const QString &columnType);
// "on update current_timestamp(3)" -> "CURRENT_TIMESTAMP(3)"; "" when EXTRA names none.
QString onUpdateFunction(const QString &extra);
// True for a COLUMN_DEFAULT that servers reporting defaults as SQL give for an expression.
bool isExpressionDefault(const QString &columnDefault);
} // namespace columndetails
