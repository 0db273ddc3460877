#pragma once
// The texts of one field of a dataset, row by row: what a test compares an object list with.
// A field the dataset does not have gives an empty list.
//
//   QCOMPARE(column(viewsPage->list(), "nome_tabela"), QStringList({"v"}));
#include "db/Dataset.h"

#include <QStringList>

inline QStringList column(const db::Dataset &list, const QString &field)
{
    QStringList values;
    const int index = list.fieldIndex(field);
    for (int row = 0; index >= 0 && row < list.rowCount(); ++row)
        values << list.text(row, index);
    return values;
}

inline QStringList column(const db::Dataset *list, const char *field)
{
    return column(*list, QLatin1String(field));
}
