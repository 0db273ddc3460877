#include "sql/SettingsStatements.h"

#include "sql/Quoting.h"

namespace sql {

QString configsStatement()
{
    return QStringLiteral("SELECT * FROM \"configs\"");
}

QString hostsStatement()
{
    return QStringLiteral("SELECT * FROM \"hosts\" ORDER BY \"nome\",\"tipo\"");
}

// "=" compares whole values, so quotes, % and _ in a group name match only themselves.
QString configGroupFilter(const QString &group)
{
    return QStringLiteral("grupo = ") + quoteStandardLiteral(group);
}

QString pictureStatement(const QString &name)
{
    return QStringLiteral("SELECT \"imagem\" FROM \"imagens\" WHERE \"nome\" = ") + quoteStandardLiteral(name);
}

} // namespace sql
