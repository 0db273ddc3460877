#include "sql/DataQueries.h"

#include "sql/Quoting.h"

namespace sql {

QString selectAllStatement(const QString &table)
{
    return QStringLiteral("SELECT * FROM ") + quoteMySqlName(table);
}

} // namespace sql
