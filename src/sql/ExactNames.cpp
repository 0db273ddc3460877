#include "sql/ExactNames.h"

namespace sql {

QString exactName(const QString &name, const QuoteLiteral &literal)
{
    // Converted first: a latin1 session's literal holds other bytes than the catalogue's text.
    return QStringLiteral("CAST(CONVERT(") + literal(name) + QStringLiteral(" USING utf8mb4) AS BINARY)");
}

QString exactCurrentDatabase() { return QStringLiteral("CAST(DATABASE() AS BINARY)"); }

} // namespace sql
