#pragma once
// Drawing of an object grid: in the column whose field has one of the given names (without
// regard to case) the row's picture, 16 x 16 at 5 pixels from the left and 3 from the top, and
// the text 21 pixels further right; every other cell as the grid draws it. Without the focus
// rectangle of the current cell. A cell whose text does not fit shows it whole as a hint.
//
//   grid->setItemDelegate(new RowIconDelegate(tables, {"nome_tabela"},
//       [](const db::Dataset &, int) { return rowIcon(RowIcon::Table); }, grid));
#include <QPixmap>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

namespace db {
class Dataset;
}

class RowIconDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The picture of a row (the dataset's visible row number).
    using Picture = std::function<QPixmap(const db::Dataset &data, int row)>;

    RowIconDelegate(db::Dataset *data, QStringList columns, Picture picture, QObject *parent);

    // Some lists draw their pictures only while they hold rows.
    bool onlyWithRows = false;

    // The field name of a grid column, through the dataset model the grid shows.
    static QString fieldName(const QModelIndex &index);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    bool isIconCell(const QModelIndex &index) const;

    db::Dataset *m_data;
    QStringList m_columns;
    Picture m_picture;
};
