#pragma once
// What the main window's openers of the structure editors share: the dialog in its global
// (`activeFieldEditor`, `activeKeyEditor` ...) for one modal run, freed and reset
// whatever happens, and a list's current row handed over as name=value lines.
//
//   DialogWhileOpen<KeyEditor> key(activeKeyEditor);
//   key.dialog->keyData = rowAsData(m_keys);
#include "db/Dataset.h"

#include <QStringList>

template <class Dialog>
struct DialogWhileOpen {
    explicit DialogWhileOpen(Dialog *&global) : global(global)
    {
        dialog = new Dialog();
        global = dialog;
    }
    ~DialogWhileOpen()
    {
        global = nullptr;
        delete dialog;
    }
    DialogWhileOpen(const DialogWhileOpen &) = delete;
    DialogWhileOpen &operator=(const DialogWhileOpen &) = delete;
    Dialog *&global;
    Dialog *dialog;
};

// The current row of a list as name=value lines, in column order.
inline QStringList rowAsData(const db::Dataset *list)
{
    QStringList data;
    const int line = list->recNo();
    for (int column = 0; column < list->fieldCount(); ++column)
        data << list->fields().at(column).name + QLatin1Char('=') + list->text(line, column);
    return data;
}
