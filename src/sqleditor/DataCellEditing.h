#pragma once
// The "..." button of a memo or blob cell, shared by the main window's data grid and the SQL
// editor's result grid: a memo cell is edited in the memo editor (MemoEditor), a
// blob cell takes the bytes of a file the user picks. Both grids also refuse values for
// columns whose changes would never be written.
//
//   if (data.field(field).isMemo()) editMemoCell(this, data, field);
//
// Tests answer the memo editor through setMemoEditor and the file dialog through the desktop
// seam (desktop/Desktop.h).
#include <QString>
#include <functional>
#include <optional>

class QWidget;
namespace db {
class Dataset;
}

// The memo editor of a cell: the new text, or nothing when the user cancelled.
using CellMemoEditor = std::function<std::optional<QString>(QWidget *parent, const QString &text)>;
// Installs the editor the cells use; an empty one restores MemoEditor.
void setMemoEditor(CellMemoEditor editor);
std::optional<QString> editMemo(QWidget *parent, const QString &text);

// Before a cell takes a value from outside the grid's editor (paste, NULL, the memo and file
// dialogs): false, after a message, for a field whose changes would never be written (an
// expression, a column of another table of a join).
bool cellTakesValue(const db::Dataset &data, int field);
// Edits the memo field `field` of the current row. A cancelled or unchanged edit leaves the
// cell (a NULL too) as it was; the dataset goes into edit mode only for a change. True when the
// cell changed.
bool editMemoCell(QWidget *parent, db::Dataset &data, int field);
// Loads a file the user picks into the blob field `field` of the current row, byte for byte.
// False when the user cancelled; a file that cannot be read throws std::runtime_error.
bool loadCellFromFile(QWidget *parent, db::Dataset &data, int field, const QString &title);
