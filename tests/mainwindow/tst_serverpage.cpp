// The databases list against the test server: switching to a database named with a quote (its
// character set and collation, the server's current database, every list, the switch announced
// to the other pages), switching to one dropped behind the tool's back, refresh, and the drop
// dialog (nothing ticked, two databases, a drop failing part-way, dropping the current database).
#include "connections/DropDatabasesDialog.h"
#include "core/Messages.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/StartPage.h"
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
#include "support/ModalDriver.h"
#include "support/PaintRecorder.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"
#include "ui_DropDatabasesDialog.h"

#include <QScopeGuard>
#include <QtTest>
#include <algorithm>

class TestServerPage : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;
    std::unique_ptr<db::Connection> m_admin;

    // Hands out the main window's generated form, so tests can reach widgets such as loadLabel
    // that have no accessor of their own.
    Ui::MainWindow *ui() const { return mainWindow->ui.get(); }
    // Quotes through the admin connection, so names holding a quote, a backtick or an accented
    // letter can go into the statements the tests build by hand.
    QString q(const QString &name) const { return m_admin->quoteIdentifier(name); }

    // Builds the main window, then connects it to the test server under "bancos". When a database
    // is given, the connection opens on it, and that database is the marked one in the server
    // page's list.
    void startConnected(const QString &database = {})
    {
        m_window.start();
        QVERIFY(m_window.connectToTestServer(QStringLiteral("bancos"), database));
    }

    // Asks the server for the session's database with SELECT DATABASE(), rather than trusting the
    // connection's own database property. The tests compare both, so a switch that only updated
    // the property would show up.
    QString serverDatabase() const
    {
        db::Query query(serverConnection);
        query.setSQL(QStringLiteral("SELECT DATABASE()"));
        query.open();
        return query.text(0, 0);
    }

    // Double-clicks the row of that database, as the user switches.
    void switchTo(const QString &database)
    {
        // locate must find the row first, because the use-database action then works on the row
        // that locate made current.
        QVERIFY(mainWindow->serverPage()->databases()->locate(QStringLiteral("SCHEMA_NAME"), database));
        child<QAction>(*mainWindow->serverPage(), "useDatabaseAction")->trigger();
    }

    // Collects the names in column 0 of the rows whose column 1 reads "1". The tests expect
    // exactly one such row: the current database.
    QStringList marked() const
    {
        QStringList names;
        for (int row = 0; row < mainWindow->serverPage()->databases()->rowCount(); ++row)
            if (mainWindow->serverPage()->databases()->text(row, 1) == QLatin1String("1"))
                names << mainWindow->serverPage()->databases()->text(row, 0);
        return names;
    }

    // The SCHEMA_NAME column of the server page's databases list, in row order.
    QStringList listed() const { return columnTexts(mainWindow->serverPage()->databases(), "SCHEMA_NAME"); }

    // Returns the names offered in the open drop dialog. The null check sits in the loop
    // condition, so the result is empty when no dialog is active.
    static QStringList checkList()
    {
        QStringList names;
        for (int i = 0; activeDropDatabasesDialog && i < activeDropDatabasesDialog->ui->databasesList->count(); ++i)
            names << activeDropDatabasesDialog->ui->databasesList->item(i)->text();
        return names;
    }

    // Ticks every item whose text is in names and never unticks one. Names that are not offered
    // are ignored, and the active dialog must exist, because nothing here checks for null.
    static void tick(const QStringList &names)
    {
        for (int i = 0; i < activeDropDatabasesDialog->ui->databasesList->count(); ++i) {
            QListWidgetItem *item = activeDropDatabasesDialog->ui->databasesList->item(i);
            if (names.contains(item->text()))
                item->setCheckState(Qt::Checked);
        }
    }

private slots:
    // The admin connection is opened only when the test server is reachable. Each test that uses
    // m_admin therefore starts with QOVA_REQUIRE_SERVER_OR_SKIP.
    void init()
    {
        QVERIFY(m_window.setUp());
        if (testserver::available())
            m_admin = testserver::connect(testserver::admin());
    }

    void cleanup()
    {
        m_window.tearDown();
        m_admin.reset();
    }

    // One database is given a name with a quote, a backtick and an accented letter, a non-default
    // character set, and one object of each kind. Some of those objects also have quoted or spaced
    // names. The test then checks every place the switch must reach.
    void switchingFollowsTheDatabaseNamedWithAQuote()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        testserver::ScratchDatabase first(*m_admin, QStringLiteral("tst_b1"));
        // Every statement the switch sends must quote this name correctly; an unquoted name would
        // break on the quote or the backtick.
        testserver::ScratchDatabase quoted(*m_admin, QStringLiteral("tst_b'q`\u00e9"));
        const QString db = q(quoted.name());
        // A non-default character set and collation make the start page show values read from this
        // database, not ones carried over from the first.
        m_admin->executeDirect(QStringLiteral("ALTER DATABASE ") + db + QStringLiteral(" CHARACTER SET latin1 COLLATE latin1_german1_ci"));
        m_admin->executeDirect(QStringLiteral("CREATE TABLE ") + db + QStringLiteral(".`t'1` (i INT)"));
        m_admin->executeDirect(QStringLiteral("CREATE VIEW ") + db + QStringLiteral(".`v 1` AS SELECT 1 AS a"));
        m_admin->executeDirect(QStringLiteral("CREATE PROCEDURE ") + db + QStringLiteral(".`p1`() SELECT 1"));
        // The trigger is created after the table it fires on, because the server refuses a trigger
        // on a missing table.
        m_admin->executeDirect(QStringLiteral("CREATE TRIGGER ") + db + QStringLiteral(".`tg1` BEFORE INSERT ON ") + db
                               + QStringLiteral(".`t'1` FOR EACH ROW SET NEW.i = 1"));
        // DISABLE keeps the event from ever running; it only has to be listed.
        m_admin->executeDirect(QStringLiteral("CREATE EVENT ") + db + QStringLiteral(".`e1` ON SCHEDULE EVERY 1 DAY DISABLE DO SELECT 1"));
        // Records every message box instead of showing it. A count of zero after the switch means
        // no error or information was raised.
        RecordingDesktop desk;
        startConnected(first.name());
        QCOMPARE(marked(), QStringList{first.name()});
        // The spy is created after startConnected, so only the switch below is counted.
        QSignalSpy switched(mainWindow, &MainWindow::databaseSwitched);

        switchTo(quoted.name());

        QCOMPARE(desk.boxes.size(), 0);
        QCOMPARE(serverConnection->database(), quoted.name());
        QCOMPARE(serverDatabase(), quoted.name());
        // Rows 0, 1 and 2 of the grid hold the name, character set and collation. Each value is
        // prefixed with "  :  ".
        QCOMPARE(child<QTableWidget>(*mainWindow->startPage(), "databaseInfoGrid")->item(0, 1)->text(), QStringLiteral("  :  ") + quoted.name());
        QCOMPARE(child<QTableWidget>(*mainWindow->startPage(), "databaseInfoGrid")->item(1, 1)->text(), QStringLiteral("  :  latin1"));
        QCOMPARE(child<QTableWidget>(*mainWindow->startPage(), "databaseInfoGrid")->item(2, 1)->text(), QStringLiteral("  :  latin1_german1_ci"));
        QCOMPARE(columnTexts(mainWindow->tablesPage()->tables(), "nome_tabela"), QStringList{"t'1"});
        QCOMPARE(columnTexts(mainWindow->viewsPage()->list(), "nome_tabela"), QStringList{"v 1"});
        QCOMPARE(columnTexts(mainWindow->routinesPage()->list(), "nome"), QStringList{"p1"});
        QCOMPARE(columnTexts(mainWindow->triggersPage()->list(), "nome"), QStringList{"tg1"});
        QCOMPARE(columnTexts(mainWindow->eventsPage()->list(), "nome"), QStringList{"e1"});
        QVERIFY(child<QComboBox>(*mainWindow->dataTab(), "tableChooser")->findText(QStringLiteral("t'1")) >= 0);
        QCOMPARE(marked(), QStringList{quoted.name()});
        // currentDatabaseRow counts from 1, hence the minus one when indexing listed().
        QCOMPARE(listed().at(currentDatabaseRow - 1), quoted.name());
        QCOMPARE(switched.size(), 1);
        QCOMPARE(switched.at(0).at(0).toString(), quoted.name());
        // A null override cursor means any busy cursor set during the switch was taken down again.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // Switching to a database with many tables: each catalogue read goes out while the progress
    // names the list it loads, and every step's name is painted.
    void switchingNamesTheStepItIsOn()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        testserver::ScratchDatabase first(*m_admin, QStringLiteral("tst_bs1"));
        testserver::ScratchDatabase many(*m_admin, QStringLiteral("tst_bsm"));
        const QString db = q(many.name());
        // 200 tables; the row count below confirms that all of them reach the tables list.
        for (int i = 0; i < 200; ++i)
            m_admin->executeDirect(QStringLiteral("CREATE TABLE %1.t%2 (i INT)").arg(db).arg(i));
        m_admin->executeDirect(QStringLiteral("CREATE VIEW ") + db + QStringLiteral(".v1 AS SELECT 1 AS a"));
        RecordingDesktop desk;
        startConnected(first.name());
        // The window must be shown and exposed, or loadLabel is never painted and the recorder has
        // nothing to report.
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
        PaintRecorder recorder(ui()->loadLabel);
        // The statement log is on only for the switch. The scope guard turns it off even when a
        // failed check returns early.
        serverConnection->log().setEnabled(true);
        const auto stopLogging = qScopeGuard([] { serverConnection->log().setEnabled(false); });

        switchTo(many.name());
        QCOMPARE(desk.boxes.size(), 0);
        QCOMPARE(mainWindow->tablesPage()->tables()->rowCount(), 200);

        // What each read loads, and the step that is shown while it runs.
        const struct {
            const char *reads;
            const char *step;
        } owners[] = {
            {"information_schema.schemata where", "ltabcarac"},
            {"\"nome_tabela\",engine", "ltabelas"},
            {"\"nome_tabela\" from information_schema.tables", "lvisoes"},
            {"information_schema.routines", "lrotinas"},
            {"information_schema.triggers", "lgatilhos"},
            {"information_schema.events", "leventos"},
            {"mysql.user", "lusuarios"},
        };
        // The statements sent while logging was on, in the order they went out.
        const QStringList sent = serverConnection->log().statements();
        QStringList stepsSeen;
        for (qsizetype i = 0; i < sent.size(); ++i)
            for (const auto &owner : owners)
                if (sent[i].contains(QLatin1String(owner.reads), Qt::CaseInsensitive)) {
                    QCOMPARE(recorder.shownBeforeStatement(i), languageTexts->value(QLatin1String(owner.step)));
                    stepsSeen << QLatin1String(owner.step);
                }
        // stepsSeen grows in the order the statements were sent. This comparison therefore also
        // checks that each read happens once, in this order.
        QCOMPARE(stepsSeen, (QStringList{"ltabcarac", "ltabelas", "lvisoes", "lrotinas", "lgatilhos", "leventos", "lusuarios"}));
        // The data tab's chooser is filled under its own name, not under the last read's.
        QVERIFY(std::any_of(recorder.paints.cbegin(), recorder.paints.cend(), [](const PaintRecorder::Paint &p) {
            return p.text == languageTexts->value(QStringLiteral("ltabelasdados"));
        }));
    }

    // A database dropped by the admin connection after start-up is still in the tool's list.
    // Switching to it must fail with one error and leave every part on the previous database, with
    // no switch announced.
    void switchingToADroppedDatabaseKeepsThePrevious()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        testserver::ScratchDatabase kept(*m_admin, QStringLiteral("tst_bk"));
        // Held by a pointer so it can be dropped in the middle of the test.
        auto gone = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_bg"));
        const QString goneName = gone->name();
        m_admin->executeDirect(QStringLiteral("CREATE TABLE ") + q(kept.name()) + QStringLiteral(".`k` (i INT)"));
        RecordingDesktop desk;
        startConnected(kept.name());
        gone.reset(); // dropped behind the tool's back
        QSignalSpy switched(mainWindow, &MainWindow::databaseSwitched);

        switchTo(goneName);

        // Only the start of the error text is compared, so whatever follows the
        // "nao_possivel_conectar" text is free.
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        QVERIFY(desk.boxes[0].text.startsWith(failureText("nao_possivel_conectar", QString())));
        QCOMPARE(serverConnection->database(), kept.name());
        QCOMPARE(serverDatabase(), kept.name());
        QCOMPARE(columnTexts(mainWindow->tablesPage()->tables(), "nome_tabela"), QStringList{"k"});
        QCOMPARE(marked(), QStringList{kept.name()});
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(switched.size(), 0);

        // A database created from outside shows after a refresh; the flag stays.
        testserver::ScratchDatabase created(*m_admin, QStringLiteral("tst_bnew"));
        // The new database must not appear before the refresh, so the refresh is what brings it
        // in.
        QVERIFY(!listed().contains(created.name()));
        child<QToolButton>(*mainWindow->serverPage(), "refreshDatabasesButton")->click();
        QVERIFY(listed().contains(created.name()));
        // The refresh also takes out the database dropped earlier, and the mark stays on kept.
        QVERIFY(!listed().contains(goneName));
        QCOMPARE(marked(), QStringList{kept.name()});
    }

    // Drives the drop dialog twice. The first run tests an empty selection, then a selection that
    // fails part-way. The second run drops the current database.
    void dropDialog()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        testserver::ScratchDatabase current(*m_admin, QStringLiteral("tst_bd0"));
        auto a = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_bda"));
        // b's name ends in a backtick, so the drop and the error text must handle it. a and b are
        // held by pointers so they can be dropped within the test.
        auto b = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_bdb`"));
        testserver::ScratchDatabase c(*m_admin, QStringLiteral("tst_bdc"));
        // The names are copied here, because a and b are reset before the checks that use them.
        const QString an = a->name(), bn = b->name();
        RecordingDesktop desk;
        startConnected(current.name());

        // Nothing ticked: only the information; then a and c ticked while b is dropped behind
        // the tool's back: a goes, b fails, c stays; both lists follow the server before the
        // error and the dialog stays open with c still ticked.
        int step = 0;
        QStringList offered, afterFailure, listAfterFailure;
        {
            // The step counter moves only while the dialog is visible. Step 0 clicks drop with
            // nothing ticked. Step 1 ticks three names, drops b from outside, queues a Yes and
            // clicks drop, then captures both lists while the dialog is still open. Any later step
            // cancels and returns true.
            ModalDriver driver([&] {
                if (!activeDropDatabasesDialog || !activeDropDatabasesDialog->isVisible())
                    return false;
                switch (step++) {
                case 0:
                    offered = checkList();
                    activeDropDatabasesDialog->ui->dropButton->click();
                    return false;
                case 1:
                    tick({an, bn, c.name()});
                    b.reset();
                    // The Yes answers the question that names the ticked databases, boxes[1]
                    // below.
                    desk.answers = {desktop::Answer::Yes};
                    activeDropDatabasesDialog->ui->dropButton->click();
                    afterFailure = checkList();
                    listAfterFailure = listed();
                    return false;
                default:
                    activeDropDatabasesDialog->ui->cancelButton->click();
                    return true;
                }
            });
            // The button opens the dialog modally. The driver acts inside that loop, so this click
            // returns only after cancel.
            child<QToolButton>(*mainWindow->serverPage(), "dropDatabasesButton")->click();

            // Closing the block ends the first driver before the second one is set up.
            QCOMPARE(driver.handled, 1);
        }
        // Three boxes: the information for nothing ticked, the question, and the error.
        QCOMPARE(desk.boxes.size(), 3);
        QCOMPARE(desk.boxes[0].text, languageTexts->value("ddbexc_4"));
        // The server's own schemas are not offered; the rest are, the current one too.
        for (const char *own : {"mysql", "information_schema", "performance_schema", "sys"})
            QVERIFY2(!offered.contains(QLatin1String(own)), own);
        QVERIFY(offered.contains(an) && offered.contains(bn) && offered.contains(current.name()));
        // The question names the ticked databases; the error says which went and which did not.
        const QStringList ticked{an, bn, c.name()};
        // The question is "ddbexc_5", a blank line, then the ticked names one per line with
        // "\r\n". For these three names the text ends "\r\n\r\ntst_bda\r\ntst_bdb`\r\ntst_bdc".
        QCOMPARE(desk.boxes[1].text, languageTexts->value("ddbexc_5") + "\r\n\r\n" + ticked.join("\r\n"));
        QCOMPARE(desk.boxes[2].kind, desktop::BoxKind::Error);
        // The expected error has three lines. "ddbexc_8" comes first. "ddbexc_9" follows with a.
        // "ddbexc_10" ends it with b and c joined by ", ", because c is expected to stay once b
        // fails.
        const QString partly = languageTexts->value("ddbexc_8") + "\r\n" + formatPercentS(languageTexts->value("ddbexc_9"), {an}) + "\r\n"
                               + formatPercentS(languageTexts->value("ddbexc_10"), {bn + ", " + c.name()});
        // startsWith leaves whatever follows the built message unchecked.
        QVERIFY2(desk.boxes[2].text.startsWith(systemFailureText(partly, QString())), qPrintable(desk.boxes[2].text));
        QVERIFY(!afterFailure.contains(an) && !afterFailure.contains(bn) && afterFailure.contains(c.name()));
        QVERIFY(!listAfterFailure.contains(an) && listAfterFailure.contains(c.name()));
        QVERIFY(serverConnection->autoCommit());
        // The dialog has already dropped a; resetting now runs its destructor before the second
        // drop.
        a.reset();

        // Dropping the current database moves the connection to information_schema.
        desk.boxes.clear();
        // Ticks only the current database, queues a Yes, clicks drop and returns true at once,
        // with no cancel.
        ModalDriver second([&] {
            if (!activeDropDatabasesDialog || !activeDropDatabasesDialog->isVisible())
                return false;
            tick({current.name()});
            desk.answers = {desktop::Answer::Yes};
            activeDropDatabasesDialog->ui->dropButton->click();
            return true;
        });
        child<QToolButton>(*mainWindow->serverPage(), "dropDatabasesButton")->click();

        QCOMPARE(second.handled, 1);
        QCOMPARE(desk.boxes.last().text, languageTexts->value("ddbexc_6"));
        QVERIFY(!listed().contains(current.name()));
        // After its own database is dropped, the connection is expected on information_schema,
        // which is then marked. The tables list is expected to show SCHEMATA from it.
        QCOMPARE(serverConnection->database(), QStringLiteral("information_schema"));
        QCOMPARE(serverDatabase(), QStringLiteral("information_schema"));
        QCOMPARE(marked(), QStringList{"information_schema"});
        QVERIFY(columnTexts(mainWindow->tablesPage()->tables(), "nome_tabela").contains(QStringLiteral("SCHEMATA")));
    }
};

QTEST_MAIN(TestServerPage)
#include "tst_serverpage.moc"
