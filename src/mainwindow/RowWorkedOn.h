#pragma once
// Finding again, after a list was read anew, the row the user worked on, so that the next
// action (a drop, an edit) is aimed at it and not at the first row.
#include <QStringList>

namespace db {
class Dataset;
}

// The key of a row from the texts of its key fields.
QString rowKey(const QStringList &texts);
// The key of every row of a list: the texts of the given fields; no fields: the first column's
// text.
QStringList rowKeys(const db::Dataset &list, const QStringList &fields);

// The row worked on in the list read anew: the row of the key the caller knows it saved, else
// the one row whose key the reading added (a new or renamed object), else the row of the key
// that was current, else the same place in the list (the last row when the list is now
// shorter); -1 for an empty list.
int rowWorkedOn(const QStringList &keysBefore, const QStringList &keysAfter, const QString &currentKey,
                int currentRow, const QString &savedKey = QString());
