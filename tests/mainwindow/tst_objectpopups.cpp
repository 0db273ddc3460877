// The object pop-ups against the test server: renaming views, routines, triggers and events
// (a view's rows kept also without the FILE privilege, a renamed routine still runs, a hostile
// new name makes exactly that name), nothing sent for a blank, unchanged or cancelled name, a
// failing rebuild leaves the old object; comments of routines and events read back as typed
// with grants and schedule unchanged; the items each family sees, the reference pages, and
// the tables pop-up's data and new-field items.
#include "core/Messages.h"
#include "core/WebAddresses.h"
#include "core/StatementRunner.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/EventsPage.h"
#include "mainwindow/RoutinesPage.h"
#include "mainwindow/TriggersPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/ViewsPage.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowUi.h"
#include "sqleditor/MemoEditor.h"
#include "ui_MemoEditor.h"
#include "support/FormChildren.h"
#include "support/MainWindowFixture.h"
#include "support/TablesPageChildren.h"
#include "support/ModalDriver.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"
#include "tabledesigner/FieldEditor.h"
#include "tabledesigner/TableOptionsEditor.h"
#include "connections/UserAccountEditor.h"

#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QtTest>

namespace {

// A new name that holds a backquote, a semicolon, a second statement against tst_pop_victim, a $$
// delimiter and a # comment start. init creates that database, so the tests can check that it
// still exists afterwards.
const QString Hostile = QStringLiteral("n`; DROP DATABASE tst_pop_victim; $$ #");

// Answers the memo editor: `text` typed and saved, or cancelled when text is null.
ModalDriver memoEditor(const QString &text)
{
    // The callback returns false until the memo editor is visible and true once it has answered
    // it. The tests read driver.handled as the count of answers.
    return ModalDriver([text] {
        if (!memoEditorWindow || !memoEditorWindow->isVisible())
            return false;
        // A null QString means cancel; an empty but non-null text would be saved as an empty
        // comment.
        if (text.isNull()) {
            memoEditorWindow->ui->cancelButton->click();
        } else {
            memoEditorWindow->ui->textEdit->setPlainText(text);
            memoEditorWindow->ui->okButton->click();
        }
        return true;
    });
}

} // namespace

// Renames objects and edits their comments through the pop-up items of a connected main window. It
// checks the results on the server with m_admin, in the scratch database that init fills.
class TestObjectPopups : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;
    std::unique_ptr<db::Connection> m_admin;
    std::unique_ptr<testserver::ScratchDatabase> m_db;

    Ui::MainWindow *ui() const { return mainWindow->ui.get(); }
    // Runs the statement on the admin connection, not on the window's connection.
    void run(const QString &statement) { m_admin->executeDirect(statement); }

    // Replaces %1 with the scratch database's name and flattens the result row by row into one
    // list. Two rows of two columns give four values, as the view's rows do: "select from where",
    // "101", "select from where", "102".
    QStringList serverList(const QString &sql)
    {
        db::Query q(m_admin.get());
        q.setSQL(sql.arg(m_db->name()));
        q.open();
        QStringList values;
        for (int row = 0; row < q.rowCount(); ++row)
            for (int column = 0; column < q.fieldCount(); ++column)
                values << q.text(row, column);
        return values;
    }

    // The account chosen here decides the privileges the window works with.
    void startConnected(const testserver::Account &account)
    {
        m_window.start();
        QVERIFY(m_window.connectToTestServer(QStringLiteral("popups"), m_db->name(), account));
    }

    void createObjects()
    {
        run(QStringLiteral("CREATE TABLE t (id INT)"));
        run(QStringLiteral("CREATE VIEW v AS SELECT 'select from where' AS s, id FROM t"));
        run(QStringLiteral("CREATE PROCEDURE p(IN a INT) BEGIN SELECT a * 2 AS r; END"));
        run(QStringLiteral("CREATE FUNCTION f(a INT) RETURNS INT RETURN a + 1"));
        // The trigger adds 100 to each inserted id, so the rows inserted below are stored as 101
        // and 102.
        run(QStringLiteral("CREATE TRIGGER g BEFORE INSERT ON t FOR EACH ROW SET NEW.id = NEW.id + 100"));
        // A fixed start and DISABLE keep the schedule and status exact, so the checks after a
        // rename or comment can compare them.
        run(QStringLiteral("CREATE EVENT e ON SCHEDULE EVERY 3 HOUR STARTS '2030-01-02 03:04:05' DISABLE DO SELECT 1"));
        // Inserted after the trigger exists, so the trigger changes these rows.
        run(QStringLiteral("INSERT INTO t VALUES (1), (2)"));
    }

    QStringList names(const char *kind)
    {
        // view, trigger and event choose their own catalogue table; any other kind is taken as a
        // routine_type, such as "PROCEDURE" or "FUNCTION".
        const QString sql = QLatin1String(kind) == QLatin1String("view")
                                ? QStringLiteral("SELECT table_name FROM information_schema.views WHERE table_schema = '%1'")
                            : QLatin1String(kind) == QLatin1String("trigger")
                                ? QStringLiteral("SELECT trigger_name FROM information_schema.triggers WHERE trigger_schema = '%1'")
                            : QLatin1String(kind) == QLatin1String("event")
                                ? QStringLiteral("SELECT event_name FROM information_schema.events WHERE event_schema = '%1'")
                                : QStringLiteral("SELECT routine_name FROM information_schema.routines WHERE "
                                                 "routine_schema = '%1' AND routine_type = '")
                                      + QString::fromLatin1(kind) + QStringLiteral("' ");
        // Ordered by name, so the lists compare in a fixed order.
        return serverList(sql + QStringLiteral(" ORDER BY 1"));
    }

private slots:
    void init()
    {
        QVERIFY(m_window.setUp());
        // Without a server, m_admin and m_db stay null and the server tests skip.
        if (!testserver::available())
            return;
        m_admin = testserver::connect(testserver::admin());
        m_db = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_pop"));
        // USE makes the unqualified names in createObjects land in the scratch database.
        run(QStringLiteral("USE `%1`").arg(m_db->name()));
        // Kept outside the scratch database, so a statement smuggled in through a name would have
        // something to drop.
        run(QStringLiteral("CREATE DATABASE IF NOT EXISTS tst_pop_victim"));
        createObjects();
    }

    void cleanup()
    {
        m_window.tearDown();
        // Only when an admin connection exists, which means init made the database.
        if (m_admin)
            run(QStringLiteral("DROP DATABASE IF EXISTS tst_pop_victim"));
        m_db.reset();
        m_admin.reset();
    }

    void testViewRenamedKeepsItsRows_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("administrator") << true;
        QTest::newRow("account without FILE") << false;
    }

    void testViewRenamedKeepsItsRows()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(bool, withFile);
        const QStringList before = serverList(QStringLiteral("SELECT * FROM `%1`.v ORDER BY id"));
        RecordingDesktop desk;
        // testserver::mid() is the account without FILE, as the data row says.
        startConnected(withFile ? testserver::admin() : testserver::mid());
        // The blanks around the name are trimmed: the statement uses `w`.
        desk.inputs = {QStringLiteral(" w ")};

        child<QAction>(*mainWindow->viewsPage(), "renameAction")->trigger();

        QCOMPARE(desk.inputBoxes.size(), 1);
        // The caption is the language text followed by the view's current name.
        QCOMPARE(desk.inputBoxes[0].caption, languageTexts->value("renomear_visao") + QStringLiteral(" v"));
        QCOMPARE(desk.inputBoxes[0].prompt, languageTexts->value("novo_nome"));
        // ScriptSQLThread holds the text sent for the rename.
        QCOMPARE(ScriptSQLThread, QStringLiteral("RENAME TABLE `v` TO `w`"));
        // A successful rename plays one sound, which RecordingDesktop counts.
        QCOMPARE(desk.sounds, 1);
        QCOMPARE(names("view"), QStringList{"w"});
        QCOMPARE(serverList(QStringLiteral("SELECT * FROM `%1`.w ORDER BY id")), before);
        // The ids are 101 and 102 because of the trigger, and the view keeps them after the
        // rename.
        QCOMPARE(before, (QStringList{"select from where", "101", "select from where", "102"}));
        // The list now shows the new name on its current row.
        QCOMPARE(mainWindow->viewsPage()->list()->fieldText(QStringLiteral("nome_tabela")), QStringLiteral("w"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void testRenamedRoutinesKeepWorking()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected(testserver::admin());
        db::Dataset *routines = mainWindow->routinesPage()->list();

        // p must be current, because rename acts on the list's current routine.
        QVERIFY(routines->locate(QStringLiteral("nome"), QStringLiteral("p")));
        desk.inputs = {QStringLiteral("p2")};
        child<QAction>(*mainWindow->routinesPage(), "renameAction")->trigger();
        // A routine is renamed by a script that creates it again under the new name between
        // DELIMITER $$ lines, with CR LF line ends, and then drops the old routine.
        QVERIFY(ScriptSQLThread.startsWith(QStringLiteral("DELIMITER $$\r\nCREATE DEFINER=")));
        QVERIFY(ScriptSQLThread.endsWith(QStringLiteral(" $$\r\nDELIMITER ;\r\nDROP PROCEDURE `p`;")));
        QVERIFY(routines->locate(QStringLiteral("nome"), QStringLiteral("f")));
        desk.inputs = {QStringLiteral("f2")};
        child<QAction>(*mainWindow->routinesPage(), "renameAction")->trigger();

        // Neither rename shows a message box.
        QCOMPARE(desk.boxes.size(), 0);
        QCOMPARE(names("PROCEDURE"), QStringList{"p2"});
        QCOMPARE(names("FUNCTION"), QStringList{"f2"});
        // f2(4) returns 4 + 1, so the body survived the rebuild.
        QCOMPARE(serverList(QStringLiteral("SELECT `%1`.f2(4)")), QStringList{"5"});
        db::Query call(m_admin.get());
        call.setSQL(QStringLiteral("CALL `%1`.p2(21)").arg(m_db->name()));
        call.open();
        // p2(21) returns 21 * 2.
        QCOMPARE(call.text(0, 0), QStringLiteral("42"));
        // The list still has two routines: each rename took one name away and added one.
        QCOMPARE(routines->rowCount(), 2);
    }

    void testHostileNameMakesExactlyThatName_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("view") << "view";
        QTest::newRow("procedure") << "PROCEDURE";
        QTest::newRow("trigger") << "trigger";
        QTest::newRow("event") << "event";
    }

    void testHostileNameMakesExactlyThatName()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, kind);
        // The other kinds' names before the rename; the procedure kind is left out because the
        // procedure is the object renamed.
        const QStringList othersBefore = names("FUNCTION") + names("view") + names("event") + names("trigger");
        RecordingDesktop desk;
        startConnected(testserver::admin());
        desk.inputs = {Hostile};
        QAction *item = kind == u"view"        ? child<QAction>(*mainWindow->viewsPage(), "renameAction")
                        : kind == u"PROCEDURE" ? child<QAction>(*mainWindow->routinesPage(), "renameAction")
                        : kind == u"trigger"   ? child<QAction>(*mainWindow->triggersPage(), "renameAction")
                                               : child<QAction>(*mainWindow->eventsPage(), "renameAction");
        // The routines list holds p and f, so p is made current; the other lists hold one object
        // each.
        if (kind == u"PROCEDURE")
            QVERIFY(mainWindow->routinesPage()->list()->locate(QStringLiteral("nome"), QStringLiteral("p")));

        item->trigger();

        QCOMPARE(desk.boxes.size(), 0);
        // The object now carries the hostile text as its whole name.
        QCOMPARE(names(kind.toLatin1().constData()), QStringList{Hostile});
        // The victim database still exists.
        QVERIFY(!serverList(QStringLiteral("SHOW DATABASES LIKE 'tst_pop_victim'")).isEmpty());
        QStringList othersAfter = names("FUNCTION") + names("view") + names("event") + names("trigger");
        // The hostile name is removed from the after list, and the old name from the before list.
        // For the procedure, removeAll("") removes nothing, since no procedure is in the other
        // kinds' names.
        othersAfter.removeAll(Hostile);
        QStringList expectedOthers = othersBefore;
        expectedOthers.removeAll(kind == u"view" ? "v" : kind == u"trigger" ? "g"
                                                     : kind == u"event"     ? "e"
                                                                            : "");
        QCOMPARE(othersAfter, expectedOthers);
        if (kind == u"trigger") {
            // The renamed trigger still fires: 5 + 100 gives 105, above the 101 and 102 stored in
            // createObjects.
            run(QStringLiteral("INSERT INTO t VALUES (5)"));
            QCOMPARE(serverList(QStringLiteral("SELECT MAX(id) FROM `%1`.t")), QStringList{"105"});
        }
        // The renamed event keeps its interval, start and disabled status.
        if (kind == u"event")
            QCOMPARE(serverList(QStringLiteral("SELECT interval_value, interval_field, starts, status FROM "
                                               "information_schema.events WHERE event_schema = '%1'")),
                     (QStringList{"3", "HOUR", "2030-01-02 03:04:05", "DISABLED"}));
    }

    void testBlankUnchangedOrCancelledSendsNothing_data()
    {
        // The queued answers of the input box: none stands for cancelled, blanks for an empty
        // name, and " p " trims to the current name.
        QTest::addColumn<QStringList>("inputs");
        QTest::newRow("cancel") << QStringList();
        QTest::newRow("blank") << QStringList{"   "};
        QTest::newRow("same name with blanks") << QStringList{" p "};
    }

    void testBlankUnchangedOrCancelledSendsNothing()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QStringList, inputs);
        RecordingDesktop desk;
        startConnected(testserver::admin());
        QVERIFY(mainWindow->routinesPage()->list()->locate(QStringLiteral("nome"), QStringLiteral("p")));
        // Cleared, so any statement the rename sends would show.
        ScriptSQLThread.clear();
        desk.inputs = inputs;

        child<QAction>(*mainWindow->routinesPage(), "renameAction")->trigger();

        // The input box is still asked exactly once.
        QCOMPARE(desk.inputBoxes.size(), 1);
        QVERIFY(ScriptSQLThread.isEmpty());
        QCOMPARE(desk.boxes.size(), 0);
        QCOMPARE(names("PROCEDURE"), QStringList{"p"});
    }

    void testFailingRebuildKeepsTheOldRoutine()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // A procedure named "taken" already exists, so creating p again under that name fails on
        // the server.
        run(QStringLiteral("CREATE PROCEDURE taken() SELECT 1"));
        RecordingDesktop desk;
        startConnected(testserver::admin());
        QVERIFY(mainWindow->routinesPage()->list()->locate(QStringLiteral("nome"), QStringLiteral("p")));
        desk.inputs = {QStringLiteral("taken")};

        child<QAction>(*mainWindow->routinesPage(), "renameAction")->trigger();

        QCOMPARE(desk.boxes.size(), 1);
        // The failure shows one error box and plays no success sound.
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        QCOMPARE(desk.sounds, 0);
        // p is still there next to taken, so the old routine was not dropped.
        QCOMPARE(names("PROCEDURE"), (QStringList{"p", "taken"}));
    }

    void testCommentsReadBackAsTyped_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("procedure") << "PROCEDURE"
                                   << "p";
        QTest::newRow("function") << "FUNCTION"
                                  << "f";
        QTest::newRow("event") << "EVENT"
                               << "e";
    }

    void testCommentsReadBackAsTyped()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, kind);
        QFETCH(QString, name);
        // A grant on p to qova_limited, so the grants list is not empty and the check proves a
        // comment keeps grants.
        run(QStringLiteral("GRANT EXECUTE ON PROCEDURE `%1`.p TO 'qova_limited'@'%'").arg(m_db->name()));
        const QString grants = QStringLiteral("SELECT Routine_name, Proc_priv FROM mysql.procs_priv WHERE db = '%1'");
        const QString schedule = QStringLiteral("SELECT interval_value, interval_field, starts, status, definer, "
                                                "event_definition FROM information_schema.events WHERE event_schema = '%1'");
        const QStringList grantsBefore = serverList(grants);
        const QStringList scheduleBefore = serverList(schedule);
        RecordingDesktop desk;
        startConnected(testserver::admin());
        const bool event = kind == u"EVENT";
        db::Dataset *list = event ? mainWindow->eventsPage()->list() : mainWindow->routinesPage()->list();
        QVERIFY(list->locate(QStringLiteral("nome"), name));
        // The text holds a quote, a backslash and a line feed, the characters that must survive
        // quoting.
        const QString typed = QStringLiteral("it's a \\ back\nslash");
        const ModalDriver driver = memoEditor(typed);

        QWidget *page = event ? static_cast<QWidget *>(mainWindow->eventsPage()) : mainWindow->routinesPage();
        child<QAction>(*page, "commentAction")->trigger();

        QCOMPARE(desk.boxes.size(), 0);
        const QString stored = event ? serverList(QStringLiteral("SELECT event_comment FROM information_schema.events "
                                                                 "WHERE event_schema = '%1'"))
                                           .value(0)
                                     : serverList(QStringLiteral("SELECT routine_comment FROM information_schema.routines "
                                                                 "WHERE routine_schema = '%1' AND routine_name = '")
                                                  + name + u'\'')
                                           .value(0);
        // The memo editor's line ending: CR LF for a comment that had no line break.
        QCOMPARE(stored, QStringLiteral("it's a \\ back\r\nslash"));
        // The grants and the event schedule are the same as before the comment was set.
        QCOMPARE(serverList(grants), grantsBefore);
        QCOMPARE(serverList(schedule), scheduleBefore);
        QVERIFY(!grantsBefore.isEmpty());
        // Locating again puts the list on the object before its comment column is read.
        list->locate(QStringLiteral("nome"), name);
        // The list's comment column shows what the server stored.
        QCOMPARE(list->fieldText(QStringLiteral("comentario")), stored);
    }

    void testCancelledCommentSendsNothing()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // An old comment, which must stay when the editor is cancelled.
        run(QStringLiteral("ALTER PROCEDURE p COMMENT 'old'"));
        RecordingDesktop desk;
        startConnected(testserver::admin());
        QVERIFY(mainWindow->routinesPage()->list()->locate(QStringLiteral("nome"), QStringLiteral("p")));
        // The script is cleared, so anything queued by the comment item would show.
        scriptProcessor->setScript(QString());
        const ModalDriver driver = memoEditor(QString());

        child<QAction>(*mainWindow->routinesPage(), "commentAction")->trigger();

        // The editor was answered once, by cancel, and no script was queued.
        QCOMPARE(driver.handled, 1);
        QVERIFY(scriptProcessor->script().isEmpty());
        QCOMPARE(serverList(QStringLiteral("SELECT routine_comment FROM information_schema.routines WHERE "
                                           "routine_schema = '%1' AND routine_name = 'p'")),
                 QStringList{"old"});
    }

    void testItemsPagesAndTablesPopup()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected(testserver::admin());

        // MySQL keeps no comment on views or triggers; it exports.
        emit child<QMenu>(*mainWindow->viewsPage(), "popupMenu")->aboutToShow();
        emit child<QMenu>(*mainWindow->triggersPage(), "popupMenu")->aboutToShow();
        emit tablesChild<QMenu>("tablesPopup")->aboutToShow();
        QVERIFY(!child<QAction>(*mainWindow->viewsPage(), "commentAction")->isVisible());
        QVERIFY(!child<QAction>(*mainWindow->triggersPage(), "commentAction")->isVisible());
        QVERIFY(tablesAction("exportTableAction")->isVisible() && tablesAction("tableReferenceSeparator")->isVisible());
        // With the family set to firebird and the menus shown again, the table's export items hide
        // and the view's comment item shows. The family is set back to mysql for the rest of the
        // test.
        serverFamily = QStringLiteral("firebird");
        emit tablesChild<QMenu>("tablesPopup")->aboutToShow();
        emit child<QMenu>(*mainWindow->viewsPage(), "popupMenu")->aboutToShow();
        QVERIFY(!tablesAction("exportTableAction")->isVisible() && !tablesAction("tableReferenceSeparator")->isVisible());
        QVERIFY(child<QAction>(*mainWindow->viewsPage(), "commentAction")->isVisible());
        serverFamily = QStringLiteral("mysql");

        // A confirmed trigger comment changes nothing on the server.
        const QStringList trigger = serverList(QStringLiteral("SHOW CREATE TRIGGER `%1`.g"));
        {
            const ModalDriver driver = memoEditor(QStringLiteral("x"));
            child<QAction>(*mainWindow->triggersPage(), "commentAction")->trigger();
            QCOMPARE(driver.handled, 1);
        }
        QCOMPARE(serverList(QStringLiteral("SHOW CREATE TRIGGER `%1`.g")), trigger);

        child<QAction>(*mainWindow->viewsPage(), "referenceAction")->trigger();
        tablesAction("tableReferencePageAction")->trigger();
        child<QAction>(*mainWindow->routinesPage(), "referenceAction")->trigger();
        // The three reference items open their pages in the order they were triggered.
        QCOMPARE(desk.openedUrls,
                 (QStringList{web::referencePage("mysql", web::ReferenceTopic::CreateView),
                              web::referencePage("mysql", web::ReferenceTopic::CreateTable),
                              web::referencePage("mysql", web::ReferenceTopic::CreateProcedure)}));
        // sqlite has no CREATE PROCEDURE reference page.
        QVERIFY(!web::referencePage("sqlite", web::ReferenceTopic::CreateProcedure));

        // Show data switches to the data tab with the view chosen and its two rows read.
        child<QAction>(*mainWindow->viewsPage(), "showDataAction")->trigger();
        QCOMPARE(ui()->pageTabs->currentWidget(), mainWindow->dataTab());
        QCOMPARE(child<QComboBox>(*mainWindow->dataTab(), "tableChooser")->currentText(), QStringLiteral("v"));
        QCOMPARE(mainWindow->dataTab()->rows()->rowCount(), 2);
        // The tables pop-up's item does the same for the current table.
        ui()->pageTabs->setCurrentWidget(mainWindow->tablesPage());
        QVERIFY(mainWindow->tablesPage()->tables()->locate(QStringLiteral("nome_tabela"), QStringLiteral("t")));
        tablesAction("showTableDataAction")->trigger();
        QCOMPARE(ui()->pageTabs->currentWidget(), mainWindow->dataTab());
        QCOMPARE(child<QComboBox>(*mainWindow->dataTab(), "tableChooser")->currentText(), QStringLiteral("t"));
        QCOMPARE(mainWindow->dataTab()->rows()->rowCount(), 2);

        // New field with the properties hidden: they show on the fields page, the editor opens.
        if (!tablesChild<QTabWidget>("tablePropertyTabs")->isHidden())
            tablesChild<QToolButton>("toggleTablePropertiesButton")->click();
        tablesChild<QTabWidget>("tablePropertyTabs")->setCurrentIndex(2);
        // The field editor is rejected as soon as it is visible, so only its opening is checked.
        const ModalDriver editor([] { return activeFieldEditor && activeFieldEditor->isVisible() && (activeFieldEditor->reject(), true); });
        tablesAction("newFieldAction")->trigger();
        QCOMPARE(editor.handled, 1);
        QVERIFY(!tablesChild<QTabWidget>("tablePropertyTabs")->isHidden());
        QCOMPARE(tablesChild<QTabWidget>("tablePropertyTabs")->currentIndex(), 0);
    }

    void testRefreshItemsReadTheListAgain_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("create");
        QTest::addColumn<QString>("name");
        QTest::newRow("tables") << "tables"
                                << "CREATE TABLE t_new (i INT)"
                                << "t_new";
        QTest::newRow("views") << "views"
                               << "CREATE VIEW v_new AS SELECT 1 AS a"
                               << "v_new";
        QTest::newRow("routines") << "routines"
                                  << "CREATE PROCEDURE p_new() SELECT 1"
                                  << "p_new";
        QTest::newRow("triggers") << "triggers"
                                  << "CREATE TRIGGER g_new AFTER INSERT ON t FOR EACH ROW SET @x = 1"
                                  << "g_new";
        QTest::newRow("events") << "events"
                                << "CREATE EVENT e_new ON SCHEDULE EVERY 1 DAY DISABLE DO SELECT 1"
                                << "e_new";
        QTest::newRow("users") << "users"
                               << "CREATE USER 'tst_pop_user'@'%'"
                               << "tst_pop_user";
    }

    void testRefreshItemsReadTheListAgain()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, list);
        QFETCH(QString, create);
        QFETCH(QString, name);
        // The account belongs to the server, so it is dropped before the test and again by the
        // guard on any exit.
        run(QStringLiteral("DROP USER IF EXISTS 'tst_pop_user'@'%'"));
        const auto dropUser = qScopeGuard([this] { run(QStringLiteral("DROP USER IF EXISTS 'tst_pop_user'@'%'")); });
        RecordingDesktop desk;
        startConnected(testserver::admin());
        struct Refresh {
            QAction *item;
            db::Dataset *data;
        };
        // Generic lambda: each page type has its own list(), returning the dataset the refresh
        // reads.
        const auto pageRefresh = [](auto *page) { return Refresh{child<QAction>(*page, "refreshAction"), page->list()}; };
        const QHash<QString, Refresh> refreshes = {{"tables", {tablesAction("refreshTablesAction"), mainWindow->tablesPage()->tables()}},
                                                   {"views", pageRefresh(mainWindow->viewsPage())},
                                                   {"routines", pageRefresh(mainWindow->routinesPage())},
                                                   {"triggers", pageRefresh(mainWindow->triggersPage())},
                                                   {"events", pageRefresh(mainWindow->eventsPage())},
                                                   {"users", pageRefresh(mainWindow->usersPage())}};
        const Refresh r = refreshes.value(list);
        // The item has a text, so it is a real menu item.
        QVERIFY(!r.item->text().isEmpty());
        run(create);
        // The new object is not in the list until the refresh reads the server again; the lookup
        // uses the list's first column.
        QVERIFY(!r.data->locate(r.data->field(0).name, name));

        r.item->trigger();
        QVERIFY(r.data->locate(r.data->field(0).name, name));
    }

    void testOtherListItemsAct()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected(testserver::admin());

        // The show / hide items of the views, routines, triggers and events panels.
        struct ShowHide {
            QAction *item;
            QMenu *popup;
            QWidget *panel;
            QToolButton *button;
        };
        const auto pageShowHide = [](QWidget *page, const char *panel) {
            return ShowHide{child<QAction>(*page, "panelAction"), child<QMenu>(*page, "popupMenu"),
                            child<QWidget>(*page, panel), child<QToolButton>(*page, "panelButton")};
        };
        // Each panel starts hidden. Its item shows it and checks the button, and the same item
        // hides it again.
        for (const ShowHide &s :
             {pageShowHide(mainWindow->viewsPage(), "propertiesTabs"), pageShowHide(mainWindow->routinesPage(), "ddlPanel"),
              pageShowHide(mainWindow->triggersPage(), "ddlPanel"), pageShowHide(mainWindow->eventsPage(), "ddlPanel")}) {
            QVERIFY(s.panel->isHidden());
            s.item->trigger();
            QVERIFY2(!s.panel->isHidden(), qPrintable(s.item->objectName()));
            QVERIFY(s.button->isChecked());
            // The show/hide item is the pop-up's default action.
            QCOMPARE(s.popup->defaultAction(), s.item);
            s.item->trigger();
            QVERIFY(s.panel->isHidden());
            QVERIFY(!s.button->isChecked());
        }

        // The users tab's menu button opens the users pop-up, whose items act.
        ui()->pageTabs->setCurrentWidget(mainWindow->usersPage());
        child<QToolButton>(*mainWindow->usersPage(), "menuButton")->click();
        // QTRY waits, because the pop-up may become visible only after further events.
        QTRY_VERIFY(child<QMenu>(*mainWindow->usersPage(), "popupMenu")->isVisible());
        child<QMenu>(*mainWindow->usersPage(), "popupMenu")->close();
        {
            // New and edit each open the user account editor, which is rejected at once; both
            // count.
            const ModalDriver editor([] { return activeUserAccountEditor && activeUserAccountEditor->isVisible() && (activeUserAccountEditor->reject(), true); });
            child<QAction>(*mainWindow->usersPage(), "newAction")->trigger();
            child<QAction>(*mainWindow->usersPage(), "editAction")->trigger();
            QCOMPARE(editor.handled, 2);
        }

        // The databases pop-up's drop entry opens the drop dialog; maintenance is not offered.
        {
            // The drop dialog is recognised by its object name and rejected.
            const ModalDriver drop([] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                return dialog && dialog->objectName() == QLatin1String("DropDatabasesDialog") && (dialog->reject(), true);
            });
            child<QAction>(*mainWindow->serverPage(), "dropDatabasesAction")->trigger();
            QCOMPARE(drop.handled, 1);
        }
        // The maintenance item is disabled.
        QVERIFY(!child<QAction>(*mainWindow->serverPage(), "maintenanceAction")->isEnabled());

        // The tables pop-up's rename and comment open the table-options editor on the table.
        for (QAction *item : {tablesAction("renameTableAction"), tablesAction("editTableCommentAction")}) {
            QString table;
            // The editor's current table is captured before it is rejected, so the check can see
            // which table it opened on.
            const ModalDriver options([&table] {
                return activeTableOptionsEditor && activeTableOptionsEditor->isVisible()
                       && (table = activeTableOptionsEditor->currentTable, activeTableOptionsEditor->reject(), true);
            });
            item->trigger();
            QCOMPARE(options.handled, 1);
            QCOMPARE(table, QStringLiteral("t"));
        }

        // Enter in a list's filter applies the data tab's filter.
        QSignalSpy applied(child<QToolButton>(*mainWindow->dataTab(), "applySearchButton"), &QToolButton::clicked);
        const auto filterOf = [](QWidget *page) { return child<QLineEdit>(*page, "filterEdit"); };
        // Enter in each of the six list filters clicks the data tab's apply button once.
        for (QLineEdit *filter : {filterOf(mainWindow->routinesPage()), filterOf(mainWindow->viewsPage()),
                                  tablesChild<QLineEdit>("tablesFilterEdit"), filterOf(mainWindow->triggersPage()),
                                  filterOf(mainWindow->eventsPage()), filterOf(mainWindow->usersPage())})
            emit filter->returnPressed();
        QCOMPARE(applied.count(), 6);
    }
};

QTEST_MAIN(TestObjectPopups)
#include "tst_objectpopups.moc"
