#include "sql/InsertStatements.h"

namespace sql {

QString insertRowStatement(Family family, const QString &table, const QStringList &columns,
                           const QStringList &valueLiterals)
{
    QStringList names;
    names.reserve(columns.size());
    for (const QString &column : columns)
        names.append(quoteIdentifier(family, column));
    return QStringLiteral("INSERT INTO ") + quoteIdentifier(family, table) + QStringLiteral(" (")
           + names.join(QLatin1String(", ")) + QStringLiteral(") VALUES (") + valueLiterals.join(QLatin1String(", "))
           + QStringLiteral(");");
}

QString hexLiteral(QByteArrayView bytes)
{
    return QStringLiteral("X'") + QString::fromLatin1(bytes.toByteArray().toHex().toUpper()) + QLatin1Char('\'');
}

} // namespace sql
