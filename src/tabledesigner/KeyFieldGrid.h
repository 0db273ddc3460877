#pragma once
// The field lists of the key and foreign-key editors: an in-memory dataset whose first field,
// marca, holds "sim" for a ticked field and "nao" otherwise, shown in a grid with a check box
// in that column. A change typed into a cell is stored at once.
//
//   KeyFieldGrid::bind(ui->fieldsGrid, keyFields, [this] { onKeyFieldPosting(); });
//   KeyFieldGrid::ticked(*keyFields, "campo");   // the ticked names in grid order
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

class QTableView;
namespace db {
class Dataset;
}

// Draws "sim" / "nao" as a check box and flips it on a click or the space key.
class TickCheckDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

namespace KeyFieldGrid {

// Shows dataset in grid; beforePost runs on the edited row before it is stored.
void bind(QTableView *grid, db::Dataset *dataset, std::function<void()> beforePost = {});
// The values of column of the ticked rows, in grid order.
QStringList ticked(const db::Dataset &dataset, const char *column);
// Exchanges the values of the current row and the row delta rows away; the cursor follows.
void moveCurrent(db::Dataset &dataset, int delta);
// Every row gets marca; the cursor returns to the first row.
void tickAll(db::Dataset &dataset, bool tick);

} // namespace KeyFieldGrid
