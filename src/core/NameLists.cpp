/*
 * Joins names into one comma-separated list, each in double quotes with inner quotes doubled:
 * {a"b, c} gives "a""b","c".
 */
#include "core/NameLists.h"

QString joinQuotedNames(const QStringList &names)
{
    QString list;
    for (const QString &name : names) {
        if (!list.isEmpty())
            list += QLatin1Char(',');
        list += QLatin1Char('"');
        list += QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""));
        list += QLatin1Char('"');
    }
    return list;
}
