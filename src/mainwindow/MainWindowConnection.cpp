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

constexpr int kProgressWidth = 170;
constexpr int kPictureSize = 16;

// While a connection opens and loads, the window repaints (core/PaintingWait.h); the parts of
// the window that could start another statement also stay disabled meanwhile. Nested locks
// restore what they found.
class StatementLock {
public:
    explicit StatementLock(std::initializer_list<QWidget *> widgets)
    {
        for (QWidget *widget : widgets) {
            m_widgets.append({widget, widget->isEnabled()});
            widget->setEnabled(false);
        }
    }
    ~StatementLock()
    {
        for (const auto &[widget, enabled] : m_widgets)
            if (widget)
                widget->setEnabled(enabled);
    }
    StatementLock(const StatementLock &) = delete;
    StatementLock &operator=(const StatementLock &) = delete;

private:
    QList<QPair<QPointer<QWidget>, bool>> m_widgets;
};

QPixmap statusPicture(int index)
{
    if (!dm || index < 0 || index >= dm->IconesStatus.size())
        return {};
    return dm->IconesStatus.at(index).pixmap(kPictureSize, kPictureSize);
}

} // namespace

// --- wiring --------------------------------------------------------------------------------

void MainWindow::connectConnectionActions()
{
    if (dm && dm->IconesStatus.size() < 10)
        dm->IconesStatus = makeStatusIcons();
    connectHandler(ui->connectionsButton, &QToolButton::clicked, this, &MainWindow::onConnectionsButton);
    connectHandler(ui->menuConnectAction, &QAction::triggered, this, &MainWindow::connectChosenConnection);
    connectHandler(ui->connectionManagerAction, &QAction::triggered, this, &MainWindow::onConnectionManager);
    connectHandler(ui->menuReconnectAction, &QAction::triggered, this, &MainWindow::onReconnect);
    connectHandler(ui->menuDisconnectAction, &QAction::triggered, this, &MainWindow::onDisconnect);
    ConnectionsPage *conexoes = m_connectionsPage;
    connectHandler(conexoes, &ConnectionsPage::connectRequested, this, &MainWindow::connectChosenConnection);
    connectHandler(conexoes, &ConnectionsPage::managerRequested, this, &MainWindow::onConnectionManager);
    connectHandler(conexoes, &ConnectionsPage::reconnectRequested, this, &MainWindow::onReconnect);
    connectHandler(conexoes, &ConnectionsPage::disconnectRequested, this, &MainWindow::onDisconnect);
    ServerPage *servidor = m_serverPage;
    connectHandler(servidor, &ServerPage::managerRequested, this, &MainWindow::onConnectionManager);
    connectHandler(servidor, &ServerPage::reconnectRequested, this, &MainWindow::onReconnect);
    connectHandler(servidor, &ServerPage::disconnectRequested, this, &MainWindow::onDisconnect);

    // The window starts disconnected; FormCreate opened the list already.
    ui->connectionsButton->setIconSize(QSize(32, 32));
    ui->connectionsButton->setIcon(makeConnectButtonIcon(false));
    for (QToolButton *button : {ui->sqlEditorButton, ui->newTableButton, ui->newViewButton, ui->newRoutineButton, ui->newTriggerButton,
                                ui->newEventButton, ui->newUserButton, ui->moreButton})
        button->setEnabled(false);
    ui->moreButton->hide();
    enableConnectionItems(false);
    hideLoadStatus();
}

void MainWindow::enableConnectionItems(bool ativo)
{
    for (QAction *item : {ui->sqlEditorAction, ui->dumpDatabaseAction, ui->menuDropDatabasesAction, ui->menuReconnectAction,
                          ui->menuDisconnectAction, ui->newTableAction, ui->newViewAction, ui->newRoutineAction,
                          ui->newTriggerAction, ui->newEventAction, ui->newUserAction})
        item->setEnabled(ativo);
    m_connectionsPage->setConnected(ativo);
}

// --- tool windows --------------------------------------------------------------------------

bool MainWindow::closeToolWindows(bool trazerAmbas)
{
    if (trazerAmbas) {
        toolwindows::bringToFront(toolwindows::find(toolwindows::Kind::CriarMultiTabelas));
        toolwindows::bringToFront(toolwindows::find(toolwindows::Kind::ScriptSQL));
    }
    return toolwindows::closeAll();
}

void MainWindow::discardToolWindows()
{
    delete toolwindows::find(toolwindows::Kind::CriarMultiTabelas);
    // Unsaved scripts are never dropped without the save question.
    toolwindows::close(toolwindows::Kind::ScriptSQL);
}

// --- connecting ----------------------------------------------------------------------------

void MainWindow::showLoadStatus(const QString &texto, int progresso)
{
    ui->loadProgress->setFixedWidth(kProgressWidth);
    if (progresso >= 0)
        ui->loadProgress->setValue(progresso);
    // The label follows its text.
    ui->loadLabel->setMinimumWidth(0);
    ui->loadLabel->setMaximumWidth(QWIDGETSIZE_MAX);
    if (!texto.isNull())
        ui->loadLabel->setText(texto);
    // Painted now, before the step it names runs.
    paintPendingEvents();
}

void MainWindow::hideLoadStatus()
{
    ui->loadProgress->setValue(0);
    ui->loadProgress->setFixedWidth(0);
    ui->loadLabel->clear();
    ui->loadLabel->setFixedWidth(0);
}

void MainWindow::handleConnectFailure(const QString &mensagem)
{
    restoreDefaultCursor();
    // Closed before the window disconnects (the SQL editor asks about unsaved tabs).
    discardToolWindows();
    disconnectFromServer();
    hideLoadStatus();
    ui->connectionsButton->setEnabled(true);
    showConnectFailure(mensagem);
}

void MainWindow::connectChosenConnection()
{
    if (m_loadingConnection || !m_connectionsPage->hasChosenConnection())
        return;
    const StatementLock lock({ui->mainToolBar, ui->bodyPanel, menuBar()});

    // 1.
    paintPendingEvents();
    if (Conectado == QLatin1String("sim")) {
        if (!dataTab()->mayReset() || !closeToolWindows(true))
            return;
        disconnectFromServer();
    }

    // 2.
    dataTab()->setSidePanelsFollow(false);
    const auto fim = qScopeGuard([this] {
        m_connectionsPage->repaintList();
        restoreDefaultCursor();
        dataTab()->setSidePanelsFollow(true);
    });
    dataTab()->closeRows(DataTab::Forget::Search);

    // 3. to 6. The password prompt comes first, outside the failure handling.
    const HostRow linha = m_connectionsPage->chosenConnection();
    try {
        connectSharedConnection(hosts::connectionValues(linha), ConnectSite::ConnectionsGrid,
                                [this](const ConnectionSettings &) {
                                    showHourglass();
                                    showLoadStatus(Idioma->value("conectando"), 0);
                                });
        showHourglass();
        // 7.
        loadConnection();
    } catch (...) {
        handleConnectFailure(currentFailureMessage());
    }
}

void MainWindow::onConnectionsButton()
{
    if (Conectado == QLatin1String("sim")) {
        if (!dataTab()->mayReset() || !closeToolWindows(true))
            return;
        disconnectFromServer();
        return;
    }

    // 1.
    dataTab()->setSidePanelsFollow(false);
    const auto fim = qScopeGuard([this] {
        restoreDefaultCursor();
        dataTab()->setSidePanelsFollow(true);
    });
    dataTab()->closeRows(DataTab::Forget::Search);

    // 2.
    {
        ConnectionManager dialogo(this);
        if (dialogo.exec() == QDialog::Accepted) {
            paintPendingEvents();
            try {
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
    const StatementLock lock({ui->mainToolBar, ui->bodyPanel, menuBar()});
    m_loadingConnection = true;
    const auto fim = qScopeGuard([this] { m_loadingConnection = false; });
    const bool mysql = TipoBanco == QLatin1String("mysql");

    // 1.
    ui->connectionsButton->setEnabled(false);
    ui->connectionStatusLabel->hide();
    showLoadStatus(QString(), 5);

    // 2.
    if (mysql) {
        showLoadStatus(Idioma->value("lbancos"), -1);
        m_serverPage->reloadDatabases();

        showLoadStatus(Idioma->value("lconfigs"), 10);
        readServerVersion(VersaoServidor);

        ui->statusUserIcon->setPixmap(statusPicture(4));
        ui->statusUserLabel->setText(Idioma->value("usuario") + QStringLiteral(": ") + Conexao->user());

        for (QToolButton *button : {ui->sqlEditorButton, ui->newTableButton, ui->newViewButton, ui->newRoutineButton, ui->newTriggerButton,
                                    ui->newEventButton, ui->newUserButton})
            button->setEnabled(true);
        for (QToolButton *button : {ui->newRoutineButton, ui->newEventButton, ui->newUserButton})
            button->show();
        ui->moreButton->setEnabled(false);
        ui->moreButton->hide();

        QTabWidget *paginas = ui->pageTabs;
        for (QWidget *aba : std::initializer_list<QWidget *>{m_tablesPage, m_viewsPage, m_routinesPage, m_triggersPage})
            paginas->setTabVisible(paginas->indexOf(aba), true);
        paginas->setTabVisible(paginas->indexOf(m_eventsPage), !serverLacksEvents(VersaoServidor));
        paginas->setTabVisible(paginas->indexOf(m_usersPage), true);
        for (ObjectListPage *pagina :
             std::initializer_list<ObjectListPage *>{m_eventsPage, m_triggersPage, m_viewsPage, m_routinesPage})
            pagina->relayOutToolBar();
        m_tablesPage->showConnected();
        paginas->setTabVisible(paginas->indexOf(dataTab()), true);

        m_serverPage->setListsShown(true);
        ui->sideDivider->show();
        m_startPage->showConnected(true);
        QTabWidget *lateral = ui->sideTabs;
        lateral->setTabVisible(lateral->indexOf(m_serverPage), true);
        lateral->setCurrentIndex(0);
        lateral->setCurrentIndex(1);
        lateral->setCurrentIndex(0);
        paginas->tabBar()->show();
    }

    // 3. The loaders act for the MySQL family only. Each step's text is painted before it runs.
    showLoadStatus(Idioma->value("ltabcarac"), 20);
    if (!dm->tbHosts->isOpen())
        dm->tbHosts->open();
    loadCollationsAndCharsets();
    showLoadStatus(Idioma->value("ltabevisoes"), 30);
    m_tablesPage->reload();
    m_viewsPage->reload();
    loadRoutinesToUsers();

    // 4. The data tab's chooser: the tables, then the views.
    dataTab()->reloadTableChooser();
    dataTab()->setConnection(Conexao);

    // 5.
    if (mysql) {
        showLoadStatus(Idioma->value("lconfigs"), 100);
        QueryAux->close();
        QueryAux->setSQL(sql::charsetVariablesStatement());
        QueryAux->open();
        const auto fecha = qScopeGuard([] { QueryAux->close(); });
        auto localiza = [](const char *variavel, QString &valor) {
            db::LocateOptions opcoes;
            opcoes.caseInsensitive = true;
            if (!QueryAux->locate(QStringLiteral("Variable_name"), QString::fromLatin1(variavel), opcoes))
                return false;
            valor = QueryAux->fieldText(QStringLiteral("Value"));
            return true;
        };
        m_startPage->showDatabase(Conexao->database());
        QString valor;
        try {
            if (localiza("character_set_database", valor))
                m_startPage->showDatabaseCharset(valor);
        } catch (const db::SqlException &) {
        }
        try {
            if (localiza("collation_database", valor))
                m_startPage->showDatabaseCollation(valor);
        } catch (const db::SqlException &) {
            m_startPage->showDatabaseCollation(QStringLiteral("none"));
        }

        if (localiza("character_set_connection", valor))
            ConjCaracConexao = valor;
        if (ConjCaracConexao.trimmed().isEmpty())
            ConjCaracConexao = QStringLiteral("none");
        if (localiza("collation_connection", valor))
            ColacaoConexao = valor;
        if (ColacaoConexao.trimmed().isEmpty())
            ColacaoConexao = QStringLiteral("none");
        m_startPage->showConnection(VersaoServidor, ConjCaracConexao, ColacaoConexao);
    }

    // 6.
    restoreDefaultCursor();
    ui->connectionsButton->setIcon(makeConnectButtonIcon(true));
    ui->connectionsButton->setText(Idioma->value("desconectar"));
    ui->connectionsButton->setToolTip(QString());
    ui->connectionsButton->setEnabled(true);
    paintPendingEvents();
    hideLoadStatus();

    // 7.
    static const char *const familias[] = {"mysql", "postgresql", "firebird", "sqlite"};
    for (int i = 0; i < 4; ++i)
        if (TipoBanco == QLatin1String(familias[i]))
            ui->statusServerIcon->setPixmap(statusPicture(i));
    ui->statusServerLabel->setText(TipoBanco == QLatin1String("sqlite")
                                ? VersaoServidor
                                : Conexao->hostName() + QLatin1Char('@') + VersaoServidor);

    // 8.
    enableConnectionItems(true);
}

// --- disconnecting -------------------------------------------------------------------------

void MainWindow::disconnectFromServer()
{
    // 1. Callers that must respect a refusal have asked before.
    toolwindows::close(toolwindows::Kind::CriarMultiTabelas);
    QCoreApplication::processEvents();

    // 2.
    dataTab()->setSidePanelsFollow(false);
    Conectado = QStringLiteral("nao");

    // 3.
    m_serverPage->clearLists();
    for (ObjectListPage *pagina : objectListPages())
        pagina->clear();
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
    for (ObjectListPage *pagina : objectListPages())
        pagina->hidePanel();
    m_tablesPage->clearDisconnected();

    // 6. The data tab's side panels, search and paging (and its row count, step 9).
    dataTab()->disconnected();
    QCoreApplication::processEvents();

    // 7. The same object, emptied: everything bound to it stays valid.
    Conexao->reset();
    Conexao->setPort(0);
    Conexao->setAutoCommit(true);

    // 8.
    ui->connectionsButton->setIcon(makeConnectButtonIcon(false));
    ui->connectionsButton->setText(Idioma->value("gerenciar"));
    ui->connectionsButton->setToolTip(Idioma->value("gerenciar_hint"));
    ui->connectionsButton->setEnabled(true);
    m_serverPage->setListsShown(false);
    m_startPage->showConnected(false);
    for (QToolButton *botao : {ui->sqlEditorButton, ui->newTableButton, ui->newViewButton, ui->newRoutineButton, ui->newTriggerButton,
                               ui->newEventButton, ui->newUserButton, ui->moreButton})
        botao->setEnabled(false);
    ui->moreButton->hide();

    // 9. (the data tab's row count: step 6)
    QCoreApplication::processEvents();

    // 10.
    QTabWidget *paginas = ui->pageTabs;
    paginas->setCurrentIndex(0);
    paginas->tabBar()->hide();
    for (QWidget *aba : std::initializer_list<QWidget *>{m_routinesPage, m_eventsPage, m_usersPage})
        paginas->setTabVisible(paginas->indexOf(aba), false);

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
    if (!Conexao->connected()) {
        showInformation(Idioma->value("precisa_conexao"));
        return;
    }
    showHourglass();
    try {
        reconnectSharedConnection();
        restoreDefaultCursor();
    } catch (...) {
        const QString mensagem = currentFailureMessage();
        restoreDefaultCursor();
        discardToolWindows();
        disconnectFromServer();
        showError(failureText("nao_possivel_conectar", mensagem));
    }
}

void MainWindow::onDisconnect()
{
    // Also after a failed database switch, which leaves `Conexao` closed but the window connected.
    if (Conectado != QLatin1String("sim")) {
        showInformation(Idioma->value("precisa_conexao"));
        return;
    }
    if (!dataTab()->mayReset() || !closeToolWindows(false))
        return;
    disconnectFromServer();
}

void MainWindow::onConnectionManager()
{
    if (Conectado != QLatin1String("sim")) {
        ui->connectionsButton->click();
        return;
    }
    if (!askYesNo(Idioma->value("desconect_abrir_gerenc")))
        return;
    if (!dataTab()->mayReset() || !closeToolWindows(false))
        return;
    disconnectFromServer();
    ui->connectionsButton->click();
}

void MainWindow::loadRoutinesToUsers()
{
    showLoadStatus(Idioma->value("lrotinas"), 50);
    m_routinesPage->reload();
    showLoadStatus(Idioma->value("lgatilhos"), 60);
    m_triggersPage->reload();
    showLoadStatus(Idioma->value("leventos"), 70);
    m_eventsPage->reload();
    showLoadStatus(Idioma->value("lusuarios"), 80);
    m_usersPage->reload();
}
