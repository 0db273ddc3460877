/*
 * Builds the main window's frame: it creates the start, server, connections and tables pages, the
 * four object list pages, the users page and the data tab in the two tab widgets, then wires them
 * through signals and callbacks. Pages reach the data tab only through the lambdas built here
 * (Links, DataTabLink), which call dataTab() each time they run. The constructor's order matters:
 * the tables page must be in pageTabs before the object pages are inserted after it, and the
 * connection wiring runs after setUpWindow.
 */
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

// The window the other modules reach; null until assigned.
MainWindow *mainWindow = nullptr;

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    m_startPage = new StartPage;
    // Created without a parent; inserting a page into a tab widget makes the widget its parent.
    ui->pageTabs->insertTab(0, m_startPage, QString());
    m_serverPage = new ServerPage;
    ui->sideTabs->addTab(m_serverPage, QString());
    m_connectionsPage = new ConnectionsPage;
    ui->sideTabs->addTab(m_connectionsPage, QString());
    // The pages in the order of their tabs.
    m_tablesPage = new TablesPage(ui->pageTabs);
    ui->pageTabs->insertTab(1, m_tablesPage, QStringLiteral("tabelas"));
    // Needs the tables page already in pageTabs, because the object pages go right after it.
    createObjectPages();
    // Grid rows as high as one line of text, as the object lists are read row by row.
    for (QTableView *grid : findChildren<QTableView *>())
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);

    // The two tool bar forms exclude each other.
    auto *bars = new QActionGroup(this);
    // A QActionGroup is exclusive by default, so checking one form unchecks the other.
    bars->addAction(ui->normalToolBarAction);
    bars->addAction(ui->reducedToolBarAction);

    shareCreateNewMenu();
    createDataTab();

    connectLanguageItems();
    connectMainMenu();
    // Registered here; the destructor unregisters it only while it still points at this window.
    registerMainWindowStatus(this);

    // setUpWindow runs before the wiring below; connectConnectionActions counts on the list it
    // opened.
    setUpWindow();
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
    // The exporter looks up each text by key in the language texts when it asks, so a language
    // switch reaches it.
    dataExporter = std::make_unique<desktop::DataExporter>([](const QString &key) { return languageTexts->value(key); }, this);
    m_dataTab = new DataTab(*dataExporter, ui->pageTabs);
    m_dataTab->setObjectName(QStringLiteral("dataTab"));
    ui->pageTabs->addTab(m_dataTab, QStringLiteral("dados"));
    // A Firebird table is read through its generated SELECT, which casts array fields.
    m_dataTab->setFirebirdSelect([this](const QString &table) {
        // The SELECT is generated by the tables page, under the key SELECT_FB, each time a
        // Firebird table is read.
        return m_tablesPage->generateScript(QStringLiteral("SELECT_FB"), table);
    });
}

DataTab *MainWindow::dataTab() const
{
    return m_dataTab;
}

MainWindow::~MainWindow()
{
    // A status registered later by another window is left alone.
    if (mainWindowStatus() == this)
        registerMainWindowStatus(nullptr);
    tearDownWindow();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    onShown();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    onResized();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open, for example when a tool window refused to close.
    if (onClosing())
        event->accept();
    else
        event->ignore();
}

void MainWindow::createObjectPages()
{
    // The same set of callbacks goes to the four object pages; the users page takes none. Each
    // callback looks up dataTab() when it runs, not when it is built.
    ObjectListPage::Links links;
    links.mayResetDataTab = [this] { return dataTab()->mayReset(); };
    links.resetDataTab = [this] { dataTab()->reset(); };
    links.closeDataTab = [this] { dataTab()->closeRows(DataTab::Forget::Nothing); };
    links.showData = [this](const QString &table) { openDataTabOn(table); };
    links.saveDdl = [this](QsciScintilla *view) { saveDdlView(view); };
    m_viewsPage = new ViewsPage(links);
    m_routinesPage = new RoutinesPage(links);
    m_triggersPage = new TriggersPage(links);
    m_eventsPage = new EventsPage(links);
    m_usersPage = new UsersPage;
    // After the tables, in this order; the titles come with the language.
    int indice = ui->pageTabs->indexOf(m_tablesPage) + 1;
    for (QWidget *page : std::initializer_list<QWidget *>{m_viewsPage, m_routinesPage, m_triggersPage, m_eventsPage,
                                                          m_usersPage})
        ui->pageTabs->insertTab(indice++, page, QString());
}

void MainWindow::connectObjectPages()
{
    // Enter in a list's filter, as in the data tab's, applies the data tab's filter.
    const auto applyFilter = [this] { dataTab()->applySearch(); };
    for (ObjectListPage *page : objectListPages())
        connectHandler(page, &ObjectListPage::filterReturnPressed, this, applyFilter);
    // The users page is connected on its own, as it is not among objectListPages.
    connectHandler(m_usersPage, &UsersPage::filterReturnPressed, this, applyFilter);

    // Templates of new objects: the tool bar and the main menu's "create new" (also in the
    // databases pop-up).
    const std::tuple<QToolButton *, QAction *, ObjectListPage *> newButtons[] = {
        {ui->newViewButton, ui->newViewAction, m_viewsPage},
        {ui->newRoutineButton, ui->newRoutineAction, m_routinesPage},
        {ui->newTriggerButton, ui->newTriggerAction, m_triggersPage},
        {ui->newEventButton, ui->newEventAction, m_eventsPage},
    };
    // Each button and its menu item call the same page's newObject; the users page's pair below
    // calls newAccount.
    for (auto [button, item, page] : newButtons) {
        connectHandler(button, &QToolButton::clicked, page, &ObjectListPage::newObject);
        connectHandler(item, &QAction::triggered, page, &ObjectListPage::newObject);
    }
    connectHandler(ui->newUserButton, &QToolButton::clicked, m_usersPage, &UsersPage::newAccount);
    connectHandler(ui->newUserAction, &QAction::triggered, m_usersPage, &UsersPage::newAccount);
}

QList<ObjectListPage *> MainWindow::objectListPages() const
{
    // The users page is left out; callers handle it separately.
    return {m_viewsPage, m_routinesPage, m_triggersPage, m_eventsPage};
}

void MainWindow::connectTablesPage()
{
    TablesPage *page = m_tablesPage;
    // Callbacks through which the tables page asks about and drives the data tab, moved into the
    // page.
    TablesPage::DataTabLink dataLink;
    dataLink.isOpen = [this] { return dataTab()->isOpen(); };
    dataLink.mayReset = [this] { return dataTab()->mayReset(); };
    dataLink.restart = [this] { dataTab()->reset(); };
    dataLink.close = [this] { dataTab()->closeRows(DataTab::Forget::Nothing); };
    // Reread only while the data tab is open, so a closed tab stays closed.
    dataLink.reread = [this] {
        if (dataTab()->isOpen())
            dataTab()->openChosenTable();
    };
    // Only when the data tab shows that table: altering orders while it shows customers leaves it
    // as it is.
    dataLink.rereadTable = [this](const QString &table) {
        if (dataTab()->chosenTable() == table)
            dataTab()->openChosenTable();
    };
    page->setDataTabLink(std::move(dataLink));
    page->setDdlSaver([this](QsciScintilla *view) { saveDdlView(view); });

    connectHandler(page, &TablesPage::showDataRequested, this, &MainWindow::openDataTabOn);
    connectHandler(page, &TablesPage::dataFilterRequested, this, [this] { dataTab()->applySearch(); });
    connectHandler(page, &TablesPage::structureChanged, this, [this] { dataTab()->markStructureChanged(); });
    connectHandler(page, &TablesPage::tableAltered, this, [this] {
        // The side panels stop following while the rows close; the guard turns following back on
        // even if closeRows throws.
        dataTab()->setSidePanelsFollow(false);
        const auto followAgain = qScopeGuard([this] { dataTab()->setSidePanelsFollow(true); });
        dataTab()->closeRows(DataTab::Forget::SearchAndChoice);
    });
    connectHandler(page, &TablesPage::exportTableRequested, this, &MainWindow::onExportTable);
    connectHandler(page, &TablesPage::editorTextRequested, this, &MainWindow::textInNewEditorTabOf);
}
