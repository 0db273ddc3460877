#pragma once
// Drawing of the registered-connections grid: the row of the open connection on a light
// background in bold, a picture of the connection's family in the first shown column, and
// selected rows in grey.
//
//   grid->setItemDelegate(new ConnectionListDelegate(mConexoes, grid));
#include <QPixmap>
#include <QStyledItemDelegate>

class QTableView;
namespace db {
class Dataset;
}

class ConnectionListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `connections` holds the rows the grid shows (fields "banco", "host", "tipo"), in the
    // grid's row order.
    ConnectionListDelegate(db::Dataset *connections, QTableView *grid);

    // Pictures for a kind that names no known family (open connection / any other row).
    void setFallbackPictures(const QPixmap &open, const QPixmap &other);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Index into Tdm::IconesStatus of a kind's picture: "MySQL" 0, "Postgre" 1, "Firebird" 2,
    // "SQLite" 3 (tested in that order) for the open connection, 6 to 9 for the other rows;
    // -1 when the kind contains none of them.
    static int pictureIndex(const QString &kind, bool open);
    // True when a row with these values is the open connection: the window is connected and
    // the row's database (the kind's default when it is blank), host and kind equal those of
    // `Conexao` and `TipoConexao`.
    static bool isOpenConnection(const QString &banco, const QString &host, const QString &tipo);

private:
    bool isFirstShownColumn(int column) const;

    db::Dataset *m_connections;
    QTableView *m_grid;
    QPixmap m_fallbackOpen;
    QPixmap m_fallbackOther;
};
