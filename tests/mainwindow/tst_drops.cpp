// The main window's drop actions against the test server: several tables in row order with a
// hostile name among them, a drop that fails part-way (the list is read again before the
// error shows), No keeps the selection, fields / keys / foreign keys of the current table,
// every field (the table goes), deleting every row of the table open in the data tab, and the
// drops of views, routines, triggers and events.
#include "core/Messages.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/EventsPage.h"
#include "mainwindow/RoutinesPage.h"
#include "mainwindow/TriggersPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/ViewsPage.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowUi.h"
#include "support/FormChildren.h"
#include "support/DatasetColumns.h"
#include "support/FormChildren.h"
#include "support/MainWindowFixture.h"
#include "support/TablesPageChildren.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"

#include <Qsci/qsciscintilla.h>
#include <QtTest>
#include <functional>

namespace {

// Table name holding a backquote, a semicolon, a second statement and a trailing '#'. The first
// test expects the drop script to double the backquote, so the whole text stays one quoted
// identifier and the database tst_exc_victim, made in that test, still exists afterwards.
const QString Hostile = QStringLiteral("x`;DROP DATABASE tst_exc_victim;#");

// Position of value among the values column() returns for field, used as the grid row to click;
// the tests rely on list row and grid row being the same.
int rowOf(const db::Dataset *list, const char *field, const QString &value)
{
    return int(column(list, field).indexOf(value));
}

// Records what a list held when each box came up.
class SnapshotDesktop : public RecordingDesktop {
public:
    // Called at each box when set. listAtBox only grows while it is set, so listAtBox[i] pairs
    // with boxes[i] only when it is set before the first box, as the part-way failure test does.
    std::function<QStringList()> snapshot;
    QList<QStringList> listAtBox;
    // The snapshot is taken before the base class records the box and hands back the queued
    // answer, so it holds the list as it stood when the box came up.
    desktop::Answer messageBox(const QString &text, const QString &caption, desktop::BoxKind kind) override
    {
        if (snapshot)
            listAtBox.append(snapshot());
        return RecordingDesktop::messageBox(text, caption, kind);
    }
};

} // namespace

// Each slot gets a fresh scratch database from init, dropped again in cleanup. Each test starts
// the window itself through startConnected, after creating its objects over the admin connection.
class TestDrops : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;
    // Second session, apart from the window's own connection. It creates the fixtures and reads
    // the server state the assertions compare against.
    std::unique_ptr<db::Connection> m_admin;
    std::unique_ptr<testserver::ScratchDatabase> m_db;

    Ui::MainWindow *ui() const { return mainWindow->ui.get(); }
    // Runs on the admin session. After the USE in init, unqualified CREATE statements land in the
    // scratch database.
    void run(const QString &statement) { m_admin->executeDirect(statement); }

    // The %1 in sql becomes the scratch database name. The result is the first column of every
    // row, as text and in the order the query returns.
    QStringList serverList(const QString &sql)
    {
        db::Query q(m_admin.get());
        q.setSQL(sql.arg(m_db->name()));
        q.open();
        QStringList values;
        for (int row = 0; row < q.rowCount(); ++row)
            values << q.text(row, 0);
        return values;
    }

    QStringList serverTables()
    {
        // Base tables only, so views are left out. ORDER BY 1 gives a sorted list that can be
        // compared to a QStringList literal.
        return serverList(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = '%1' "
                                         "AND table_type = 'BASE TABLE' ORDER BY 1"));
    }

    void startConnected()
    {
        m_window.start();
        QVERIFY(m_window.connectToTestServer(QStringLiteral("excluir"), m_db->name()));
        // The list is read again after connecting, so it shows the tables the test created before
        // start.
        mainWindow->tablesPage()->reload();
    }

    // Ctrl clicks on the rows: multi-selection of just these.
    static void selectRows(ObjectGrid *grid, const QList<int> &rows)
    {
        // Each Ctrl click adds a row to the multi-selection. The click order does not decide the
        // order of the drop script, which follows the list.
        for (int row : rows)
            grid->cellClick(row, Qt::ControlModifier, 0);
    }

    void showProperties(const QString &table)
    {
        // Makes the table the current row. The property tabs are opened if hidden, so the fields,
        // keys and foreign keys datasets load; the field count check confirms they did.
        QVERIFY(mainWindow->tablesPage()->tables()->locate(QStringLiteral("nome_tabela"), table));
        if (tablesChild<QTabWidget>("tablePropertyTabs")->isHidden())
            tablesChild<QToolButton>("toggleTablePropertiesButton")->click();
        QVERIFY(mainWindow->tablesPage()->fields()->rowCount() > 0);
    }

private slots:
    void init()
    {
        // The window fixture is set up even without a server, so cleanup can always tear it down.
        // Server tests then skip through QOVA_REQUIRE_SERVER_OR_SKIP.
        QVERIFY(m_window.setUp());
        if (!testserver::available())
            return;
        // When no server is available m_admin stays null, and cleanup checks it before running any
        // SQL.
        m_admin = testserver::connect(testserver::admin());
        m_db = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_exc"));
        // Removes a tst_exc_victim left behind by an earlier run, so the CREATE DATABASE in the
        // first test does not fail.
        run(QStringLiteral("DROP DATABASE IF EXISTS tst_exc_victim"));
        run(QStringLiteral("USE `%1`").arg(m_db->name()));
    }

    void cleanup()
    {
        // The window goes first, closing its connection before the scratch database and the admin
        // session are released.
        m_window.tearDown();
        if (m_admin)
            run(QStringLiteral("DROP DATABASE IF EXISTS tst_exc_victim"));
        // m_db is released before m_admin because the scratch database was built on *m_admin.
        m_db.reset();
        m_admin.reset();
    }

    void testDropsSelectedTablesInRowOrderAndAHostileNameAlone()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // Made only to be checked at the end: it must survive the drop of the table whose name
        // contains DROP DATABASE tst_exc_victim.
        run(QStringLiteral("CREATE DATABASE tst_exc_victim"));
        for (const QString &table : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), Hostile})
            run(QStringLiteral("CREATE TABLE `%1` (id INT)").arg(QString(table).replace(QLatin1Char('`'), QLatin1String("``"))));
        RecordingDesktop desk;
        startConnected();
        db::Dataset *tables = mainWindow->tablesPage()->tables();
        ObjectGrid *grid = tablesObjectGrid(tablesChild<QTableView>("tablesGrid"));
        // Clicked out of row order: the script follows the list.
        selectRows(grid, {rowOf(tables, "nome_tabela", Hostile), rowOf(tables, "nome_tabela", "c"),
                          rowOf(tables, "nome_tabela", "a")});
        // One Yes for the question. The second box is information and needs no answer.
        desk.answers = {desktop::Answer::Yes};

        tablesChild<QToolButton>("dropTablesButton")->click();

        QCOMPARE(desk.boxes.size(), 2);
        // The question carries the count of selected tables, "3", in place of its %s.
        QCOMPARE(desk.boxes[0].text, formatPercentS(languageTexts->value("excluir_tbs_select"), {"3"}));
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Question);
        // Rows come out in list order a, c, then the name starting with x. Each statement ends
        // with ";\r\n", and the backquote in the name is doubled.
        QCOMPARE(scriptProcessor->script(),
                 QStringLiteral("DROP TABLE `a`;\r\nDROP TABLE `c`;\r\nDROP TABLE `x``;DROP DATABASE tst_exc_victim;#`;\r\n"));
        QCOMPARE(desk.boxes[1].kind, desktop::BoxKind::Information);
        QCOMPARE(desk.boxes[1].text, languageTexts->value("sucesso_excluir_tabelas"));
        // b and d remain, both on the server and in the page's list, which was read again after
        // the drop.
        QCOMPARE(serverTables(), (QStringList{"b", "d"}));
        QCOMPARE(column(tables, "nome_tabela"), (QStringList{"b", "d"}));
        // The victim database is still listed, so the text after the semicolon stayed part of the
        // identifier.
        QVERIFY(!serverList(QStringLiteral("SHOW DATABASES LIKE 'tst_exc_victim'")).isEmpty());
        // After the drop the multi-selection is over, the grid and toolbar are enabled again and
        // no busy cursor is left set.
        QVERIFY(!grid->multiSelection());
        QVERIFY(tablesChild<QTableView>("tablesGrid")->isEnabled() && tablesChild<QWidget>("tablesToolBar")->isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void testFailurePartWayShowsTheServerStateBeforeTheError()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        run(QStringLiteral("CREATE TABLE a (id INT)"));
        run(QStringLiteral("CREATE TABLE p (id INT PRIMARY KEY)"));
        // The foreign key in q points at p, so DROP TABLE p fails while q still exists.
        run(QStringLiteral("CREATE TABLE q (id INT, CONSTRAINT fk_q FOREIGN KEY (id) REFERENCES p (id))"));
        run(QStringLiteral("CREATE TABLE z (id INT)"));
        SnapshotDesktop desk;
        startConnected();
        db::Dataset *tables = mainWindow->tablesPage()->tables();
        // a, p and z are selected. The script drops a, fails on p and never reaches z.
        selectRows(tablesObjectGrid(tablesChild<QTableView>("tablesGrid")),
                   {rowOf(tables, "nome_tabela", "a"), rowOf(tables, "nome_tabela", "p"), rowOf(tables, "nome_tabela", "z")});
        desk.answers = {desktop::Answer::Yes};
        // Copies the table list at each box, so listAtBox[1] shows what the user saw when the
        // error appeared.
        desk.snapshot = [tables] { return column(tables, "nome_tabela"); };

        tablesChild<QToolButton>("dropTablesButton")->click();

        QCOMPARE(desk.boxes.size(), 2);
        QCOMPARE(desk.boxes[1].kind, desktop::BoxKind::Error);
        // failureText with an empty detail gives the start of the message; the server's own text
        // follows it.
        QVERIFY(desk.boxes[1].text.startsWith(failureText("nao_possivel_acao_sql", QString())));
        // The first table is gone, the failing one and the one after it stay; the list said
        // so when the error came up.
        QCOMPARE(serverTables(), (QStringList{"p", "q", "z"}));
        // The list had already been read again when the error box came up, so a is no longer in
        // it.
        QCOMPARE(desk.listAtBox[1], (QStringList{"p", "q", "z"}));
        QVERIFY(tablesChild<QTableView>("tablesGrid")->isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void testNoKeepsTheSelection()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        run(QStringLiteral("CREATE TABLE a (id INT)"));
        run(QStringLiteral("CREATE TABLE b (id INT)"));
        RecordingDesktop desk;
        startConnected();
        ObjectGrid *grid = tablesObjectGrid(tablesChild<QTableView>("tablesGrid"));
        // Rows 0 and 1 are a and b in the sorted list.
        selectRows(grid, {0, 1});
        desk.answers = {desktop::Answer::No};

        // The action, not the button: it reaches the same drop and the same question.
        tablesAction("dropTablesAction")->trigger();

        QCOMPARE(desk.boxes.size(), 1);
        QVERIFY(grid->multiSelection());
        // After No, both rows are still selected and both tables still exist.
        QCOMPARE(grid->selectedRowList(), (QList<int>{0, 1}));
        QCOMPARE(serverTables(), (QStringList{"a", "b"}));
    }

    void testDropsKeysForeignKeysAndFieldsOfTheCurrentTable()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        run(QStringLiteral("CREATE TABLE p (id INT PRIMARY KEY)"));
        // Every name here needs quoting. The table and index names contain spaces, and the column
        // `n``x` is stored as n`x.
        run(QStringLiteral("CREATE TABLE `t 1` (id INT NOT NULL PRIMARY KEY, p_id INT, `n``x` INT, obs TEXT, "
                           "KEY `ix a` (`n``x`), CONSTRAINT `fk 1` FOREIGN KEY (p_id) REFERENCES p (id))"));
        RecordingDesktop desk;
        startConnected();
        showProperties(QStringLiteral("t 1"));

        // The primary key and an index, selected together.
        selectRows(tablesObjectGrid(tablesChild<QTableView>("tableKeysGrid")),
                   {rowOf(mainWindow->tablesPage()->keys(), "nome", "PRIMARY"), rowOf(mainWindow->tablesPage()->keys(), "nome", "ix a")});
        desk.answers = {desktop::Answer::Yes};
        tablesChild<QToolButton>("dropKeysButton")->click();
        // The question carries the count "2".
        QCOMPARE(desk.boxes[0].text, formatPercentS(languageTexts->value("excluir_chaves_sel"), {"2"}));
        QCOMPARE(scriptProcessor->script(),
                 QStringLiteral("ALTER TABLE `t 1` DROP PRIMARY KEY;\r\nALTER TABLE `t 1` DROP INDEX `ix a`;\r\n"));
        QCOMPARE(desk.boxes[1].text, languageTexts->value("sucesso_exc_chaves"));
        // The keys dataset was read again, so neither dropped key is listed.
        QVERIFY(!column(mainWindow->tablesPage()->keys(), "nome").contains(QStringLiteral("ix a")));
        QVERIFY(!column(mainWindow->tablesPage()->keys(), "nome").contains(QStringLiteral("PRIMARY")));

        // The foreign key: the current row, asked by name.
        desk.boxes.clear();
        desk.answers = {desktop::Answer::Yes};
        // Foreign keys are dropped from the current row, not from a multi-selection. The question
        // names the key itself rather than a count.
        QVERIFY(mainWindow->tablesPage()->foreignKeys()->locate(QStringLiteral("nome"), QStringLiteral("fk 1")));
        tablesAction("dropForeignKeysAction")->trigger();
        QCOMPARE(desk.boxes[0].text, formatPercentS(languageTexts->value("conf_excluir_chaveestr"), {"fk 1"}));
        QCOMPARE(scriptProcessor->script(), QStringLiteral("ALTER TABLE `t 1` DROP FOREIGN KEY `fk 1`;\r\n"));
        // The foreign keys list, read again, is empty.
        QCOMPARE(mainWindow->tablesPage()->foreignKeys()->rowCount(), 0);

        // Two fields; the field list and the DDL are read again.
        desk.boxes.clear();
        desk.answers = {desktop::Answer::Yes};
        selectRows(tablesObjectGrid(tablesChild<QTableView>("tableFieldsGrid")),
                   {rowOf(mainWindow->tablesPage()->fields(), "nome_campo", "n`x"), rowOf(mainWindow->tablesPage()->fields(), "nome_campo", "obs")});
        tablesChild<QToolButton>("dropFieldsButton")->click();
        QCOMPARE(scriptProcessor->script(),
                 QStringLiteral("ALTER TABLE `t 1` DROP COLUMN `n``x`;\r\nALTER TABLE `t 1` DROP COLUMN `obs`;\r\n"));
        QCOMPARE(desk.boxes[1].text, languageTexts->value("sucesso_exc_campos"));
        // Of the four fields only id and p_id remain, and the DDL view no longer shows obs.
        QCOMPARE(column(mainWindow->tablesPage()->fields(), "nome_campo"), (QStringList{"id", "p_id"}));
        QVERIFY(!tablesChild<QsciScintilla>("tableDdlView")->text().contains(QStringLiteral("obs")));

        // Every field selected: the whole table goes, after its own question.
        desk.boxes.clear();
        desk.answers = {desktop::Answer::Yes};
        // Rows 0 and 1 are now every field of the table. That turns the field drop into DROP
        // TABLE, asked with its own question and confirmed with the table-dropped message.
        selectRows(tablesObjectGrid(tablesChild<QTableView>("tableFieldsGrid")), {0, 1});
        tablesChild<QToolButton>("dropFieldsButton")->click();
        QCOMPARE(desk.boxes[0].text, languageTexts->value("sel_todos_campos_excl_tabela"));
        QCOMPARE(scriptProcessor->script(), QStringLiteral("DROP TABLE `t 1`;\r\n"));
        QCOMPARE(desk.boxes[1].text, languageTexts->value("tab_exc_sucesso"));
        QCOMPARE(serverTables(), QStringList{"p"});
        // The table leaves both the server and the tables list, and p stays.
        QCOMPARE(column(mainWindow->tablesPage()->tables(), "nome_tabela"), QStringList{"p"});
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // With one field and no selection, the current field is already every field, so the
    // whole-table question comes up. No leaves the table in place.
    void testATableWithOneFieldAsksForTheWholeTable()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        run(QStringLiteral("CREATE TABLE um (id INT)"));
        RecordingDesktop desk;
        startConnected();
        showProperties(QStringLiteral("um"));
        desk.answers = {desktop::Answer::No};

        tablesChild<QToolButton>("dropFieldsButton")->click();

        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].text, languageTexts->value("sel_todos_campos_excl_tabela"));
        QCOMPARE(serverTables(), QStringList{"um"});
    }

    void testDeletingEveryRowReloadsTheDataTab()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // The single quote in the name stays as it is inside backquotes, and the messages show the
        // name raw.
        run(QStringLiteral("CREATE TABLE `d'1` (id INT)"));
        run(QStringLiteral("INSERT INTO `d'1` VALUES (1), (2), (3)"));
        RecordingDesktop desk;
        startConnected();
        // Opens the table in the data tab, so the row delete must reload it there.
        child<QComboBox>(*mainWindow->dataTab(), "tableChooser")->setCurrentText(QStringLiteral("d'1"));
        mainWindow->dataTab()->openChosenTable();
        QCOMPARE(mainWindow->dataTab()->rows()->rowCount(), 3);
        // The row delete works on the current table of the tables page.
        QVERIFY(mainWindow->tablesPage()->tables()->locate(QStringLiteral("nome_tabela"), QStringLiteral("d'1")));
        desk.answers = {desktop::Answer::Yes};

        tablesAction("deleteAllRowsAction")->trigger();

        QCOMPARE(desk.boxes[0].text, formatPercentS(languageTexts->value("conf_exc_dados_tabela"), {"d'1"}));
        // Unlike the drop scripts, the DELETE has no trailing ";\r\n".
        QCOMPARE(scriptProcessor->script(), QStringLiteral("DELETE FROM `d'1`"));
        QCOMPARE(desk.boxes[1].text, formatPercentS(languageTexts->value("sucesso_excluir_tabela"), {"d'1"}));
        // The data tab's dataset is open again with no rows, and the table itself is still on the
        // server.
        QVERIFY(mainWindow->dataTab()->rows()->isOpen());
        QCOMPARE(mainWindow->dataTab()->rows()->rowCount(), 0);
        QCOMPARE(serverTables(), QStringList{"d'1"});
    }

    void testDropsViewsRoutinesTriggersAndEvents()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        run(QStringLiteral("CREATE TABLE t (id INT)"));
        run(QStringLiteral("CREATE VIEW `v 1` AS SELECT id FROM t"));
        run(QStringLiteral("CREATE PROCEDURE pr() SELECT 1"));
        run(QStringLiteral("CREATE FUNCTION fn() RETURNS INT RETURN 1"));
        run(QStringLiteral("CREATE TRIGGER tg BEFORE INSERT ON t FOR EACH ROW SET NEW.id = NEW.id"));
        run(QStringLiteral("CREATE EVENT ev ON SCHEDULE EVERY 1 DAY DO SELECT 1"));
        RecordingDesktop desk;
        startConnected();
        // Clears the recorded boxes and queues one Yes, so boxes[0] is the question of the next
        // drop and boxes[1] its result.
        const auto yes = [&desk] {
            desk.boxes.clear();
            desk.answers = {desktop::Answer::Yes};
        };

        yes();
        // The only view is the current row. The question names it rather than giving a count.
        child<QToolButton>(*mainWindow->viewsPage(), "dropButton")->click();
        QCOMPARE(desk.boxes[0].text, formatPercentS(languageTexts->value("excluir_visao_select"), {"v 1"}));
        QCOMPARE(desk.boxes[1].text, languageTexts->value("sucesso_excluir_visoes"));
        QCOMPARE(mainWindow->viewsPage()->list()->rowCount(), 0);

        yes();
        // Selects both routines in the first ObjectGrid found on the routines page.
        selectRows(mainWindow->routinesPage()->findChild<ObjectGrid *>(), {0, 1});
        child<QToolButton>(*mainWindow->routinesPage(), "dropButton")->click();
        QCOMPARE(desk.boxes[0].text, formatPercentS(languageTexts->value("excluir_rotinas_select"), {"2"}));
        // Checked with contains, since this test does not fix which routine comes first in the
        // script.
        QVERIFY(scriptProcessor->script().contains(QStringLiteral("DROP FUNCTION `fn`;\r\n")));
        QVERIFY(scriptProcessor->script().contains(QStringLiteral("DROP PROCEDURE `pr`;\r\n")));
        QCOMPARE(desk.boxes[1].text, languageTexts->value("sucesso_excluir_rotinas"));
        QCOMPARE(mainWindow->routinesPage()->list()->rowCount(), 0);

        yes();
        // The trigger is dropped through the action; only the script and the success text are
        // checked.
        child<QAction>(*mainWindow->triggersPage(), "dropAction")->trigger();
        QCOMPARE(scriptProcessor->script(), QStringLiteral("DROP TRIGGER `tg`;\r\n"));
        QCOMPARE(desk.boxes[1].text, languageTexts->value("sucesso_excluir_gatilhos"));
        QCOMPARE(mainWindow->triggersPage()->list()->rowCount(), 0);

        yes();
        child<QToolButton>(*mainWindow->eventsPage(), "dropButton")->click();
        QCOMPARE(desk.boxes[0].text, formatPercentS(languageTexts->value("excluir_evento_select"), {"ev"}));
        QCOMPARE(scriptProcessor->script(), QStringLiteral("DROP EVENT `ev`;\r\n"));
        QCOMPARE(mainWindow->eventsPage()->list()->rowCount(), 0);

        // Routines and events are checked on the server too, beyond each page's empty list.
        QVERIFY(serverList(QStringLiteral("SELECT routine_name FROM information_schema.routines WHERE routine_schema = '%1'"))
                    .isEmpty());
        QVERIFY(serverList(QStringLiteral("SELECT event_name FROM information_schema.events WHERE event_schema = '%1'"))
                    .isEmpty());
    }
};

QTEST_MAIN(TestDrops)
#include "tst_drops.moc"
