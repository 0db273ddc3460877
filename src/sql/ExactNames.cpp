#include "sql/ExactNames.h"

namespace sql {

namespace {

QString sameValue(const QString &column, const QString &value, const QString &bytes)
{
    return column + QStringLiteral(" = ") + value + QStringLiteral(" AND (@@lower_case_table_names <> 0 OR ") + column
           + QStringLiteral(" = ") + bytes + u')';
}

} // namespace

QString sameName(const QString &column, const QString &name, const QuoteLiteral &literal)
{
    // Converted first: a latin1 session's literal holds other bytes than the catalogue's text.
    const QString value = literal(name);
    return sameValue(column, value, QStringLiteral("CAST(CONVERT(") + value + QStringLiteral(" USING utf8mb4) AS BINARY)"));
}

QString sameAsCurrentDatabase(const QString &column)
{
    return sameValue(column, QStringLiteral("DATABASE()"), QStringLiteral("CAST(DATABASE() AS BINARY)"));
}

} // namespace sql
