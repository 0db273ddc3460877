#pragma once
// What every object grid of the main window does with the mouse, over the list it shows:
//   - a plain click makes the row current (and ends multi-selection);
//   - Ctrl alone or Shift alone switches the grid into multi-selection; Ctrl toggles the row,
//     Shift selects the range between the row and the anchor (the row clicked last, found by
//     its place in the list, so equal names do not stop the walk) and leaves the anchor current;
//   - a double click runs the list's edit action;
//   - a right click makes the row under the mouse current unless rows are multi-selected.
// The grid's current row and the list's current row follow each other. A reload of the list
// (or closing it) ends multi-selection; a filter keeps the selected rows that stay visible.
//
//   auto *g = new ObjectGrid(ui->listGrid, m_list, this);
//   g->clickGuard = [this] { return m_list->active(); };
//   g->onDoubleClick = [this] { ui->editButton->click(); };
//   g->selectionLink = &m_selection;
#include <QList>
#include <QItemSelectionModel>
#include <QObject>
#include <QPointer>
#include <QTableView>
#include <functional>

class QMouseEvent;
namespace db {
class Dataset;
}

// The selection handler of a list (one per list with a properties panel): it runs whenever
// the list's current row changes while attached; callers detach it around work that passes
// many rows and run it once afterwards.
struct DataChangeLink {
    bool active = true;
    std::function<void()> handler;
    void run() const
    {
        if (handler)
            handler();
    }
    void notify() const
    {
        if (active)
            run();
    }
};

class ObjectGrid : public QObject {
    Q_OBJECT
public:
    ObjectGrid(QTableView *grid, db::Dataset *data, QObject *parent);

    // Checked before a click changes the selection mode (the list is open, ...).
    std::function<bool()> clickGuard;
    // Checked before a right click moves the current row.
    std::function<bool()> rightClickGuard;
    // The edit action of the list; none: a double click does nothing.
    std::function<void()> onDoubleClick;
    // Detached during a Shift walk and run once after it, when the walk moved the current row.
    DataChangeLink *selectionLink = nullptr;
    // False for lists that select one row only.
    bool allowMultiSelection = true;

    QTableView *grid() const { return m_grid; }
    db::Dataset *data() const { return m_data; }

    bool multiSelection() const { return m_multi; }
    // Off drops the selection (the current row stays selected as in single-selection mode).
    void setMultiSelection(bool on);
    // The selected rows of the list, in list order; in single-selection mode the current one.
    QList<int> selectedRowList() const;

    // A left click on a row with these modifiers, the mouse at globalY on the screen.
    void cellClick(int row, Qt::KeyboardModifiers modifiers, int globalY);
    // A right click at a position of the grid's viewport.
    void rightButton(const QPoint &position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeCurrent(int row);
    void selectRow(int row, bool select);
    void walkToAnchor(int row, int globalY);
    void afterClose();
    int anchorRow() const;
    void followDataset(int row);
    // The grid shows the list through a dataset model, and its selection model is followed.
    void ensureModel();
    // The grid, or nullptr once it is gone or being destroyed.
    QTableView *liveGrid() const;

    QTableView *m_grid;
    // Watches the grid as a plain object: a QPointer of the view's own type would cast a view
    // that is being destroyed to a type it no longer has.
    QPointer<QObject> m_gridObject;
    QPointer<QWidget> m_viewport;
    QPointer<QItemSelectionModel> m_selection;
    db::Dataset *m_data;
    bool m_multi = false;
    int m_previousY = 0;
    int m_anchorStorage = -1;
    // Storage rows selected when the list's rows were about to be replaced by a filter.
    QList<int> m_keptSelection;
};
