#include "mainwindow/MainWindow.h"

#include "core/Handlers.h"
#include "core/DataModule.h"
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
#include "ui_MainWindow.h"

#include <QActionGroup>
#include <QComboBox>
#include <QScopeGuard>
#include <QCloseEvent>
#include <QHeaderView>
#include <QTabBar>
#include <QTableView>

MainWindow *mainWindow = nullptr;

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    m_startPage = new StartPage;
    ui->pageTabs->insertTab(0, m_startPage, QString());
    m_serverPage = new ServerPage;
    ui->sideTabs->addTab(m_serverPage, QString());
    m_connectionsPage = new ConnectionsPage;
    ui->sideTabs->addTab(m_connectionsPage, QString());
    // The pages in the order of their tabs.
    m_tablesPage = new TablesPage(ui->pageTabs);
    ui->pageTabs->insertTab(1, m_tablesPage, QStringLiteral("tabelas"));
    createObjectPages();
    // Grid rows as high as one line of text, as the object lists are read row by row.
    for (QTableView *grid : findChildren<QTableView *>())
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);

    // The two tool bar forms exclude each other.
    auto *barras = new QActionGroup(this);
    barras->addAction(ui->normalToolBarAction);
    barras->addAction(ui->reducedToolBarAction);

    shareCreateNewMenu();
    createDataTab();

    connectLanguageItems();
    connectMainMenu();
    registerMainWindowStatus(this);

    FormCreate();
    connectConnectionActions();
    connectServerPage();
    connectCreateDatabase();
    connectDumpActions();
    connectTablesPage();
    connectSqlEditorActions();
    connectExportActions();
    connectTableCreatorActions();
    connectObjectPages();
}

void MainWindow::createDataTab()
{
    DtExport = std::make_unique<desktop::DataExporter>([](const QString &chave) { return Idioma->value(chave); }, this);
    m_dataTab = new DataTab(*DtExport, ui->pageTabs);
    m_dataTab->setObjectName(QStringLiteral("dataTab"));
    ui->pageTabs->addTab(m_dataTab, QStringLiteral("dados"));
    // A Firebird table is read through its generated SELECT, which casts array fields.
    m_dataTab->setFirebirdSelect([this](const QString &tabela) {
        return m_tablesPage->generateScript(QStringLiteral("SELECT_FB"), tabela);
    });
}

DataTab *MainWindow::dataTab() const
{
    return m_dataTab;
}

MainWindow::~MainWindow()
{
    if (mainWindowStatus() == this)
        registerMainWindowStatus(nullptr);
    FormDestroy();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

void MainWindow::createObjectPages()
{
    ObjectListPage::Links links;
    links.mayResetDataTab = [this] { return dataTab()->mayReset(); };
    links.resetDataTab = [this] { dataTab()->reset(); };
    links.closeDataTab = [this] { dataTab()->closeRows(DataTab::Forget::Nothing); };
    links.showData = [this](const QString &nome) { openDataTabOn(nome); };
    links.saveDdl = [this](QsciScintilla *view) { saveDdlView(view); };
    m_viewsPage = new ViewsPage(links);
    m_routinesPage = new RoutinesPage(links);
    m_triggersPage = new TriggersPage(links);
    m_eventsPage = new EventsPage(links);
    m_usersPage = new UsersPage;
    // After the tables, in this order; the titles come with the language.
    int indice = ui->pageTabs->indexOf(m_tablesPage) + 1;
    for (QWidget *pagina : std::initializer_list<QWidget *>{m_viewsPage, m_routinesPage, m_triggersPage, m_eventsPage,
                                                            m_usersPage})
        ui->pageTabs->insertTab(indice++, pagina, QString());
}

void MainWindow::connectObjectPages()
{
    // Enter in a list's filter, as in the data tab's, applies the data tab's filter.
    const auto aplicaFiltro = [this] { dataTab()->applySearch(); };
    for (ObjectListPage *pagina : objectListPages())
        connectHandler(pagina, &ObjectListPage::filterReturnPressed, this, aplicaFiltro);
    connectHandler(m_usersPage, &UsersPage::filterReturnPressed, this, aplicaFiltro);

    // Templates of new objects: the tool bar and the main menu's "create new" (also in the
    // databases pop-up).
    const std::tuple<QToolButton *, QAction *, ObjectListPage *> novos[] = {
        {ui->newViewButton, ui->newViewAction, m_viewsPage},
        {ui->newRoutineButton, ui->newRoutineAction, m_routinesPage},
        {ui->newTriggerButton, ui->newTriggerAction, m_triggersPage},
        {ui->newEventButton, ui->newEventAction, m_eventsPage},
    };
    for (auto [botao, item, pagina] : novos) {
        connectHandler(botao, &QToolButton::clicked, pagina, &ObjectListPage::newObject);
        connectHandler(item, &QAction::triggered, pagina, &ObjectListPage::newObject);
    }
    connectHandler(ui->newUserButton, &QToolButton::clicked, m_usersPage, &UsersPage::newAccount);
    connectHandler(ui->newUserAction, &QAction::triggered, m_usersPage, &UsersPage::newAccount);
}

QList<ObjectListPage *> MainWindow::objectListPages() const
{
    return {m_viewsPage, m_routinesPage, m_triggersPage, m_eventsPage};
}

void MainWindow::connectTablesPage()
{
    TablesPage *pagina = m_tablesPage;
    TablesPage::DataTabLink dados;
    dados.isOpen = [this] { return dataTab()->isOpen(); };
    dados.mayReset = [this] { return dataTab()->mayReset(); };
    dados.restart = [this] { dataTab()->reset(); };
    dados.close = [this] { dataTab()->closeRows(DataTab::Forget::Nothing); };
    dados.reread = [this] {
        if (dataTab()->isOpen())
            dataTab()->openChosenTable();
    };
    dados.rereadTable = [this](const QString &tabela) {
        if (dataTab()->chosenTable() == tabela)
            dataTab()->openChosenTable();
    };
    pagina->setDataTabLink(std::move(dados));
    pagina->setDdlSaver([this](QsciScintilla *view) { saveDdlView(view); });

    connectHandler(pagina, &TablesPage::showDataRequested, this, &MainWindow::openDataTabOn);
    connectHandler(pagina, &TablesPage::dataFilterRequested, this, [this] { dataTab()->applySearch(); });
    connectHandler(pagina, &TablesPage::structureChanged, this, [this] { dataTab()->markStructureChanged(); });
    connectHandler(pagina, &TablesPage::tableAltered, this, [this] {
        dataTab()->setSidePanelsFollow(false);
        const auto religa = qScopeGuard([this] { dataTab()->setSidePanelsFollow(true); });
        dataTab()->closeRows(DataTab::Forget::SearchAndChoice);
    });
    connectHandler(pagina, &TablesPage::exportTableRequested, this, &MainWindow::onExportTable);
    connectHandler(pagina, &TablesPage::editorTextRequested, this, &MainWindow::textInNewEditorTabOf);
}
