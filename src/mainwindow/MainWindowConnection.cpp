// Connecting the main window: connecting from the registered-connections list or through the
// connection manager, loading the connection into the window, reconnecting and disconnecting.
// The list itself is the connections page (ConnectionsPage).
#include "mainwindow/MainWindow.h"

#include "connections/ConnectSequence.h"
#include "connections/HostStore.h"
#include "connections/ConnectionManager.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/PaintingWait.h"
#include "core/ScreenCursor.h"
#include "core/ToolWindows.h"
#include "core/DataModule.h"
#include "core/MySqlUtilities.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/ConnectionsPage.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/StartPage.h"
#include "mainwindow/EventsPage.h"
#include "mainwindow/RoutinesPage.h"
#include "mainwindow/ServerVersionGate.h"
#include "mainwindow/StatusIcons.h"
#include "mainwindow/TriggersPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/ViewsPage.h"
#include "sql/SessionStatements.h"
#include "ui_MainWindow.h"

#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

#include <QHeaderView>
#include <QPointer>
#include <QScopeGuard>
#include <QTabBar>

namespace {

// Width of the load progress bar while shown; hideLoadStatus sets it to 0.
constexpr int kProgressWidth = 170;
// Edge in pixels of the status bar pictures.
constexpr int kPictureSize = 16;

// While a connection opens and loads, the window repaints (core/PaintingWait.h); the parts of
// the window that could start another statement also stay disabled meanwhile. Nested locks
// restore what they found.
class StatementLock {
public:
    // Records each widget's enabled state before disabling it. An inner lock on the same widgets
    // therefore records them as disabled and leaves them disabled when it ends, while the
    // outermost lock restores the state they had first, as when connectChosenConnection's lock
    // encloses loadConnection's.
    explicit StatementLock(std::initializer_list<QWidget *> widgets)
    {
        for (QWidget *widget : widgets) {
            m_widgets.append({widget, widget->isEnabled()});
            widget->setEnabled(false);
        }
    }
    // Widgets destroyed while the lock lived are skipped through their QPointer.
    ~StatementLock()
    {
        for (const auto &[widget, enabled] : m_widgets)
            if (widget)
                widget->setEnabled(enabled);
    }
    // Not copyable, so each lock restores its widgets once.
    StatementLock(const StatementLock &) = delete;
    StatementLock &operator=(const StatementLock &) = delete;

private:
    QList<QPair<QPointer<QWidget>, bool>> m_widgets;
};

QPixmap statusPicture(int index)
{
    // An empty pixmap when there is no data module or the index lies outside the icons, so the
    // caller shows no picture.
    if (!dataModule || index < 0 || index >= dataModule->statusIcons.size())
        return {};
    return dataModule->statusIcons.at(index).pixmap(kPictureSize, kPictureSize);
}

} // namespace

// --- wiring --------------------------------------------------------------------------------

void MainWindow::connectConnectionActions()
{
    // The status icons are rebuilt when the data module holds fewer than ten.
    if (dataModule && dataModule->statusIcons.size() < 10)
        dataModule->statusIcons = makeStatusIcons();
    connectHandler(ui->connectionsButton, &QToolButton::clicked, this, &MainWindow::onConnectionsButton);
    connectHandler(ui->menuConnectAction, &QAction::triggered, this, &MainWindow::connectChosenConnection);
    connectHandler(ui->connectionManagerAction, &QAction::triggered, this, &MainWindow::onConnectionManager);
    connectHandler(ui->menuReconnectAction, &QAction::triggered, this, &MainWindow::onReconnect);
    connectHandler(ui->menuDisconnectAction, &QAction::triggered, this, &MainWindow::onDisconnect);
    ConnectionsPage *connections = m_connectionsPage;
    connectHandler(connections, &ConnectionsPage::connectRequested, this, &MainWindow::connectChosenConnection);
    connectHandler(connections, &ConnectionsPage::managerRequested, this, &MainWindow::onConnectionManager);
    connectHandler(connections, &ConnectionsPage::reconnectRequested, this, &MainWindow::onReconnect);
    connectHandler(connections, &ConnectionsPage::disconnectRequested, this, &MainWindow::onDisconnect);
    ServerPage *server = m_serverPage;
    connectHandler(server, &ServerPage::managerRequested, this, &MainWindow::onConnectionManager);
    connectHandler(server, &ServerPage::reconnectRequested, this, &MainWindow::onReconnect);
    connectHandler(server, &ServerPage::disconnectRequested, this, &MainWindow::onDisconnect);

    // The window starts disconnected; setUpWindow opened the list already.
    ui->connectionsButton->setIconSize(QSize(32, 32));
    // The disconnected form of the button; loadConnection switches it to the connected form and
    // disconnectFromServer switches it back.
    ui->connectionsButton->setIcon(makeConnectButtonIcon(false));
    // These buttons start disabled. loadConnection enables all but the more button for the MySQL
    // family only, and the more button stays disabled and hidden.
    for (QToolButton *button : {ui->sqlEditorButton, ui->newTableButton, ui->newViewButton, ui->newRoutineButton, ui->newTriggerButton,
                                ui->newEventButton, ui->newUserButton, ui->moreButton})
        button->setEnabled(false);
    ui->moreButton->hide();
    enableConnectionItems(false);
    // Both load status widgets start at zero width.
    hideLoadStatus();
}

void MainWindow::enableConnectionItems(bool active)
{
    // The menu entries that need a connection; the tool bar buttons are handled by loadConnection
    // and disconnectFromServer.
    for (QAction *item : {ui->sqlEditorAction, ui->dumpDatabaseAction, ui->menuDropDatabasesAction, ui->menuReconnectAction,
                          ui->menuDisconnectAction, ui->newTableAction, ui->newViewAction, ui->newRoutineAction,
                          ui->newTriggerAction, ui->newEventAction, ui->newUserAction})
        item->setEnabled(active);
    // The connections page gets the same state.
    m_connectionsPage->setConnected(active);
}

// --- tool windows --------------------------------------------------------------------------

bool MainWindow::closeToolWindows(bool bringBoth)
{
    if (bringBoth) {
        // Both windows come to the front before closeAll asks them to close.
        toolwindows::bringToFront(toolwindows::find(toolwindows::Kind::TableCreator));
        toolwindows::bringToFront(toolwindows::find(toolwindows::Kind::SqlEditor));
    }
    // False when a tool window refused; the callers then stop and stay connected.
    return toolwindows::closeAll();
}

void MainWindow::discardToolWindows()
{
    // The table creator is deleted outright, and nothing is asked.
    delete toolwindows::find(toolwindows::Kind::TableCreator);
    // Unsaved scripts are never dropped without the save question.
    toolwindows::close(toolwindows::Kind::SqlEditor);
}

// --- connecting ----------------------------------------------------------------------------

void MainWindow::showLoadStatus(const QString &text, int progress)
{
    // Undoes the zero width set by hideLoadStatus.
    ui->loadProgress->setFixedWidth(kProgressWidth);
    // A negative progress, such as -1, keeps the bar's current value.
    if (progress >= 0)
        ui->loadProgress->setValue(progress);
    // The label follows its text.
    ui->loadLabel->setMinimumWidth(0);
    // setFixedWidth(0) in hideLoadStatus set both the minimum and the maximum, so both are reset.
    ui->loadLabel->setMaximumWidth(QWIDGETSIZE_MAX);
    // A null text keeps the label's current text, as in loadConnection's first call.
    if (!text.isNull())
        ui->loadLabel->setText(text);
    // Painted now, before the step it names runs.
    paintPendingEvents();
}

void MainWindow::hideLoadStatus()
{
    // The widgets are collapsed to zero width rather than hidden; showLoadStatus restores their
    // widths.
    ui->loadProgress->setValue(0);
    ui->loadProgress->setFixedWidth(0);
    ui->loadLabel->clear();
    ui->loadLabel->setFixedWidth(0);
}

void MainWindow::handleConnectFailure(const QString &message)
{
    // The cursor is reset before any question or box appears.
    restoreDefaultCursor();
    // Closed before the window disconnects (the SQL editor asks about unsaved tabs).
    discardToolWindows();
    // Runs after the tool windows are handled; the connections button is enabled again below
    // because loadConnection disabled it.
    disconnectFromServer();
    hideLoadStatus();
    ui->connectionsButton->setEnabled(true);
    showConnectFailure(message);
}

void MainWindow::connectChosenConnection()
{
    // A request made during a load, possible because events are processed while it runs, is
    // ignored, as is one with no connection chosen.
    if (m_loadingConnection || !m_connectionsPage->hasChosenConnection())
        return;
    // The tool bar, the body and the menu bar stay disabled until this method returns, whatever
    // the path.
    const StatementLock lock({ui->mainToolBar, ui->bodyPanel, menuBar()});

    // 1.
    paintPendingEvents();
    // Already connected: the data tab must allow a reset and both tool windows must close, or
    // nothing changes; then the old connection is dropped before the new one opens.
    if (connectedState == QLatin1String("sim")) {
        if (!dataTab()->mayReset() || !closeToolWindows(true))
            return;
        disconnectFromServer();
    }

    // 2.
    dataTab()->setSidePanelsFollow(false);
    // Declared after the early return above, so it runs only once the connect has begun. On
    // success and on failure alike it repaints the list, resets the cursor and lets the side
    // panels follow again.
    const auto end = qScopeGuard([this] {
        m_connectionsPage->repaintList();
        restoreDefaultCursor();
        dataTab()->setSidePanelsFollow(true);
    });
    dataTab()->closeRows(DataTab::Forget::Search);

    // 3. to 6. The password prompt comes first, outside the failure handling.
    const HostRow line = m_connectionsPage->chosenConnection();
    try {
        // The callback passed in shows the hourglass and the status text under the key conectando,
        // at progress 0, when connectSharedConnection calls it.
        connectSharedConnection(hosts::connectionValues(line), ConnectSite::ConnectionsGrid,
                                [this](const ConnectionSettings &) {
                                    showHourglass();
                                    showLoadStatus(languageTexts->value("conectando"), 0);
                                });
        // The hourglass stays on for loadConnection, whose restoreDefaultCursor ends it.
        showHourglass();
        // 7.
        loadConnection();
    } catch (...) {
        // Any failure, of the connect or of the load, ends here: tool windows discarded, window
        // disconnected, error shown; the guard above then runs.
        handleConnectFailure(currentFailureMessage());
    }
}

void MainWindow::onConnectionsButton()
{
    // While connected, the button disconnects after the same checks as a new connect; it opens the
    // manager only when disconnected.
    if (connectedState == QLatin1String("sim")) {
        if (!dataTab()->mayReset() || !closeToolWindows(true))
            return;
        disconnectFromServer();
        return;
    }

    // 1.
    dataTab()->setSidePanelsFollow(false);
    const auto end = qScopeGuard([this] {
        restoreDefaultCursor();
        dataTab()->setSidePanelsFollow(true);
    });
    // As in connectChosenConnection, the rows are closed before the manager opens, and the guard
    // resets the cursor and the side panels on every exit.
    dataTab()->closeRows(DataTab::Forget::Search);

    // 2.
    {
        // Scoped, so the dialog is gone before the list is reloaded.
        ConnectionManager dialog(this);
        if (dialog.exec() == QDialog::Accepted) {
            paintPendingEvents();
            try {
                // Only an accepted dialog loads the connection; a failure of the load goes to
                // handleConnectFailure.
                loadConnection();
            } catch (...) {
                handleConnectFailure(currentFailureMessage());
            }
        }
    }

    // 3. The manager may have added, changed or deleted rows.
    m_connectionsPage->reload();
}

void MainWindow::loadConnection()
{
    // Nested inside connectChosenConnection's lock when called from there; each lock restores what
    // it found.
    const StatementLock lock({ui->mainToolBar, ui->bodyPanel, menuBar()});
    // Set for the whole load and cleared by the guard, also when a loader throws.
    m_loadingConnection = true;
    const auto end = qScopeGuard([this] { m_loadingConnection = false; });
    // Steps 2 and 5 run for the MySQL family only; steps 3, 4 and 6 to 8 run for every family.
    const bool mysql = serverFamily == QLatin1String("mysql");

    // 1.
    ui->connectionsButton->setEnabled(false);
    ui->connectionStatusLabel->hide();
    // The null text keeps the label, and the bar moves to 5.
    showLoadStatus(QString(), 5);

    // 2.
    if (mysql) {
        // -1 keeps the bar's value while the databases load.
        showLoadStatus(languageTexts->value("lbancos"), -1);
        m_serverPage->reloadDatabases();

        showLoadStatus(languageTexts->value("lconfigs"), 10);
        // Fills serverVersionText, which the events tab check, the start page and the status bar
        // read later.
        readServerVersion(serverVersionText);

        ui->statusUserIcon->setPixmap(statusPicture(4));
        ui->statusUserLabel->setText(languageTexts->value("usuario") + QStringLiteral(": ") + serverConnection->user());

        for (QToolButton *button : {ui->sqlEditorButton, ui->newTableButton, ui->newViewButton, ui->newRoutineButton, ui->newTriggerButton,
                                    ui->newEventButton, ui->newUserButton})
            button->setEnabled(true);
        for (QToolButton *button : {ui->newRoutineButton, ui->newEventButton, ui->newUserButton})
            button->show();
        ui->moreButton->setEnabled(false);
        ui->moreButton->hide();

        QTabWidget *pages = ui->pageTabs;
        for (QWidget *page : std::initializer_list<QWidget *>{m_tablesPage, m_viewsPage, m_routinesPage, m_triggersPage})
            pages->setTabVisible(pages->indexOf(page), true);
        // The events tab shows only when serverLacksEvents finds that the version has events.
        pages->setTabVisible(pages->indexOf(m_eventsPage), !serverLacksEvents(serverVersionText));
        pages->setTabVisible(pages->indexOf(m_usersPage), true);
        for (ObjectListPage *page :
             std::initializer_list<ObjectListPage *>{m_eventsPage, m_triggersPage, m_viewsPage, m_routinesPage})
            page->relayOutToolBar();
        m_tablesPage->showConnected();
        pages->setTabVisible(pages->indexOf(dataTab()), true);

        m_serverPage->setListsShown(true);
        ui->sideDivider->show();
        m_startPage->showConnected(true);
        QTabWidget *lateral = ui->sideTabs;
        lateral->setTabVisible(lateral->indexOf(m_serverPage), true);
        lateral->setCurrentIndex(0);
        lateral->setCurrentIndex(1);
        lateral->setCurrentIndex(0);
        pages->tabBar()->show();
    }

    // 3. The loaders act for the MySQL family only. Each step's text is painted before it runs.
    showLoadStatus(languageTexts->value("ltabcarac"), 20);
    if (!dataModule->hostsTable->isOpen())
        dataModule->hostsTable->open();
    // Reads nothing for a server outside the MySQL family.
    loadCollationsAndCharsets();
    showLoadStatus(languageTexts->value("ltabevisoes"), 30);
    m_tablesPage->reload();
    m_viewsPage->reload();
    loadRoutinesToUsers();

    // 4. The data tab's chooser: the tables, then the views.
    dataTab()->reloadTableChooser();
    dataTab()->setConnection(serverConnection);

    // 5.
    if (mysql) {
        showLoadStatus(languageTexts->value("lconfigs"), 100);
        // Closed before it takes the new statement; the guard closes it again on every exit, also
        // when a lookup throws.
        QueryAux->close();
        QueryAux->setSQL(sql::charsetVariablesStatement());
        QueryAux->open();
        const auto closeQuery = qScopeGuard([] { QueryAux->close(); });
        // Finds the variable's row by a case-insensitive match on Variable_name and copies its
        // Value; returns false, with value unchanged, when there is no such row.
        auto find = [](const char *variable, QString &value) {
            db::LocateOptions options;
            options.caseInsensitive = true;
            if (!QueryAux->locate(QStringLiteral("Variable_name"), QString::fromLatin1(variable), options))
                return false;
            value = QueryAux->fieldText(QStringLiteral("Value"));
            return true;
        };
        m_startPage->showDatabase(serverConnection->database());
        QString value;
        // A server error while reading the database character set shows nothing for it.
        try {
            if (find("character_set_database", value))
                m_startPage->showDatabaseCharset(value);
        } catch (const db::SqlException &) {
        }
        try {
            if (find("collation_database", value))
                m_startPage->showDatabaseCollation(value);
        } catch (const db::SqlException &) {
            // A server error here shows none as the collation.
            m_startPage->showDatabaseCollation(QStringLiteral("none"));
        }

        // Outside any try: a server error here leaves loadConnection, and the caller's handler
        // disconnects.
        if (find("character_set_connection", value))
            connectionCharset = value;
        // A missing variable keeps the previous value; a blank one becomes none.
        if (connectionCharset.trimmed().isEmpty())
            connectionCharset = QStringLiteral("none");
        if (find("collation_connection", value))
            connectionCollation = value;
        if (connectionCollation.trimmed().isEmpty())
            connectionCollation = QStringLiteral("none");
        m_startPage->showConnection(serverVersionText, connectionCharset, connectionCollation);
    }

    // 6.
    restoreDefaultCursor();
    ui->connectionsButton->setIcon(makeConnectButtonIcon(true));
    ui->connectionsButton->setText(languageTexts->value("desconectar"));
    ui->connectionsButton->setToolTip(QString());
    ui->connectionsButton->setEnabled(true);
    paintPendingEvents();
    hideLoadStatus();

    // 7.
    static const char *const families[] = {"mysql", "postgresql", "firebird", "sqlite"};
    // The family's place in the list picks the status picture: mysql 0, postgresql 1, firebird 2,
    // sqlite 3; any other family sets no picture.
    for (int i = 0; i < 4; ++i)
        if (serverFamily == QLatin1String(families[i]))
            ui->statusServerIcon->setPixmap(statusPicture(i));
    // SQLite shows only the version text; the other families show host@version.
    ui->statusServerLabel->setText(serverFamily == QLatin1String("sqlite")
                                ? serverVersionText
                                : serverConnection->hostName() + QLatin1Char('@') + serverVersionText);

    // 8.
    enableConnectionItems(true);
}

// --- disconnecting -------------------------------------------------------------------------

void MainWindow::disconnectFromServer()
{
    // 1. Callers that must respect a refusal have asked before.
    toolwindows::close(toolwindows::Kind::TableCreator);
    // Pending events run before the window is emptied.
    QCoreApplication::processEvents();

    // 2.
    dataTab()->setSidePanelsFollow(false);
    // From here on, onDisconnect and the connect paths see the window as not connected.
    connectedState = QStringLiteral("nao");

    // 3.
    m_serverPage->clearLists();
    // The four object pages and the users page lose their lists.
    for (ObjectListPage *page : objectListPages())
        page->clear();
    m_usersPage->clear();

    // 4.
    ui->statusUserIcon->clear();
    ui->statusUserLabel->clear();
    ui->statusBarSeparator->setFixedWidth(0);
    ui->statusDatabaseIcon->clear();
    ui->statusDatabaseLabel->clear();
    ui->statusServerIcon->clear();
    ui->statusServerLabel->clear();
    ui->connectionStatusLabel->show();
    QCoreApplication::processEvents();

    // 5. Each pressed toggle hides its panel when clicked (the tables page's with its lists).
    for (ObjectListPage *page : objectListPages())
        page->hidePanel();
    m_tablesPage->clearDisconnected();

    // 6. The data tab's side panels, search and paging (and its row count, step 9).
    dataTab()->disconnected();
    QCoreApplication::processEvents();

    // 7. The same object, emptied: everything bound to it stays valid.
    serverConnection->reset();
    // The port and auto-commit are set back on top of reset.
    serverConnection->setPort(0);
    serverConnection->setAutoCommit(true);

    // 8.
    ui->connectionsButton->setIcon(makeConnectButtonIcon(false));
    ui->connectionsButton->setText(languageTexts->value("gerenciar"));
    ui->connectionsButton->setToolTip(languageTexts->value("gerenciar_hint"));
    ui->connectionsButton->setEnabled(true);
    m_serverPage->setListsShown(false);
    m_startPage->showConnected(false);
    for (QToolButton *button : {ui->sqlEditorButton, ui->newTableButton, ui->newViewButton, ui->newRoutineButton, ui->newTriggerButton,
                               ui->newEventButton, ui->newUserButton, ui->moreButton})
        button->setEnabled(false);
    ui->moreButton->hide();

    // 9. (the data tab's row count: step 6)
    QCoreApplication::processEvents();

    // 10.
    QTabWidget *pages = ui->pageTabs;
    // Back to the start page at index 0, with the tab bar hidden.
    pages->setCurrentIndex(0);
    pages->tabBar()->hide();
    // Only these three tabs are hidden; loadConnection shows them again, and the other tabs keep
    // their visibility.
    for (QWidget *page : std::initializer_list<QWidget *>{m_routinesPage, m_eventsPage, m_usersPage})
        pages->setTabVisible(pages->indexOf(page), false);

    // 11.
    enableConnectionItems(false);

    // 12.
    m_startPage->clearInformation();

    // 13. Back to the connections list.
    QTabWidget *lateral = ui->sideTabs;
    lateral->setTabVisible(lateral->indexOf(m_serverPage), false);
    lateral->setTabVisible(lateral->indexOf(m_connectionsPage), false);
    lateral->setTabVisible(lateral->indexOf(m_connectionsPage), true);
    lateral->setCurrentWidget(m_connectionsPage);
    QCoreApplication::processEvents();
}

// --- menus ---------------------------------------------------------------------------------

void MainWindow::onReconnect()
{
    // Checks the connection object, not connectedState as onDisconnect does.
    if (!serverConnection->connected()) {
        showInformation(languageTexts->value("precisa_conexao"));
        return;
    }
    showHourglass();
    try {
        reconnectSharedConnection();
        restoreDefaultCursor();
    } catch (...) {
        // The failure message is taken first, before the cleanup calls run.
        const QString message = currentFailureMessage();
        restoreDefaultCursor();
        // A failed reconnect leaves the window disconnected and the tool windows discarded.
        discardToolWindows();
        disconnectFromServer();
        showError(failureText("nao_possivel_conectar", message));
    }
}

void MainWindow::onDisconnect()
{
    // Also after a failed database switch, which leaves `serverConnection` closed but the window connected.
    if (connectedState != QLatin1String("sim")) {
        showInformation(languageTexts->value("precisa_conexao"));
        return;
    }
    if (!dataTab()->mayReset() || !closeToolWindows(false))
        return;
    disconnectFromServer();
}

void MainWindow::onConnectionManager()
{
    if (connectedState != QLatin1String("sim")) {
        // Not connected: the click runs onConnectionsButton, which opens the manager.
        ui->connectionsButton->click();
        return;
    }
    if (!askYesNo(languageTexts->value("desconect_abrir_gerenc")))
        return;
    if (!dataTab()->mayReset() || !closeToolWindows(false))
        return;
    disconnectFromServer();
    // The window is now disconnected, so the click takes the manager path of onConnectionsButton
    // instead of disconnecting.
    ui->connectionsButton->click();
}

void MainWindow::loadRoutinesToUsers()
{
    // The bar goes 50, 60, 70, 80, between the 30 of the tables and views step and the 100 of step
    // 5.
    showLoadStatus(languageTexts->value("lrotinas"), 50);
    m_routinesPage->reload();
    showLoadStatus(languageTexts->value("lgatilhos"), 60);
    m_triggersPage->reload();
    showLoadStatus(languageTexts->value("leventos"), 70);
    m_eventsPage->reload();
    showLoadStatus(languageTexts->value("lusuarios"), 80);
    m_usersPage->reload();
}
