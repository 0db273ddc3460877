/*
 * Loads each row picture from the resource on first use and keeps it in a static cache keyed by
 * the enum's value. Later calls return the cached pixmap.
 */
#include "mainwindow/RowIcons.h"

#include <QHash>

QPixmap rowIcon(RowIcon icon)
{
    // In the order of RowIcon.
    static const char *const files[] = {"table", "view", "routine", "trigger", "event", "user", "field",
                                        "primary_key", "unique_key", "index_key", "foreign_key",
                                        "index", "validator"};
    static QHash<int, QPixmap> loaded;
    const int index = static_cast<int>(icon);
    auto it = loaded.find(index);
    if (it == loaded.end())
        it = loaded.insert(index, QPixmap(QStringLiteral(":/rowicons/%1.png").arg(QLatin1String(files[index]))));
    return *it;
}
