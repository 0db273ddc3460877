// The script generator and the texts for a new SQL editor tab against the test server: the
// clipboard scripts of a table and of the other objects, names with a blank, a quote and a
// backquote, thirty columns wrapped outside quotes, templates each in its own tab, and the DDL
// of a procedure, function, trigger, view and event that, run with F9, recreates the object.
#include "core/DataModule.h"
#include "db/Query.h"
#include "mainwindow/EventsPage.h"
#include "mainwindow/RoutinesPage.h"
#include "mainwindow/TriggersPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/ViewsPage.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowUi.h"
#include "sql/EditorTemplates.h"
#include "sqleditor/SqlEditorWindow.h"
#include "sqleditor/ScriptRunWindow.h"
#include "sqleditor/SqlEditorTab.h"
#include "support/FormChildren.h"
#include "support/MainWindowFixture.h"
#include "support/TablesPageChildren.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"
#include "ui_SqlEditorWindow.h"

#include <Qsci/qsciscintilla.h>
#include <QtTest>

namespace {
// Line separator the generators put inside wrapped and multi-line scripts; the tests split on it
// and expect it at exact positions.
const QString CrLf = QStringLiteral("\r\n");
}

// Each slot runs against a fresh scratch database made in init and released in cleanup, and reads
// generated text from the recording clipboard or from the SQL editor's tabs.
class TestScriptGenerators : public QObject {
    Q_OBJECT

private:
    // Starts and tears down the main window around each test; the tests then reach the window
    // through the global mainWindow.
    MainWindowFixture m_window;
    // Admin connection, separate from the window's own, used to build fixtures, change objects
    // behind the window's back and read server state back.
    std::unique_ptr<db::Connection> m_admin;
    // Its name fills the USE statement, the window's connection and the information_schema
    // filters.
    std::unique_ptr<testserver::ScratchDatabase> m_db;

    // Valid only once startConnected has created the main window.
    Ui::MainWindow *ui() const { return mainWindow->ui.get(); }
    // Executes on the admin connection and ignores any result set.
    void run(const QString &statement) { m_admin->executeDirect(statement); }

    // Returns the given column of the first row, or an empty string when the query yields no rows,
    // so an object that is gone compares as empty.
    QString serverText(const QString &sql, int column = 0)
    {
        db::Query q(m_admin.get());
        q.setSQL(sql);
        q.open();
        return q.rowCount() > 0 ? q.text(0, column) : QString();
    }

    // The order matters: the window must exist before it connects, and the tables page is reloaded
    // so its list shows tables the test created beforehand.
    void startConnected()
    {
        m_window.start();
        QVERIFY(m_window.connectToTestServer(QStringLiteral("geradores"), m_db->name()));
        mainWindow->tablesPage()->reload();
    }

    // Gives 0 while no editor window exists, so a test can check that nothing has opened yet.
    static int tabCount() { return sqlEditorWindow ? sqlEditorWindow->ui->editorTabs->count() : 0; }

    // Gives an empty string when the widget at that index is not an editor tab.
    static QString tabText(int index)
    {
        SqlEditorTab *panel = SqlEditorWindow::editorTabOf(sqlEditorWindow->ui->editorTabs->widget(index));
        return panel ? panel->scriptEditor()->text() : QString();
    }

    // Each generator appends its tab at the end, so the last tab holds the newest script.
    static QString lastTabText() { return tabText(tabCount() - 1); }

    // Polls inside the wait dialog's own event loop and presses its button once the run ended.
    static void closeWaitDialogWhenDone()
    {
        // Queued so it runs inside the modal loop that onRunScript enters; each attempt that finds
        // no dialog, or a run still going, sleeps 2 ms and queues itself again.
        QMetaObject::invokeMethod(
            qApp,
            [] {
                ScriptRunWindow *dialog = scriptRunWindow;
                // The dialog pointer is null until the run has created it.
                if (!dialog || !dialog->hasFinished()) {
                    QThread::msleep(2);
                    closeWaitDialogWhenDone();
                    return;
                }
                // Closing the finished dialog ends its loop, which lets onRunScript return to the
                // test.
                dialog->onStopOrClose();
            },
            Qt::QueuedConnection);
    }

    // The last tab's text run by the editor's run-script command (F9).
    static void runLastTab()
    {
        // activeEditorTab follows the current index, so the last tab is made current first.
        sqlEditorWindow->ui->editorTabs->setCurrentIndex(tabCount() - 1);
        SqlEditorTab *panel = sqlEditorWindow->activeEditorTab();
        QVERIFY(panel);
        // What F9 runs; the wait dialog is closed once its thread has ended.
        closeWaitDialogWhenDone();
        sqlEditorWindow->onRunScript();
    }

    // Runs a generated script on the admin connection, which already uses the scratch database, so
    // the text meets the real tables; no rows are checked.
    void checkScriptRuns(const QString &sql)
    {
        db::Query q(m_admin.get());
        q.setSQL(sql);
        q.open();
    }

private slots:
    // Without a server, init stops after the window setup and leaves both pointers null; each test
    // then skips before using them.
    void init()
    {
        QVERIFY(m_window.setUp());
        if (!testserver::available())
            return;
        m_admin = testserver::connect(testserver::admin());
        // The USE makes every unqualified CREATE in the tests land in the scratch database.
        m_db = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_ger"));
        run(QStringLiteral("USE `%1`").arg(m_db->name()));
    }

    // The editor window is deleted before the main window, and the database is released before the
    // connection it was built from.
    void cleanup()
    {
        delete sqlEditorWindow;
        m_window.tearDown();
        m_db.reset();
        m_admin.reset();
    }

    void testClipboardScriptsOfATable()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // t has a primary key, which narrows the WHERE of UPDATE and DELETE to id.
        run(QStringLiteral("CREATE TABLE t (id INT PRIMARY KEY, name VARCHAR(10))"));
        // Having no key, this table makes DELETE fall back to every column.
        run(QStringLiteral("CREATE TABLE semchave (a INT, b INT)"));
        // Records clipboard text and message boxes instead of touching the real desktop.
        RecordingDesktop desk;
        startConnected();
        QVERIFY(mainWindow->tablesPage()->tables()->locate(QStringLiteral("nome_tabela"), QStringLiteral("t")));
        // The property panel starts hidden, which the field-count check below depends on.
        QVERIFY(tablesChild<QTabWidget>("tablePropertyTabs")->isHidden());

        // Parameters take the column names, as in :id, and UPDATE also sets the key column.
        const QList<std::pair<QAction *, QString>> cases = {
            {tablesAction("selectToClipboardAction"), "SELECT `id`,`name` FROM `t`"},
            {tablesAction("insertToClipboardAction"), "INSERT INTO `t` (`id`,`name`) VALUES (:id,:name)"},
            {tablesAction("updateToClipboardAction"), "UPDATE `t` SET `id`=:id,`name`=:name WHERE (`id`=:id)"},
            {tablesAction("deleteToClipboardAction"), "DELETE FROM `t` WHERE (`id`=:id)"},
            {tablesAction("dropToClipboardAction"), "DROP TABLE `t`;"},
        };
        // Each action overwrites the clipboard, so comparing right after each trigger checks that
        // action alone.
        for (const auto &[item, text] : cases) {
            item->trigger();
            QCOMPARE(desk.clipboard, text);
        }
        // Read for the script only: the hidden panel's field list stays empty.
        QCOMPARE(mainWindow->tablesPage()->fields()->fieldCount(), 0);
        // The CREATE text comes from the server, so only its opening and final semicolon are
        // checked.
        tablesAction("createToClipboardAction")->trigger();
        QVERIFY(desk.clipboard.startsWith(QStringLiteral("CREATE TABLE `t`")));
        QVERIFY(desk.clipboard.endsWith(QLatin1Char(';')));

        QVERIFY(mainWindow->tablesPage()->tables()->locate(QStringLiteral("nome_tabela"), QStringLiteral("semchave")));
        tablesAction("deleteToClipboardAction")->trigger();
        // With no key, every column is compared and the conditions are joined as
        // (`a`=:a)AND(`b`=:b) with no blanks.
        QCOMPARE(desk.clipboard, QStringLiteral("DELETE FROM `semchave` WHERE (`a`=:a)AND(`b`=:b)"));
        // No message box means no generator reported a problem.
        QVERIFY(desk.boxes.isEmpty());
    }

    void testNamesWithBlankQuoteBackquoteAndThirtyColumns()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // Names with a blank, a single quote and a backquote; inside backquotes the backquote is
        // doubled, so the third column is named a`b.
        run(QStringLiteral("CREATE TABLE `w x` (`first name` INT PRIMARY KEY, `it's` INT, `a``b` INT)"));
        QStringList columns;
        for (int i = 1; i <= 30; ++i)
            columns << (i % 4 ? QStringLiteral("`coluna_%1` INT").arg(i) : QStringLiteral("`c, (%1)` INT").arg(i));
        run(QStringLiteral("CREATE TABLE larga (") + columns.join(QLatin1Char(',')) + QLatin1Char(')'));
        RecordingDesktop desk;
        startConnected();
        // Unlike the first test, the property panel is shown here.
        tablesChild<QToolButton>("toggleTablePropertiesButton")->click();

        QVERIFY(mainWindow->tablesPage()->tables()->locate(QStringLiteral("nome_tabela"), QStringLiteral("w x")));
        tablesAction("insertToClipboardAction")->trigger();
        // Parameter names that are not plain words go in double quotes with the backquote
        // undoubled, e.g. a``b becomes :"a`b"; the expected line break follows the first
        // parameter.
        QCOMPARE(desk.clipboard, QStringLiteral("INSERT INTO `w x` (`first name`,`it's`,`a``b`) VALUES "
                                                "(:\"first name\",\r\n:\"it's\",:\"a`b\")"));
        tablesAction("updateToClipboardAction")->trigger();
        QCOMPARE(desk.clipboard, QStringLiteral("UPDATE `w x` SET `first name`=:\"first name\",`it's`=:\"it's\","
                                                "\r\n`a``b`=:\"a`b\" WHERE (`first name`=:\"first name\")"));
        tablesAction("selectToClipboardAction")->trigger();
        // The SELECT for these names must also be accepted by the server.
        checkScriptRuns(desk.clipboard);
        // The panel was shown: its fields stay.
        QCOMPARE(mainWindow->tablesPage()->fields()->rowCount(), 3);

        QVERIFY(mainWindow->tablesPage()->tables()->locate(QStringLiteral("nome_tabela"), QStringLiteral("larga")));
        tablesAction("selectToClipboardAction")->trigger();
        // Thirty columns must wrap to more than four lines, each at most 70 characters and with an
        // even count of backquotes, so no break falls inside a quoted name.
        const QStringList lines = desk.clipboard.split(CrLf);
        QVERIFY(lines.size() > 4);
        for (const QString &line : lines) {
            QVERIFY2(line.size() <= 70, qPrintable(line));
            QCOMPARE(line.count(QLatin1Char('`')) % 2, 0);
        }
        checkScriptRuns(desk.clipboard);
        QVERIFY(desk.boxes.isEmpty());
    }

    // The column `n m` and the function name f`1 test quoting in generators other than the table
    // page's.
    void testClipboardScriptsOfViewsRoutinesTriggersEvents()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        run(QStringLiteral("CREATE TABLE t (id INT, `n m` INT)"));
        run(QStringLiteral("CREATE VIEW v AS SELECT id, `n m` FROM t"));
        run(QStringLiteral("CREATE FUNCTION `f``1`() RETURNS INT RETURN 1"));
        run(QStringLiteral("CREATE TRIGGER tg BEFORE INSERT ON t FOR EACH ROW SET NEW.id = 1"));
        run(QStringLiteral("CREATE EVENT ev ON SCHEDULE EVERY 1 DAY DO SELECT 1"));
        RecordingDesktop desk;
        startConnected();

        child<QAction>(*mainWindow->viewsPage(), "selectToClipboardAction")->trigger();
        QCOMPARE(desk.clipboard, QStringLiteral("SELECT `id`,`n m` FROM `v`"));
        // The view page's field list was never shown, so it stays empty.
        QCOMPARE(mainWindow->viewsPage()->fieldsList()->fieldCount(), 0);
        child<QAction>(*mainWindow->viewsPage(), "dropToClipboardAction")->trigger();
        QCOMPARE(desk.clipboard, QStringLiteral("DROP VIEW `v`;"));
        child<QAction>(*mainWindow->viewsPage(), "createToClipboardAction")->trigger();
        QVERIFY(desk.clipboard.endsWith(QLatin1Char(';')) && desk.clipboard.contains(QStringLiteral("VIEW `v`")));
        child<QAction>(*mainWindow->routinesPage(), "dropToClipboardAction")->trigger();
        QCOMPARE(desk.clipboard, QStringLiteral("DROP FUNCTION `f``1`;"));
        child<QAction>(*mainWindow->routinesPage(), "createToClipboardAction")->trigger();
        // The routine's CREATE must end with its body followed by a semicolon.
        QVERIFY(desk.clipboard.startsWith(QStringLiteral("CREATE")) && desk.clipboard.endsWith(QStringLiteral("RETURN 1;")));
        child<QAction>(*mainWindow->triggersPage(), "dropToClipboardAction")->trigger();
        QCOMPARE(desk.clipboard, QStringLiteral("DROP TRIGGER `tg`;"));
        child<QAction>(*mainWindow->eventsPage(), "dropToClipboardAction")->trigger();
        QCOMPARE(desk.clipboard, QStringLiteral("DROP EVENT `ev`;"));
        child<QAction>(*mainWindow->eventsPage(), "createToClipboardAction")->trigger();
        QVERIFY(desk.clipboard.contains(QStringLiteral("EVENT `ev`")) && desk.clipboard.endsWith(QLatin1Char(';')));
    }

    void testTemplatesAndScriptsEachOpenTheirOwnTab()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        run(QStringLiteral("CREATE TABLE t (id INT PRIMARY KEY)"));
        RecordingDesktop desk;
        startConnected();
        // No editor window exists yet, so the count is 0.
        QCOMPARE(tabCount(), 0);

        ui()->newViewButton->click();
        QCOMPARE(tabCount(), 1);
        // Opened from a page, the editor belongs to the main window and repeats its status bar.
        QCOMPARE(sqlEditorWindow->parentWidget(), mainWindow);
        QCOMPARE(sqlEditorWindow->findChild<QLabel *>(QStringLiteral("userLabel"))->text(), ui()->statusUserLabel->text());
        QCOMPARE(lastTabText(), sql::newViewTemplate());
        ui()->newRoutineAction->trigger();
        QCOMPARE(tabCount(), 2);
        QCOMPARE(lastTabText(), sql::newProcedureTemplate());
        // A new template opens a new tab and leaves the first one as it was.
        QCOMPARE(tabText(0), sql::newViewTemplate());
        child<QAction>(*mainWindow->triggersPage(), "newAction")->trigger();
        QCOMPARE(lastTabText(), sql::newTriggerTemplate());
        ui()->newEventButton->click();
        QCOMPARE(lastTabText(), sql::newEventTemplate());

        QAction *afterDelete = tablesAction("newTriggerAfterDeleteAction");
        QVERIFY(afterDelete);
        afterDelete->trigger();
        // The fourth and fifth template lines carry the event and the selected table; their
        // trailing blanks belong to the template.
        QCOMPARE(lastTabText().split(CrLf).value(3), QStringLiteral("  TRIGGER trigger_name AFTER DELETE "));
        QCOMPARE(lastTabText().split(CrLf).value(4), QStringLiteral("  ON `t` FOR EACH ROW "));

        tablesAction("selectToEditorAction")->trigger();
        QCOMPARE(lastTabText(), QStringLiteral("SELECT `id` FROM `t`"));
        tablesAction("dropToEditorAction")->trigger();
        QCOMPARE(lastTabText(), QStringLiteral("DROP TABLE `t`;"));
        const int tabs = tabCount();
        // Seven tabs: view, procedure, trigger and event templates, the after-delete trigger, the
        // SELECT and the DROP.
        QCOMPARE(tabs, 7);

        // Empty lists: the edit buttons and the script items open no tab.
        child<QToolButton>(*mainWindow->eventsPage(), "editButton")->click();
        child<QAction>(*mainWindow->viewsPage(), "createToEditorAction")->trigger();
        child<QAction>(*mainWindow->routinesPage(), "dropToEditorAction")->trigger();
        // The count is unchanged, so none of the three opened a tab.
        QCOMPARE(tabCount(), tabs);
        QVERIFY(desk.boxes.isEmpty());
    }

    void testEditedDdlRunWithF9RecreatesTheObjects()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        run(QStringLiteral("CREATE TABLE t (id INT, n INT)"));
        // Multi-line bodies with semicolons inside BEGIN…END check that the generated DDL survives
        // a script run.
        run(QStringLiteral("CREATE PROCEDURE `p 1`(IN a INT)\nBEGIN\n  DECLARE x INT DEFAULT 1;\n  SELECT a + x;\nEND"));
        run(QStringLiteral("CREATE FUNCTION f(a INT) RETURNS INT DETERMINISTIC\nBEGIN\n  RETURN a * 2;\nEND"));
        run(QStringLiteral("CREATE TRIGGER tg BEFORE INSERT ON t FOR EACH ROW\nBEGIN\n  SET NEW.n = 1;\n  SET NEW.id = "
                           "NEW.id;\nEND"));
        // The string literal 'create;' puts a semicolon inside the view text.
        run(QStringLiteral("CREATE VIEW v AS SELECT id, 'create;' AS c FROM t WHERE id > 1"));
        run(QStringLiteral("CREATE EVENT ev ON SCHEDULE EVERY 1 DAY DO BEGIN\n  DELETE FROM t WHERE id < 0;\n  "
                           "UPDATE t SET n = 2;\nEND"));
        const QString db = m_db->name();
        // Fills the database name into %1 and returns the first cell, or an empty string once the
        // object is gone.
        const auto definition = [this, db](const QString &sql) { return serverText(sql.arg(db)); };
        const QString procedure = QStringLiteral("SELECT routine_definition FROM information_schema.routines "
                                                 "WHERE routine_schema = '%1' AND routine_name = 'p 1'");
        const QString function = QStringLiteral("SELECT routine_definition FROM information_schema.routines "
                                                "WHERE routine_schema = '%1' AND routine_name = 'f'");
        const QString trigger = QStringLiteral("SELECT action_statement FROM information_schema.triggers "
                                               "WHERE trigger_schema = '%1' AND trigger_name = 'tg'");
        const QString view = QStringLiteral("SELECT view_definition FROM information_schema.views "
                                            "WHERE table_schema = '%1' AND table_name = 'v'");
        // Body, interval and status are joined with |, so the schedule and the enabled state are
        // compared too.
        const QString event = QStringLiteral("SELECT concat(event_definition, '|', interval_value, interval_field, '|', "
                                             "status) FROM information_schema.events WHERE event_schema = '%1'");
        // The server's definitions before any edit, in the order procedure, function, trigger,
        // view, event.
        const QString before[] = {definition(procedure), definition(function), definition(trigger), definition(view),
                                  definition(event)};
        // Decides whether the expected routine script opens with CREATE OR REPLACE or with DROP …
        // IF EXISTS.
        const bool orReplace = sql::serverHasCreateOrReplace(m_admin->serverVersion());

        RecordingDesktop desk;
        startConnected();

        // The procedure, edited in the tab.
        QVERIFY(mainWindow->routinesPage()->list()->locate(QStringLiteral("nome"), QStringLiteral("p 1")));
        child<QToolButton>(*mainWindow->routinesPage(), "editButton")->click();
        QVERIFY(tabCount() == 1);
        QString text = lastTabText();
        // Both forms switch to the $$ delimiter so the body's semicolons do not split the
        // statement.
        QVERIFY(text.startsWith(orReplace ? QStringLiteral("DELIMITER $$\r\nCREATE OR REPLACE ")
                                          : QStringLiteral("DROP PROCEDURE IF EXISTS `p 1`;\r\nDELIMITER $$\r\n")));
        QVERIFY(text.endsWith(QStringLiteral(" $$\r\nDELIMITER ;")));
        // Tab 0 is the only tab, so the edited text is what runLastTab runs.
        SqlEditorWindow::editorTabOf(sqlEditorWindow->ui->editorTabs->widget(0))
            ->scriptEditor()
            ->setText(text.replace(QStringLiteral("a + x"), QStringLiteral("a + x + 1")));
        runLastTab();
        // Retried until the server shows the procedure with the same replacement applied to its
        // old body.
        QTRY_COMPARE(definition(procedure), QString(before[0]).replace(QStringLiteral("a + x"), QStringLiteral("a + x + 1")));

        // The others run as they came.
        QVERIFY(mainWindow->routinesPage()->list()->locate(QStringLiteral("nome"), QStringLiteral("f")));
        child<QAction>(*mainWindow->routinesPage(), "editAction")->trigger();
        // Dropped after the tab opened, so matching the old definition proves the script recreated
        // it.
        run(QStringLiteral("DROP FUNCTION f"));
        runLastTab();
        QTRY_COMPARE(definition(function), before[1]);

        child<QToolButton>(*mainWindow->triggersPage(), "editButton")->click();
        QVERIFY(lastTabText().contains(QStringLiteral("DELIMITER $$")));
        runLastTab();
        QTRY_COMPARE(definition(trigger), before[2]);

        child<QToolButton>(*mainWindow->viewsPage(), "editButton")->click();
        QVERIFY(lastTabText().startsWith(QStringLiteral("ALTER ")));
        // Changed behind the window; the generated ALTER must restore the original text, literal
        // included.
        run(QStringLiteral("CREATE OR REPLACE VIEW v AS SELECT 1 AS other"));
        runLastTab();
        QTRY_COMPARE(definition(view), before[3]);

        child<QToolButton>(*mainWindow->eventsPage(), "editButton")->click();
        QVERIFY(lastTabText().contains(QStringLiteral("ALTER ")));
        // Two days and DISABLE differ from the original, so the ALTER must restore the interval
        // and status as well as the body.
        run(QStringLiteral("ALTER EVENT ev ON SCHEDULE EVERY 2 DAY DISABLE DO SELECT 1"));
        runLastTab();
        QTRY_COMPARE(definition(event), before[4]);
        // One tab per edit, five in all.
        QCOMPARE(tabCount(), 5);
        QVERIFY(desk.boxes.isEmpty());
    }
};

QTEST_MAIN(TestScriptGenerators)
#include "tst_scriptgenerators.moc"
