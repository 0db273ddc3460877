// Connecting the main window against the test server: from the registered-connections grid,
// loading the server's objects, disconnecting, failures, and the connections list itself.
// HOME points at a fresh folder for each test.
#include "support/FormChildren.h"
#include "support/TablesPageChildren.h"
#include "support/RecordingDesktop.h"
#include "support/LoopbackServer.h"
#include "support/MainThreadEvent.h"
#include "support/PaintRecorder.h"
#include "support/TestServer.h"
#include "connections/StoredPassword.h"
#include "connections/ConnectionManager.h"
#include "core/ProcessState.h"
#include "core/Termination.h"
#include "core/ToolWindows.h"
#include "core/DataModule.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "mainwindow/ConnectionListDelegate.h"
#include "mainwindow/ConnectionsPage.h"
#include "mainwindow/Program.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/ServerVersionGate.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/StartPage.h"
#include "mainwindow/EventsPage.h"
#include "mainwindow/RoutinesPage.h"
#include "mainwindow/TriggersPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/ViewsPage.h"
#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"

#include <Qsci/qsciscintilla.h>

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <functional>
#include <thread>

namespace {

// Drives the main window through connecting to the MySQL or MariaDB test server and what follows:
// loading the server, database and object lists, disconnecting, reconnecting, failed logins, tool
// windows that refuse to close, the connections manager and the registered-connections grid with
// its delegate. Each test calls start to build a fresh MainWindow, writes rows straight into the
// settings database's hosts table with addHost, selects one and calls connectChosenConnection,
// then checks globals such as connectedState, serverFamily and serverConnection along with widgets
// found by object name. RecordingDesktop collects every message box and feeds scripted answers, so
// desk.boxes shows what the user would have seen. kKind is the kind text written into each
// registered row and expected back as currentConnectionKind.
const QString kKind = QStringLiteral("MySQL 5.x / MariaDB 5.x");

// A tool window that refuses to close while `refuse` is set, as when the user cancels its save
// question. closeRequests outlives the window.
class StandInToolWindow : public QWidget {
public:
    // Registers with toolwindows under the given kind and hands it a callback reporting
    // closeCancelled, so whoever closes the registered windows can tell a refusal from a close.
    StandInToolWindow(toolwindows::Kind kind, int *closeRequests) : m_closeRequests(closeRequests)
    {
        toolwindows::registerWindow(kind, this, [this] { return closeCancelled; });
    }
    bool refuse = false;
    bool closeCancelled = false;

protected:
    // Every close request is counted, refused or not; the tests compare closeRequests to learn how
    // often the window was asked.
    void closeEvent(QCloseEvent *event) override
    {
        ++*m_closeRequests;
        // Records the outcome of this request only, for the registered callback to report.
        closeCancelled = refuse;
        if (refuse)
            event->ignore();
        else
            event->accept();
    }

private:
    int *m_closeRequests;
};

// Takes the column before the row, the reverse of QTableWidget::item. A cell never filled has no
// item, and an empty string comes back instead, so cleared grids compare equal to empty.
QString text(const QTableWidget *grid, int column, int row)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

class TestConnecting : public QObject {
    Q_OBJECT

private:
    // A fresh HOME for each test, removed in cleanup after the old value is back.
    std::unique_ptr<QTemporaryDir> m_home;
    QByteArray m_oldHome;
    // Admin session used to build the fixture and to look at the server apart from the window's
    // own connection.
    std::unique_ptr<db::Connection> m_admin;
    // Built on *m_admin, so cleanup drops it before the admin connection.
    std::unique_ptr<testserver::ScratchDatabase> m_scratch;

    // Reads the global mainWindow, so start must have run first.
    Ui::MainWindow *ui() const { return mainWindow->ui.get(); }

    // Termination is reset before the window is built so a request left by an earlier test cannot
    // count; the final check proves building the window asked for none. ProcessState::start is
    // paired with ProcessState::finish in cleanup.
    void start()
    {
        resetTermination();
        setApplicationTitle();
        ProcessState::start();
        mainWindow = new MainWindow;
        QVERIFY(!terminationRequested());
    }

    // A registered connection to the test server, its password stored protected.
    void addHost(const QString &name, const testserver::Account &account, const QString &password,
                 const QString &database)
    {
        // Every value goes through the settings connection's escapeString and single quotes; the
        // password is stored through protectStoredPassword rather than as typed, charset stays
        // empty and status is "salvo".
        db::Connection *settings = dataModule->settingsDatabase;
        auto literal = [settings](const QString &value) {
            return QLatin1Char('\'') + settings->escapeString(value) + QLatin1Char('\'');
        };
        settings->executeDirect(
            QStringLiteral("INSERT INTO \"hosts\" (\"nome\",\"tipo\",\"host\",\"porta\",\"login\",\"senha\",\"banco\","
                           "\"charset\",\"status\") VALUES (")
            + QStringList{literal(name), literal(kKind), literal(account.host), literal(QString::number(account.port)),
                          literal(account.user), literal(protectStoredPassword(password)), literal(database),
                          literal(QString()), literal(QStringLiteral("salvo"))}
                  .join(QLatin1Char(','))
            + QLatin1Char(')'));
        // Without the refresh the grid would not show the new row, and selectHost would not find
        // it.
        mainWindow->connectionsPage()->refresh();
    }

    void selectHost(const QString &name)
    {
        // Moves the grid's current record to the first row whose nome matches; setRecNo reporting
        // failure fails the test. Rows with the same name would all resolve to the first.
        const QStringList names = columnTexts(mainWindow->connectionsPage()->connections(), "nome");
        QVERIFY(names.contains(name));
        QVERIFY(mainWindow->connectionsPage()->connections()->setRecNo(static_cast<int>(names.indexOf(name))));
    }

    // Tables with a key, an index and a foreign key, a view, a procedure, a function, a trigger
    // and an event.
    void makeFixture()
    {
        // t2 is created before t1 because t1's foreign key points at it. The event is disabled and
        // scheduled in the future, so it never deletes anything while the tests run.
        m_admin = testserver::connect(testserver::admin());
        m_scratch = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_connecting"));
        m_admin->executeDirect(QStringLiteral("USE ") + m_admin->quoteIdentifier(m_scratch->name()));
        for (const char *sql : {
                 "CREATE TABLE t2 (id INT PRIMARY KEY) ENGINE=InnoDB",
                 "CREATE TABLE t1 (id INT PRIMARY KEY, nome VARCHAR(20), t2_id INT, KEY ix_nome (nome), "
                 "CONSTRAINT fk_t2 FOREIGN KEY (t2_id) REFERENCES t2 (id)) ENGINE=InnoDB",
                 "CREATE VIEW v1 AS SELECT id, nome FROM t1",
                 "CREATE PROCEDURE p1() SELECT 1",
                 "CREATE FUNCTION f1() RETURNS INT DETERMINISTIC RETURN 1",
                 "CREATE TRIGGER g1 BEFORE INSERT ON t1 FOR EACH ROW SET NEW.nome = UPPER(NEW.nome)",
                 "CREATE EVENT e1 ON SCHEDULE EVERY 1 DAY STARTS '2030-01-01 00:00:00' DISABLE COMMENT "
                 "'a rather long comment so that the definition of this event runs well past seventy columns' "
                 "DO DELETE FROM t2 WHERE id < 0",
             })
            m_admin->executeDirect(QString::fromLatin1(sql));
    }

    // First cell of the first row, read through the admin session rather than the window's
    // connection.
    QString adminValue(const QString &sql)
    {
        db::Query q(m_admin.get());
        q.setSQL(sql);
        q.open();
        return q.text(0, 0);
    }

    // Whether a session id still appears in the server's process list; used to see the server let
    // the window's session go.
    bool processListHolds(qint64 id)
    {
        db::Query q(m_admin.get());
        q.setSQL(QStringLiteral("SHOW PROCESSLIST"));
        q.open();
        return columnTexts(&q, "Id").contains(QString::number(id));
    }

    // Starts the window and connects it from the grid to the test server, no database given.
    bool startConnectedToServer()
    {
        // True only when connectedState ends as "sim"; the row has no database, leaving the choice
        // to the connection.
        start();
        addHost(QStringLiteral("server"), testserver::admin(), testserver::admin().password, QString());
        connectFromGrid(QStringLiteral("server"));
        return connectedState == QLatin1String("sim");
    }

    // A "hosts" row on the test server, as the connections grid holds it.
    static ConnectionValues serverRow(const QString &database)
    {
        // Same kind, host, port and user as addHost writes for the admin account, so
        // ConnectionListDelegate::isOpenConnection can be asked whether such a row is the open
        // one.
        const testserver::Account account = testserver::admin();
        return {kKind, account.host, QString::number(account.port), account.user, QString(), QString(), database};
    }

    // Connects the registered row named `nome` from the grid.
    void connectFromGrid(const QString &name)
    {
        selectHost(name);
        // connectChosenConnection works on the current record, which is why selectHost runs first.
        mainWindow->connectChosenConnection();
    }

    QList<QAction *> connectionMenuEntries() const
    {
        // Every action that needs a connection: all must be enabled after connecting and disabled
        // after disconnecting; objectName names the failing one in the message.
        return {ui()->sqlEditorAction, ui()->dumpDatabaseAction, ui()->menuDropDatabasesAction, ui()->menuReconnectAction,
                ui()->menuDisconnectAction,     ui()->newTableAction, ui()->newViewAction,    ui()->newRoutineAction,
                ui()->newTriggerAction,   ui()->newEventAction, ui()->newUserAction,
                child<QAction>(*mainWindow->connectionsPage(), "reconnectAction"),
                child<QAction>(*mainWindow->connectionsPage(), "disconnectAction")};
    }

private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        // The old HOME is saved so cleanup can restore it; the globals below are reset so no test
        // starts from state left by another.
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home->path()));
        connectedState = QStringLiteral("nao");
        serverFamily.clear();
        currentConnectionKind.clear();
        serverVersionText.clear();
    }

    void cleanup()
    {
        // Tool windows a test left behind are deleted first, then the window, then ProcessState;
        // the scratch database goes before the admin connection it was built on, and HOME is
        // restored before its folder is removed.
        for (toolwindows::Kind kind : {toolwindows::Kind::TableCreator, toolwindows::Kind::SqlEditor})
            delete toolwindows::find(kind);
        delete mainWindow;
        mainWindow = nullptr;
        ProcessState::finish();
        m_scratch.reset();
        m_admin.reset();
        qputenv("HOME", m_oldHome);
        m_home.reset();
    }

    void testConnectFromGridLoadsServerAndObjects()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        RecordingDesktop desk;
        start();
        addHost(QStringLiteral("fixture"), testserver::admin(), testserver::admin().password, m_scratch->name());

        // What a click would reach while the connection loads.
        bool lockedWhileLoading = false;
        // A zero-delay timer fires only once the event loop runs, which happens inside
        // connectChosenConnection while loading; it records whether body panel, menu bar and
        // toolbar were all disabled at that moment.
        QTimer::singleShot(0, mainWindow, [&] {
            lockedWhileLoading = !ui()->bodyPanel->isEnabled() && !mainWindow->menuBar()->isEnabled()
                                 && !ui()->mainToolBar->isEnabled();
        });
        connectFromGrid(QStringLiteral("fixture"));

        // On failure the first box's text is shown, to tell what went wrong.
        QVERIFY2(desk.boxes.isEmpty(), desk.boxes.isEmpty() ? "" : qPrintable(desk.boxes[0].text));
        QVERIFY(lockedWhileLoading);
        QVERIFY(ui()->bodyPanel->isEnabled() && mainWindow->menuBar()->isEnabled() && ui()->mainToolBar->isEnabled());
        QCOMPARE(connectedState, QStringLiteral("sim"));
        QCOMPARE(serverFamily, QStringLiteral("mysql"));
        QCOMPARE(currentConnectionKind, kKind);

        // Server grid: "version_comment - version"; database grid: the current database.
        const QString version = adminValue(QStringLiteral("SELECT @@version_comment"))
                                + QStringLiteral(" - ") + adminValue(QStringLiteral("SELECT @@version"));
        QCOMPARE(serverVersionText, version);
        // Column 0 holds the label; column 1 holds values prefixed with "  :  ", the version on
        // row 0 and the connection's character set on row 1.
        QCOMPARE(text(child<QTableWidget>(*mainWindow->startPage(), "connectionInfoGrid"), 0, 0), languageTexts->value("servidor"));
        QCOMPARE(text(child<QTableWidget>(*mainWindow->startPage(), "connectionInfoGrid"), 1, 0), QStringLiteral("  :  ") + version);
        QCOMPARE(text(child<QTableWidget>(*mainWindow->startPage(), "connectionInfoGrid"), 1, 1), QStringLiteral("  :  ") + connectionCharset);
        // The connection's character set must be a real name, neither empty nor "none".
        QVERIFY(connectionCharset != QLatin1String("none") && !connectionCharset.isEmpty());
        QCOMPARE(text(child<QTableWidget>(*mainWindow->startPage(), "databaseInfoGrid"), 1, 0), QStringLiteral("  :  ") + m_scratch->name());
        QCOMPARE(text(child<QTableWidget>(*mainWindow->startPage(), "databaseInfoGrid"), 1, 1),
                 QStringLiteral("  :  ")
                     + adminValue(QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA "
                                                 "WHERE SCHEMA_NAME = '%1'").arg(m_scratch->name())));
        QCOMPARE(ui()->statusServerLabel->text(), testserver::admin().host + QLatin1Char('@') + version);
        QCOMPARE(ui()->statusUserLabel->text(), languageTexts->value("usuario") + QStringLiteral(": ") + testserver::admin().user);

        // The databases list marks the current database.
        const QStringList databases = columnTexts(mainWindow->serverPage()->databases(), "SCHEMA_NAME");
        const QStringList marks = columnTexts(mainWindow->serverPage()->databases(), "MARCADO");
        // currentDatabaseRow is one-based: if the scratch database is at index 4 in the list, it
        // must be 5. Exactly one row is marked, and it is that one.
        const int current = static_cast<int>(databases.indexOf(m_scratch->name()));
        QVERIFY(current >= 0);
        QCOMPARE(currentDatabaseRow, current + 1);
        QCOMPARE(marks.count(QStringLiteral("1")), 1);
        QCOMPARE(marks[current], QStringLiteral("1"));

        // The object lists.
        QCOMPARE(columnTexts(mainWindow->tablesPage()->tables(), "nome_tabela").size(), 2);
        QVERIFY(columnTexts(mainWindow->tablesPage()->tables(), "nome_tabela").contains(QStringLiteral("t1")));
        QCOMPARE(columnTexts(mainWindow->viewsPage()->list(), "nome_tabela"), QStringList{"v1"});
        QStringList routines = columnTexts(mainWindow->routinesPage()->list(), "nome");
        routines.sort();
        QCOMPARE(routines, (QStringList{"f1", "p1"}));
        QCOMPARE(columnTexts(mainWindow->triggersPage()->list(), "nome"), QStringList{"g1"});
        QCOMPARE(columnTexts(mainWindow->eventsPage()->list(), "nome"), QStringList{"e1"});
        QVERIFY(columnTexts(mainWindow->usersPage()->list(), "nome").contains(testserver::admin().user));
        // The chooser lists the two tables and then the view, so item 2 is v1 and lastTableIndex 1
        // is the last table before the views.
        QCOMPARE(child<QComboBox>(*mainWindow->dataTab(), "tableChooser")->count(), 3);
        QCOMPARE(child<QComboBox>(*mainWindow->dataTab(), "tableChooser")->itemText(2), QStringLiteral("v1"));
        QCOMPARE(mainWindow->dataTab()->lastTableIndex(), 1);

        // The window is in its connected state.
        QCOMPARE(ui()->connectionsButton->text(), languageTexts->value("desconectar"));
        QVERIFY(ui()->connectionsButton->isEnabled());
        for (QAction *entry : connectionMenuEntries())
            QVERIFY2(entry->isEnabled(), qPrintable(entry->objectName()));
        QVERIFY(ui()->pageTabs->isTabVisible(ui()->pageTabs->indexOf(mainWindow->eventsPage())));
        QVERIFY(ui()->pageTabs->isTabVisible(ui()->pageTabs->indexOf(mainWindow->tablesPage())));
        // After loading, the progress bar has no width and the label is blank.
        QCOMPARE(ui()->loadProgress->width(), 0);
        QVERIFY(ui()->loadLabel->text().isEmpty());

        // The DDL loaders on the first row of each list.
        mainWindow->tablesPage()->tables()->setRecNo(static_cast<int>(columnTexts(mainWindow->tablesPage()->tables(), "nome_tabela").indexOf("t1")));
        mainWindow->tablesPage()->reloadDdl();
        QVERIFY(tablesChild<QsciScintilla>("tableDdlView")->text().contains(QStringLiteral("CREATE TABLE `t1`")));
        // The primary key, ix_nome and the index the server made for the foreign key.
        QCOMPARE(mainWindow->tablesPage()->keys()->rowCount(), 3);
        QCOMPARE(mainWindow->tablesPage()->foreignKeys()->rowCount(), 1);
        mainWindow->viewsPage()->loadDdl();
        mainWindow->routinesPage()->loadDdl();
        mainWindow->triggersPage()->loadDdl();
        mainWindow->eventsPage()->loadDdl();
        QVERIFY(child<QsciScintilla>(*mainWindow->viewsPage(), "ddlView")->text().contains(QStringLiteral("v1")));
        QVERIFY(child<QsciScintilla>(*mainWindow->routinesPage(), "ddlView")->text().contains(QStringLiteral("CREATE")));
        QVERIFY(child<QsciScintilla>(*mainWindow->triggersPage(), "ddlView")->text().contains(QStringLiteral("g1")));
        const QString eventDdl = child<QsciScintilla>(*mainWindow->eventsPage(), "ddlView")->text();
        QVERIFY(eventDdl.contains(QStringLiteral("e1")));
        // The event's DDL carries CR LF line breaks.
        QVERIFY(eventDdl.contains(QStringLiteral("\r\n")));
        QVERIFY(desk.boxes.isEmpty());

        // A DDL reader that fails (the view is gone) leaves the view empty, without a message.
        m_admin->executeDirect(QStringLiteral("DROP VIEW v1"));
        mainWindow->viewsPage()->loadDdl();
        QVERIFY(child<QsciScintilla>(*mainWindow->viewsPage(), "ddlView")->text().isEmpty());
        QVERIFY(desk.boxes.isEmpty());
    }

    void testDisconnectResetsWindowAndLeavesServer()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        RecordingDesktop desk;
        start();
        addHost(QStringLiteral("fixture"), testserver::admin(), testserver::admin().password, m_scratch->name());
        connectFromGrid(QStringLiteral("fixture"));
        QCOMPARE(connectedState, QStringLiteral("sim"));
        mainWindow->tablesPage()->reloadDdl();
        mainWindow->eventsPage()->loadDdl();
        QVERIFY(!tablesChild<QsciScintilla>("tableDdlView")->text().isEmpty());

        // Kept to show disconnecting closes and clears the same connection object rather than
        // replacing it.
        db::Connection *const stable = serverConnection;
        qint64 id = 0;
        {
            db::Query q(serverConnection);
            q.setSQL(QStringLiteral("SELECT CONNECTION_ID()"));
            q.open();
            id = q.text(0, 0).toLongLong();
        }
        QVERIFY(processListHolds(id));

        mainWindow->onDisconnect();

        QVERIFY(desk.boxes.isEmpty());
        QCOMPARE(connectedState, QStringLiteral("nao"));
        QCOMPARE(serverConnection, stable);
        QVERIFY(!serverConnection->connected());
        QVERIFY(serverConnection->hostName().isEmpty() && serverConnection->database().isEmpty() && serverConnection->user().isEmpty()
                && serverConnection->password().isEmpty());
        // Each dataset must be left with no fields at all, not only without rows.
        for (db::Dataset *list :
             {mainWindow->serverPage()->databases(), mainWindow->tablesPage()->tables(), mainWindow->viewsPage()->list(),
              mainWindow->routinesPage()->list(), mainWindow->triggersPage()->list(), mainWindow->eventsPage()->list(),
              mainWindow->usersPage()->list(), mainWindow->tablesPage()->keys(), mainWindow->tablesPage()->foreignKeys()})
            QCOMPARE(list->fieldCount(), 0);
        for (QsciScintilla *ddl :
             {tablesChild<QsciScintilla>("tableDdlView"), child<QsciScintilla>(*mainWindow->viewsPage(), "ddlView"),
              child<QsciScintilla>(*mainWindow->routinesPage(), "ddlView"),
              child<QsciScintilla>(*mainWindow->triggersPage(), "ddlView"),
              child<QsciScintilla>(*mainWindow->eventsPage(), "ddlView")})
            QVERIFY(ddl->text().isEmpty());
        QVERIFY(text(child<QTableWidget>(*mainWindow->startPage(), "databaseInfoGrid"), 1, 0).isEmpty() && text(child<QTableWidget>(*mainWindow->startPage(), "connectionInfoGrid"), 1, 0).isEmpty());
        QVERIFY(ui()->statusUserLabel->text().isEmpty() && ui()->statusServerLabel->text().isEmpty());
        QCOMPARE(ui()->connectionsButton->text(), languageTexts->value("gerenciar"));
        QCOMPARE(ui()->connectionsButton->toolTip(), languageTexts->value("gerenciar_hint"));
        for (QAction *entry : connectionMenuEntries())
            QVERIFY2(!entry->isEnabled(), qPrintable(entry->objectName()));
        QVERIFY(!ui()->sqlEditorButton->isEnabled());
        QCOMPARE(ui()->pageTabs->currentIndex(), 0);
        // The data tab's paging edit and row count return to "100" and "000000".
        QCOMPARE(child<QLineEdit>(*mainWindow->dataTab(), "rowsPerPageEdit")->text(), QStringLiteral("100"));
        QCOMPARE(child<QLabel>(*mainWindow->dataTab(), "rowCountLabel")->text(), QStringLiteral("000000"));
        QCOMPARE(ui()->sideTabs->currentWidget(), static_cast<QWidget *>(mainWindow->connectionsPage()));

        // The server lets the session go once the client has closed it.
        QTRY_VERIFY_WITH_TIMEOUT(!processListHolds(id), 30000);

        // Disconnected: the menu entries say so.
        mainWindow->onReconnect();
        mainWindow->onDisconnect();
        QCOMPARE(desk.boxes.size(), 2);
        for (const RecordingDesktop::Box &box : desk.boxes) {
            QCOMPARE(box.kind, desktop::BoxKind::Information);
            QCOMPARE(box.text, languageTexts->value("precisa_conexao"));
        }
    }

    void testConnectThroughManagerLoadsAndListsTheNewRow()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        RecordingDesktop desk;
        start();
        const testserver::Account admin = testserver::admin();
        // The manager opens on an empty list with a new row: fill it, save it and connect.
        std::function<void()> drive = [&] {
            // The dialog processes events while it is built: wait until it is shown.
            if (!activeConnectionManager || !activeConnectionManager->isVisible()) {
                QTimer::singleShot(10, mainWindow, drive);
                return;
            }
            activeConnectionManager->findChild<QLineEdit *>("nameEdit")->setText(QStringLiteral("via manager"));
            activeConnectionManager->findChild<QLineEdit *>("hostEdit")->setText(admin.host);
            activeConnectionManager->findChild<QLineEdit *>("portEdit")->setText(QString::number(admin.port));
            activeConnectionManager->findChild<QLineEdit *>("userEdit")->setText(admin.user);
            activeConnectionManager->findChild<QLineEdit *>("passwordEdit")->setText(admin.password);
            activeConnectionManager->findChild<QComboBox *>("databaseCombo")->setEditText(m_scratch->name());
            activeConnectionManager->onSave();
            activeConnectionManager->onConnect();
        };
        QTimer::singleShot(0, mainWindow, drive);
        mainWindow->onConnectionsButton();

        // The only box is dcon_c1; loading the connection adds none.
        QCOMPARE(desk.boxes.size(), 1); // "connected" from the manager
        QCOMPARE(desk.boxes[0].text, languageTexts->value("dcon_c1"));
        QCOMPARE(connectedState, QStringLiteral("sim"));
        QVERIFY(!activeConnectionManager);
        QCOMPARE(columnTexts(mainWindow->tablesPage()->tables(), "nome_tabela").size(), 2);
        QCOMPARE(text(child<QTableWidget>(*mainWindow->startPage(), "databaseInfoGrid"), 1, 0), QStringLiteral("  :  ") + m_scratch->name());
        QCOMPARE(columnTexts(mainWindow->connectionsPage()->connections(), "nome"), QStringList{"via manager"});
        // The saved row, with the scratch database, is now the open connection.
        QVERIFY(ConnectionListDelegate::isOpenConnection(serverRow(m_scratch->name())));

        // Connected, the same button disconnects.
        mainWindow->onConnectionsButton();
        QCOMPARE(connectedState, QStringLiteral("nao"));
        QCOMPARE(ui()->connectionsButton->text(), languageTexts->value("gerenciar"));
    }

    void testWrongStoredPasswordLeavesWindowDisconnected()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        start();
        addHost(QStringLiteral("wrong"), testserver::admin(), QStringLiteral("not-the-password"), QString());
        int closeRequests = 0;
        // QPointer shows whether the creator was deleted; the editor refuses every close request.
        QPointer<QWidget> creator = new StandInToolWindow(toolwindows::Kind::TableCreator, &closeRequests);
        auto *editor = new StandInToolWindow(toolwindows::Kind::SqlEditor, &closeRequests);
        editor->refuse = true;
        QPointer<QWidget> editorGuard = editor;

        connectFromGrid(QStringLiteral("wrong"));

        // Exactly one error box, containing erro_conectar but never the password typed for the
        // row.
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        QVERIFY(desk.boxes[0].text.contains(languageTexts->value("erro_conectar")));
        QVERIFY(!desk.boxes[0].text.contains(QStringLiteral("not-the-password")));
        QCOMPARE(connectedState, QStringLiteral("nao"));
        QVERIFY(!serverConnection->connected());
        QVERIFY(ui()->connectionsButton->isEnabled());
        QCOMPARE(ui()->connectionsButton->text(), languageTexts->value("gerenciar"));
        QCOMPARE(ui()->loadProgress->width(), 0);
        QVERIFY(ui()->loadLabel->text().isEmpty());
        QVERIFY(ui()->bodyPanel->isEnabled());
        // The table creator is gone unasked; the SQL editor was asked to close (its unsaved
        // tabs are never dropped without the save question) and, refusing, stays open.
        QVERIFY(creator.isNull());
        // The creator counts requests too, so 1 means it was deleted without a close event ever
        // reaching it.
        QCOMPARE(closeRequests, 1);
        QVERIFY(!editorGuard.isNull());
        delete editorGuard.data();
    }

    void testAccountWithoutUserTableConnectsWithEmptyUsers()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        start();
        // The limited account and its database, where the user table cannot be read.
        addHost(QStringLiteral("limited"), testserver::limited(), testserver::limited().password,
                testserver::limitedDatabase());
        connectFromGrid(QStringLiteral("limited"));

        QCOMPARE(connectedState, QStringLiteral("sim"));
        QCOMPARE(mainWindow->usersPage()->list()->rowCount(), 0);
        // The only box is the refused server-wide session setting, not the users list.
        for (const RecordingDesktop::Box &box : desk.boxes)
            QVERIFY2(!box.text.contains(languageTexts->value("erro_conectar")), qPrintable(box.text));
        // Nothing in any box may carry erro_conectar, and at most one box appears.
        QVERIFY(desk.boxes.size() <= 1);
        QCOMPARE(ui()->connectionsButton->text(), languageTexts->value("desconectar"));
    }

    void testRefusedToolWindowKeepsConnection()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        RecordingDesktop desk;
        start();
        addHost(QStringLiteral("a-fixture"), testserver::admin(), testserver::admin().password, m_scratch->name());
        addHost(QStringLiteral("b-server"), testserver::admin(), testserver::admin().password, QString());
        connectFromGrid(QStringLiteral("a-fixture"));
        QCOMPARE(connectedState, QStringLiteral("sim"));

        int closeRequests = 0;
        // From here the SQL editor refuses each request to close.
        auto *editor = new StandInToolWindow(toolwindows::Kind::SqlEditor, &closeRequests);
        editor->refuse = true;
        // Switching to b-server asks the editor to close; refused, the old connection stays,
        // database and all.
        connectFromGrid(QStringLiteral("b-server"));
        QCOMPARE(serverConnection->database(), m_scratch->name());
        QVERIFY(serverConnection->connected());
        // Disconnecting and the connections button each ask the editor again and are refused:
        // three requests, still connected, and no box.
        mainWindow->onDisconnect();
        mainWindow->onConnectionsButton();
        QCOMPARE(connectedState, QStringLiteral("sim"));
        QCOMPARE(closeRequests, 3);
        QVERIFY(desk.boxes.isEmpty());

        // Now the editor closes when asked, the switch goes ahead and the empty database becomes
        // information_schema; that is the fourth request.
        editor->refuse = false;
        connectFromGrid(QStringLiteral("b-server"));
        QCOMPARE(connectedState, QStringLiteral("sim"));
        QCOMPARE(serverConnection->database(), QStringLiteral("information_schema"));
        QCOMPARE(closeRequests, 4);
    }

    void testReconnectFailureDisconnectsAndAsksTheSqlEditor()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        m_admin = testserver::connect(testserver::admin());
        // An account of this test only, whose password changes while the window is connected.
        const QString user = QStringLiteral("qova_tst_reconnect");
        // Dropped first in case an earlier run left it; the scope guard drops it again however the
        // test ends.
        const QString account = QStringLiteral("'%1'@'%'").arg(user);
        m_admin->executeDirect(QStringLiteral("DROP USER IF EXISTS ") + account);
        m_admin->executeDirect(QStringLiteral("CREATE USER ") + account + QStringLiteral(" IDENTIFIED BY 'first-pw'"));
        const auto dropUser = qScopeGuard([&] { m_admin->executeDirect(QStringLiteral("DROP USER IF EXISTS ") + account); });
        RecordingDesktop desk;
        start();
        testserver::Account reconnecting = testserver::admin();
        reconnecting.user = user;
        addHost(QStringLiteral("reconnect"), reconnecting, QStringLiteral("first-pw"), QString());
        connectFromGrid(QStringLiteral("reconnect"));
        QCOMPARE(connectedState, QStringLiteral("sim"));

        // Reconnecting with the same settings works and keeps the window connected.
        mainWindow->onReconnect();
        QVERIFY(serverConnection->connected());
        QCOMPARE(connectedState, QStringLiteral("sim"));

        int closeRequests = 0;
        QPointer<QWidget> editor = new StandInToolWindow(toolwindows::Kind::SqlEditor, &closeRequests);
        static_cast<StandInToolWindow *>(editor.data())->refuse = true;
        // The password changes on the server while the window keeps first-pw, so the next
        // reconnect is refused.
        m_admin->executeDirect(QStringLiteral("ALTER USER ") + account + QStringLiteral(" IDENTIFIED BY 'second-pw'"));
        desk.boxes.clear();
        mainWindow->onReconnect();

        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        // Only the text before the %s placeholder is compared, since the rest holds the server's
        // error message.
        const QString expected = languageTexts->value("nao_possivel_conectar").section(QStringLiteral("%s"), 0, 0);
        QVERIFY2(desk.boxes[0].text.startsWith(expected), qPrintable(desk.boxes[0].text));
        QVERIFY(!desk.boxes[0].text.contains(QStringLiteral("first-pw")));
        QCOMPARE(connectedState, QStringLiteral("nao"));
        QVERIFY(!serverConnection->connected());
        QCOMPARE(ui()->connectionsButton->text(), languageTexts->value("gerenciar"));
        // The SQL editor was asked (unsaved tabs are never dropped unasked) and stays when refused.
        QCOMPARE(closeRequests, 1);
        QVERIFY(!editor.isNull());
        delete editor.data();
    }

    void testManagerFromMenuAsksBeforeDisconnecting()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        QVERIFY(startConnectedToServer());

        // No: nothing changes.
        desk.answers = {desktop::Answer::No};
        mainWindow->onConnectionManager();
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Question);
        QCOMPARE(desk.boxes[0].text, languageTexts->value("desconect_abrir_gerenc"));
        QCOMPARE(connectedState, QStringLiteral("sim"));
        QVERIFY(serverConnection->connected());

        // Yes: disconnected first, then the manager opens (and is closed here).
        bool managerSawDisconnected = false;
        // closeManager waits until the manager is visible, records whether the window had already
        // disconnected, then rejects the dialog so onConnectionManager returns.
        std::function<void()> closeManager = [&] {
            if (!activeConnectionManager || !activeConnectionManager->isVisible()) {
                QTimer::singleShot(10, mainWindow, closeManager);
                return;
            }
            managerSawDisconnected = connectedState == QLatin1String("nao") && !serverConnection->connected();
            activeConnectionManager->reject();
        };
        desk.answers = {desktop::Answer::Yes};
        QTimer::singleShot(0, mainWindow, closeManager);
        mainWindow->onConnectionManager();
        QVERIFY(managerSawDisconnected);
        // One question box per call: the No earlier and the Yes now.
        QCOMPARE(desk.boxes.size(), 2);
        QCOMPARE(connectedState, QStringLiteral("nao"));
        QVERIFY(!activeConnectionManager);
    }

    void testOpenConnectionRowIsDrawnApart()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        RecordingDesktop desk;
        start();
        addHost(QStringLiteral("a-fixture"), testserver::admin(), testserver::admin().password, m_scratch->name());
        addHost(QStringLiteral("b-other"), testserver::admin(), testserver::admin().password, QStringLiteral("mysql"));
        connectFromGrid(QStringLiteral("a-fixture"));
        QCOMPARE(connectedState, QStringLiteral("sim"));
        selectHost(QStringLiteral("b-other"));

        QTableView *grid = child<QTableView>(*mainWindow->connectionsPage(), "connectionsGrid");
        // Sampled in the empty character-set column, away from any text.
        const int charset = qobject_cast<db::DatasetModel *>(child<QTableView>(*mainWindow->connectionsPage(), "connectionsGrid")->model())->columnOfField(mainWindow->connectionsPage()->connections()->fieldIndex("charset"));
        QVERIFY(charset >= 0 && !grid->isColumnHidden(charset));
        // Paints one cell through the grid's delegate into a transparent 120 by 24 image and reads
        // the pixel at 110, 12, near the right edge and away from any text.
        auto background = [&](int row, bool selected) {
            QImage picture(120, 24, QImage::Format_ARGB32);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            QStyleOptionViewItem option;
            option.rect = picture.rect();
            option.font = grid->font();
            option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
            grid->itemDelegate()->paint(&painter, option, grid->model()->index(row, charset));
            painter.end();
            return picture.pixelColor(110, 12);
        };
        // Row 0 is a-fixture, the open connection; row 1 is b-other, white when not selected and
        // light grey when selected.
        QCOMPARE(background(0, false), QColor(0xED, 0xF8, 0xF8)); // the open connection
        QCOMPARE(background(1, false), QColor(Qt::white));
        QCOMPARE(background(1, true), QColor(0xF7, 0xF7, 0xF7));
        QVERIFY(ConnectionListDelegate::isOpenConnection(serverRow(m_scratch->name())));
        QVERIFY(!ConnectionListDelegate::isOpenConnection(serverRow(QStringLiteral("mysql"))));
    }

    void testPictureOfKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("other");
        // Every kind listed with a picture has an open index and another index six places further;
        // Interbase and an empty kind get -1 for both.
        QTest::newRow("mysql") << kKind << 0 << 6;
        QTest::newRow("postgresql") << QStringLiteral("PostgreSQL 9") << 1 << 7;
        QTest::newRow("firebird") << QStringLiteral("Firebird Embedded 2.5") << 2 << 8;
        QTest::newRow("sqlite") << QStringLiteral("SQLite 3") << 3 << 9;
        QTest::newRow("interbase has no picture of its own") << QStringLiteral("Interbase 6") << -1 << -1;
        QTest::newRow("empty") << QString() << -1 << -1;
    }

    void testPictureOfKind()
    {
        QFETCH(QString, kind);
        QFETCH(int, open);
        QFETCH(int, other);
        QCOMPARE(ConnectionListDelegate::pictureIndex(kind, true), open);
        QCOMPARE(ConnectionListDelegate::pictureIndex(kind, false), other);
    }

    void testEventsVersionGate_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("withoutEvents");
        // Written as serverVersionText holds it, the comment and the version joined by " - ".
        QTest::newRow("5.0") << QStringLiteral("MySQL Community Edition (GPL) - 5.0.96") << true;
        QTest::newRow("5.1 beta") << QStringLiteral("Source distribution - 5.1-beta") << true;
        QTest::newRow("5.1.49") << QStringLiteral("MySQL Community Server (GPL) - 5.1.49") << true;
        QTest::newRow("5.1.12 via 5.1.1") << QStringLiteral("Source distribution - 5.1.12") << true;
        QTest::newRow("5.1.73") << QStringLiteral("MySQL Community Server (GPL) - 5.1.73") << false;
        QTest::newRow("5.5.5") << QStringLiteral("Source distribution - 5.5.5") << false;
        QTest::newRow("MariaDB 10") << QStringLiteral("Debian 12 - 10.11.6-MariaDB-0+deb12u1") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void testEventsVersionGate()
    {
        QFETCH(QString, version);
        QFETCH(bool, withoutEvents);
        QCOMPARE(serverLacksEvents(version), withoutEvents);
        // Only versions that lack events go on to check that a reload leaves the list untouched.
        if (!withoutEvents)
            return;
        // Gated: the events list is left exactly as it was, filter edit included.
        RecordingDesktop desk;
        start();
        // Filled by hand with one row and a filter text, so a reload that ran would show by losing
        // either.
        db::Dataset *events = mainWindow->eventsPage()->list();
        db::FieldDef name;
        name.name = QStringLiteral("nome");
        name.type = db::FieldType::String;
        events->beginLoad();
        events->setFields({name});
        events->appendRow({QStringLiteral("kept")});
        events->endLoad();
        child<QLineEdit>(*mainWindow->eventsPage(), "filterEdit")->setText(QStringLiteral("k"));
        // Family and version set by hand, as a connection would leave them.
        serverFamily = QStringLiteral("mysql");
        serverVersionText = version;
        mainWindow->eventsPage()->reload();
        QCOMPARE(columnTexts(events, "nome"), QStringList{"kept"});
        QCOMPARE(child<QLineEdit>(*mainWindow->eventsPage(), "filterEdit")->text(), QStringLiteral("k"));
    }

    void testOtherFamiliesOnlyClearListFilters()
    {
        RecordingDesktop desk;
        start();
        // With the sqlite family, reloading tables, users and table DDL only clears the tables
        // filter and its edit; both rows come back and no box appears.
        serverFamily = QStringLiteral("sqlite");
        db::FieldDef name;
        name.name = QStringLiteral("nome_tabela");
        name.type = db::FieldType::String;
        db::Dataset *tables = mainWindow->tablesPage()->tables();
        tables->beginLoad();
        tables->setFields({name});
        tables->appendRow({QStringLiteral("a1")});
        tables->appendRow({QStringLiteral("b1")});
        tables->endLoad();
        // Before the reloads the filter shows only a1.
        tables->setFilter(QStringLiteral("nome_tabela like 'a*'"));
        tablesChild<QLineEdit>("tablesFilterEdit")->setText(QStringLiteral("a"));
        QCOMPARE(tables->rowCount(), 1);

        mainWindow->tablesPage()->reload();
        mainWindow->usersPage()->reload();
        mainWindow->tablesPage()->reloadDdl();
        QCOMPARE(tables->filter(), QString());
        QVERIFY(tablesChild<QLineEdit>("tablesFilterEdit")->text().isEmpty());
        QCOMPARE(columnTexts(tables, "nome_tabela"), (QStringList{"a1", "b1"}));
        QVERIFY(desk.boxes.isEmpty());
    }

    void testConnectionsListDeleteAndRightClick()
    {
        RecordingDesktop desk;
        start();
        // Nothing connects in this test, so the account needs no server behind it.
        testserver::Account account{QStringLiteral("localhost"), 3306, QStringLiteral("u"), QString()};
        addHost(QStringLiteral("a"), account, QStringLiteral("secret-a"), QString());
        addHost(QStringLiteral("b"), account, QStringLiteral("secret-b"), QString());
        addHost(QStringLiteral("c"), account, QStringLiteral("secret-c"), QString());
        mainWindow->show();

        // Never the password, nor the hidden kind, among the shown columns.
        QTableView *grid = child<QTableView>(*mainWindow->connectionsPage(), "connectionsGrid");
        QStringList shown;
        // Only columns the grid shows are collected; four remain.
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            if (!grid->isColumnHidden(column))
                shown << grid->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(shown.size(), 4);
        QVERIFY(!shown.contains(QStringLiteral("senha")) && !shown.contains(QStringLiteral("tipo")));

        // A right click on the second row makes it the one the pop-up acts on.
        const QRect second = grid->visualRect(grid->model()->index(1, grid->horizontalHeader()->logicalIndexAt(0)));
        QMouseEvent press(QEvent::MouseButtonPress, second.center(), grid->viewport()->mapToGlobal(second.center()),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &press);
        QCOMPARE(mainWindow->connectionsPage()->connections()->fieldText(QStringLiteral("nome")), QStringLiteral("b"));

        // Answering No keeps every row; answering Yes removes b from the grid and from the stored
        // hosts table, the second box being the excluir_conexao question.
        desk.answers = {desktop::Answer::No};
        child<QAction>(*mainWindow->connectionsPage(), "deleteConnectionAction")->trigger();
        QCOMPARE(columnTexts(mainWindow->connectionsPage()->connections(), "nome"), (QStringList{"a", "b", "c"}));
        desk.answers = {desktop::Answer::Yes};
        child<QAction>(*mainWindow->connectionsPage(), "deleteConnectionAction")->trigger();
        QCOMPARE(desk.boxes.size(), 2);
        QCOMPARE(desk.boxes[1].text, languageTexts->value("excluir_conexao"));
        QCOMPARE(columnTexts(mainWindow->connectionsPage()->connections(), "nome"), (QStringList{"a", "c"}));
        db::Query stored(dataModule->settingsDatabase);
        stored.setSQL(QStringLiteral("SELECT \"nome\" FROM \"hosts\" ORDER BY \"nome\""));
        stored.open();
        QCOMPARE(columnTexts(&stored, "nome"), (QStringList{"a", "c"}));

        // An empty list: a double click does nothing.
        desk.answers = {desktop::Answer::Yes, desktop::Answer::Yes};
        child<QAction>(*mainWindow->connectionsPage(), "deleteConnectionAction")->trigger();
        child<QAction>(*mainWindow->connectionsPage(), "deleteConnectionAction")->trigger();
        QVERIFY(mainWindow->connectionsPage()->connections()->isEmpty());
        const int boxes = static_cast<int>(desk.boxes.size());
        mainWindow->connectChosenConnection();
        QCOMPARE(desk.boxes.size(), boxes);
        QVERIFY(desk.inputBoxes.isEmpty());
        QCOMPARE(connectedState, QStringLiteral("nao"));
    }

    void testOpenRowWithEmptyDatabaseIsDrawnOpen()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        QVERIFY(startConnectedToServer());
        // With no database in the row, the connection opens information_schema.
        QCOMPARE(serverConnection->database(), QStringLiteral("information_schema"));

        // The row left its database empty and opened the kind's default: it is the open one.
        // Any other host, port, user, kind or database is another connection.
        const testserver::Account account = testserver::admin();
        const auto changed = [](const std::function<void(ConnectionValues &)> &change) {
            ConnectionValues row = serverRow(QString());
            change(row);
            return row;
        };
        // Each case changes one field of the open row. A blank port matches only when the server
        // is on 3306, and the user comparison is case sensitive, matching only a user already in
        // upper case.
        const struct {
            const char *what;
            ConnectionValues row;
            bool open;
        } cases[] = {
            {"database blank", serverRow(QString()), true},
            {"database blanks", serverRow(QStringLiteral("  ")), true},
            {"database named", serverRow(QStringLiteral("information_schema")), true},
            {"other database", serverRow(QStringLiteral("mysql")), false},
            {"other port", changed([&](ConnectionValues &r) { r.port = QString::number(account.port + 1); }), false},
            {"port blank: the default, not the server's", changed([](ConnectionValues &r) { r.port = QString(); }),
             account.port == 3306},
            {"other user", changed([](ConnectionValues &r) { r.user += QStringLiteral("_x"); }), false},
            {"user in other case", changed([](ConnectionValues &r) { r.user = r.user.toUpper(); }),
             account.user == account.user.toUpper()},
            {"other host", changed([](ConnectionValues &r) { r.host = QStringLiteral("db.example"); }), false},
            {"other kind", changed([](ConnectionValues &r) { r.kind = QStringLiteral("MySQL 4.1"); }), false},
        };
        for (const auto &c : cases)
            QVERIFY2(ConnectionListDelegate::isOpenConnection(c.row) == c.open, c.what);
        QTableView *grid = child<QTableView>(*mainWindow->connectionsPage(), "connectionsGrid");
        // Row 0, the only registered row, in the first visible column, painted 200 wide and
        // sampled near its right edge.
        const QModelIndex cell = grid->model()->index(0, grid->horizontalHeader()->logicalIndex(0));
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 24);
        option.font = grid->font();
        QImage picture(option.rect.size(), QImage::Format_ARGB32);
        QPainter painter(&picture);
        grid->itemDelegate()->paint(&painter, option, cell);
        painter.end();
        QCOMPARE(picture.pixelColor(190, 12), QColor(0xED, 0xF8, 0xF8));
    }

    // While a connection loads, the progress shows each step before the step's statements go out.
    void testLoadingPaintsEachStepBeforeItRuns()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        RecordingDesktop desk;
        start();
        addHost(QStringLiteral("fixture"), testserver::admin(), testserver::admin().password, m_scratch->name());
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
        // PaintRecorder keeps each paint of the load label with its text, its time and how many
        // statements had been sent; the statement log is switched on for the load and off again by
        // the scope guard.
        PaintRecorder recorder(ui()->loadLabel);
        serverConnection->log().setEnabled(true);
        const auto stopLogging = qScopeGuard([] { serverConnection->log().setEnabled(false); });

        connectFromGrid(QStringLiteral("fixture"));
        QCOMPARE(connectedState, QStringLiteral("sim"));

        const QStringList sent = serverConnection->log().statements();
        const struct {
            const char *key;
            const char *firstStatementReads;
        } steps[] = {
            {"lbancos", "schemata"},  {"ltabcarac", "collations"}, {"ltabevisoes", "information_schema.tables"},
            {"lrotinas", "routines"}, {"lgatilhos", "triggers"},   {"leventos", "events"},
            {"lusuarios", "user"},
        };
        // For each step, the first paint showing its text is found; the statement at index
        // statementsSent is the first one sent after that paint and must read the step's table. If
        // 3 statements had been sent when lbancos was painted, sent.at(3) must mention schemata.
        for (const auto &step : steps) {
            const QString text = languageTexts->value(QLatin1String(step.key));
            const auto paint = std::find_if(recorder.paints.cbegin(), recorder.paints.cend(),
                                            [&](const PaintRecorder::Paint &p) { return p.text == text; });
            QVERIFY2(paint != recorder.paints.cend(), step.key);
            // The next statement after the paint is the step's own.
            QVERIFY2(paint->statementsSent < sent.size(), step.key);
            const QString next = sent.at(paint->statementsSent);
            QVERIFY2(next.contains(QLatin1String(step.firstStatementReads), Qt::CaseInsensitive),
                     qPrintable(QStringLiteral("%1 painted before: %2").arg(QLatin1String(step.key), next)));
        }
    }

    // A host that takes the connection and never answers: the window keeps painting meanwhile.
    void testConnectToSilentHostKeepsPainting()
    {
        RecordingDesktop desk;
        start();
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
        PaintRecorder recorder(ui()->loadLabel);

        // While the client waits for the greeting, a repaint is asked for; later the host hangs up.
        std::atomic<qint64> askedAt{-1};
        std::atomic<qint64> closedAt{-1};
        QLabel *label = ui()->loadLabel;
        // The loopback host accepts the connection and sends nothing; after 500 ms it asks the
        // main thread to repaint the label, then after another 1500 ms it returns and hangs up.
        testsupport::LoopbackServer silent([&](testsupport::LoopbackServer::Peer &) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            askedAt = recorder.now();
            testsupport::postToMainThread([label] { label->update(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            closedAt = recorder.now();
        });
        const testserver::Account account{QStringLiteral("127.0.0.1"), silent.port(), QStringLiteral("nobody"), {}};
        addHost(QStringLiteral("silent"), account, QStringLiteral("pw"), QString());
        connectFromGrid(QStringLiteral("silent"));
        // finish must give back an empty string.
        QCOMPARE(silent.finish(), QString());

        QCOMPARE(connectedState, QStringLiteral("nao"));
        QCOMPARE(desk.boxes.size(), 1);
        QVERIFY(desk.boxes[0].text.contains(languageTexts->value("erro_conectar")));
        // A paint showing conectando between the request and the hang-up proves the main thread
        // kept handling events while the connect waited.
        const bool paintedWhileWaiting =
            std::any_of(recorder.paints.cbegin(), recorder.paints.cend(), [&](const PaintRecorder::Paint &p) {
                return p.at >= askedAt && p.at < closedAt && p.text == languageTexts->value("conectando");
            });
        QVERIFY(paintedWhileWaiting);
    }
};

QTEST_MAIN(TestConnecting)
#include "tst_connecting.moc"
