#pragma once
// Drawing of the registered-connections grid: the row of the open connection on a light
// background in bold, a picture of the connection's family in the first shown column, and
// selected rows in grey.
//
//   grid->setItemDelegate(new ConnectionListDelegate(connections, grid));
#include "connections/ConnectionKinds.h"

#include <QPixmap>
#include <QStyledItemDelegate>

class QTableView;
namespace db {
class Dataset;
}

class ConnectionListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `connections` holds the rows the grid shows (fields of "hosts"), in the
    // grid's row order.
    ConnectionListDelegate(db::Dataset *connections, QTableView *grid);

    // Pictures for a kind that names no known family (open connection / any other row).
    void setFallbackPictures(const QPixmap &open, const QPixmap &other);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Index into DataModule::statusIcons of a kind's picture: "MySQL" 0, "Postgre" 1, "Firebird" 2,
    // "SQLite" 3 (tested in that order) for the open connection, 6 to 9 for the other rows;
    // -1 when the kind contains none of them.
    static int pictureIndex(const QString &kind, bool open);
    // True when a "hosts" row with these values is the open connection: the window is
    // connected and the row's host, port and user, its database (each as connecting the row
    // would set it: the kind's default port and database when none is given) and its kind
    // equal those of `serverConnection` and `currentConnectionKind`.
    static bool isOpenConnection(const ConnectionValues &row);

private:
    bool isFirstShownColumn(int column) const;

    db::Dataset *m_connections;
    QTableView *m_grid;
    QPixmap m_fallbackOpen;
    QPixmap m_fallbackOther;
};
