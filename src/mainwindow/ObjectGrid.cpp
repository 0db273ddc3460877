/*
 * Drives a QTableView over a db::Dataset as a row chooser that works by clicks only. The grid's
 * current row and the dataset's recNo follow each other: the dataset's signal calls followDataset,
 * and the selection model's currentRowChanged calls setRecNo. eventFilter takes over mouse input
 * on the viewport. A plain click selects one row; when allowMultiSelection is on, Ctrl toggles a
 * row and Shift extends from an anchor, switching to multi-selection. The anchor and the selection
 * kept across a reset are held as storage rows, so they outlive a reload. The owner's hooks
 * clickGuard, rightClickGuard, onDoubleClick and selectionLink veto clicks or react to them.
 */
#include "mainwindow/ObjectGrid.h"

#include "db/Dataset.h"
#include "db/DatasetModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QSet>
#include <QTableView>
#include <algorithm>

// The view starts in single selection by rows with no editing; cellClick and setMultiSelection
// change the mode from then on.
ObjectGrid::ObjectGrid(QTableView *grid, db::Dataset *data, QObject *parent)
    : QObject(parent), m_grid(grid), m_gridObject(grid), m_data(data)
{
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are chosen in the cells only: the row headers do not select.
    m_grid->verticalHeader()->setSectionsClickable(false);
    // The user may put the columns in another order.
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_viewport = m_grid->viewport();
    m_viewport->installEventFilter(this);

    ensureModel();
    connect(m_data, &db::Dataset::currentRowChanged, this, &ObjectGrid::followDataset);
    // Selected rows are saved as storage rows before a reset, because view row numbers can change
    // with the reload. Single selection saves nothing.
    connect(m_data, &db::Dataset::aboutToReset, this, [this] {
        m_keptSelection.clear();
        if (!m_multi)
            return;
        for (int row : selectedRowList())
            m_keptSelection << m_data->storageRowOf(row);
    });
    // Each view row whose storage row was saved is selected again. For example, rows 1 and 4 saved
    // as storage rows 7 and 2, with storage row 7 now at row 0, select row 0 again, plus whichever
    // row now holds storage row 2. Saved rows no longer in the list are dropped.
    connect(m_data, &db::Dataset::wasReset, this, [this] {
        if (!liveGrid() || !m_multi || m_keptSelection.isEmpty())
            return;
        const QSet<int> kept(m_keptSelection.cbegin(), m_keptSelection.cend());
        QItemSelection rows;
        for (int row = 0; row < m_data->rowCount(); ++row)
            if (kept.contains(m_data->storageRowOf(row)))
                rows.select(m_grid->model()->index(row, 0), m_grid->model()->index(row, 0));
        m_grid->selectionModel()->select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_keptSelection.clear();
    });
    // The readers lay out the fields after every reload; a closed list has none.
    connect(m_data, &db::Dataset::fieldLayoutChanged, this, [this] {
        afterClose();
        // The grid's model was reset with the new columns: the current row is shown again.
        followDataset(m_data->recNo());
    });
    connect(m_data, &db::Dataset::stateChanged, this, [this](db::Dataset::State state) {
        if (state == db::Dataset::State::Inactive)
            afterClose();
    });
}

QTableView *ObjectGrid::liveGrid() const
{
    // While the grid is being destroyed its dynamic type is already a base of it, so the cast
    // fails and the half-destroyed view is left alone.
    QObject *grid = m_gridObject.data();
    return grid ? qobject_cast<QTableView *>(grid) : nullptr;
}

// Sets a DatasetModel on m_data unless the grid already shows one. setModel gives the view a new
// selection model without deleting the old one, hence the delete.
void ObjectGrid::ensureModel()
{
    if (!liveGrid())
        return;
    auto *model = qobject_cast<db::DatasetModel *>(m_grid->model());
    if (!model || model->dataset() != m_data) {
        QItemSelectionModel *old = m_grid->selectionModel();
        m_grid->setModel(new db::DatasetModel(m_data, m_grid));
        delete old;
    }
    // The link below is made once per selection model. The recNo check keeps it from echoing back
    // a row the dataset already has, since followDataset moves the grid to recNo.
    if (m_selection == m_grid->selectionModel())
        return;
    // The grid's current row (keyboard included) becomes the list's.
    m_selection = m_grid->selectionModel();
    connect(m_selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid() && current.row() != m_data->recNo())
            m_data->setRecNo(current.row());
    });
}

void ObjectGrid::afterClose()
{
    setMultiSelection(false);
    m_anchorStorage = -1;
}

void ObjectGrid::followDataset(int row)
{
    ensureModel();
    if (!liveGrid() || row < 0 || row >= m_data->rowCount() || !m_grid->model())
        return;
    const QModelIndex current = m_grid->currentIndex();
    // The grid is already on the row, with it selected in single mode, so the selection is not
    // redone.
    if (current.isValid() && current.row() == row && (m_multi || m_grid->selectionModel()->isRowSelected(row)))
        return;
    // Keeps the current column, else the column at x 0, which is the first shown one since columns
    // can be moved. columnAt gives -1 where there is no column, hence qMax.
    const int column = qMax(0, current.isValid() ? current.column() : m_grid->columnAt(0));
    const QModelIndex index = m_grid->model()->index(row, column);
    // In multi mode only the current index moves, and the chosen rows stay selected.
    if (m_multi)
        m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else
        m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                             | QItemSelectionModel::Rows);
}

void ObjectGrid::setMultiSelection(bool on)
{
    if (on == m_multi || !liveGrid())
        return;
    m_multi = on;
    m_grid->setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    // Switching either way clears the selection; back in single mode, the dataset's current row is
    // selected again.
    if (QItemSelectionModel *selection = m_grid->selectionModel()) {
        selection->clearSelection();
        if (!on && m_data->recNo() >= 0)
            selectRow(m_data->recNo(), true);
    }
}

QList<int> ObjectGrid::selectedRowList() const
{
    QList<int> rows;
    if (!liveGrid())
        return rows;
    if (const QItemSelectionModel *selection = m_grid->selectionModel())
        for (const QModelIndex &index : selection->selectedRows())
            if (index.row() < m_data->rowCount())
                rows << index.row();
    // Sorted and without duplicates: rows 5, 2 and 5 give [2, 5].
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void ObjectGrid::selectRow(int row, bool select)
{
    if (!m_grid->model() || row < 0 || row >= m_grid->model()->rowCount())
        return;
    m_grid->selectionModel()->select(m_grid->model()->index(row, 0),
                                     (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                         | QItemSelectionModel::Rows);
}

void ObjectGrid::makeCurrent(int row)
{
    if (row >= 0 && row < m_data->rowCount())
        m_data->setRecNo(row);
}

// Maps the anchor's storage row back to its view row by a linear search. Returns -1 when there is
// no anchor or the anchor has left the list.
int ObjectGrid::anchorRow() const
{
    if (m_anchorStorage < 0)
        return -1;
    for (int row = 0; row < m_data->rowCount(); ++row)
        if (m_data->storageRowOf(row) == m_anchorStorage)
            return row;
    return -1;
}

void ObjectGrid::walkToAnchor(int row, int globalY)
{
    // The walk passes many rows: the selection handler runs once, for the row it ends on.
    const bool attached = selectionLink && selectionLink->active;
    if (selectionLink)
        selectionLink->active = false;
    // The storage row that is current before the walk decides whether selectionLink runs at the
    // end.
    const int before = m_data->storageRowOf(m_data->recNo());
    int target = anchorRow();
    if (target < 0)
        // The anchor is gone (reloaded or filtered out): up to the start when the mouse is now
        // lower than at the previous click, else down to the end.
        target = globalY > m_previousY ? 0 : m_data->rowCount() - 1;
    // Rows between the clicked row and the target are added to the selection, and earlier picks
    // are kept. Clicking row 7 with the anchor at 3 selects rows 3 to 7 and makes row 3 current.
    // An empty list gives a target of -1 and selects nothing.
    if (target >= 0 && m_grid->model()) {
        const int first = qMin(row, target);
        const int last = qMax(row, target);
        m_grid->selectionModel()->select(QItemSelection(m_grid->model()->index(first, 0),
                                                        m_grid->model()->index(last, 0)),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    makeCurrent(target);
    if (selectionLink) {
        selectionLink->active = attached;
        if (attached && m_data->storageRowOf(m_data->recNo()) != before)
            selectionLink->run();
    }
}

void ObjectGrid::cellClick(int row, Qt::KeyboardModifiers modifiers, int globalY)
{
    if (clickGuard && !clickGuard())
        return;
    if (row < 0 || row >= m_data->rowCount())
        return;
    // The modifiers must match exactly, so Ctrl+Shift acts as a plain click. Without
    // allowMultiSelection, both Ctrl and Shift act as plain clicks.
    const bool ctrl = modifiers == Qt::ControlModifier && allowMultiSelection;
    const bool shift = modifiers == Qt::ShiftModifier && allowMultiSelection;
    if (ctrl || shift) {
        if (!m_multi) {
            setMultiSelection(true);
            // The first Shift click of a multi-selection takes the current row as its anchor when
            // no anchor is set.
            if (shift && m_data->recNo() >= 0 && m_anchorStorage < 0)
                m_anchorStorage = m_data->storageRowOf(m_data->recNo());
        }
        if (ctrl) {
            const bool selected = m_grid->selectionModel()->isRowSelected(row);
            makeCurrent(row);
            selectRow(row, !selected);
        } else {
            walkToAnchor(row, globalY);
        }
    } else {
        setMultiSelection(false);
        makeCurrent(row);
        selectRow(row, true);
    }
    // m_previousY gives walkToAnchor its direction when the anchor is gone. Every click except a
    // Shift click moves the anchor to the new current row, so a Shift range starts at the last
    // plain or Ctrl click.
    m_previousY = globalY;
    if (!shift)
        m_anchorStorage = m_data->storageRowOf(m_data->recNo());
}

void ObjectGrid::rightButton(const QPoint &position)
{
    if (rightClickGuard && !rightClickGuard())
        return;
    // A right click moves the current row only in single mode, leaving the current row of a
    // multi-selection alone.
    if (m_multi)
        return;
    const QModelIndex index = m_grid->indexAt(position);
    if (!index.isValid())
        return;
    makeCurrent(index.row());
    m_grid->setFocus();
}

bool ObjectGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport kept from construction: while the grid is being destroyed its viewport still
    // receives events, and the grid is then no scroll area to ask for it.
    if (!m_viewport || watched != m_viewport || !liveGrid())
        return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        ensureModel();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint position = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton) {
            m_grid->setFocus(Qt::MouseFocusReason);
            const QModelIndex index = m_grid->indexAt(position);
            if (index.isValid())
                cellClick(index.row(), mouse->modifiers(), mouse->globalPosition().toPoint().y());
            // Left presses are consumed even outside any cell, so the view's own selection
            // handling never runs.
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            rightButton(position);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && onDoubleClick
            && m_grid->indexAt(mouse->position().toPoint()).isValid())
            onDoubleClick();
        // Double clicks are always consumed; onDoubleClick runs only when the double click lands
        // on a cell.
        return true;
    }
    case QEvent::MouseMove:
        // No drag selection: rows are chosen by clicks.
        return static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton;
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    default:
        return false;
    }
}
