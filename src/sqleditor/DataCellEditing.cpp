/*
 * Lets the memo editor of data cells be swapped: a function-local static holds the current editor,
 * a modal MemoEditor dialog by default, and setMemoEditor and editMemo share it. editMemoCell
 * reads the current row's text, asks that editor and writes back only a changed text.
 * loadCellFromFile stores the raw bytes of a file picked through the desktop seam, and
 * cellTakesValue shows an error for a read-only field.
 */
#include "sqleditor/DataCellEditing.h"

#include "core/Messages.h"
#include "core/DataModule.h"
#include "db/Dataset.h"
#include "desktop/Desktop.h"
#include "sqleditor/MemoEditor.h"

#include <QFile>
#include <stdexcept>

namespace {

std::optional<QString> memoDialog(QWidget *parent, const QString &text)
{
    MemoEditor editor(parent);
    editor.memoText = text;
    if (editor.exec() != QDialog::Accepted)
        return std::nullopt;
    return editor.memoText;
}

CellMemoEditor &currentEditor()
{
    // Built on first use and kept for the program's life, so a replacement from setMemoEditor is
    // seen by every later editMemo.
    static CellMemoEditor editor = memoDialog;
    return editor;
}

} // namespace

void setMemoEditor(CellMemoEditor editor)
{
    // An empty std::function would throw std::bad_function_call when called, so it is turned back
    // into the dialog.
    currentEditor() = editor ? std::move(editor) : CellMemoEditor(memoDialog);
}

std::optional<QString> editMemo(QWidget *parent, const QString &text)
{
    return currentEditor()(parent, text);
}

bool editMemoCell(QWidget *parent, db::Dataset &data, int field)
{
    const int line = data.recNo();
    // A negative record number gives the editor an empty text.
    const QString before = line >= 0 ? data.text(line, field) : QString();
    const std::optional<QString> text = editMemo(parent, before);
    // Comparing before edit() keeps an unchanged or cancelled edit from putting the dataset into
    // edit mode.
    if (!text || *text == before)
        return false;
    data.edit();
    data.setFieldValue(field, *text);
    return true;
}

bool loadCellFromFile(QWidget *parent, db::Dataset &data, int field, const QString &title)
{
    const QString path = desktop::seam().openFileName(parent, title, QString(), QString());
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    data.edit();
    data.setFieldValue(field, bytes);
    return true;
}

bool cellTakesValue(const db::Dataset &data, int field)
{
    if (!data.field(field).readOnly)
        return true;
    showError(formatPercentS(languageTexts->value("dados_coluna_somente_leitura"), {data.field(field).name}));
    return false;
}
