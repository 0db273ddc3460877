#pragma once
// The side panel's server tab: the server's databases (the current one flagged), refreshing
// and dropping them, the schemas list of the servers that have schemas, and the tab's pop-up.
// Switching the current database is the frame's: the page asks for it through its signals.
#include <QStringList>
#include <QWidget>
#include <memory>

class LanguageTexts;
class ObjectGrid;
class QAction;
class QMenu;
namespace db {
class Dataset;
}
namespace Ui {
class ServerPage;
}

class ServerPage : public QWidget {
    Q_OBJECT
public:
    explicit ServerPage(QWidget *parent = nullptr);
    ~ServerPage() override;

    // The server's databases the list shows (SCHEMA_NAME; MARCADO 1 on the current one).
    db::Dataset *databases() const { return m_databases; }
    // Reads the databases list anew from the server (MySQL family only). Failures propagate.
    void reloadDatabases();
    // MARCADO 1 on the row of `database`, 0 on the others (currentDatabaseRow follows), and the
    // names column widened again.
    void markCurrentDatabase(const QString &database);
    // Both lists emptied (disconnecting).
    void clearLists();
    // Shown: the databases list without the schemas list (the MySQL family). Hidden: neither.
    void setListsShown(bool shown);
    // Asks which databases to drop and drops them (the tool bar button, the pop-up and the
    // frame's menu entry).
    void dropDatabases();
    // Places a frame's command in the pop-up: the dump before the maintenance item, the
    // "create new" sub-menu at the end after a separator.
    void addDumpAction(QAction *dump);
    void addCreateMenu(QMenu *createNew);

    // Sets the page's texts (tab title, buttons, pop-up) in the language of `texts`; returns
    // the entries that reached no widget.
    QStringList retranslate(const LanguageTexts &texts);

signals:
    // The user chose `database` as the current one (double click, pop-up).
    void switchRequested(const QString &database);
    // The current database was dropped: the connection must move to `fallback`.
    void currentDatabaseDropped(const QString &fallback);
    // The databases list could not be read (`message` says why): the connection is unusable.
    void readFailed(const QString &message);
    // The pop-up's new database, reconnect, disconnect and connection manager items.
    void newDatabaseRequested();
    void reconnectRequested();
    void disconnectRequested();
    void managerRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createPopup();
    void onUseDatabase();
    void onRefreshDatabases();
    QStringList databaseNames() const;

    std::unique_ptr<Ui::ServerPage> ui;
    db::Dataset *m_databases = nullptr;
    db::Dataset *m_schemas = nullptr;
    ObjectGrid *m_databasesGrid = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_maintenanceAction = nullptr;
};
