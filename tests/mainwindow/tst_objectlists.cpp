// The object lists of the main window against the test server, on a database whose objects
// carry a quote, a backquote, a blank and non-ASCII letters: prefix filters that take what is
// typed literally, click / Ctrl / Shift selection (the Shift range over one user on several
// hosts), right click, double click, refresh, and the statements the selection sends with the
// property panel hidden and shown.
#include "connections/HostStore.h"
#include "connections/StoredPassword.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/RowIconDelegate.h"
#include "mainwindow/RowIcons.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/ConnectionsPage.h"
#include "mainwindow/EventsPage.h"
#include "mainwindow/RoutinesPage.h"
#include "mainwindow/TriggersPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/ViewsPage.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowUi.h"
#include "support/FormChildren.h"
#include "support/MainWindowFixture.h"
#include "support/TablesPageChildren.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"

#include <Qsci/qsciscintilla.h>
#include <QSplitter>
#include <QtTest>

namespace {

// The table names mix a backquote, a blank, an accented letter, an upper-case first letter, the
// LIKE wildcards % and _, the glob characters * and ?, and a quote. A filter that read the typed
// text as a pattern, or that compared without case, would show extra rows in
// filtersTakeTheTextLiterally. "zz" is the table the fixture's two triggers are made on.
const QStringList kTables = {"cli`one", "cli ente", "cli\u00e9", "Cli_upper", "c%d", "c_d", "c*d", "c?d", "a'b", "zz"};
// Three accounts share the user tst_lq_u on hosts h1, h2 and h3, and one account is a different
// user. The Shift-range test needs the three tst_lq_u rows to sit right above tst_lq_v. Accounts
// belong to the server, not to the scratch database, so init and cleanup drop them by hand.
const QStringList kAccounts = {"'tst_lq_u'@'h1'", "'tst_lq_u'@'h2'", "'tst_lq_u'@'h3'", "'tst_lq_v'@'%'"};

} // namespace

// Drives a real main window connected to the test server, while m_admin, a separate administrator
// connection, builds the fixture and changes the server behind the window's back.
class TestObjectLists : public QObject {
    Q_OBJECT

private:
    // The window under test: init calls setUp and cleanup calls tearDown around each test
    // function.
    MainWindowFixture m_window;
    // Made in init only when the test server is available and null otherwise, which is why cleanup
    // checks it before dropping the accounts.
    std::unique_ptr<db::Connection> m_admin;
    // Made by makeFixture and reset in cleanup after the window is torn down.
    std::unique_ptr<testserver::ScratchDatabase> m_db;

    Ui::MainWindow *ui() const { return mainWindow->ui.get(); }

    // Quotes by the admin connection's rules, so names that hold a backquote or a quote reach the
    // statements unchanged.
    QString q(const QString &name) const { return m_admin->quoteIdentifier(name); }

    void makeFixture()
    {
        // The database name itself holds a quote, so every statement below quotes it as well.
        m_db = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_l'q"));
        // The trailing dot lets each statement append a quoted object name directly.
        const QString db = q(m_db->name()) + QLatin1Char('.');
        // Each table gets a column whose name has a non-ASCII letter;
        // selectionLoadsOnlyWhileThePanelIsShown later looks for it in the fields list.
        for (const QString &table : kTables)
            m_admin->executeDirect(QStringLiteral("CREATE TABLE ") + db + q(table) + QStringLiteral(" (id INT PRIMARY KEY, n\u00e3o VARCHAR(5))"));
        m_admin->executeDirect(QStringLiteral("CREATE VIEW ") + db + q("v'1") + QStringLiteral(" AS SELECT 1 AS a"));
        m_admin->executeDirect(QStringLiteral("CREATE VIEW ") + db + q("v 2") + QStringLiteral(" AS SELECT 2 AS b"));
        m_admin->executeDirect(QStringLiteral("CREATE FUNCTION ") + db + q("f`n") + QStringLiteral("() RETURNS INT RETURN 1"));
        m_admin->executeDirect(QStringLiteral("CREATE PROCEDURE ") + db + q("p \u00e9") + QStringLiteral("() SELECT 1"));
        // Both triggers are on `zz`, one BEFORE and one AFTER INSERT, which gives the triggers
        // list its two rows.
        m_admin->executeDirect(QStringLiteral("CREATE TRIGGER ") + db + q("tg'1") + QStringLiteral(" BEFORE INSERT ON ") + db
                               + q("zz") + QStringLiteral(" FOR EACH ROW SET NEW.id = NEW.id"));
        m_admin->executeDirect(QStringLiteral("CREATE TRIGGER ") + db + q("tg2") + QStringLiteral(" AFTER INSERT ON ") + db
                               + q("zz") + QStringLiteral(" FOR EACH ROW SET @n = 1"));
        // Made DISABLE, so the events never run during the test; one name has a blank, for the
        // events filter row.
        for (const QString &event : {QStringLiteral("ev 1"), QStringLiteral("ev2")})
            m_admin->executeDirect(QStringLiteral("CREATE EVENT ") + db + q(event)
                                   + QStringLiteral(" ON SCHEDULE EVERY 1 DAY DISABLE DO SELECT 1"));
        // The accounts are made last; init has already dropped any that a failed earlier run left
        // behind.
        for (const QString &account : kAccounts)
            m_admin->executeDirect(QStringLiteral("CREATE USER ") + account);
    }

    void dropAccounts()
    {
        for (const QString &account : kAccounts)
            m_admin->executeDirect(QStringLiteral("DROP USER IF EXISTS ") + account);
    }

    void startConnected()
    {
        m_window.start();
        // Shown first: the first show puts the window back on its start page.
        mainWindow->resize(1300, 900);
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
        // The stored connection uses the administrator's host, port and login, and the scratch
        // database as its database.
        const testserver::Account admin = testserver::admin();
        HostRow row;
        row.name = QStringLiteral("listas");
        row.type = QStringLiteral("MySQL 5.x / MariaDB 5.x");
        row.host = admin.host;
        row.port = QString::number(admin.port);
        row.login = admin.user;
        // The password is stored in protected form, the form kept for saved connections.
        row.password = protectStoredPassword(admin.password);
        row.database = m_db->name();
        // The row is inserted into the store first, and the connections page is refreshed so its
        // list reads the new row.
        hosts::insert(row);
        mainWindow->connectionsPage()->refresh();
        // The connection is located by its name column before connectChosenConnection acts on the
        // chosen connection.
        QVERIFY(mainWindow->connectionsPage()->connections()->locate(QStringLiteral("nome"), QStringLiteral("listas")));
        mainWindow->connectChosenConnection();
        QCOMPARE(connectedState, QStringLiteral("sim"));
    }

    // Returns the first row whose field text equals text and, when field2 is given, whose field2
    // text also equals text2. It returns -1 when no row matches, which click then rejects. For
    // example, rowOf(users, "User", "tst_lq_u", "Host", "h1") skips the h2 and h3 rows of the same
    // user.
    static int rowOf(const db::Dataset *list, const char *field, const QString &text, const char *field2 = nullptr,
                     const QString &text2 = {})
    {
        const int a = list->fieldIndex(QLatin1String(field));
        // Without a second field b stays -1, and the loop's test then checks only the first
        // column.
        const int b = field2 ? list->fieldIndex(QLatin1String(field2)) : -1;
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->text(row, a) == text && (b < 0 || list->text(row, b) == text2))
                return row;
        return -1;
    }

    // Clicks a row of a grid the way the user does, on the page that shows it.
    void click(QTableView *grid, int row, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A -1 from rowOf fails here instead of sending a click to nowhere.
        QVERIFY(row >= 0);
        // Scrolling comes first: the visual rectangle of a row off screen lies outside the
        // viewport, and the click would miss it.
        grid->scrollTo(grid->model()->index(row, 0));
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        // The click goes to the viewport, where a QAbstractItemView takes its mouse events, with
        // the modifiers so that the Ctrl and Shift selection runs.
        QTest::mouseClick(grid->viewport(), button, modifiers, at);
    }

    // A page of an object list with its property or DDL panel.
    struct ObjectPage {
        QWidget *page;
        QTableView *grid;
        QToolButton *showHide;
        // The widget that the show/hide button hides or shows.
        QWidget *panel;
        // The editor that shows the current object's DDL text.
        QsciScintilla *view;
    };

    // An object page's parts, by the names its form gives.
    static ObjectPage pageParts(QWidget *page, const char *panel)
    {
        return {page, child<QTableView>(*page, "listGrid"), child<QToolButton>(*page, "panelButton"),
                child<QWidget>(*page, panel), child<QsciScintilla>(*page, "ddlView")};
    }

    // The tables page keeps its own widget names, so its parts are listed one by one. The other
    // four pages share one form and differ only in the panel's name.
    ObjectPage objectPage(const QString &list) const
    {
        const QHash<QString, ObjectPage> pages = {
            {"tables",
             {mainWindow->tablesPage(), tablesChild<QTableView>("tablesGrid"), tablesChild<QToolButton>("toggleTablePropertiesButton"), tablesChild<QTabWidget>("tablePropertyTabs"), tablesChild<QsciScintilla>("tableDdlView")}},
            {"views", pageParts(mainWindow->viewsPage(), "propertiesTabs")},
            {"routines", pageParts(mainWindow->routinesPage(), "ddlPanel")},
            {"triggers", pageParts(mainWindow->triggersPage(), "ddlPanel")},
            {"events", pageParts(mainWindow->eventsPage(), "ddlPanel")}};
        // A name not in the hash yields a default ObjectPage whose pointers are null.
        return pages.value(list);
    }

    void showPage(QWidget *page)
    {
        ui()->pageTabs->setCurrentWidget(page);
        // Lets the tab switch lay out the page before its sizes are read or its rows clicked.
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        // setUp runs with or without a server, so tests that need no server still get a window.
        QVERIFY(m_window.setUp());
        // Without a server m_admin stays null, and server tests skip through
        // QOVA_REQUIRE_SERVER_OR_SKIP.
        if (testserver::available()) {
            m_admin = testserver::connect(testserver::admin());
            // Leftover accounts are dropped before makeFixture, because CREATE USER fails on an
            // account that exists.
            dropAccounts();
        }
    }

    void cleanup()
    {
        // The window is closed before the scratch database and the accounts are removed.
        m_window.tearDown();
        m_db.reset();
        if (m_admin)
            dropAccounts();
        m_admin.reset();
    }

    void everyRowIconIsInTheResources()
    {
        // Walks every value from 0 through RowIcon::Validator, which assumes the enum is
        // contiguous and ends at Validator. A failure prints the icon's number.
        for (int icon = 0; icon <= int(RowIcon::Validator); ++icon)
            QVERIFY2(!rowIcon(RowIcon(icon)).isNull(), qPrintable(QString::number(icon)));
    }

    void everyListGridMovesColumnsAndHintsCutCells()
    {
        // Needs no server: the grids exist as soon as the window starts.
        m_window.start();
        for (QTableView *grid :
             {tablesChild<QTableView>("tablesGrid"), child<QTableView>(*mainWindow->viewsPage(), "listGrid"),
              child<QTableView>(*mainWindow->routinesPage(), "listGrid"),
              child<QTableView>(*mainWindow->triggersPage(), "listGrid"),
              child<QTableView>(*mainWindow->eventsPage(), "listGrid"), child<QTableView>(*mainWindow->usersPage(), "listGrid"),
              tablesChild<QTableView>("tableFieldsGrid"), tablesChild<QTableView>("tableKeysGrid"),
              tablesChild<QTableView>("tableForeignKeysGrid"), tablesChild<QTableView>("tableIndexesGrid"),
              tablesChild<QTableView>("tableValidatorsGrid"), child<QTableView>(*mainWindow->viewsPage(), "fieldsGrid")}) {
            // The object name in the message names the grid that fails.
            QVERIFY2(grid->horizontalHeader()->sectionsMovable(), qPrintable(grid->objectName()));
            QVERIFY2(qobject_cast<RowIconDelegate *>(grid->itemDelegate()), qPrintable(grid->objectName()));
        }
    }

    void listsFillTheirPageAndShareItWithTheirPanel_data()
    {
        QTest::addColumn<QString>("list");
        // The list's height right after its panel is first shown: 173 for tables and views, 152
        // for the three DDL pages.
        QTest::addColumn<int>("startingHeight");
        QTest::newRow("tables") << "tables" << 173;
        QTest::newRow("views") << "views" << 173;
        QTest::newRow("routines") << "routines" << 152;
        QTest::newRow("triggers") << "triggers" << 152;
        QTest::newRow("events") << "events" << 152;
    }

    void listsFillTheirPageAndShareItWithTheirPanel()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, list);
        QFETCH(int, startingHeight);
        makeFixture();
        startConnected();
        const ObjectPage p = objectPage(list);
        showPage(p.page);
        // What the page holds beside the list: its tool bar and the margins.
        const int room = p.page->height() - p.showHide->parentWidget()->height() - 12;

        // The panel hidden, the list takes the whole page.
        QTRY_VERIFY2(p.grid->height() >= room, qPrintable(QString::number(p.grid->height())));

        // Shown, the list starts at its height and the panel below takes the rest.
        p.showHide->click();
        QTRY_COMPARE(p.grid->height(), startingHeight);
        // The panel must lie below the list and be taller than the list's starting height.
        QVERIFY(p.panel->y() > p.grid->y() + p.grid->height() && p.panel->height() > startingHeight);

        // The user moves the division between them; hiding the panel gives the list the page again.
        auto *splitter = qobject_cast<QSplitter *>(p.grid->parentWidget());
        QVERIFY(splitter);
        // The list gets 40 pixels less and the panel the rest, so the two sizes still add up to
        // the splitter less its handle. For routines: 152 becomes 112.
        splitter->setSizes({startingHeight - 40, splitter->height() - splitter->handleWidth() - startingHeight + 40});
        QTRY_COMPARE(p.grid->height(), startingHeight - 40);
        p.showHide->click();
        QTRY_VERIFY(p.grid->height() >= room);
        p.showHide->click();
        // Showing the panel again restores the moved division (112 for routines), not the starting
        // height.
        QTRY_COMPARE(p.grid->height(), startingHeight - 40);
    }

    void filtersTakeTheTextLiterally_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        // The names expected in the list after filtering, sorted, since the test sorts before it
        // compares.
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("prefix, case-sensitive") << "tables"
                                                << "cli" << QStringList{"cli ente", "cli`one", "cli\u00e9"};
        QTest::newRow("percent") << "tables"
                                 << "c%" << QStringList{"c%d"};
        QTest::newRow("underscore") << "tables"
                                    << "c_" << QStringList{"c_d"};
        QTest::newRow("star") << "tables"
                              << "c*" << QStringList{"c*d"};
        QTest::newRow("question mark") << "tables"
                                       << "c?" << QStringList{"c?d"};
        QTest::newRow("quote") << "tables"
                               << "a'" << QStringList{"a'b"};
        QTest::newRow("nothing matches") << "tables"
                                         << "nope" << QStringList{};
        QTest::newRow("views, quote") << "views"
                                      << "v'" << QStringList{"v'1"};
        QTest::newRow("routines, backquote") << "routines"
                                             << "f`" << QStringList{"f`n"};
        QTest::newRow("triggers") << "triggers"
                                  << "tg'" << QStringList{"tg'1"};
        QTest::newRow("events, blank") << "events"
                                       << "ev " << QStringList{"ev 1"};
        // The users filter lists user names, so the three hosts of tst_lq_u give three equal
        // names, and tst_lq_v does not match.
        QTest::newRow("users") << "users"
                               << "tst_lq_u" << QStringList{"tst_lq_u", "tst_lq_u", "tst_lq_u"};
    }

    void filtersTakeTheTextLiterally()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        makeFixture();
        startConnected();
        // The filter edit, the dataset it filters and the column whose texts are compared.
        struct Target {
            QLineEdit *edit;
            db::Dataset *data;
            const char *field;
        };
        const auto filterOf = [](QWidget *page) { return child<QLineEdit>(*page, "filterEdit"); };
        const QHash<QString, Target> targets = {
            {"tables", {tablesChild<QLineEdit>("tablesFilterEdit"), mainWindow->tablesPage()->tables(), "nome_tabela"}},
            {"views", {filterOf(mainWindow->viewsPage()), mainWindow->viewsPage()->list(), "nome_tabela"}},
            {"routines", {filterOf(mainWindow->routinesPage()), mainWindow->routinesPage()->list(), "nome"}},
            {"triggers", {filterOf(mainWindow->triggersPage()), mainWindow->triggersPage()->list(), "nome"}},
            {"events", {filterOf(mainWindow->eventsPage()), mainWindow->eventsPage()->list(), "nome"}},
            {"users", {filterOf(mainWindow->usersPage()), mainWindow->usersPage()->list(), "nome"}}};
        // Each list named in the data has an entry, so the pointers are set.
        const Target t = targets.value(list);
        // The row count before filtering, which clearing the filter must bring back.
        const int all = t.data->rowCount();
        // Logging starts and the log is cleared here, so the check at the end sees only what
        // filtering sent.
        serverConnection->log().setEnabled(true);
        serverConnection->log().clear();

        // Setting the text filters at once, with no Enter, since the compare follows directly.
        t.edit->setText(typed);
        QStringList names = columnTexts(t.data, t.field);
        // Sorted, so that only which names show is compared and not their order.
        names.sort();
        QCOMPARE(names, shown);

        t.edit->clear();
        QCOMPARE(t.data->rowCount(), all);
        // Filtering shows other rows of what was read; the catalogue is not read again.
        for (const QString &statement : serverConnection->log().statements())
            QVERIFY2(!statement.contains(QLatin1String("information_schema.TABLES"), Qt::CaseInsensitive)
                         && !statement.contains(QLatin1String("mysql.user"), Qt::CaseInsensitive),
                     qPrintable(statement));
    }

    void shiftRangeWalksRowsNotNames()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        startConnected();
        showPage(mainWindow->usersPage());
        db::Dataset *users = mainWindow->usersPage()->list();
        QTableView *grid = child<QTableView>(*mainWindow->usersPage(), "listGrid");
        // The page's ObjectGrid holds the multi-selection that the grid's clicks build.
        ObjectGrid *objects = mainWindow->usersPage()->findChild<ObjectGrid *>();
        QVERIFY(objects);
        const int h1 = rowOf(users, "User", "tst_lq_u", "Host", "h1");
        const int v = rowOf(users, "User", "tst_lq_v");
        // The three tst_lq_u rows lie directly above tst_lq_v in the list; the expected selections
        // below rely on this.
        QCOMPARE(v, h1 + 3);

        // One user on three hosts: the walk from the other user's row goes past all of them.
        click(grid, h1);
        // The Shift walk from h1 to v takes every row in between by position, not only rows with
        // the names of its two ends.
        click(grid, v, Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY(objects->multiSelection());
        QCOMPARE(objects->selectedRowList(), (QList<int>{h1, h1 + 1, h1 + 2, v}));
        // The current row stays on the anchor of the walk.
        QCOMPARE(users->recNo(), h1);

        // Ctrl toggles one row; a plain click ends the multi-selection.
        click(grid, h1 + 1, Qt::LeftButton, Qt::ControlModifier);
        // The Ctrl click takes h1 + 1 out and leaves the other three rows selected.
        QCOMPARE(objects->selectedRowList(), (QList<int>{h1, h1 + 2, v}));
        // A right click while rows are selected does not move the current row.
        const int current = users->recNo();
        click(grid, v, Qt::RightButton);
        QCOMPARE(users->recNo(), current);
        click(grid, h1 + 2);
        // The plain click leaves only its own row selected.
        QVERIFY(!objects->multiSelection());
        QCOMPARE(objects->selectedRowList(), QList<int>{h1 + 2});
        // Right click makes the row under the mouse current.
        click(grid, v, Qt::RightButton);
        QCOMPARE(users->recNo(), v);

        // After a filter hid the anchor, the walk goes to the end of the list.
        click(grid, h1);
        // The filter hides h1, the anchor, and leaves tst_lq_v alone at row 0.
        child<QLineEdit>(*mainWindow->usersPage(), "filterEdit")->setText(QStringLiteral("tst_lq_v"));
        QCOMPARE(users->rowCount(), 1);
        click(grid, 0, Qt::LeftButton, Qt::ShiftModifier);
        // With one row left, the walk to the end of the list selects only row 0.
        QCOMPARE(objects->selectedRowList(), QList<int>{0});
        // A reload ends the multi-selection.
        child<QToolButton>(*mainWindow->usersPage(), "refreshButton")->click();
        QVERIFY(!objects->multiSelection());
    }

    void doubleClickRunsTheEditButton()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        startConnected();
        showPage(mainWindow->viewsPage());
        QSignalSpy edits(child<QToolButton>(*mainWindow->viewsPage(), "editButton"), &QToolButton::clicked);
        QTableView *grid = child<QTableView>(*mainWindow->viewsPage(), "listGrid");
        // The centre of row 1's first cell, which both the click and the double click use.
        const QPoint at = grid->visualRect(grid->model()->index(1, 0)).center();
        // A double click starts with a press, which makes the row current.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // The double click clicks the edit button once, with row 1 current.
        QCOMPARE(edits.count(), 1);
        QCOMPARE(mainWindow->viewsPage()->list()->recNo(), 1);
    }

    void refreshFollowsTheServerAndKeepsTheRow()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        startConnected();
        showPage(mainWindow->tablesPage());
        db::Dataset *tables = mainWindow->tablesPage()->tables();
        // The last row, so the drop below takes away the very row that is current.
        const int last = tables->rowCount() - 1;
        click(tablesChild<QTableView>("tablesGrid"), last);
        // The name is read from the current row, which the click has just set.
        const QString lastName = tables->fieldText(QStringLiteral("nome_tabela"));

        // Dropped from under the last row: the current row becomes the new last one.
        m_admin->executeDirect(QStringLiteral("DROP TABLE ") + q(m_db->name()) + QLatin1Char('.') + q(lastName));
        // A new table appears as well, so the refresh has a row to gain as well as one to lose.
        m_admin->executeDirect(QStringLiteral("CREATE TABLE ") + q(m_db->name()) + QStringLiteral(".`0new` (i INT)"));
        tablesChild<QToolButton>("refreshTablesButton")->click();

        QVERIFY(columnTexts(tables, "nome_tabela").contains(QStringLiteral("0new")));
        QVERIFY(!columnTexts(tables, "nome_tabela").contains(lastName));
        // The current row moves to the new last row, not to the row the old number pointed to.
        QCOMPARE(tables->recNo(), tables->rowCount() - 1);
        // The grid's current index follows the dataset's current row.
        QCOMPARE(tablesChild<QTableView>("tablesGrid")->currentIndex().row(), tables->recNo());
        // After the reload the grid must be enabled again, and the data tab's table chooser must
        // list the new table.
        QVERIFY(tablesChild<QTableView>("tablesGrid")->isEnabled());
        QVERIFY(child<QComboBox>(*mainWindow->dataTab(), "tableChooser")->findText(QStringLiteral("0new")) >= 0);
        // No busy cursor may remain once the refresh ends.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void selectionLoadsOnlyWhileThePanelIsShown()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        startConnected();
        showPage(mainWindow->tablesPage());
        db::Dataset *tables = mainWindow->tablesPage()->tables();
        QTableView *grid = tablesChild<QTableView>("tablesGrid");
        db::StatementLog &log = serverConnection->log();
        log.setEnabled(true);

        // The properties panel is hidden directly, without its button.
        tablesChild<QTabWidget>("tablePropertyTabs")->hide();
        log.clear();
        click(grid, 2);
        click(grid, 3);
        QCOMPARE(tables->recNo(), 3);
        // While the panel is hidden, moving between rows sends no statements.
        QCOMPARE(log.statements(), QStringList{});

        tablesChild<QTabWidget>("tablePropertyTabs")->show();
        log.clear();
        click(grid, 4);
        const QString name = tables->fieldText(QStringLiteral("nome_tabela"));
        const QStringList once = log.statements();
        QVERIFY(!once.isEmpty());
        // No statement is sent twice for one row change: the set of statements is as large as the
        // list.
        QCOMPARE(QSet<QString>(once.cbegin(), once.cend()).size(), once.size());
        // The field with the non-ASCII name made by makeFixture shows in the fields list.
        QVERIFY(columnTexts(mainWindow->tablesPage()->fields(), "nome_campo").contains(QStringLiteral("n\u00e3o")));
        // Only the first three characters are compared. A backquote or quote, which the DDL may
        // write escaped, stays out of the check.
        QVERIFY(tablesChild<QsciScintilla>("tableDdlView")->text().contains(name.left(3)));

        // Clicking the current row again, or a filter that keeps it, reads nothing.
        log.clear();
        click(grid, 4);
        // A one-letter filter from the current name keeps that row, so nothing is read again.
        tablesChild<QLineEdit>("tablesFilterEdit")->setText(name.left(1));
        QCOMPARE(tables->fieldText(QStringLiteral("nome_tabela")), name);
        QCOMPARE(log.statements(), QStringList{});

        // A Shift walk reads the properties of no row it passes.
        tablesChild<QLineEdit>("tablesFilterEdit")->clear();
        log.clear();
        // Clicking row 0 reads its properties; the log is kept to prove the log works.
        click(grid, 0);
        const QStringList first = log.statements();
        log.clear();
        // The Shift walk passes rows 1 to 5 and leaves row 0 current.
        click(grid, 0 + 5, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(tables->recNo(), 0);
        QCOMPARE(log.statements(), QStringList{});
        // Statements were logged for the plain click, so the empty log after the walk means the
        // walk read nothing.
        QVERIFY(!first.isEmpty());
    }

    void hiddenDdlPanelsReadNothing_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("routines") << "routines";
        QTest::newRow("triggers") << "triggers";
        QTest::newRow("events") << "events";
    }

    void hiddenDdlPanelsReadNothing()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, list);
        makeFixture();
        startConnected();
        const ObjectPage p = objectPage(list);
        showPage(p.page);
        // The fixture makes two objects of each kind, so each list has rows 0 and 1.
        QCOMPARE(p.grid->model()->rowCount(), 2);
        db::StatementLog &log = serverConnection->log();
        log.setEnabled(true);

        // Hidden from the start: moving through the list reads nothing.
        QVERIFY(p.panel->isHidden());
        log.clear();
        click(p.grid, 1);
        click(p.grid, 0);
        QCOMPARE(log.statements(), QStringList{});

        // Shown: one DDL read per row change, for the row now current.
        p.showHide->click();
        QVERIFY(!p.panel->isHidden());
        log.clear();
        click(p.grid, 1);
        // Exactly one statement is sent: the DDL of the row that is now current.
        QCOMPARE(log.statements().size(), 1);
        // Row 1's name, taken from the grid's first column, must show in the DDL view.
        const QString name = p.grid->model()->index(1, 0).data().toString();
        QVERIFY2(p.view->text().contains(name), qPrintable(p.view->text()));

        // Hidden again by its button: nothing more.
        p.showHide->click();
        QVERIFY(p.panel->isHidden());
        log.clear();
        click(p.grid, 0);
        QCOMPARE(log.statements(), QStringList{});
    }
};

QTEST_MAIN(TestObjectLists)
#include "tst_objectlists.moc"
