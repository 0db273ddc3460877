// The table creator from the main window: its button opens it (once), a database switch
// refreshes it, and a design the user does not want to lose stops the disconnect.
#include "core/DataModule.h"
#include "db/Dataset.h"
#include "db/Query.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowUi.h"
#include "support/FormChildren.h"
#include "support/MainWindowFixture.h"
#include "support/TablesPageChildren.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"
#include "tabledesigner/TableCreatorWindow.h"
#include "ui_TableCreatorWindow.h"

#include <QPointer>
#include <QtTest>

// Each test gets a fresh main window from the fixture; only when the test server answers does init
// also open an admin connection and a scratch database, so the tests must skip before touching
// m_admin or m_scratch.
class TestTableCreatorButton : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;
    std::unique_ptr<db::Connection> m_admin;
    std::unique_ptr<testserver::ScratchDatabase> m_scratch;

private slots:
    // Without a server this returns after the window setup and leaves m_admin and m_scratch null;
    // QOVA_REQUIRE_SERVER_OR_SKIP at the top of each test keeps the tests off those null pointers.
    void init()
    {
        QVERIFY(m_window.setUp());
        if (!testserver::available())
            return;
        m_admin = testserver::connect(testserver::admin());
        m_scratch = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_tablecreatorbutton"));
    }

    // The scratch database was built on *m_admin, so it is released before the admin connection;
    // the window is torn down before either.
    void cleanup()
    {
        m_window.tearDown();
        m_scratch.reset();
        m_admin.reset();
    }

    // A posted row in the new design makes the disconnect ask the user: No keeps the connection
    // ("sim") and the creator with its row, Yes disconnects ("nao") and the creator is destroyed.
    void testDesignStopsTheDisconnectUntilTheUserLetsItGo()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        m_window.start();
        QVERIFY(m_window.connectToTestServer(QStringLiteral("criar"), m_scratch->name()));
        mainWindow->ui->newTableButton->click();
        // A QPointer clears itself when the window is deleted, so creator.isNull() later tells
        // destroyed from merely hidden.
        QPointer<TableCreatorWindow> creator = activeTableCreator;
        QVERIFY(creator);
        QVERIFY(creator->isVisible());
        QCOMPARE(creator->ui->databaseLabel->text(), m_scratch->name());
        // A second click must reuse the open creator: activeTableCreator still holds the same
        // pointer instead of a new window.
        mainWindow->ui->newTableButton->click();
        QCOMPARE(activeTableCreator, creator.data());

        // One appended and posted row is what gives the design something to lose, which is what
        // makes the close ask a question.
        creator->onAppendRow();
        creator->designRows->post();
        // RecordingDesktop answers the next question from this list, so the close request is
        // refused.
        desk.answers = {desktop::Answer::No};
        mainWindow->onConnectionsButton();
        QCOMPARE(connectedState, QStringLiteral("sim"));
        QVERIFY(creator);
        QVERIFY(creator->closeCancelled);
        // The refused close left the design untouched: the one posted row is still there.
        QCOMPARE(creator->designRows->rowCount(), 1);

        desk.answers = {desktop::Answer::Yes};
        mainWindow->onConnectionsButton();
        QCOMPARE(connectedState, QStringLiteral("nao"));
        // QTRY_VERIFY keeps processing events until the pointer clears, so a window deleted later
        // in the event loop still passes.
        QTRY_VERIFY(creator.isNull());
        QCOMPARE(activeTableCreator, nullptr);
    }

    // A table created in the creator joins the tables list at once; the list stays on the
    // table it stood on.
    void testCreatedTableJoinsTheListOnTheSameRow()
    {
        // Tables m and t exist before connecting, so the new table a will sort ahead of both and
        // push t from row 1 to row 2.
        QOVA_REQUIRE_SERVER_OR_SKIP();
        for (const char *table : {"m", "t"})
            m_admin->executeDirect(QStringLiteral("CREATE TABLE `%1`.%2 (x INT)").arg(m_scratch->name(), QLatin1String(table)));
        RecordingDesktop desk;
        m_window.start();
        QVERIFY(m_window.connectToTestServer(QStringLiteral("criar"), m_scratch->name()));
        // t is made current first, so the check at the end can show the list followed t rather
        // than keeping the row number.
        QVERIFY(mainWindow->tablesPage()->tables()->locate(QStringLiteral("nome_tabela"), QStringLiteral("t")));
        mainWindow->ui->newTableButton->click();
        QPointer<TableCreatorWindow> creator = activeTableCreator;
        QVERIFY(creator);
        creator->ui->tableNameEdit->setText(QStringLiteral("a"));
        creator->onAppendRow();
        creator->designRows->post();
        creator->onCreateTable();
        // Creating the table reports success through exactly one information box.
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Information);
        QCOMPARE(columnTexts(mainWindow->tablesPage()->tables(), "nome_tabela"), (QStringList{"a", "m", "t"}));
        // a went in above t, yet the current record is still t, not whatever now sits at t's old
        // row.
        QCOMPARE(mainWindow->tablesPage()->tables()->fieldText(QStringLiteral("nome_tabela")), QStringLiteral("t"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot of the class in order.
QTEST_MAIN(TestTableCreatorButton)
#include "tst_tablecreatorbutton.moc"
