// runStatementScript against the test server: the transaction wrapper, rollback and the error box,
// the delimiter handling, the wait's hold on queued calls, and Cancel on a statement that
// waits (a row another session holds, a frozen server).
#include "core/LanguageTexts.h"
#include "core/StatementRunner.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "support/FreezableServer.h"
#include "support/RecordingDesktop.h"
#include "support/ServerWaitDriver.h"
#include "support/TestServer.h"

#include <QtTest>
#include <memory>
#include <thread>

namespace {

// The start of every failure box, given the failure template set in initTestCase; the line breaks
// are not in that template.
const QString FailurePrefix = QStringLiteral("ACTION FAILED:\r\n\r\n\r\n");

// `serverConnection` on a fresh database of its own, as the connect actions leave it.
struct SharedConnection {
    // Members are initialized in declaration order, and scratch is built on admin, so admin must
    // stay declared first.
    std::unique_ptr<db::Connection> admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch{*admin, QStringLiteral("tst_exec")};
    std::unique_ptr<db::Connection> conn;

    explicit SharedConnection(const testserver::Account &account = testserver::admin())
    {
        // conn opens on the scratch database and is published with family "mysql" in the globals
        // that runStatementScript reads.
        conn = testserver::connect(account, scratch.name());
        serverConnection = conn.get();
        serverFamily = QStringLiteral("mysql");
    }
    // The global is cleared in the destructor body, before the conn member is destroyed, so it
    // never points at a freed connection.
    ~SharedConnection() { serverConnection = nullptr; }

    QString scalar(const QString &sql) const
    {
        db::Query q(conn.get());
        q.setSQL(sql);
        q.open();
        // First column of the first row as text, for example "2" from a COUNT(*).
        return q.text(0, 0);
    }
    bool tableExists(const QString &table) const
    {
        // Yields "1" only when the named table exists in this fixture's scratch database.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1' "
                                     "AND TABLE_NAME = '%2'")
                          .arg(scratch.name(), table))
            == QLatin1String("1");
    }
};

// The same lookup for connections outside SharedConnection, such as the holder and admin in the
// cancel test.
QString scalar(db::Connection &conn, const QString &sql)
{
    db::Query q(&conn);
    q.setSQL(sql);
    q.open();
    return q.text(0, 0);
}

} // namespace

class TestStatementRunner : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Three fixed lines make the box texts predictable: the failure template, the
        // no-connection text and the "Error" caption.
        languageTexts = new LanguageTexts;
        languageTexts->setLines({QStringLiteral("nao_possivel_acao_sql=ACTION FAILED:%s%s"),
                          QStringLiteral("precisa_conexao=NEED A CONNECTION"),
                          QStringLiteral("erro=Error")});
    }
    void cleanupTestCase()
    {
        delete languageTexts;
        languageTexts = nullptr;
    }

    void testSuccessWrapsScriptAndRestoresSession_data()
    {
        // true runs the script on the calling thread, false on a worker.
        QTest::addColumn<bool>("synchronous");
        QTest::newRow("calling thread") << true;
        QTest::newRow("worker thread") << false;
    }
    void testSuccessWrapsScriptAndRestoresSession()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(bool, synchronous);
        SharedConnection shared;
        RecordingDesktop desk;
        // Logging is on only around the run, so the setup statements stay out of the check.
        shared.conn->log().setEnabled(true);

        // The second argument true asks for the transaction wrapper that the expected log shows.
        QVERIFY(runStatementScript(QStringLiteral("CREATE TABLE t (id INT) ENGINE=InnoDB;\n"
                                          "INSERT INTO t VALUES (1);\nINSERT INTO t VALUES (2)"),
                           true, synchronous));

        const QStringList log = shared.conn->log().statements();
        // The script is split at each ';' with the newline dropped, and wrapped in autocommit off,
        // start, commit and autocommit on.
        const QStringList expected = {"SET AUTOCOMMIT=OFF", "START TRANSACTION", "CREATE TABLE t (id INT) ENGINE=InnoDB",
                                      "INSERT INTO t VALUES (1)", "INSERT INTO t VALUES (2)", "COMMIT",
                                      "SET AUTOCOMMIT=ON"};
        // The wrapper is searched for because the log may hold statements before it.
        const int start = log.indexOf(expected.first());
        QVERIFY2(start >= 0, qPrintable(log.join(" | ")));
        QCOMPARE(log.mid(start, expected.size()), expected);
        shared.conn->log().setEnabled(false);

        QVERIFY(desk.boxes.isEmpty());
        // Success plays one sound; every failure case checks for none.
        QCOMPARE(desk.sounds, 1);
        // The busy cursor must be gone again.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(shared.scalar("SELECT COUNT(*) FROM t"), QString("2"));
        QCOMPARE(shared.scalar("SELECT @@autocommit"), QString("1"));
        // The session is back in READ-COMMITTED, both on the server and in the connection object.
        QCOMPARE(shared.scalar("SELECT @@tx_isolation"), QString("READ-COMMITTED"));
        QVERIFY(shared.conn->autoCommit());
        QCOMPARE(shared.conn->transactIsolation(), db::TransactionIsolation::ReadCommitted);
    }

    void testFailureRollsBackAndShowsOneBox_data()
    {
        QTest::addColumn<bool>("synchronous");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("committedTable"); // DDL commits itself and stays
        QTest::addColumn<QString>("error");
        const QString dml = "INSERT INTO t VALUES (1);\nINSERT INTO missing VALUES (2);";
        // In MySQL, CREATE TABLE commits implicitly, so "made" survives while the insert into t is
        // rolled back.
        const QString ddl = "CREATE TABLE made (id INT);\nINSERT INTO t VALUES (1);\nINSERT INTO missing VALUES (2)";
        const QString missing = ".missing' doesn't exist";
        QTest::newRow("second insert, calling thread") << true << dml << "" << missing;
        QTest::newRow("second insert, worker thread") << false << dml << "" << missing;
        QTest::newRow("after DDL, calling thread") << true << ddl << "made" << missing;
        QTest::newRow("after DDL, worker thread") << false << ddl << "made" << missing;
        // The error comes after the first row of the result (the subquery's second row).
        const QString late = "INSERT INTO t VALUES (1);\n"
                             "SELECT o.id, (SELECT i.id FROM m AS i WHERE i.id <= o.id) FROM m AS o;\n"
                             "INSERT INTO t VALUES (2);";
        // The same failure from inside a stored procedure, where it also comes after the first
        // result row.
        const QString lateInCall = "INSERT INTO t VALUES (1);\nCALL late_error();\nINSERT INTO t VALUES (2);";
        const QString subquery = "Subquery returns more than 1 row";
        QTest::newRow("error after the first row, calling thread") << true << late << "" << subquery;
        QTest::newRow("error after the first row, worker thread") << false << late << "" << subquery;
        QTest::newRow("error after the first row in a CALL, calling thread") << true << lateInCall << "" << subquery;
        QTest::newRow("error after the first row in a CALL, worker thread") << false << lateInCall << "" << subquery;
    }
    void testFailureRollsBackAndShowsOneBox()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(bool, synchronous);
        QFETCH(QString, script);
        QFETCH(QString, committedTable);
        QFETCH(QString, error);
        SharedConnection shared;
        shared.conn->executeDirect("CREATE TABLE t (id INT) ENGINE=InnoDB");
        shared.conn->executeDirect("CREATE TABLE m (id INT PRIMARY KEY)");
        shared.conn->executeDirect("INSERT INTO m VALUES (1), (2)");
        // m holds 1 and 2: for o.id = 1 the subquery yields one row, for o.id = 2 it yields two,
        // which raises the error.
        shared.conn->executeDirect("CREATE PROCEDURE late_error() BEGIN "
                                   "SELECT o.id, (SELECT i.id FROM m AS i WHERE i.id <= o.id) FROM m AS o; END");
        RecordingDesktop desk;

        // The run reports failure by returning false.
        QVERIFY(!runStatementScript(script, true, synchronous));

        // Exactly one box, of kind Error, captioned with the "erro" text.
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        QCOMPARE(desk.boxes[0].caption, QString("Error"));
        QVERIFY2(desk.boxes[0].text.startsWith(FailurePrefix + "SQL Error: "), qPrintable(desk.boxes[0].text));
        QVERIFY2(desk.boxes[0].text.contains(error), qPrintable(desk.boxes[0].text));
        QCOMPARE(desk.sounds, 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // t is empty: the first insert was rolled back.
        QCOMPARE(shared.scalar("SELECT COUNT(*) FROM t"), QString("0"));
        if (!committedTable.isEmpty())
            QVERIFY(shared.tableExists(committedTable));
        // Autocommit and isolation are restored after a failure too.
        QCOMPARE(shared.scalar("SELECT @@autocommit"), QString("1"));
        QCOMPARE(shared.scalar("SELECT @@tx_isolation"), QString("READ-COMMITTED"));
    }

    void testDelimiterAndResultScripts_data()
    {
        QTest::addColumn<QString>("script");
        // The procedure body's ';' must not split it; this row never resets the delimiter, so CALL
        // p() ends with $$ as well.
        QTest::newRow("DELIMITER left in force")
            << "DELIMITER $$\nCREATE PROCEDURE p() BEGIN INSERT INTO t VALUES (7); END$$\nCALL p()$$\n";
        QTest::newRow("DELIMITER reset")
            << "DELIMITER $$\nCREATE PROCEDURE p() BEGIN INSERT INTO t VALUES (7); END$$\nDELIMITER ;\nCALL p();";
        // A SELECT that returns rows before the INSERT must not stop the run.
        QTest::newRow("SELECT before INSERT") << "SELECT 1;\nINSERT INTO t VALUES (7);";
    }
    void testDelimiterAndResultScripts()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, script);
        SharedConnection shared;
        shared.conn->executeDirect("CREATE TABLE t (id INT) ENGINE=InnoDB");
        RecordingDesktop desk;

        // No transaction wrapper, and run on the calling thread.
        const bool ok = runStatementScript(script, false, true);
        // On failure, the message shows the first box's text.
        QVERIFY2(ok, qPrintable(desk.boxes.isEmpty() ? QString() : desk.boxes[0].text));
        QVERIFY(desk.boxes.isEmpty());
        QCOMPARE(shared.scalar("SELECT COUNT(*) FROM t WHERE id = 7"), QString("1"));
    }

    // The main thread must not run its event loop while the worker holds the connection.
    void testWorkerRunKeepsTimersWaiting_data()
    {
        QTest::addColumn<bool>("synchronous");
        QTest::newRow("calling thread") << true;
        QTest::newRow("worker thread") << false;
    }
    void testWorkerRunKeepsTimersWaiting()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(bool, synchronous);
        SharedConnection shared;
        RecordingDesktop desk;
        bool fired = false;
        bool runDoneWhenFired = false;
        // Records scriptThreadSucceeded when the timer fires; the test requires it to be true, so
        // the timer may fire only after the run has ended with success.
        QTimer::singleShot(0, this, [&] {
            fired = true;
            runDoneWhenFired = scriptThreadSucceeded;
        });

        // DO SLEEP(1) keeps the run busy for a second, ample time for a zero-time timer to fire if
        // the main loop ran.
        QVERIFY(runStatementScript("DO SLEEP(1)", false, synchronous));

        // QTRY_VERIFY spins the event loop, so the timer gets its chance here.
        QTRY_VERIFY(fired);
        QVERIFY(runDoneWhenFired);
        QVERIFY(desk.boxes.isEmpty());
    }

    // Row 1 is updated in the script's transaction, then the update of row 5 waits on another
    // session's lock (and, in the frozen case, on a server that no longer answers). Cancel ends
    // the run at once with nothing done: no sound, no box unless the connection was closed.
    void testCancelEndsARunThatWaitsWithNothingDone_data()
    {
        QTest::addColumn<bool>("synchronous");
        QTest::addColumn<bool>("frozen");
        QTest::newRow("row held elsewhere, calling thread") << true << false;
        QTest::newRow("row held elsewhere, worker thread") << false << false;
        QTest::newRow("frozen server, calling thread") << true << true;
        QTest::newRow("frozen server, worker thread") << false << true;
    }
    void testCancelEndsARunThatWaitsWithNothingDone()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(bool, synchronous);
        QFETCH(bool, frozen);
        if (!m_private) // SIGSTOP on the shared server would stall the tests beside this one
            m_private = std::make_unique<FreezableServer>();
        QVERIFY2(m_private->started(), qPrintable(m_private->failure()));
        auto admin = testserver::connect(m_private->admin());
        testserver::ScratchDatabase scratch(*admin, QStringLiteral("tst_cancel"));
        admin->executeDirect(QStringLiteral("CREATE TABLE `%1`.t (id INT PRIMARY KEY, v INT) ENGINE=InnoDB").arg(scratch.name()));
        admin->executeDirect(QStringLiteral("INSERT INTO `%1`.t VALUES (1, 0), (5, 0)").arg(scratch.name()));
        auto conn = testserver::connect(m_private->admin(), scratch.name());
        // The session id, used to find this connection's statement in the process list.
        const qint64 session = conn->sessionId();
        serverConnection = conn.get();
        serverFamily = QStringLiteral("mysql");
        // The holder locks row 5 in an open transaction, so the script's second UPDATE blocks on
        // it.
        auto holder = testserver::connect(m_private->admin(), scratch.name());
        holder->executeDirect(QStringLiteral("START TRANSACTION"));
        holder->executeDirect(QStringLiteral("SELECT * FROM t WHERE id = 5 FOR UPDATE"));
        // The guard thaws the server and clears the global even when a check returns early.
        auto cleanup = qScopeGuard([&] {
            m_private->thaw();
            serverConnection = nullptr;
        });
        RecordingDesktop desk;

        std::thread freezer;
        if (frozen) {
            // Polls up to 100 times at 10 ms, about one second, until the session runs the id = 5
            // update, then freezes, so the statement is already blocked when the server stops.
            freezer = std::thread([&] {
                const QString waiting = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                       "WHERE ID = %1 AND INFO LIKE '%id = 5%'")
                                            .arg(session);
                for (int i = 0; i < 100 && scalar(*holder, waiting) != QLatin1String("1"); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                m_private->freeze();
            });
        }
        // Clicks the wait panel's Cancel button 1500 ms after start, if the panel is showing.
        PressAfter press(std::chrono::milliseconds(1500), [] {
            if (QWidget *panel = visibleWaitPanel())
                QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("serverWaitCancel")), Qt::LeftButton);
        });
        const bool ok = runStatementScript(QStringLiteral("UPDATE t SET v = 1 WHERE id = 1;\nUPDATE t SET v = 1 WHERE id = 5;"),
                                   true, synchronous);
        // Read before joining the freezer, so the join is not counted in the time.
        const qint64 cancelledFor = press.sincePress();
        if (freezer.joinable())
            freezer.join();

        QVERIFY(press.pressed());
        QVERIFY(!ok);
        QVERIFY2(cancelledFor < 1000, qPrintable(QString::number(cancelledFor)));
        QCOMPARE(desk.sounds, 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // Cancel closes the connection on a frozen server but keeps it in the lock case.
        QCOMPARE(conn->connected(), !frozen);
        if (frozen) {
            QCOMPARE(desk.boxes.size(), 1);
            // The single box names the closed connection.
            QVERIFY2(desk.boxes[0].text.contains(QLatin1String("connection closed")), qPrintable(desk.boxes[0].text));
        } else {
            QVERIFY2(desk.boxes.isEmpty(), qPrintable(desk.boxes.isEmpty() ? QString() : desk.boxes[0].text));
            // In the lock case the session is back in autocommit.
            QCOMPARE(scalar(*conn, QStringLiteral("SELECT @@autocommit")), QString("1"));
        }

        // Once the lock is gone and the session has ended or moved on, row 1 is as before.
        m_private->thaw();
        holder->executeDirect(QStringLiteral("ROLLBACK"));
        const QString stillThere = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                  "WHERE ID = %1 AND COMMAND <> 'Sleep'")
                                       .arg(session);
        // Waits up to 10 s until the session is no longer running anything on the server.
        QTRY_COMPARE_WITH_TIMEOUT(scalar(*admin, stillThere), QString("0"), 10000);
        // A sum of 0 shows that neither update was kept, including the update of row 1 made before
        // the wait.
        QCOMPARE(scalar(*admin, QStringLiteral("SELECT SUM(v) FROM `%1`.t").arg(scratch.name())), QString("0"));
    }

    void testPrivilegeFailureOnWorkerShowsOneBox()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // Runs as the mid account, for which the test expects the script below to fail.
        SharedConnection shared(testserver::mid());
        RecordingDesktop desk;

        // The first statement is session-level; the failure is expected from the GLOBAL statements
        // after it, and the run still ends with a single box.
        QVERIFY(!runStatementScript("SET wait_timeout=28800;SET GLOBAL wait_timeout=28800;"
                            "SET GLOBAL max_allowed_packet=1073741824;",
                            true, false));

        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        QVERIFY(desk.boxes[0].text.startsWith(FailurePrefix + "SQL Error: "));
        QCOMPARE(desk.sounds, 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // Autocommit is restored even when the failure occurred on the worker.
        QCOMPARE(shared.scalar("SELECT @@autocommit"), QString("1"));
    }

    void testNoUsableConnectionFailsWithoutRunning_data()
    {
        QTest::addColumn<bool>("synchronous");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("open");
        QTest::newRow("no family, calling thread") << true << "" << true;
        QTest::newRow("unknown family, worker thread") << false << "oracle" << true;
        QTest::newRow("closed connection, calling thread") << true << "mysql" << false;
        QTest::newRow("closed connection, worker thread") << false << "mysql" << false;
    }
    void testNoUsableConnectionFailsWithoutRunning()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(bool, synchronous);
        QFETCH(QString, family);
        QFETCH(bool, open);
        SharedConnection shared;
        db::Connection closed;
        // An unconnected Connection stands in as serverConnection.
        if (!open)
            serverConnection = &closed;
        // An empty or unknown family leaves no usable connection even while conn is open.
        serverFamily = family;
        RecordingDesktop desk;

        QVERIFY(!runStatementScript("CREATE TABLE never (id INT)", true, synchronous));

        QCOMPARE(desk.boxes.size(), 1);
        // The box text is exact: the prefix followed by the no-connection text.
        QCOMPARE(desk.boxes[0].text, FailurePrefix + "NEED A CONNECTION");
        QCOMPARE(desk.sounds, 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The table was never created, so the script never reached the server.
        QVERIFY(!shared.tableExists("never"));
        // Cleared here because the slot pointed the global at a local; the SharedConnection
        // destructor clears it again.
        serverConnection = nullptr;
    }

private:
    // Created on first use by the cancel test and reused across its rows; thawed by that slot's
    // guard.
    std::unique_ptr<FreezableServer> m_private;
};

QTEST_MAIN(TestStatementRunner)
#include "tst_statementrunner.moc"
