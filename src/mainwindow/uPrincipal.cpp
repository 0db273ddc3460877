/*
 * Builds the main window and ties its pages together. The constructor creates the start, server,
 * connections, tables, object and users pages and the data tab into the window's tab widgets, then
 * runs each wiring routine once. The object pages and the tables page never hold the data tab
 * itself: they get lambdas that look it up through dataTab() when called. What they reset, close,
 * reopen or filter is therefore the tab made by createDataTab. Destruction and the show, resize
 * and close events forward to the Form* handlers, and a refused FormClose keeps the window open.
 */
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/uDados.h"
#include "desktop/DataExporter.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/ConnectionsPage.h"
#include "mainwindow/EventsPage.h"
#include "mainwindow/NoFocusRectDelegate.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/StartPage.h"
#include "mainwindow/RoutinesPage.h"
#include "mainwindow/TriggersPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/ViewsPage.h"
#include "ui_uPrincipal.h"

#include <QActionGroup>
#include <QComboBox>
#include <QScopeGuard>
#include <QCloseEvent>
#include <QHeaderView>
#include <QTabBar>
#include <QTableView>

// Global pointer to the main window, declared extern in the header; it starts null and nothing in
// this file assigns it.
TfrmInicial *frmInicial = nullptr;

TfrmInicial::TfrmInicial(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::TfrmInicial>())
{
    ui->setupUi(this);
    m_startPage = new StartPage;
    // The start page goes in at index 0, so the tables page inserted at 1 becomes the second page
    // of PageControl1.
    ui->PageControl1->insertTab(0, m_startPage, QString());
    m_serverPage = new ServerPage;
    ui->pgBancosEsquemasConexoes->addTab(m_serverPage, QString());
    m_connectionsPage = new ConnectionsPage;
    ui->pgBancosEsquemasConexoes->addTab(m_connectionsPage, QString());
    // The pages in the order of their tabs.
    m_tablesPage = new TablesPage(ui->PageControl1);
    // criaPaginasObjetos places its pages right after this page's index, so the tables page must
    // already be in PageControl1 when it runs.
    ui->PageControl1->insertTab(1, m_tablesPage, QStringLiteral("tabelas"));
    criaPaginasObjetos();
    // Grid rows as high as one line of text, as the object lists are read row by row.
    for (QTableView *grid : findChildren<QTableView *>())
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);

    // The two tool bar forms exclude each other.
    auto *barras = new QActionGroup(this);
    barras->addAction(ui->MenuItem35);
    barras->addAction(ui->MenuItem34);

    criaMenusSuspensos();
    // The data tab is appended with addTab after the object pages were inserted, so it ends up as
    // the last page of PageControl1.
    createDataTab();

    conectaItensIdioma();
    conectaMenuPrincipal();
    // Makes this window the status source; the destructor undoes this only while the registration
    // still points here.
    registerMainWindowStatus(this);

    // FormCreate runs before ConectaAcoesConexao, which the header requires to come after it.
    FormCreate();
    ConectaAcoesConexao();
    ConectaBancos();
    ConectaCriarBanco();
    ConectaAcoesDump();
    ConectaPaginaTabelas();
    ConectaAcoesScripts();
    ConectaAcoesExportar();
    ConectaAcoesCriarTabelas();
    ConectaPaginasObjetos();
}

void TfrmInicial::createDataTab()
{
    // The exporter looks its texts up in Idioma on each call, so its messages follow a language
    // switch made after it was created.
    DtExport = std::make_unique<desktop::DataExporter>([](const QString &chave) { return Idioma->value(chave); }, this);
    // DataTab receives the exporter by reference, so DtExport is created first and has to stay
    // alive as long as the tab.
    m_dataTab = new DataTab(*DtExport, ui->PageControl1);
    m_dataTab->setObjectName(QStringLiteral("dataTab"));
    ui->PageControl1->addTab(m_dataTab, QStringLiteral("dados"));
    // A Firebird table is read through its generated SELECT, which casts array fields.
    m_dataTab->setFirebirdSelect([this](const QString &tabela) {
        return m_tablesPage->generateScript(QStringLiteral("SELECT_FB"), tabela);
    });
}

DataTab *TfrmInicial::dataTab() const
{
    return m_dataTab;
}

TfrmInicial::~TfrmInicial()
{
    // Clears the registration only when it still names this window, so a status source registered
    // later is left in place.
    if (mainWindowStatus() == this)
        registerMainWindowStatus(nullptr);
    FormDestroy();
}

void TfrmInicial::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void TfrmInicial::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfrmInicial::closeEvent(QCloseEvent *event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

void TfrmInicial::criaPaginasObjetos()
{
    ObjectListPage::Links links;
    // Each link calls dataTab() when invoked, not when built, so these links are safe to hand out
    // before createDataTab has run.
    links.mayResetDataTab = [this] { return dataTab()->mayReset(); };
    links.resetDataTab = [this] { dataTab()->reset(); };
    links.closeDataTab = [this] { dataTab()->closeRows(DataTab::Forget::Nothing); };
    links.showData = [this](const QString &nome) { mostraDados(nome); };
    links.saveDdl = [this](QsciScintilla *view) { salvaDDL(view); };
    m_viewsPage = new ViewsPage(links);
    m_routinesPage = new RoutinesPage(links);
    m_triggersPage = new TriggersPage(links);
    m_eventsPage = new EventsPage(links);
    m_usersPage = new UsersPage;
    // After the tables, in this order; the titles come with the language.
    int indice = ui->PageControl1->indexOf(m_tablesPage) + 1;
    for (QWidget *pagina : std::initializer_list<QWidget *>{m_viewsPage, m_routinesPage, m_triggersPage, m_eventsPage,
                                                            m_usersPage})
        ui->PageControl1->insertTab(indice++, pagina, QString());
}

void TfrmInicial::ConectaPaginasObjetos()
{
    // Enter in a list's filter, as in the data tab's, applies the data tab's filter.
    const auto aplicaFiltro = [this] { dataTab()->applySearch(); };
    // The users page is not among objectListPages, so its filter signal is connected on its own
    // below.
    for (ObjectListPage *pagina : objectListPages())
        connectHandler(pagina, &ObjectListPage::filterReturnPressed, this, aplicaFiltro);
    connectHandler(m_usersPage, &UsersPage::filterReturnPressed, this, aplicaFiltro);

    // Templates of new objects: the tool bar and the main menu's "create new" (also in the
    // databases pop-up).
    const std::tuple<QToolButton *, QAction *, ObjectListPage *> novos[] = {
        {ui->btNvisao, ui->mnNovaVisao, m_viewsPage},
        {ui->btNrotina, ui->mnNovaRotina, m_routinesPage},
        {ui->btNgatilho, ui->mnNovoGatilho, m_triggersPage},
        {ui->btNevento, ui->mnNovoEvento, m_eventsPage},
    };
    for (auto [botao, item, pagina] : novos) {
        // The tool button and the menu action both call newObject of the page on the same row of
        // novos.
        connectHandler(botao, &QToolButton::clicked, pagina, &ObjectListPage::newObject);
        connectHandler(item, &QAction::triggered, pagina, &ObjectListPage::newObject);
    }
    connectHandler(ui->btNusuario, &QToolButton::clicked, m_usersPage, &UsersPage::newAccount);
    connectHandler(ui->mnNovoUsuario, &QAction::triggered, m_usersPage, &UsersPage::newAccount);
}

QList<ObjectListPage *> TfrmInicial::objectListPages() const
{
    // Leaves out the users page, which is not an ObjectListPage.
    return {m_viewsPage, m_routinesPage, m_triggersPage, m_eventsPage};
}

void TfrmInicial::ConectaPaginaTabelas()
{
    TablesPage *pagina = m_tablesPage;
    TablesPage::DataTabLink dados;
    dados.isOpen = [this] { return dataTab()->isOpen(); };
    dados.mayReset = [this] { return dataTab()->mayReset(); };
    dados.restart = [this] { dataTab()->reset(); };
    dados.close = [this] { dataTab()->closeRows(DataTab::Forget::Nothing); };
    // Rereads only when the data tab is open, so a change on the tables page never opens a closed
    // data tab.
    dados.reread = [this] {
        if (dataTab()->isOpen())
            dataTab()->openChosenTable();
    };
    // The data tab is reopened only when the changed table is its chosen one; changes to other
    // tables leave it alone.
    dados.rereadTable = [this](const QString &tabela) {
        if (dataTab()->chosenTable() == tabela)
            dataTab()->openChosenTable();
    };
    pagina->setDataTabLink(std::move(dados));
    pagina->setDdlSaver([this](QsciScintilla *view) { salvaDDL(view); });

    connectHandler(pagina, &TablesPage::showDataRequested, this, &TfrmInicial::mostraDados);
    connectHandler(pagina, &TablesPage::dataFilterRequested, this, [this] { dataTab()->applySearch(); });
    connectHandler(pagina, &TablesPage::structureChanged, this, [this] { dataTab()->markStructureChanged(); });
    connectHandler(pagina, &TablesPage::tableAltered, this, [this] {
        // Side panels stop following while the rows close. The scope guard turns them back on when
        // the lambda leaves, even if closeRows throws. This close passes Forget::SearchAndChoice,
        // where the other close links pass Forget::Nothing.
        dataTab()->setSidePanelsFollow(false);
        const auto religa = qScopeGuard([this] { dataTab()->setSidePanelsFollow(true); });
        dataTab()->closeRows(DataTab::Forget::SearchAndChoice);
    });
    connectHandler(pagina, &TablesPage::exportTableRequested, this, &TfrmInicial::MenuItem52Click);
    connectHandler(pagina, &TablesPage::editorTextRequested, this, &TfrmInicial::textoEmNovaAba);
}
