// Statements and scripts on the private test server: an error that arrives after the first
// rows of a result, executable comments, and scripts that change the session's sql_mode.
#include "support/TestServer.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"

#include <QtTest>

namespace {

// Fails on its second row: the subquery returns two rows for o.id = 2 (error 1242).
const QString LateError = QStringLiteral("SELECT o.id, (SELECT i.id FROM m AS i WHERE i.id <= o.id) FROM m AS o");

// Reads cell (0,0) as text. SQL NULL becomes a null QString, which is how the executable-comment
// test tells an unset variable from a set one.
QString scalar(db::Connection &conn, const QString &sql)
{
    db::Query q(&conn);
    q.setSQL(sql);
    q.open();
    return q.isNull(0, 0) ? QString() : q.text(0, 0);
}

// A connection on a fresh database holding m (three rows), t and the procedures below.
struct Fixture {
    // Members initialise in declaration order. conn must exist before scratch, which is built on
    // *conn.
    std::unique_ptr<db::Connection> conn = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch{*conn, QStringLiteral("tst_mysqlstmt")};

    Fixture()
    {
        conn->executeDirect("USE " + conn->quoteIdentifier(scratch.name()));
        conn->executeDirect("CREATE TABLE m (id INT PRIMARY KEY)");
        conn->executeDirect("INSERT INTO m VALUES (1), (2), (3)");
        conn->executeDirect("CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, v VARCHAR(20)) ENGINE=InnoDB");
        // late_error fails in its first result. late_error_second first returns a good result,
        // then fails in the second.
        conn->executeDirect("CREATE PROCEDURE late_error() BEGIN " + LateError + "; END");
        conn->executeDirect("CREATE PROCEDURE late_error_second() BEGIN SELECT 1 AS a; " + LateError + "; END");
    }

    // Ordering by the AUTO_INCREMENT id gives the values in insertion order.
    QStringList values()
    {
        db::Query q(conn.get());
        q.setSQL("SELECT v FROM t ORDER BY id");
        q.open();
        QStringList out;
        for (int row = 0; row < q.rowCount(); ++row)
            out << q.text(row, 0);
        return out;
    }
};

} // namespace

class TestMySqlStatements : public QObject {
    Q_OBJECT
private slots:
    void lateErrorFailsEveryPath_data();
    void lateErrorFailsEveryPath();
    void executableCommentsAreSent();
    void scriptFollowsTheSessionSqlMode_data();
    void scriptFollowsTheSessionSqlMode();
};

// The same failing SELECT is tried bare, as the first result of a CALL, and as the second result
// of a CALL.
void TestMySqlStatements::lateErrorFailsEveryPath_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("SELECT") << LateError;
    QTest::newRow("CALL, first result") << "CALL late_error()";
    QTest::newRow("CALL, second result") << "CALL late_error_second()";
}

void TestMySqlStatements::lateErrorFailsEveryPath()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    QFETCH(QString, statement);
    Fixture f;

    // QFAIL or QCOMPARE inside the lambda returns from the lambda only. The remaining paths still
    // run after one of them fails.
    const auto expectLateError = [&](const char *path, const std::function<void()> &run) {
        try {
            run();
            QFAIL(qPrintable(QString("%1 reported success").arg(path)));
        } catch (const db::SqlException &e) {
            QVERIFY2(e.errorCode() == 1242, qPrintable(QString("%1: %2").arg(path, e.message())));
        }
        // The connection is in step for the next statement.
        QCOMPARE(scalar(*f.conn, "SELECT 42"), QString("42"));
    };

    expectLateError("executeDirect", [&] { f.conn->executeDirect(statement); });
    db::Query query(f.conn.get());
    query.setSQL(statement);
    // One Query object is used for execSQL and then for open. After the failed open it must not be
    // left open.
    expectLateError("Query::execSQL", [&] { query.execSQL(); });
    expectLateError("Query::open", [&] { query.open(); });
    QVERIFY(!query.isOpen());

    // A script stops at the failing statement and does not run the rest.
    db::ScriptProcessor processor(f.conn.get());
    // The script's first INSERT runs and the last never does, so only "before" is left in t.
    processor.setDelimiterType(db::DelimiterType::Delimiter);
    processor.setParamCheck(false);
    processor.setScript("INSERT INTO t (v) VALUES ('before');\n" + statement + ";\nINSERT INTO t (v) VALUES ('after');");
    expectLateError("ScriptProcessor", [&] { processor.execute(); });
    QCOMPARE(f.values(), QStringList{"before"});
}

// Executable comments go to the server as statements, and the server decides from the number
// whether to run the body. The plain "--" comment is never sent.
void TestMySqlStatements::executableCommentsAreSent()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    Fixture f;
    f.conn->log().setEnabled(true);
    db::ScriptProcessor processor(f.conn.get());
    processor.setDelimiterType(db::DelimiterType::Delimiter);
    processor.setScript("/*M!100100 SET @m = 5 */;\n-- a comment\n/*!40101 SET @n = 6 */;\n"
                        "/*M!999999 SET @z = 7 */;");
    processor.execute();
    // Exactly three statements are logged, without their trailing semicolons. The "--" line sent
    // nothing.
    QCOMPARE(f.conn->log().statements(),
             (QStringList{"/*M!100100 SET @m = 5 */", "/*!40101 SET @n = 6 */", "/*M!999999 SET @z = 7 */"}));
    QCOMPARE(scalar(*f.conn, "SELECT @m"), QString("5"));
    QCOMPARE(scalar(*f.conn, "SELECT @n"), QString("6"));
    QCOMPARE(scalar(*f.conn, "SELECT @z"), QString()); // newer than this server: not run
}

// The processor must split the script by the mode in force at each point. Under
// NO_BACKSLASH_ESCAPES, 'C:\' ends at its quote. Without that mode, 'it\'s;' is one literal whose
// semicolon is not a delimiter.
void TestMySqlStatements::scriptFollowsTheSessionSqlMode_data()
{
    QTest::addColumn<QString>("sessionMode"); // before the script
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("session without escapes")
        << "NO_BACKSLASH_ESCAPES" << "INSERT INTO t (v) VALUES ('C:\\');\nINSERT INTO t (v) VALUES ('x;y');"
        << QStringList{"C:\\", "x;y"};
    QTest::newRow("turned on by a literal")
        << "" << "SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES';\nINSERT INTO t (v) VALUES ('C:\\');\n"
                 "INSERT INTO t (v) VALUES ('a');"
        << QStringList{"C:\\", "a"};
    QTest::newRow("turned on by an expression")
        << "" << "SET sql_mode = CONCAT(@@sql_mode, ',NO_BACKSLASH_ESCAPES');\nINSERT INTO t (v) VALUES ('C:\\');\n"
                 "INSERT INTO t (v) VALUES ('a');"
        << QStringList{"C:\\", "a"};
    QTest::newRow("turned off by an expression")
        << "NO_BACKSLASH_ESCAPES"
        << "SET @@sql_mode = REPLACE(@@sql_mode, 'NO_BACKSLASH_ESCAPES', '');\nINSERT INTO t (v) VALUES ('it\\'s;');"
        << QStringList{"it's;"};
}

void TestMySqlStatements::scriptFollowsTheSessionSqlMode()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    QFETCH(QString, sessionMode);
    QFETCH(QString, script);
    QFETCH(QStringList, values);
    Fixture f;
    // An empty mode string clears every mode flag for the session.
    f.conn->executeDirect("SET SESSION sql_mode = '" + sessionMode + "'");
    db::ScriptProcessor processor(f.conn.get());
    processor.setDelimiterType(db::DelimiterType::Delimiter);
    processor.setParamCheck(false);
    processor.setScript(script);
    processor.execute();
    QCOMPARE(f.values(), values);
    // Only the first row has no SET, so statementCount, reading the restored session mode, must
    // find one statement per line: 2.
    if (!script.startsWith("SET")) {
        // Counting the statements starts from the session's mode too.
        f.conn->executeDirect("SET SESSION sql_mode = '" + sessionMode + "'");
        QCOMPARE(processor.statementCount(), int(script.count(u'\n')) + 1);
    }
}

QTEST_GUILESS_MAIN(TestMySqlStatements)
#include "tst_mysqlstatements.moc"
