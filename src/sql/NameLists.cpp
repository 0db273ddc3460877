#include "sql/NameLists.h"

namespace sql {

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

// Entries of a list of double-quoted names joined by commas. A doubled quote inside a name
// stands for one quote; a quote not followed by a comma or the end also stays in the name.
QStringList splitQuotedNames(const QString &text)
{
    QStringList names;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto closesName = [&](qsizetype at) {
        qsizetype j = at + 1;
        while (j < n && text.at(j).isSpace())
            ++j;
        return j >= n || text.at(j) == u',';
    };
    while (i < n) {
        while (i < n && text.at(i).isSpace())
            ++i;
        QString name;
        if (i < n && text.at(i) == u'"') {
            ++i;
            while (i < n) {
                const QChar c = text.at(i);
                if (c == u'"' && i + 1 < n && text.at(i + 1) == u'"') {
                    name += c;
                    i += 2;
                } else if (c == u'"' && closesName(i)) {
                    ++i;
                    break;
                } else {
                    name += c;
                    ++i;
                }
            }
            while (i < n && text.at(i) != u',')
                ++i;
        } else {
            while (i < n && text.at(i) != u',')
                name += text.at(i++);
            name = name.trimmed();
        }
        if (!name.isEmpty())
            names.append(name);
        ++i; // the comma
    }
    return names;
}

} // namespace sql
