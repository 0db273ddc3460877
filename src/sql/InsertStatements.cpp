/*
 * Builds the INSERT text for exported rows: a quoted prefix that ends open at "VALUES (", whole
 * single-row statements, hex literals for binary values, and MySQL script framing.
 * mysqlInsertScriptBegin saves SQL_MODE and the character sets, then sets the dump values.
 * mysqlInsertScriptEnd restores them, so the two calls enclose the inserts.
 */
#include "sql/InsertStatements.h"

#include "sql/DumpStatements.h"

namespace sql {

QString insertRowStatement(Family family, const QString &table, const QStringList &columns,
                           const QStringList &valueLiterals)
{
    // The columns and the values are joined separately, and their counts are not compared. For
    // example, columns a, b and values 1, 'x' give INSERT INTO `t` (`a`, `b`) VALUES (1, 'x'); for
    // MySQL.
    return insertRowPrefix(family, table, columns) + valueLiterals.join(QLatin1String(", ")) + QStringLiteral(");");
}

QString insertRowPrefix(Family family, const QString &table, const QStringList &columns)
{
    QStringList names;
    names.reserve(columns.size());
    for (const QString &column : columns)
        names.append(quoteIdentifier(family, column));
    return QStringLiteral("INSERT INTO ") + quoteIdentifier(family, table) + QStringLiteral(" (")
           + names.join(QLatin1String(", ")) + QStringLiteral(") VALUES (");
}

QString mysqlInsertScriptBegin()
{
    return QStringLiteral("SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='") + dumpSqlMode() + QStringLiteral("';\n")
           + saveCharsetsStatement() + QStringLiteral(";\nSET NAMES ") + dumpCharset() + QStringLiteral(";\n");
}

QString mysqlInsertScriptEnd()
{
    return QStringLiteral("SET SQL_MODE=@OLD_SQL_MODE;\n") + restoreCharsetsStatement() + QStringLiteral(";\n");
}

QString hexLiteral(QByteArrayView bytes)
{
    // The hex digits are upper-case. For example, the bytes 0x0A and 0xFF give X'0AFF', and no
    // bytes give X''.
    return QStringLiteral("X'") + QString::fromLatin1(bytes.toByteArray().toHex().toUpper()) + QLatin1Char('\'');
}

} // namespace sql
