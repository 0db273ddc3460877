#pragma once
// Small readers for tests of forms and lists:
//
//   child<QLineEdit>(dialog, "nameEdit")->setText("shop");   // stops the test run when missing
//   columnTexts(mainWindow->connectionsPage()->connections(), "nome")             // {"a", "b", ...}
#include "db/Dataset.h"

#include <QStringList>
#include <QWidget>
#include <QtGlobal>

template <class T>
T *child(QWidget &form, const char *name)
{
    T *widget = form.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// The texts of a field in every visible row, in order; empty when the field is missing.
inline QStringList columnTexts(const db::Dataset *data, const char *field)
{
    QStringList values;
    const int column = data->fieldIndex(QLatin1String(field));
    for (int row = 0; column >= 0 && row < data->rowCount(); ++row)
        values << data->text(row, column);
    return values;
}
