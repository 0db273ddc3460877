#include "mainwindow/PrefixFilter.h"

#include "db/Dataset.h"

void setPrefixFilter(db::Dataset &list, const QString &field, const QString &prefix)
{
    if (prefix.isEmpty()) {
        list.setFilterFunction({});
        return;
    }
    // The field is looked up per row: the list may be read again with other columns while
    // the filter stays.
    list.setFilterFunction([field, prefix](const db::Dataset &data, int row) {
        const int column = data.fieldIndex(field);
        return column >= 0 && data.storageText(row, column).startsWith(prefix, Qt::CaseSensitive);
    });
}
