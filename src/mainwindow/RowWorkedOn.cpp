/*
 * Turns a row's key-field texts into one key and compares key lists from before and after a reread
 * to find the row the user worked on.
 */
#include "mainwindow/RowWorkedOn.h"

#include "db/Dataset.h"

#include <QSet>

QString rowKey(const QStringList &texts)
{
    // Joining with the character 0x1f keeps ("ab","c") and ("a","bc") apart, as long as no text
    // holds that character.
    return texts.join(QChar(0x1f));
}

QStringList rowKeys(const db::Dataset &list, const QStringList &fields)
{
    QList<int> columns;
    for (const QString &field : fields)
        columns << list.fieldIndex(field);
    // Without fields, the first column alone is the key.
    if (columns.isEmpty())
        columns << 0;
    QStringList keys;
    for (int row = 0; row < list.rowCount(); ++row) {
        QStringList parts;
        for (int column : columns)
            parts << (column < 0 || column >= list.fieldCount() ? QString() : list.text(row, column));
        keys << rowKey(parts);
    }
    return keys;
}

int rowWorkedOn(const QStringList &keysBefore, const QStringList &keysAfter, const QString &currentKey,
                int currentRow, const QString &savedKey)
{
    if (keysAfter.isEmpty())
        return -1;
    // A null saved key is never searched; a saved key not found falls through to the next rule.
    if (const int saved = savedKey.isNull() ? -1 : keysAfter.indexOf(savedKey); saved >= 0)
        return saved;
    const QSet<QString> before(keysBefore.cbegin(), keysBefore.cend());
    int added = -1;
    for (int row = 0; row < keysAfter.size(); ++row) {
        if (before.contains(keysAfter.at(row)))
            continue;
        // Two new keys: something else changed the list too; the added one is not known.
        if (added >= 0) {
            added = -1;
            break;
        }
        // The first new key is kept; a second one cancels it above.
        added = row;
    }
    if (added >= 0)
        return added;
    const int same = currentKey.isNull() ? -1 : keysAfter.indexOf(currentKey);
    if (same >= 0)
        return same;
    // Clamps the old position: currentRow 7 in 5 rows gives 4, and -1 gives 0.
    return qBound(0, currentRow, static_cast<int>(keysAfter.size()) - 1);
}
