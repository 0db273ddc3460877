// The table's property tabs against the test server: showing them loads the fields, keys,
// foreign keys and DDL of the current table, hiding empties them and showing again reads
// anew; the keys refresh sees a key added from another connection; the in-memory field move;
// the comment column's cap; a server error while showing.
#include "core/Messages.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowUi.h"
#include "support/DatasetColumns.h"
#include "support/MainWindowFixture.h"
#include "support/TablesPageChildren.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"

#include <Qsci/qsciscintilla.h>
#include <QtTest>

// Each test works on pai and `filho ç`; the property tabs load only when shown, so every test
// first clicks the toggle button, and the server log is switched on just before the step that must
// send nothing.
class TestTablePropertyTabs : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;
    std::unique_ptr<db::Connection> m_admin;
    std::unique_ptr<testserver::ScratchDatabase> m_db;

    // Shortcut to the main window's generated UI, which holds a live pointer only while the
    // fixture has a window started.
    Ui::MainWindow *ui() const { return mainWindow->ui.get(); }

    // Runs SQL on the admin connection, outside the main window, to change tables behind its back.
    void run(const QString &statement) { m_admin->executeDirect(statement); }

    // The main window connected to the scratch database, its tables listed, `table` current.
    void startConnected(const QString &table)
    {
        m_window.start();
        QVERIFY(m_window.connectToTestServer(QStringLiteral("propriedades"), m_db->name()));
        // The table list is read again before locate, so table must already exist on the server at
        // this point.
        mainWindow->tablesPage()->reload();
        QVERIFY(mainWindow->tablesPage()->tables()->locate(QStringLiteral("nome_tabela"), table));
    }

private slots:
    void init()
    {
        QVERIFY(m_window.setUp());
        if (!testserver::available())
            return;
        m_admin = testserver::connect(testserver::admin());
        m_db = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_prop"));
        // USE lets the statements below, and every later run call, name tables without the
        // database.
        run(QStringLiteral("USE `%1`").arg(m_db->name()));
        run(QStringLiteral("CREATE TABLE pai (id INT PRIMARY KEY, nome VARCHAR(40))"));
        // The table name has a space and a non-ASCII letter, so it must be quoted everywhere; obs
        // carries a 300-character comment that the width test needs. fk_pai and ix_pai give the
        // keys tabs something to show.
        run(QStringLiteral("CREATE TABLE `filho ç` (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, pai_id INT, "
                           "nome VARCHAR(40) NOT NULL, obs TEXT COMMENT '%1', KEY ix_pai (pai_id), "
                           "CONSTRAINT fk_pai FOREIGN KEY (pai_id) REFERENCES pai (id))")
                .arg(QString(300, QLatin1Char('x'))));
    }

    void cleanup()
    {
        m_window.tearDown();
        m_db.reset();
        m_admin.reset();
    }

    // Hidden at start, the tabs hold nothing; a show loads all four lists, a hide closes them
    // without sending SQL, and the next show reads again.
    void testShowLoadsHideEmptiesShowReads()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected(QStringLiteral("filho ç"));
        // The tabs start hidden and nothing is loaded before the first show.
        QVERIFY(tablesChild<QTabWidget>("tablePropertyTabs")->isHidden());
        QCOMPARE(mainWindow->tablesPage()->fields()->rowCount(), 0);

        tablesChild<QToolButton>("toggleTablePropertiesButton")->click();

        QVERIFY(!tablesChild<QTabWidget>("tablePropertyTabs")->isHidden());
        QVERIFY(tablesChild<QToolButton>("toggleTablePropertiesButton")->isChecked());
        QVERIFY(tablesChild<QToolButton>("toggleTablePropertiesButton")->isEnabled());
        // While the tabs are shown, the toggle action is the tables popup's default action; hiding
        // clears it.
        QCOMPARE(tablesChild<QMenu>("tablesPopup")->defaultAction(), tablesAction("toggleTablePropertiesAction"));
        QCOMPARE(column(mainWindow->tablesPage()->fields(), "nome_campo"), (QStringList{"id", "pai_id", "nome", "obs"}));
        QCOMPARE(column(mainWindow->tablesPage()->keys(), "nome"), (QStringList{"PRIMARY", "ix_pai"}));
        QCOMPARE(column(mainWindow->tablesPage()->foreignKeys(), "nome"), QStringList{"fk_pai"});
        QVERIFY(tablesChild<QsciScintilla>("tableDdlView")->text().startsWith(QStringLiteral("CREATE TABLE `filho ç`")));
        QCOMPARE(tablesChild<QTableView>("tableFieldsGrid")->model()->rowCount(), 4);
        // The loads restored any wait cursor they set.
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // Logging starts just before the hide so the empty log below proves hiding sent no
        // statement.
        serverConnection->log().setEnabled(true);
        tablesChild<QToolButton>("toggleTablePropertiesButton")->click();

        QVERIFY(tablesChild<QTabWidget>("tablePropertyTabs")->isHidden());
        QVERIFY(!tablesChild<QToolButton>("toggleTablePropertiesButton")->isChecked());
        QCOMPARE(tablesChild<QMenu>("tablesPopup")->defaultAction(), nullptr);
        // fieldCount 0 means the datasets were closed, not just emptied of rows.
        for (db::Dataset *list : {mainWindow->tablesPage()->fields(), mainWindow->tablesPage()->keys(), mainWindow->tablesPage()->foreignKeys()})
            QCOMPARE(list->fieldCount(), 0);
        QVERIFY(tablesChild<QsciScintilla>("tableDdlView")->text().isEmpty());
        QVERIFY(serverConnection->log().statements().isEmpty());

        // Read anew on the next show, and the keys refresh reads the DDL again.
        run(QStringLiteral("ALTER TABLE `filho ç` ADD UNIQUE KEY uk_nome (nome)"));
        tablesAction("toggleTablePropertiesAction")->trigger();
        QVERIFY(!tablesChild<QTabWidget>("tablePropertyTabs")->isHidden());
        QVERIFY(tablesChild<QToolButton>("toggleTablePropertiesButton")->isChecked());
        // The keys follow the order the server gives, with uk_nome ahead of ix_pai.
        QCOMPARE(column(mainWindow->tablesPage()->keys(), "nome"), (QStringList{"PRIMARY", "uk_nome", "ix_pai"}));
        // obs is TEXT, so its key needs a prefix length, here 10.
        run(QStringLiteral("ALTER TABLE `filho ç` ADD KEY ix_obs (obs(10))"));
        tablesChild<QToolButton>("refreshKeysButton")->click();
        QVERIFY(column(mainWindow->tablesPage()->keys(), "nome").contains(QStringLiteral("ix_obs")));
        run(QStringLiteral("ALTER TABLE `filho ç` DROP FOREIGN KEY fk_pai"));
        tablesChild<QToolButton>("refreshForeignKeysButton")->click();
        QCOMPARE(mainWindow->tablesPage()->foreignKeys()->rowCount(), 0);
        run(QStringLiteral("ALTER TABLE `filho ç` ADD COLUMN novo INT"));
        tablesChild<QToolButton>("refreshTableFieldsButton")->click();
        // Refreshing the fields also reads the DDL again, which the next check relies on.
        QCOMPARE(column(mainWindow->tablesPage()->fields(), "nome_campo").last(), QStringLiteral("novo"));
        QVERIFY(tablesChild<QsciScintilla>("tableDdlView")->text().contains(QStringLiteral("`novo` int")));
        // None of these steps showed a message box.
        QVERIFY(desk.boxes.isEmpty());
    }

    // Fields start as id, pai_id, nome, obs (0 to 3). Moving row 2 up swaps nome and pai_id and
    // leaves record 1 current; row 1 down does the same swap with record 2 current; first up and
    // last down change nothing.
    void testFieldMoveStaysInMemory_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("currentAfter");
        const QStringList asRead{"id", "pai_id", "nome", "obs"};
        QTest::newRow("up from the middle") << 2 << true << QStringList{"id", "nome", "pai_id", "obs"} << 1;
        QTest::newRow("down from the middle") << 1 << false << QStringList{"id", "nome", "pai_id", "obs"} << 2;
        QTest::newRow("down to the end") << 2 << false << QStringList{"id", "pai_id", "obs", "nome"} << 3;
        QTest::newRow("first up") << 0 << true << asRead << 0;
        QTest::newRow("last down") << 3 << false << asRead << 3;
    }

    // A move reorders the loaded rows only: no statement reaches the server, and the current
    // record follows the moved field.
    void testFieldMoveStaysInMemory()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(QStringList, order);
        QFETCH(int, currentAfter);
        RecordingDesktop desk;
        startConnected(QStringLiteral("filho ç"));
        tablesChild<QToolButton>("toggleTablePropertiesButton")->click();
        db::Dataset *fields = mainWindow->tablesPage()->fields();
        // The type is read before the move so the check after it can show that the whole row went
        // along with its name.
        const QString typeBefore = fields->text(row, fields->fieldIndex(QStringLiteral("tipo_campo")));
        QTableView *grid = tablesChild<QTableView>("tableFieldsGrid");
        grid->setCurrentIndex(grid->model()->index(row, 0));
        QCOMPARE(fields->recNo(), row);
        // Logging starts after the tabs loaded, so only what the move sends would be recorded.
        serverConnection->log().setEnabled(true);

        if (up)
            tablesChild<QToolButton>("moveFieldUpButton")->click();
        else
            tablesChild<QToolButton>("moveFieldDownButton")->click();

        QCOMPARE(column(fields, "nome_campo"), order);
        QCOMPARE(fields->recNo(), currentAfter);
        QCOMPARE(grid->currentIndex().row(), currentAfter);
        // The whole row moved, not only its name.
        QCOMPARE(fields->text(currentAfter, fields->fieldIndex(QStringLiteral("tipo_campo"))), typeBefore);
        QVERIFY(serverConnection->log().statements().isEmpty());
        // The move and save-order buttons are expected to be hidden here.
        QVERIFY(tablesChild<QToolButton>("moveFieldUpButton")->isHidden() && tablesChild<QToolButton>("moveFieldDownButton")->isHidden() && tablesChild<QToolButton>("saveFieldOrderButton")->isHidden());
    }

    // The comment column's width is capped at 400 pixels even though obs carries a 300-character
    // comment, and the cap holds when the tabs load another table.
    void testLongCommentColumnIsCutTo400()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected(QStringLiteral("filho ç"));
        tablesChild<QToolButton>("toggleTablePropertiesButton")->click();
        auto *model = qobject_cast<db::DatasetModel *>(tablesChild<QTableView>("tableFieldsGrid")->model());
        QVERIFY(model);
        // columnOfField maps a dataset field to the model's column; the comment field must be
        // shown, hence the check for a column number of 0 or more.
        const int comment = model->columnOfField(mainWindow->tablesPage()->fields()->fieldIndex(QStringLiteral("comentario")));
        QVERIFY(comment >= 0);
        QCOMPARE(tablesChild<QTableView>("tableFieldsGrid")->columnWidth(comment), 400);

        // Laid out again for another table (the new current row loads and lays out the shown
        // tabs), the cap holds.
        QVERIFY(mainWindow->tablesPage()->tables()->locate(QStringLiteral("nome_tabela"), QStringLiteral("pai")));
        // After the switch to pai the width may be narrower, but never above 400.
        QVERIFY(tablesChild<QTableView>("tableFieldsGrid")->columnWidth(comment) <= 400);
    }

    // The main window's own connection is killed, so the load on show fails; the panel must still
    // open with one error box and no wait cursor left behind.
    void testServerErrorWhileShowingStillShowsThePanel()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected(QStringLiteral("filho ç"));
        // The main window's own connection reports its id, so the admin connection can end exactly
        // that session.
        db::Query id(serverConnection);
        id.setSQL(QStringLiteral("SELECT CONNECTION_ID()"));
        id.open();
        run(QStringLiteral("KILL ") + id.text(0, 0));

        tablesChild<QToolButton>("toggleTablePropertiesButton")->click();

        // The failure is reported once, as an error box with the "erro" caption and the text for
        // "nao_possivel_acao_sql".
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        QCOMPARE(desk.boxes[0].caption, languageTexts->value("erro"));
        QVERIFY(desk.boxes[0].text.startsWith(failureText("nao_possivel_acao_sql", QString())));
        // Despite the failure the tabs stay shown and the button stays checked and usable.
        QVERIFY(!tablesChild<QTabWidget>("tablePropertyTabs")->isHidden());
        QVERIFY(tablesChild<QToolButton>("toggleTablePropertiesButton")->isChecked());
        QVERIFY(tablesChild<QToolButton>("toggleTablePropertiesButton")->isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

// QTEST_MAIN builds the application object and runs every private slot of the class in order.
QTEST_MAIN(TestTablePropertyTabs)
#include "tst_tablepropertytabs.moc"
