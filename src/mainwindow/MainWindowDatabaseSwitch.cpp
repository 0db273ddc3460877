// Switching the current database: what the server page asks for, and what the window does
// for it (the connection moved, every object list reloaded, the status bar).
#include "mainwindow/MainWindow.h"

#include "connections/ConnectSequence.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/PaintingWait.h"
#include "core/ScreenCursor.h"
#include "core/ToolWindows.h"
#include "core/DataModule.h"
#include "core/MariaDbDdl.h"
#include "db/Query.h"
#include "db/SqlException.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/StartPage.h"
#include "mainwindow/ObjectListPage.h"
#include "mainwindow/ViewsPage.h"
#include "sql/DatabaseListStatements.h"
#include "ui_MainWindow.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <algorithm>
#include <iterator>

namespace {

constexpr int kPictureSize = 16;

} // namespace

void MainWindow::connectServerPage()
{
    ServerPage *server = m_serverPage;
    connectHandler(server, &ServerPage::switchRequested, this, [this](const QString &database) {
        if (dataTab()->mayReset())
            switchDatabase(database);
    });
    connectHandler(server, &ServerPage::currentDatabaseDropped, this,
                   [this](const QString &fallback) { switchDatabase(fallback); });
    connectHandler(server, &ServerPage::readFailed, this, [this](const QString &message) {
        discardToolWindows();
        disconnectFromServer();
        showError(failureText("erro_acesso_dados", message));
    });
    connectHandler(ui->menuDropDatabasesAction, &QAction::triggered, server, &ServerPage::dropDatabases);
}

void MainWindow::showServerStatus()
{
    const int picture = serverFamily == QLatin1String("postgresql") ? 1 : 0;
    if (dataModule && picture < dataModule->statusIcons.size())
        ui->statusServerIcon->setPixmap(dataModule->statusIcons.at(picture).pixmap(kPictureSize, kPictureSize));
    ui->statusServerLabel->setText(serverConnection->hostName() + QLatin1Char('@') + serverVersionText);
}

bool MainWindow::switchDatabase(const QString &database)
{
    // 1.
    paintPendingEvents();
    showHourglass();
    dataTab()->setSidePanelsFollow(false);
    dataTab()->closeRows(DataTab::Forget::SearchAndChoice);

    // 3.
    ui->statusServerIcon->clear();
    ui->statusServerLabel->clear();
    showLoadStatus(languageTexts->value("conectando"), 10);

    // 2. and 4.
    const QString previous = serverConnection->database();
    try {
        switchSharedDatabase(database);
        showHourglass();
    } catch (...) {
        // 5. The window keeps the previous database; the connection is opened on it again so
        // that the lists it shows stay usable.
        const QString message = currentFailureMessage();
        try {
            switchSharedDatabase(previous);
        } catch (...) {
            // Left closed on the previous database: disconnecting and reconnecting still work.
        }
        restoreDefaultCursor();
        dataTab()->setSidePanelsFollow(true);
        hideLoadStatus();
        showServerStatus();
        showError(failureText("nao_possivel_conectar", message));
        return false;
    }

    // The selection handlers would load the properties of every list's first row as each
    // list is rebuilt: they are detached for the whole reload and run once at the end.
    const QList<ObjectListPage *> pages = objectListPages();
    DataChangeLink *tables = m_tablesPage->selectionLink();
    tables->active = false;
    for (ObjectListPage *page : pages)
        page->setFollowsSelection(false);
    auto followAgain = qScopeGuard([tables, &pages] {
        tables->active = true;
        for (ObjectListPage *page : pages)
            page->setFollowsSelection(true);
    });

    // 6.
    paintPendingEvents();
    showLoadStatus(languageTexts->value("ltabcarac"), 20);
    if (serverFamily == QLatin1String("mysql"))
        showDatabaseInformation(database);

    // 7. Each list is named while it loads: a database with thousands of tables takes seconds.
    showLoadStatus(languageTexts->value("ltabelas"), 30);
    m_tablesPage->reload();
    showLoadStatus(languageTexts->value("lvisoes"), 40);
    m_viewsPage->reload();
    const toolwindows::Kind windows[] = {toolwindows::Kind::SqlEditor, toolwindows::Kind::TableCreator};
    if (std::any_of(std::begin(windows), std::end(windows), [](toolwindows::Kind type) { return toolwindows::find(type); }))
        showLoadStatus(languageTexts->value("ljanelas"), 45);
    for (toolwindows::Kind type : windows) {
        try {
            toolwindows::refresh(type);
        } catch (...) {
            // A tool window that cannot follow the switch keeps what it shows.
        }
    }

    // 8.
    showHourglass();
    loadRoutinesToUsers();

    // 9.
    showLoadStatus(languageTexts->value("ltabelasdados"), 90);
    dataTab()->reloadTableChooser();
    showLoadStatus(QString(), 100);
    restoreDefaultCursor();

    // 10. and 11. The flag follows the connection's database: the row of that name.
    m_serverPage->markCurrentDatabase(database);
    dataTab()->clearRowCount();
    dataTab()->setSidePanelsFollow(true);
    paintPendingEvents();
    hideLoadStatus();
    showServerStatus();

    followAgain.dismiss();
    tables->active = true;
    tables->run();
    for (ObjectListPage *page : pages) {
        page->setFollowsSelection(true);
        page->loadPanelForCurrentRow();
    }
    emit databaseSwitched(database);
    return true;
}

void MainWindow::showDatabaseInformation(const QString &database)
{
    m_startPage->showDatabase(database);
    QueryAux->close();
    QueryAux->setSQL(sql::schemaRowStatement(database, mysqlLiteral));
    try {
        QueryAux->open();
        if (QueryAux->isEmpty())
            throw db::SqlException(QStringLiteral("no schema row"));
        m_startPage->showDatabaseCharset(QueryAux->fieldText(QStringLiteral("DEFAULT_CHARACTER_SET_NAME")));
        m_startPage->showDatabaseCollation(QueryAux->fieldText(QStringLiteral("DEFAULT_COLLATION_NAME")));
    } catch (const db::SqlException &) {
        QueryAux->close();
        m_startPage->showDatabaseCharset(QStringLiteral("none"));
        m_startPage->showDatabaseCollation(QStringLiteral("none"));
    }
    QueryAux->close();
}
