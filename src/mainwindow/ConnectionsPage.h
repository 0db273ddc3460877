#pragma once
// The side panel's connections tab: the registered connections (the settings' "hosts" rows),
// a filter by kind, deleting a connection and the list's pop-up. Connecting itself is the
// frame's: the page asks for it through its signals.
#include "connections/HostStore.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class LanguageTexts;
class QMenu;
class QMouseEvent;
namespace db {
class DatasetModel;
class Query;
} // namespace db
namespace Ui {
class ConnectionsPage;
}

class ConnectionsPage : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionsPage(QWidget *parent = nullptr);
    ~ConnectionsPage() override;

    // The registered connections the list shows; its current row is the chosen connection.
    db::Query *connections() const { return m_connections; }
    // True when the list holds a row to connect with.
    bool hasChosenConnection() const;
    // The chosen connection (the first row when none is current).
    HostRow chosenConnection() const;

    // Opens the list on the MySQL kinds only, the kind filter hidden.
    void openMySqlOnly();
    // Reads the list anew (the first row becomes current).
    void refresh();
    // Reads the list anew keeping the current row number.
    void reload();
    // Repaints the rows: the open connection's row is drawn apart.
    void repaintList();
    // Connected: the pop-up's reconnect and disconnect items are enabled.
    void setConnected(bool connected);

    // Sets the page's texts (tab title, pop-up, column titles) in the language of `texts`;
    // returns the entries that reached no widget.
    QStringList retranslate(const LanguageTexts &texts);

signals:
    // The user asks to connect with the chosen connection (double click, pop-up).
    void connectRequested();
    // The pop-up's reconnect, disconnect, connection manager and new database items.
    void reconnectRequested();
    void disconnectRequested();
    void managerRequested();
    void newDatabaseRequested();

private:
    void createPopup();
    void onListOpened();
    void onDeleteConnection();
    void onKindFilterChanged();
    void onMousePress(QMouseEvent *event);
    void selectRow(int row);
    // Column titles and shown columns of the grid: after every (re)open of the list.
    void layOutColumns();

    std::unique_ptr<Ui::ConnectionsPage> ui;
    db::Query *m_connections = nullptr;
    db::DatasetModel *m_connectionsModel = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_reconnectAction = nullptr;
    QAction *m_disconnectAction = nullptr;
};
