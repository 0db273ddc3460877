#pragma once
// The "..." button of a memo or blob cell, shared by the main window's data grid and the SQL
// editor's result grid: a memo cell is edited in the memo editor (MemoEditor), a
// blob cell takes the bytes of a file the user picks. Both grids also refuse values for
// columns whose changes would never be written.
//
//   if (dados.field(campo).isMemo()) editaCelulaMemo(this, dados, campo);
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
using CellMemoEditor = std::function<std::optional<QString>(QWidget *parent, const QString &texto)>;
// Installs the editor the cells use; an empty one restores MemoEditor.
void setMemoEditor(CellMemoEditor editor);
std::optional<QString> editaMemo(QWidget *parent, const QString &texto);

// Before a cell takes a value from outside the grid's editor (paste, NULL, the memo and file
// dialogs): false, after a message, for a field whose changes would never be written (an
// expression, a column of another table of a join).
bool campoAceitaValor(const db::Dataset &dados, int campo);
// Edits the memo field `campo` of the current row. A cancelled or unchanged edit leaves the
// cell (a NULL too) as it was; the dataset goes into edit mode only for a change. True when the
// cell changed.
bool editaCelulaMemo(QWidget *parent, db::Dataset &dados, int campo);
// Loads a file the user picks into the blob field `campo` of the current row, byte for byte.
// False when the user cancelled; a file that cannot be read throws std::runtime_error.
bool carregaArquivoCelula(QWidget *parent, db::Dataset &dados, int campo, const QString &titulo);
