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
    ServerPage *servidor = m_serverPage;
    connectHandler(servidor, &ServerPage::switchRequested, this, [this](const QString &banco) {
        if (dataTab()->mayReset())
            switchDatabase(banco);
    });
    connectHandler(servidor, &ServerPage::currentDatabaseDropped, this,
                   [this](const QString &reserva) { switchDatabase(reserva); });
    connectHandler(servidor, &ServerPage::readFailed, this, [this](const QString &mensagem) {
        discardToolWindows();
        disconnectFromServer();
        showError(failureText("erro_acesso_dados", mensagem));
    });
    connectHandler(ui->menuDropDatabasesAction, &QAction::triggered, servidor, &ServerPage::dropDatabases);
}

void MainWindow::showServerStatus()
{
    const int figura = TipoBanco == QLatin1String("postgresql") ? 1 : 0;
    if (dm && figura < dm->IconesStatus.size())
        ui->statusServerIcon->setPixmap(dm->IconesStatus.at(figura).pixmap(kPictureSize, kPictureSize));
    ui->statusServerLabel->setText(Conexao->hostName() + QLatin1Char('@') + VersaoServidor);
}

bool MainWindow::switchDatabase(const QString &banco)
{
    // 1.
    paintPendingEvents();
    showHourglass();
    dataTab()->setSidePanelsFollow(false);
    dataTab()->closeRows(DataTab::Forget::SearchAndChoice);

    // 3.
    ui->statusServerIcon->clear();
    ui->statusServerLabel->clear();
    showLoadStatus(Idioma->value("conectando"), 10);

    // 2. and 4.
    const QString anterior = Conexao->database();
    try {
        switchSharedDatabase(banco);
        showHourglass();
    } catch (...) {
        // 5. The window keeps the previous database; the connection is opened on it again so
        // that the lists it shows stay usable.
        const QString mensagem = currentFailureMessage();
        try {
            switchSharedDatabase(anterior);
        } catch (...) {
            // Left closed on the previous database: disconnecting and reconnecting still work.
        }
        restoreDefaultCursor();
        dataTab()->setSidePanelsFollow(true);
        hideLoadStatus();
        showServerStatus();
        showError(failureText("nao_possivel_conectar", mensagem));
        return false;
    }

    // The selection handlers would load the properties of every list's first row as each
    // list is rebuilt: they are detached for the whole reload and run once at the end.
    const QList<ObjectListPage *> paginas = objectListPages();
    DataChangeLink *tabelas = m_tablesPage->selectionLink();
    tabelas->active = false;
    for (ObjectListPage *pagina : paginas)
        pagina->setFollowsSelection(false);
    auto religa = qScopeGuard([tabelas, &paginas] {
        tabelas->active = true;
        for (ObjectListPage *pagina : paginas)
            pagina->setFollowsSelection(true);
    });

    // 6.
    paintPendingEvents();
    showLoadStatus(Idioma->value("ltabcarac"), 20);
    if (TipoBanco == QLatin1String("mysql"))
        showDatabaseInformation(banco);

    // 7. Each list is named while it loads: a database with thousands of tables takes seconds.
    showLoadStatus(Idioma->value("ltabelas"), 30);
    m_tablesPage->reload();
    showLoadStatus(Idioma->value("lvisoes"), 40);
    m_viewsPage->reload();
    const toolwindows::Kind janelas[] = {toolwindows::Kind::ScriptSQL, toolwindows::Kind::CriarMultiTabelas};
    if (std::any_of(std::begin(janelas), std::end(janelas), [](toolwindows::Kind tipo) { return toolwindows::find(tipo); }))
        showLoadStatus(Idioma->value("ljanelas"), 45);
    for (toolwindows::Kind tipo : janelas) {
        try {
            toolwindows::refresh(tipo);
        } catch (...) {
            // A tool window that cannot follow the switch keeps what it shows.
        }
    }

    // 8.
    showHourglass();
    loadRoutinesToUsers();

    // 9.
    showLoadStatus(Idioma->value("ltabelasdados"), 90);
    dataTab()->reloadTableChooser();
    showLoadStatus(QString(), 100);
    restoreDefaultCursor();

    // 10. and 11. The flag follows the connection's database: the row of that name.
    m_serverPage->markCurrentDatabase(banco);
    dataTab()->clearRowCount();
    dataTab()->setSidePanelsFollow(true);
    paintPendingEvents();
    hideLoadStatus();
    showServerStatus();

    religa.dismiss();
    tabelas->active = true;
    tabelas->run();
    for (ObjectListPage *pagina : paginas) {
        pagina->setFollowsSelection(true);
        pagina->loadPanelForCurrentRow();
    }
    emit databaseSwitched(banco);
    return true;
}

void MainWindow::showDatabaseInformation(const QString &banco)
{
    m_startPage->showDatabase(banco);
    QueryAux->close();
    QueryAux->setSQL(sql::schemaRowStatement(banco, mysqlLiteral));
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
