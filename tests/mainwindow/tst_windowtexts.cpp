// The main window's forms and language tables: every page form sits in its page, every
// table entry reaches its widget, and the texts once left in English (the connections grid's
// Host and CharSet columns, the manager's Host and Charset labels) follow the language. The
// status bar as the tool windows copy it.
#include "support/FormChildren.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingDesktop.h"
#include "connections/ConnectionManager.h"
#include "connections/CreateMySqlDatabaseDialog.h"
#include "connections/UserAccountEditor.h"
#include "core/AboutWindow.h"
#include "tabledesigner/KeyEditor.h"
#include "core/Languages.h"
#include "core/MainWindowStatus.h"
#include "core/Termination.h"
#include "core/DataModule.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/ConnectionsPage.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/StartPage.h"
#include "mainwindow/EventsPage.h"
#include "mainwindow/RoutinesPage.h"
#include "mainwindow/TriggersPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/ViewsPage.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TablesPageTexts.h"
#include "mainwindow/MainWindowTexts.h"

#include <QtTest>
#include <algorithm>

namespace {

// Loads a language table from the linguagens folder beside the test executable. A missing file
// aborts the whole run through qFatal instead of failing one test.
LanguageTexts languageFile(const char *file)
{
    LanguageTexts texts;
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/linguagens/") + QLatin1String(file);
    if (!texts.loadFromFile(path))
        qFatal("language file %s missing", file);
    return texts;
}

// Titles in the order the header shows them, skipping hidden columns, so that a comparison matches
// what the user sees.
QStringList shownTitles(QTableView *grid)
{
    QStringList titles;
    QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!grid->isColumnHidden(logical))
            titles << grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return titles;
}

} // namespace

class TestWindowTexts : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;

private slots:
    void init()
    {
        QVERIFY(m_window.setUp());
        m_window.start();
        QVERIFY(!terminationRequested());
    }

    void cleanup() { m_window.tearDown(); }

    void testEveryPageFormIsSetUpInItsPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("widget");
        QTest::newRow("start") << QStringLiteral("StartPage") << QStringLiteral("databaseInfoGrid");
        QTest::newRow("tables") << QStringLiteral("TablesPage") << QStringLiteral("tableDdlView");
        QTest::newRow("views") << QStringLiteral("viewsPage") << QStringLiteral("fieldsGrid");
        QTest::newRow("routines") << QStringLiteral("routinesPage") << QStringLiteral("ddlView");
        QTest::newRow("triggers") << QStringLiteral("triggersPage") << QStringLiteral("listGrid");
        QTest::newRow("events") << QStringLiteral("eventsPage") << QStringLiteral("panelButton");
        QTest::newRow("users") << QStringLiteral("usersPage") << QStringLiteral("listGrid");
        QTest::newRow("data") << QStringLiteral("dataTab") << QStringLiteral("navRefreshButton");
    }

    void testEveryPageFormIsSetUpInItsPage()
    {
        QFETCH(QString, page);
        QFETCH(QString, widget);
        QTabWidget *pages = mainWindow->ui->pageTabs;
        QWidget *pageWidget = pages->findChild<QWidget *>(page);
        QVERIFY(pageWidget);
        // The page must be a tab of pageTabs, and the layout check shows its form was set up on
        // it.
        QVERIFY(pages->indexOf(pageWidget) >= 0);
        QVERIFY(pageWidget->layout());
        // The object pages share widget names: one of that name lies in the page.
        const QList<QWidget *> named = mainWindow->findChildren<QWidget *>(widget);
        QVERIFY(!named.isEmpty());
        // Several object pages use the same widget names, so one match inside this page is enough.
        QVERIFY(std::any_of(named.begin(), named.end(), [pageWidget](QWidget *child) { return pageWidget->isAncestorOf(child); }));
    }

    void testEveryTableEntryReachesItsWidget()
    {
        const LanguageTexts english = languageFile("ingles.dat");
        QStringList missed;
        // Each apply or retranslate call returns the table entries that found no widget. They are
        // gathered so that one failure message lists them all.
        for (const MainWindowTextTable &table : mainWindowTextTables())
            missed += applyInterfaceTexts(mainWindow, table.texts, english);
        missed += applyInterfaceTexts(mainWindow->dataTab(), DataTab::interfaceTexts(), english);
        missed += mainWindow->startPage()->retranslate(english);
        missed += mainWindow->connectionsPage()->retranslate(english);
        for (ObjectListPage *page : std::initializer_list<ObjectListPage *>{mainWindow->viewsPage(), mainWindow->routinesPage(),
                                                                            mainWindow->triggersPage(), mainWindow->eventsPage()})
            missed += page->retranslate(english);
        missed += mainWindow->usersPage()->retranslate(english);
        missed += applyInterfaceTexts(mainWindow->tablesPage(), tablesPageTexts(), english);
        missed += mainWindow->serverPage()->retranslate(english);
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));

        // The language menu holds the nine items of kLanguages.
        QStringList items;
        for (QAction *action : mainWindow->ui->languageMenu->actions())
            items << action->objectName();
        // The menu holds exactly as many items as kLanguages, and each menu item named there is
        // present.
        QCOMPARE(items.size(), int(std::size(kLanguages)));
        for (const Language &language : kLanguages)
            QVERIFY2(items.contains(QLatin1String(language.menuItem)), language.menuItem);
    }

    void testSwitchTranslatesEveryColumnAndLabel_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Russian") << "russianAction";
        QTest::newRow("Chinese") << "chineseAction";
    }

    void testSwitchTranslatesEveryColumnAndLabel()
    {
        QFETCH(QString, item);
        RecordingDesktop desk;
        const Language *language = languageOfMenuItem(item);
        // languageOfMenuItem gives null for an item it does not know, so the row would stop here.
        QVERIFY(language);
        mainWindow->findChild<QAction *>(item)->trigger();
        // Switching the language must not show any box.
        QVERIFY(desk.boxes.isEmpty());
        const LanguageTexts texts = languageFile(language->file);

        // The connections grid shows its four visible columns in this order, each under the chosen
        // language's key.
        QCOMPARE(shownTitles(child<QTableView>(*mainWindow->connectionsPage(), "connectionsGrid")),
                 (QStringList{texts.value("gcon_nome"), texts.value("gcon_banco"), texts.value("gcon_host"),
                              texts.value("gcon_charset")}));
        // The pages with classes of their own follow too: their tab titles and buttons.
        QTabWidget *side = mainWindow->ui->sideTabs;
        QCOMPARE(side->tabText(side->indexOf(mainWindow->serverPage())), texts.value("servidor"));
        QCOMPARE(side->tabText(side->indexOf(mainWindow->connectionsPage())), texts.value("conexoes"));
        QCOMPARE(child<QToolButton>(*mainWindow->serverPage(), "refreshDatabasesButton")->text(), texts.value("refrescar"));
        QCOMPARE(child<QAction>(*mainWindow->connectionsPage(), "deleteConnectionAction")->text(), texts.value("exc_conexao"));
        QTabWidget *mainPages = mainWindow->ui->pageTabs;
        QCOMPARE(mainPages->tabText(mainPages->indexOf(mainWindow->startPage())), texts.value("inicial"));
        QCOMPARE(child<QToolButton>(*mainWindow->startPage(), "forumButton")->text(), texts.value("forum"));
        for (const QString &english : {QStringLiteral("Host"), QStringLiteral("CharSet")})
            QVERIFY(!shownTitles(child<QTableView>(*mainWindow->connectionsPage(), "connectionsGrid")).contains(english));

        // The object pages' tab titles and pop-up items follow the switch.
        QTabWidget *tabs = mainWindow->ui->pageTabs;
        const std::pair<QWidget *, const char *> titles[] = {
            {mainWindow->viewsPage(), "visoes"},   {mainWindow->routinesPage(), "rotinas"},
            {mainWindow->triggersPage(), "gatilhos"}, {mainWindow->eventsPage(), "eventos"},
            {mainWindow->usersPage(), "usuarios"}};
        // Each object page's tab title follows its key, and the page's refresh action follows the
        // shared refrescar key.
        for (auto [page, key] : titles) {
            QCOMPARE(tabs->tabText(tabs->indexOf(page)), texts.value(key));
            QCOMPARE(page->findChild<QAction *>(QStringLiteral("refreshAction"))->text(), texts.value("refrescar"));
        }

        // Built after the switch, so it reads the language now in use.
        ConnectionManager manager;
        auto *host = manager.findChild<QLabel *>(QStringLiteral("hostLabel"));
        auto *charset = manager.findChild<QLabel *>(QStringLiteral("charsetLabel"));
        QVERIFY(host && charset);
        QCOMPARE(host->text(), texts.value("dcon_l11"));
        QCOMPARE(charset->text(), texts.value("dcon_l12"));
        QVERIFY(host->text() != QLatin1String("Host"));
        QVERIFY(charset->text() != QLatin1String("Charset"));

        // The other windows once left in English or Portuguese.
        AboutWindow about;
        QCOMPARE(about.windowTitle(), texts.value("sobre"));
        CreateMySqlDatabaseDialog creator;
        QCOMPARE(creator.findChild<QLabel *>(QStringLiteral("hostLabel"))->text(), texts.value("dcon_l11"));
        UserAccountEditor account;
        // onShown sets the labels. This editor's host label carries a trailing colon after the
        // shared dcon_l11 text.
        account.onShown();
        QCOMPARE(account.findChild<QLabel *>(QStringLiteral("hostLabel"))->text(), texts.value("dcon_l11") + ':');
        KeyEditor keyEditor;
        auto *pages = keyEditor.findChild<QTabWidget *>(QStringLiteral("pages"));
        QVERIFY(pages);
        const int sqlPage = pages->indexOf(keyEditor.findChild<QWidget *>(QStringLiteral("sqlPage")));
        QCOMPARE(pages->tabText(sqlPage), texts.value("aba_script_sql"));
    }

    void testToolWindowCopiesTheStatusBar()
    {
        // While started, the main window is the status source that tool windows copy from. After
        // stop there is none.
        QCOMPARE(mainWindowStatus(), static_cast<MainWindowStatus *>(mainWindow));
        QPixmap user(16, 16);
        user.fill(Qt::red);
        mainWindow->ui->statusUserIcon->setPixmap(user);
        mainWindow->ui->statusUserLabel->setText(QStringLiteral("User: root"));
        mainWindow->ui->statusDatabaseLabel->setText(QStringLiteral("shop"));
        mainWindow->ui->statusServerLabel->hide();
        mainWindow->ui->statusBarSeparator->setFixedWidth(2);

        QWidget tool;
        // The tool has children of the same object names as the main window's status widgets. The
        // copy matches them by those names.
        for (const char *name : {"statusUserIcon", "statusDatabaseIcon", "statusServerIcon", "statusUserLabel", "statusDatabaseLabel", "statusServerLabel"})
            (new QLabel(&tool))->setObjectName(QLatin1String(name));
        (new QFrame(&tool))->setObjectName(QStringLiteral("statusBarSeparator"));
        copyMainWindowStatus(&tool);

        auto label = [&tool](const char *name) { return tool.findChild<QLabel *>(QLatin1String(name)); };
        QCOMPARE(label("statusUserIcon")->pixmap().toImage(), user.toImage());
        QCOMPARE(label("statusUserLabel")->text(), QStringLiteral("User: root"));
        QCOMPARE(label("statusDatabaseLabel")->text(), QStringLiteral("shop"));
        // The shown and hidden state is copied too: the user label stays shown and the hidden
        // server label stays hidden.
        QVERIFY(!label("statusUserLabel")->isHidden());
        QVERIFY(label("statusServerLabel")->isHidden());
        // The separator takes the main window's fixed width of 2.
        QCOMPARE(tool.findChild<QFrame *>(QStringLiteral("statusBarSeparator"))->width(), 2);

        // The fixture's tearDown in cleanup still runs after this stop.
        m_window.stop();
        QVERIFY(!mainWindowStatus());
    }
};

QTEST_MAIN(TestWindowTexts)
#include "tst_windowtexts.moc"
