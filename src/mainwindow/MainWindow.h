#pragma once
// The main window `MainWindow` (instance `mainWindow`): the frame that composes the pages. It
// keeps the main menu, the tool bar, the status bar and connecting; each page is a class of its
// own with its own form, and what a page offers the others is the public section of its header:
//   StartPage (StartPage.h)              the start page: information on the connection
//   ConnectionsPage (ConnectionsPage.h)  the side panel's registered connections
//   ServerPage (ServerPage.h)            the side panel's databases and schemas
//   TablesPage (TablesPage.h)            the tables list and the current table's property tabs
//   ViewsPage, RoutinesPage, TriggersPage, EventsPage (on ObjectListPage.h), UsersPage
//   DataTab (DataTab.h)                  the rows of a table or view
// The frame creates them in its constructor and wires their signals and links (MainWindow.cpp).
// Its own handlers are spread over one .cpp per concern:
//   MainWindow.cpp               construction, the pages and their wiring
//   MainWindowStartup.cpp        setUpWindow, onShown, onResized, onClosing, tearDownWindow
//   MainWindowLanguage.cpp       the language menu and retranslateInterface
//   MainWindowTexts.cpp          the frame's table of widget -> language key
//   MainWindowStatusItems.cpp    the status bar as the tool windows read it
//   MainWindowErrors.cpp         the application-wide handler of unexpected failures
//   MainWindowConnection.cpp     connecting, loading the connection, disconnecting
//   MainWindowDatabaseSwitch.cpp switching the current database
//   MainWindowCollations.cpp     the character sets and collations of the server
//   MainWindowMenu.cpp           the main menu's window commands: web pages, help, About,
//                                options, tool bar forms, side panel, run as administrator, exit
//   MainWindowCreateMenu.cpp     the main menu's "create new", also in the databases pop-up
//   MainWindowCreateDatabase.cpp creating a database
//   MainWindowTableCreator.cpp   the table creator's button
//   MainWindowSqlEditor.cpp      the SQL editor's button; texts the pages put into a new tab
//   MainWindowDump.cpp           dumping a database
//   MainWindowExport.cpp         exporting a whole table, printing the tables list
//   MainWindowDdlSave.cpp        saving a DDL view's text (every page's)
//   MainWindowShowData.cpp       "show data": the data tab opened on a table or view
#include "core/MainWindowStatus.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "desktop/DataExporter.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/RowIconDelegate.h"
#include "mainwindow/TablesPage.h"
#include "mainwindow/MainWindowUi.h"

#include <QMainWindow>
#include <QHash>
#include <QMenu>
#include <QPixmap>
#include <exception>
#include <functional>
#include <memory>

class QsciScintilla;
class DataTab;
class ConnectionsPage;
class ServerPage;
class StartPage;
class EventsPage;
class ObjectListPage;
class RoutinesPage;
class TriggersPage;
class UsersPage;
class ViewsPage;

class MainWindow : public QMainWindow, public MainWindowStatus {
    Q_OBJECT
public:
    // Runs setUpWindow. `dataModule` must exist (the splash creates it).
    explicit MainWindow(QWidget *parent = nullptr);
    // Runs tearDownWindow.
    ~MainWindow() override;

    // Every widget of the frame and of the pages (MainWindowUi.h).
    std::unique_ptr<Ui::MainWindow> ui;

    // The pages that are classes of their own, created by the constructor; what each offers
    // the others is the public section of its header.
    StartPage *startPage() const { return m_startPage; }
    ConnectionsPage *connectionsPage() const { return m_connectionsPage; }
    ServerPage *serverPage() const { return m_serverPage; }

    // The object pages of pageTabs.
    ViewsPage *viewsPage() const { return m_viewsPage; }
    RoutinesPage *routinesPage() const { return m_routinesPage; }
    TriggersPage *triggersPage() const { return m_triggersPage; }
    EventsPage *eventsPage() const { return m_eventsPage; }
    UsersPage *usersPage() const { return m_usersPage; }

    // The tables page (the second page of pageTabs).
    TablesPage *tablesPage() const { return m_tablesPage; }

    // False until the first show has finished: a language switch before then is part of
    // start-up and saves nothing.
    bool startUpDone = false;

    void setUpWindow();
    void onShown();
    void onResized();
    // False when a tool window refused to close: the window stays open.
    bool onClosing();
    void tearDownWindow();

    void retranslateInterface();

    // Handles a failure that escaped an event handler.
    void handleUnexpectedFailure(std::exception_ptr error);

    // MainWindowStatus: the user, database and server items of the status bar.
    MainWindowStatusBar statusItems() const override;

    // Connecting and disconnecting (MainWindowConnection.cpp).
    // Connects with the connections page's chosen connection.
    void connectChosenConnection();
    void onConnectionsButton();
    void onConnectionManager();
    void onReconnect();
    void onDisconnect();
    void loadConnection();
    void disconnectFromServer();

    // Creating a database (MainWindowCreateDatabase.cpp).
    void onNewDatabase();

    // Loaders of the object lists and DDL views (MainWindowCollations.cpp). Failures of the
    // catalogue readers propagate (db::SqlException); the DDL loaders show empty DDL instead.
    void loadCollationsAndCharsets();

    // The database switch (MainWindowDatabaseSwitch.cpp).
    // Makes `database` the current database: `serverConnection` reopened on it, its character set and
    // collation shown, every object list reloaded, the open tool windows refreshed and the
    // flag moved to its row. On failure the error box, and the previous database stays.
    bool switchDatabase(const QString &database);

    // Texts into a new SQL editor tab (MainWindowSqlEditor.cpp): the table's trigger templates
    // and scripts.
    // A new editor tab with `text` (nothing when the editor did not open); `text` is asked
    // for only once the tab is open, and only for the MySQL family when mysqlOnly (the tab
    // stays empty for the others).
    void textInNewEditorTabOf(const std::function<QString()> &text, bool mysqlOnly = true);

    // The database dump (MainWindowDump.cpp).
    void onDumpDatabase();

    // The main menu's window commands (MainWindowMenu.cpp).
    void onWebSite();
    void openSupportForum();
    void onCheckVersion();
    void openUserManual();
    void onAbout();
    void onOptions();
    void onRunAsAdministrator();
    void onNormalToolBar();
    void onReducedToolBar();
    void onSidePanel();
    void onExit();
    void onMoreButton();
    // Tools > notes: a new notes window (NotesWindow), shown without waiting.
    void onNotes();

    // The data tab (DataTab.h): the rows of a table or view of the current database.
    DataTab *dataTab() const;
    // Export and print (MainWindowExport.cpp).
    // The data exporter of the whole-table export and the data tab; it offers the choices of
    // its last export again.
    std::unique_ptr<desktop::DataExporter> dataExporter;
    // Exports the tables page's current table whole.
    void onExportTable();

signals:
    // `database` became the current database (after the switch's reloads, not on a failure).
    void databaseSwitched(const QString &database);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Puts the language of that menu item in force (and saves it once start-up is done).
    void switchLanguage(QAction *item);
    // Connects the nine language items to the switch.
    void connectLanguageItems();
    // Start-up: switches to the language saved as `word` (none for another word).
    void applySavedLanguage(const QString &word);
    // The main menu's "create new" also in the databases pop-up.
    void shareCreateNewMenu();
    // Wiring of the main menu's window commands and the tool bar's pictures (called once by
    // the constructor).
    void connectMainMenu();
    // Opens a web page or document through the desktop; a failure says so.
    void openAddress(const QString &address);
    // Wiring of the connection handlers, the object lists and the status pictures (called
    // once by the constructor, after setUpWindow).
    void connectConnectionActions();
    // Creation and wiring of the tables page (called once by the constructor).
    void connectTablesPage();
    // Wiring of the dump entries (called once by the constructor).
    void connectDumpActions();
    // Wiring of export and print (called once by the constructor).
    void connectExportActions();
    // Runs dataExporter over rows with the export formats in force for its duration; a file that
    // cannot be written is said and the export offered again.
    void exportTableRows(dataexport::RowSource &lines, const QString &tableName);
    // Wiring of the table creator's button (called once by the constructor).
    void connectTableCreatorActions();
    void onNewTable();
    // Wiring of the SQL editor's button and menu entry (called once by the constructor).
    void connectSqlEditorActions();
    void onSqlEditor();
    // The data tab opened on `name` (a table or view of its chooser) and brought to the front.
    void openDataTabOn(const QString &name);
    // Wiring of the create-database actions (called once by the constructor).
    void connectCreateDatabase();
    // Asks the table creator and then the SQL editor to close; false when one refused.
    // bringBoth brings both to the front first.
    bool closeToolWindows(bool bringBoth);
    // After a failed connect: frees the table creator; the SQL editor closes with its save
    // questions and stays open (its unsaved tabs kept) when the user cancels.
    void discardToolWindows();
    // The menu entries and tool buttons that need a connection.
    void enableConnectionItems(bool active);
    // The connect failure: disconnected state, tool windows gone, status reset, the
    // "erro_conectar" box.
    void handleConnectFailure(const QString &message);
    void showLoadStatus(const QString &text, int progress);
    void hideLoadStatus();
    // The routines, triggers, events and users lists, each after its step in the loading status
    // (a connect and a switch of the current database load them alike).
    void loadRoutinesToUsers();
    bool m_loadingConnection = false;

    // The object pages: created into pageTabs where their tabs go, then wired to the
    // data tab, the DDL save and the frame's new-object buttons (MainWindow.cpp).
    void createObjectPages();
    void connectObjectPages();
    // The views, routines, triggers and events pages.
    QList<ObjectListPage *> objectListPages() const;
    ViewsPage *m_viewsPage = nullptr;
    RoutinesPage *m_routinesPage = nullptr;
    TriggersPage *m_triggersPage = nullptr;
    EventsPage *m_eventsPage = nullptr;
    UsersPage *m_usersPage = nullptr;

    // The database switch (MainWindowDatabaseSwitch.cpp): wiring of the server page.
    void connectServerPage();
    void showDatabaseInformation(const QString &database);
    void showServerStatus();

    // The save of every DDL view (the object pages' too): the dialog, then the view's text
    // written whole or not at all.
    void saveDdlView(QsciScintilla *view);
    // Where the next DDL save dialog opens: the folder of the last file saved.
    QString m_ddlSaveFolder;
    // The data tab, in pageTabs where its placeholder page was.
    DataTab *m_dataTab = nullptr;
    // Creates the data tab and wires what it needs from the window (called once by the
    // constructor).
    void createDataTab();

    QString m_nameTitle, m_databaseTitle, m_typeTitle;
    StartPage *m_startPage = nullptr;
    ConnectionsPage *m_connectionsPage = nullptr;
    ServerPage *m_serverPage = nullptr;
    bool m_destroyed = false;
    TablesPage *m_tablesPage = nullptr;
};

extern MainWindow *mainWindow;
