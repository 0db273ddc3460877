/*
 * Shows an in-memory field list in a table view whose first column is drawn as a check box, and
 * keeps the two in step. The grid's current row moves the dataset cursor, and the dataset's cursor
 * moves the grid back. Every row change is posted at once, after an optional caller rule.
 * TickCheckDelegate flips the tick column by writing kTicked or kUnticked through the model.
 * moveCurrent and tickAll rewrite whole rows under a WritingRows guard, which raises a flag on the
 * dataset so the immediate-post handler from bind stays out of their multi-step edits.
 */
#include "tabledesigner/KeyFieldGrid.h"

#include "core/Handlers.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"

#include <QApplication>
#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

namespace {
// The tick column's two stored values. Any text other than kTicked is drawn as unticked and
// becomes kTicked on the next toggle.
const QString kTicked = QStringLiteral("sim");
const QString kUnticked = QStringLiteral("nao");
// Set on the dataset while a routine here writes whole rows: the grid's store-at-once waits.
const char *const kWriting = "qova_keyfieldgrid_writing";

// Raises kWriting on the dataset when built and clears it when destroyed, so the flag also clears
// when a write throws. It cannot be copied, so each guard clears only the raise it made.
struct WritingRows {
    explicit WritingRows(db::Dataset &d) : dataset(d) { dataset.setProperty(kWriting, true); }
    ~WritingRows() { dataset.setProperty(kWriting, false); }
    WritingRows(const WritingRows &) = delete;
    WritingRows &operator=(const WritingRows &) = delete;
    db::Dataset &dataset;
};
} // namespace

// With no editor, neither a double-click nor an edit key opens a text editor on the tick column;
// the value changes only through editorEvent.
QWidget *TickCheckDelegate::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return nullptr;
}

// The cell is drawn as a check box only. Its state comes from comparing the display text with
// kTicked, and the text is cleared so the stored word is not painted beside the box.
void TickCheckDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::HasCheckIndicator;
    option->checkState = index.data(Qt::DisplayRole).toString() == kTicked ? Qt::Checked : Qt::Unchecked;
    option->text.clear();
}

// A left-button release or Space flips the value through setData and returns whether the model
// accepted it. A double-click is reported as handled, so the view takes no further action on it.
// Every other event returns false.
bool TickCheckDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &,
                                     const QModelIndex &index)
{
    const bool click = event->type() == QEvent::MouseButtonRelease
                       && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    if (!click && !space)
        return event->type() == QEvent::MouseButtonDblClick;
    return model->setData(index, index.data(Qt::DisplayRole).toString() == kTicked ? kUnticked : kTicked, Qt::EditRole);
}

namespace KeyFieldGrid {

void bind(QTableView *grid, db::Dataset *dataset, std::function<void()> beforePost)
{
    auto *model = new db::DatasetModel(dataset, grid);
    // setModel must come first: the selection model connected below is created together with the
    // model.
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // Column 0 is taken as the tick column. Both the delegate and the 28-pixel width rely on the
    // tick field being the dataset's first field.
    grid->setItemDelegateForColumn(0, new TickCheckDelegate(grid));
    grid->setColumnWidth(0, 28);
    // Every change is stored at once, after the editor's rule for the row.
    connectHandler(dataset, &db::Dataset::rowChanged, grid, [dataset, beforePost] {
        // Skips while a routine here holds WritingRows, which would otherwise be posted halfway
        // through its steps, and in Browse state, where nothing is pending. The guard taken next
        // also keeps the rowChanged signals raised by beforePost and post from posting again
        // recursively.
        if (dataset->property(kWriting).toBool() || dataset->state() == db::Dataset::State::Browse)
            return;
        const WritingRows writing(*dataset);
        if (beforePost)
            beforePost();
        dataset->post();
    });
    // The grid's row is the list's current row.
    connectHandler(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                   [dataset](const QModelIndex &current) {
                       // Moves the cursor only when the row differs, so the echo from the
                       // dataset's currentRowChanged handler below stops here instead of looping.
                       if (current.isValid() && current.row() != dataset->recNo())
                           dataset->setRecNo(current.row());
                   });
    connectHandler(dataset, &db::Dataset::currentRowChanged, grid, [grid, model](int row) {
        // Row -1 (no current row) is ignored. The grid keeps its column, or uses column 0 when it
        // has no current index (column() is then -1).
        if (row >= 0 && grid->currentIndex().row() != row)
            grid->setCurrentIndex(model->index(row, std::max(grid->currentIndex().column(), 0)));
    });
}

// Reads rows by index without moving the cursor. A row counts only when its marca text equals
// kTicked exactly. Example: rows (kTicked, id), (kUnticked, nome), (kTicked, data) give ["id",
// "data"].
QStringList ticked(const db::Dataset &dataset, const char *column)
{
    QStringList names;
    const int tickColumn = dataset.fieldIndex(QStringLiteral("marca"));
    const int nameColumn = dataset.fieldIndex(QLatin1String(column));
    for (int row = 0; row < dataset.rowCount(); ++row)
        if (dataset.text(row, tickColumn) == kTicked)
            names << dataset.text(row, nameColumn);
    return names;
}

// Example: recNo 2 and delta -1 give to = 1. Row 1 receives row 2's values, row 2 receives row
// 1's, and the cursor ends on row 1. Nothing changes when there is no current row or when to falls
// outside 0..rowCount-1.
void moveCurrent(db::Dataset &dataset, int delta)
{
    const int from = dataset.recNo();
    const int to = from + delta;
    if (from < 0 || to < 0 || to >= dataset.rowCount())
        return;
    QList<QVariant> a;
    QList<QVariant> b;
    // Both rows are read before any write, because the first write overwrites one of them.
    for (int c = 0; c < dataset.fieldCount(); ++c) {
        a << dataset.value(from, c);
        b << dataset.value(to, c);
    }
    // Held across both edit/post pairs, so bind's handler neither posts nor runs beforePost in the
    // middle of the exchange.
    const WritingRows writing(dataset);
    auto write = [&dataset](int row, const QList<QVariant> &values) {
        dataset.setRecNo(row);
        dataset.edit();
        for (int c = 0; c < values.size(); ++c)
            dataset.setFieldValue(c, values.at(c));
        dataset.post();
    };
    write(to, a);
    write(from, b);
    dataset.setRecNo(to);
}

// Sets and posts marca row by row under WritingRows, so bind's beforePost does not run for these
// rows.
void tickAll(db::Dataset &dataset, bool tick)
{
    const WritingRows writing(dataset);
    for (int row = 0; row < dataset.rowCount(); ++row) {
        dataset.setRecNo(row);
        dataset.setFieldValue(QStringLiteral("marca"), tick ? kTicked : kUnticked);
        dataset.post();
    }
    dataset.first();
}

} // namespace KeyFieldGrid
