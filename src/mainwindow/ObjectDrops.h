#pragma once
// The steps every drop of the main window's lists shares: which rows to drop (asked once),
// their names, the list's controls disabled while it runs, and the run of the one drop script
// through scriptProcessor with the list read again afterwards, also after a failure part-way.
//
//   const QList<int> rows = askDropRows(grid, list, manyQuestion, oneQuestion);
//   const DisabledWhileDropping controls{ui->listGrid, ui->toolBar};
//   runDropScript(script, reconnect, closeDataTab, [this] { refresh(); }, successText);
#include "sql/Quoting.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <initializer_list>

class ObjectGrid;
class QWidget;
namespace db {
class Dataset;
}

// The list's controls stay disabled while its drop runs.
class DisabledWhileDropping {
public:
    DisabledWhileDropping(std::initializer_list<QWidget *> controls);
    ~DisabledWhileDropping();
    DisabledWhileDropping(const DisabledWhileDropping &) = delete;
    DisabledWhileDropping &operator=(const DisabledWhileDropping &) = delete;

private:
    QList<QWidget *> m_controls;
};

// The rows selected while the grid multi-selects; none otherwise.
QList<int> multiSelectedRows(const ObjectGrid *grid);

// The rows to drop, in list order, once the user said yes: the selected rows (asked with
// `many` and their number) or the current row (asked with `one`). Empty: nothing to do.
QList<int> askDropRows(const ObjectGrid *grid, const db::Dataset *list, const QString &many, const QString &one);

// The column's texts of the rows; empty texts for a column the list does not have.
QStringList rowTexts(const db::Dataset *list, const QList<int> &rows, int column);
QStringList rowTexts(const db::Dataset *list, const QList<int> &rows, const char *field);

// The grid back to single selection: the selection of the dropped rows is gone.
void endMultiSelection(ObjectGrid *grid);

// Firebird, PostgreSQL and SQLite hold a dropped object while the data tab reads it.
bool reconnectsForDrop(sql::Family family);

// Runs a drop script through scriptProcessor (after closeDataTab and a reconnect when
// `reconnect`), then `reload` and the success box; a server error runs `reload` before its
// box, so the list shows what the server has.
void runDropScript(const QString &script, bool reconnect, const std::function<void()> &closeDataTab,
                   const std::function<void()> &reload, const QString &success);
