#pragma once
// Drawing of the databases grid: the current database (MARCADO "1") on a light background in
// bold with the current-database picture, the others (MARCADO "0") on white with the other
// picture, selected rows in grey; any other MARCADO value as the grid draws it.
//
//   grid->setItemDelegate(new DatabaseListDelegate(databases, currentPicture, otherPicture, grid));
#include <QPixmap>
#include <QStyledItemDelegate>

namespace db {
class Dataset;
}

class DatabaseListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    DatabaseListDelegate(db::Dataset *databases, const QPixmap &current, const QPixmap &other, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    db::Dataset *m_databases;
    QPixmap m_current;
    QPixmap m_other;
};
