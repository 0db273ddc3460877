// The MySQL connection and driver against the private test server.
#include "support/DriverChecks.h"
#include "support/TestServer.h"
#include "db/Driver.h"
#include "db/RuntimeLibraryDriver.h"
#include "db/ScriptProcessor.h"

#include <QLibrary>
#include <QSignalSpy>
#include <QtTest>

using testresult::query;
using testresult::Result;
using testresult::scalar;

// Runs the connection, driver and script processor against the test server, one independent Qt
// Test case per slot. Every slot except the first starts with a REQUIRE macro, so each of those
// depends on the server that macro checks for.
class TestMySqlConnection : public QObject {
    Q_OBJECT
private slots:
    void unknownProtocolAndMissingLibraryFailClearly();
    void connectsAndRejectsWrongPassword();
    void usesTlsWhenTheServerOffersIt();
    void errorCarriesNumberWithoutStatement();
    void scriptWithCallAndSelectStaysInSync();
    void scriptErrorHandlerDecides();
    void paramCheckOffLeavesColonNamesAlone();
    void escapeStringFollowsSqlMode_data();
    void escapeStringFollowsSqlMode();
    void boundValuesRoundTrip();
    void autoCommitAndIsolation();
    void fieldMetadataAndCells();
    void latin1ClientCharsetConvertsText();
    void databaseNamesAndReset();
};

// Needs no server at all. It uses an unknown protocol name, and then real drivers pointed at port
// 1 on the loopback address.
void TestMySqlConnection::unknownProtocolAndMissingLibraryFailClearly()
{
    db::Connection c;
    c.setProtocol("nosuch-1");
    // An unknown protocol is not refused by setProtocol. It must fail inside connect() with a
    // SqlException and leave the object disconnected.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, c.connect());
    QVERIFY(!c.connected());

    // Run-time client libraries: a missing one is named; a present one reports the failed
    // connect (nothing listens on port 1).
    const struct { const char *protocol, *library; int version; } kinds[] = {
        {"postgresql-9", "pq", 5},
        {"firebird-2.5", "fbclient", 2},
    };
    // Both kinds of driver load their client library at run time, so the error differs depending
    // on whether that library exists on this machine.
    for (const auto &kind : kinds) {
        db::Connection k;
        k.setProtocol(kind.protocol);
        k.setHostName("127.0.0.1");
        k.setPort(1);
        k.setUser("nobody");
        k.setDatabase("none");
        // QLibrary gets the name and the major version, so it looks for the versioned file name.
        // Loading it here only tells the test whether the library is installed.
        QLibrary library(kind.library, kind.version);
        const bool installed = library.load();
        try {
            k.connect();
            QFAIL("a connect to nowhere succeeded");
        } catch (const db::SqlException &e) {
            QVERIFY(e.message().startsWith("SQL Error: "));
            // Only a missing library must be named in the message, as "lib" plus the name, e.g.
            // "libpq". With the library present, the message comes from the refused connect
            // instead.
            if (!installed)
                QVERIFY2(e.message().contains(QLatin1String("lib") + kind.library), qPrintable(e.message()));
        }
        // Whichever path failed, the connection must end up disconnected.
        QVERIFY(!k.connected());
    }
}

void TestMySqlConnection::connectsAndRejectsWrongPassword()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto conn = testserver::connect(testserver::admin());
    QVERIFY(conn->connected());
    QVERIFY(conn->serverVersion().contains("MariaDB"));

    testserver::Account wrong = testserver::admin();
    // Appending a marker gives a password that is surely wrong. It also gives a string the error
    // text can be searched for, to prove the password never leaks into the message.
    wrong.password += "-wrong-secret";
    try {
        testserver::connect(wrong);
        QFAIL("a wrong password was accepted");
    } catch (const db::SqlException &e) {
        // The exception carries the server's error number for the refused login, not just text.
        QCOMPARE(e.errorCode(), 1045);
        QVERIFY(e.message().startsWith("SQL Error: "));
        QVERIFY(!e.message().contains("wrong-secret"));
    }
}

// The plain part comes after the secure part, so it is reached only when the secure check got
// through first.
void TestMySqlConnection::usesTlsWhenTheServerOffersIt()
{
    // A server that requires secure transport accepts the program, over TLS...
    QOVA_REQUIRE_SECURE_SERVER_OR_SKIP();
    auto secure = testserver::connect(testserver::secureAdmin());
    // The Ssl_cipher status row holds the session's cipher name, which stays empty when the
    // session is not encrypted. Column 0 is the variable name and column 1 its value.
    const Result cipher = query(*secure, "SHOW SESSION STATUS LIKE 'Ssl_cipher'");
    QCOMPARE(cipher.rows.size(), 1);
    QVERIFY2(!cipher.rows[0][1].isEmpty(), "the connection does not use TLS");
    // ...and a server that offers none still takes a plain connection.
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto plain = testserver::connect(testserver::admin());
    QCOMPARE(scalar(*plain, "SELECT 1").toInt(), 1);
}

// The exception must keep the error number, the SQLSTATE and the server's message text, without
// echoing the statement. The column name appears only in the statement, so its absence shows the
// statement was left out.
void TestMySqlConnection::errorCarriesNumberWithoutStatement()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto conn = testserver::connect(testserver::admin());
    // Gives the test a database of its own on this connection, reached through scratch.name().
    testserver::ScratchDatabase scratch(*conn, "tst_mysqlconn_err");
    // USE makes the scratch database current, so unqualified table names in the statements below
    // resolve inside it.
    conn->executeDirect("USE " + conn->quoteIdentifier(scratch.name()));
    try {
        conn->executeDirect("SELECT secret_column FROM no_such_table");
        QFAIL("the statement did not fail");
    } catch (const db::SqlException &e) {
        QCOMPARE(e.errorCode(), 1146);
        QCOMPARE(e.sqlState(), QString("42S02"));
        QVERIFY2(e.message().startsWith("SQL Error: Table "), qPrintable(e.message()));
        QVERIFY(!e.message().contains("secret_column"));
    }
    // The connection is still usable.
    QCOMPARE(scalar(*conn, "SELECT 1"), QByteArray("1"));
}

// Each SELECT inside a called procedure comes back as its own result, followed by a status result.
// The script runs statements right after each CALL, so any result left unread would break the next
// statement.
void TestMySqlConnection::scriptWithCallAndSelectStaysInSync()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto conn = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*conn, "tst_mysqlconn_call");
    conn->executeDirect("USE " + conn->quoteIdentifier(scratch.name()));

    db::ScriptProcessor p(conn.get());
    // Delimiter mode honours the DELIMITER lines. Switching to $$ keeps the semicolons inside the
    // procedure body within one statement.
    p.setDelimiterType(db::DelimiterType::Delimiter);
    p.setParamCheck(false);
    p.setScript("CREATE TABLE t (id INT PRIMARY KEY);\n"
                "DELIMITER $$\n"
                "CREATE PROCEDURE two_results()\nBEGIN\n  SELECT 1 AS a;\n  SELECT 2 AS b;\nEND$$\n"
                "DELIMITER ;\n"
                "CALL two_results();\n"
                "SELECT * FROM t;\n"
                "INSERT INTO t VALUES (1);\n"
                "CALL two_results();\n"
                "INSERT INTO t VALUES (2);\n");
    p.execute();
    // A count of 2 proves both INSERTs that follow a CALL ran, so neither CALL left the connection
    // out of step.
    QCOMPARE(scalar(*conn, "SELECT COUNT(*) FROM t"), QByteArray("2"));

    // A query of a procedure gives its first result and leaves the connection in sync.
    const Result r = query(*conn, "CALL two_results()");
    // A query of a CALL yields only the first result: one field named "a" and one row. The second
    // SELECT's result is not returned.
    QCOMPARE(r.fields.size(), 1);
    QCOMPARE(r.fields.first().name, QString("a"));
    QCOMPARE(r.rows.size(), 1);
    // A plain statement right after the CALL, reporting one affected row, shows the procedure's
    // remaining results were consumed.
    conn->executeDirect("INSERT INTO t VALUES (3)");
    QCOMPARE(conn->rowsAffected(), 1);
}

// The same three-statement script runs once per action. Statement 1 (0-based) targets a missing
// table, and the handler's return value decides what follows.
void TestMySqlConnection::scriptErrorHandlerDecides()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto conn = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*conn, "tst_mysqlconn_handler");
    conn->executeDirect("USE " + conn->quoteIdentifier(scratch.name()));
    conn->executeDirect("CREATE TABLE t (id INT)");
    const QString script = "INSERT INTO t VALUES (1);\nINSERT INTO missing VALUES (2);\nINSERT INTO t VALUES (3);";

    // rowsAfter is text because scalar returns the cell as bytes. throws says whether execute()
    // must rethrow.
    struct Case {
        db::ScriptProcessor::ErrorAction action;
        QByteArray rowsAfter;
        bool throws;
    };
    // Continue also runs statement 2, giving rows 1 and 3, so the count is 2. Stop and Fail both
    // end after the failure with one row, and only Fail rethrows.
    const Case cases[] = {
        {db::ScriptProcessor::ErrorAction::Continue, "2", false},
        {db::ScriptProcessor::ErrorAction::Stop, "1", false},
        {db::ScriptProcessor::ErrorAction::Fail, "1", true},
    };
    for (const Case &c : cases) {
        // Emptying the table and building a fresh processor each round keeps one case's counts and
        // callbacks out of the next.
        conn->executeDirect("DELETE FROM t");
        db::ScriptProcessor p(conn.get());
        p.setScript(script);
        QList<int> before, after, failed;
        p.setBeforeExecute([&](int i, const QString &) { before << i; });
        p.setAfterExecute([&](int i, const QString &) { after << i; });
        // The handler records the index it is given. Any other statement text, or a code other
        // than 1146, adds -1. That makes the check against {1} prove one call for the right
        // statement, sent without its trailing semicolon.
        p.setErrorHandler([&](int i, const QString &statement, const db::SqlException &e) {
            failed << i;
            if (statement != "INSERT INTO missing VALUES (2)" || e.errorCode() != 1146)
                failed << -1;
            return c.action;
        });
        bool threw = false;
        try {
            p.execute();
        } catch (const db::SqlException &e) {
            threw = true;
            QCOMPARE(e.errorCode(), 1146);
        }
        QCOMPARE(threw, c.throws);
        QCOMPARE(failed, QList<int>{1});
        QCOMPARE(after.first(), 0);
        // beforeExecute fires for each statement started: indexes 0 and 1, plus 2 under Continue.
        // That gives 3 entries against 2.
        QCOMPARE(before.size(), c.action == db::ScriptProcessor::ErrorAction::Continue ? 3 : 2);
        QCOMPARE(scalar(*conn, "SELECT COUNT(*) FROM t"), c.rowsAfter);
    }
}

void TestMySqlConnection::paramCheckOffLeavesColonNamesAlone()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto conn = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*conn, "tst_mysqlconn_param");
    conn->executeDirect("USE " + conn->quoteIdentifier(scratch.name()));
    // Logging starts after the USE, so the first logged statement is the first one the script
    // sends.
    conn->log().setEnabled(true);

    // A label written without a blank, "counting:LOOP", looks like a parameter.
    const QString body = "CREATE PROCEDURE count_to_three(OUT n INT)\nBEGIN\n  SET n = 0;\n"
                         "  counting:LOOP\n    SET n = n + 1;\n    IF n >= 3 THEN LEAVE counting; END IF;\n"
                         "  END LOOP counting;\nEND";
    db::ScriptProcessor p(conn.get());
    p.setDelimiterType(db::DelimiterType::Delimiter);
    p.setParamCheck(false);
    p.setScript("DELIMITER $$\n" + body + "$$\nDELIMITER ;\nCALL count_to_three(@n);");
    p.execute();
    // The body comes back unchanged. The $$ delimiter was cut off, and the unblanked label
    // "counting:LOOP" was not taken for a parameter.
    QCOMPARE(conn->log().statements().first(), body);
    // The loop stops once n reaches 3, so @n set by the procedure reads back as "3".
    QCOMPARE(scalar(*conn, "SELECT @n"), QByteArray("3"));

    // With the check on, a parameter has no value and is sent as NULL.
    conn->log().clear();
    p.setParamCheck(true);
    p.setScript("SET @v = :value;");
    p.execute();
    // With the check on, ":value" is recognised as a parameter. Having no bound value, it is
    // replaced by NULL, and the trailing semicolon is not sent.
    QCOMPARE(conn->log().statements(), QStringList{"SET @v = NULL"});
}

// Two modes: with an empty sql_mode a backslash escapes the next character in a literal. With
// NO_BACKSLASH_ESCAPES it is an ordinary character.
void TestMySqlConnection::escapeStringFollowsSqlMode_data()
{
    QTest::addColumn<QString>("sqlMode");
    QTest::newRow("backslash escapes") << "";
    QTest::newRow("NO_BACKSLASH_ESCAPES") << "NO_BACKSLASH_ESCAPES";
}

void TestMySqlConnection::escapeStringFollowsSqlMode()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    QFETCH(QString, sqlMode);
    auto conn = testserver::connect(testserver::admin());
    // The mode is changed on the server before escapeString runs, so escapeString has to follow
    // the mode now in force.
    conn->executeDirect("SET SESSION sql_mode = '" + sqlMode + "'");
    // Quote, backslash, backslash-quote, double quotes, newline and non-ASCII text are each
    // handled differently by the two modes.
    const QString value = QString::fromUtf8("it's a \\ back\\'slash \"q\" \n new line ção 日本");
    const QByteArray read = scalar(*conn, "SELECT '" + conn->escapeString(value) + "'");
    // The text reads back equal only if the escaping matched the session's mode.
    QCOMPARE(QString::fromUtf8(read), value);
}

void TestMySqlConnection::boundValuesRoundTrip()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto conn = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*conn, "tst_mysqlconn_bound");
    conn->executeDirect("USE " + conn->quoteIdentifier(scratch.name()));
    conn->executeDirect("CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, s VARCHAR(50), b VARBINARY(10), "
                        "n INT, d DATE)");
    // Under this mode a backslash is not an escape character, so the bound text and bytes, both
    // holding backslashes, must still arrive unchanged.
    conn->executeDirect("SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES'");
    // The value holds "?" bare and inside quotes, and the statement's trailing comment holds one
    // too. Only the four placeholders outside literals and comments may take values.
    const QString text = "a'b\\c ? '?'";
    // The explicit length keeps the leading NUL byte. Without it, construction from a char pointer
    // would stop at that byte.
    const QByteArray bytes("\x00\x01'\\", 4);
    conn->driver()->executeBound("INSERT INTO t (s, b, n, d) VALUES (?, ?, ?, ?) -- why?",
                                 {text, bytes, QVariant(), QDate(2024, 2, 29)});
    // The first row in a fresh AUTO_INCREMENT table gets id 1.
    QCOMPARE(conn->driver()->lastInsertId(), 1);
    const Result r = query(*conn, "SELECT s, b, n, d FROM t");
    QCOMPARE(QString::fromUtf8(r.rows.at(0).at(0)), text);
    QCOMPARE(r.rows.at(0).at(1), bytes);
    // A null QVariant is stored as SQL NULL and reads back as a null cell.
    QVERIFY(r.rows.at(0).at(2).isNull());
    QCOMPARE(r.rows.at(0).at(3), QByteArray("2024-02-29"));

    // Two placeholders with one value must raise a SqlException.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, conn->driver()->executeBound("SELECT ?, ?", {1}));
}

// c is built by hand so isolation and autocommit can be set before connecting. The admin
// connection then shows which of c's rows are visible to another session.
void TestMySqlConnection::autoCommitAndIsolation()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, "tst_mysqlconn_tx");
    // The table is qualified with the database name because admin never selects that database.
    // InnoDB gives the table transactions.
    admin->executeDirect("CREATE TABLE " + admin->quoteIdentifier(scratch.name()) + ".t (id INT) ENGINE=InnoDB");

    db::Connection c;
    const testserver::Account a = testserver::admin();
    c.setProtocol("mysql-5");
    c.setHostName(a.host);
    c.setPort(a.port);
    c.setUser(a.user);
    c.setPassword(a.password);
    c.setDatabase(scratch.name());
    // Both settings are made while disconnected, so connect() itself must apply them to the new
    // session, as the two reads of server variables check.
    c.setTransactIsolation(db::TransactionIsolation::Serializable);
    c.setAutoCommit(false);
    c.connect();
    QCOMPARE(scalar(c, "SELECT @@tx_isolation"), QByteArray("SERIALIZABLE"));
    QCOMPARE(scalar(c, "SELECT @@autocommit"), QByteArray("0"));

    // On a live session the setter must take effect at once.
    c.setTransactIsolation(db::TransactionIsolation::ReadCommitted);
    QCOMPARE(scalar(c, "SELECT @@tx_isolation"), QByteArray("READ-COMMITTED"));

    const QString count = "SELECT COUNT(*) FROM " + admin->quoteIdentifier(scratch.name()) + ".t";
    // Trace: row 1 is uncommitted, so admin counts 0. Rollback drops it, row 2 is committed, and
    // admin counts 1.
    c.executeDirect("INSERT INTO t VALUES (1)");
    QCOMPARE(scalar(*admin, count), QByteArray("0"));
    c.rollback();
    c.executeDirect("INSERT INTO t VALUES (2)");
    c.commit();
    QCOMPARE(scalar(*admin, count), QByteArray("1"));

    // With autocommit back on, row 3 commits by itself and admin counts 2 (rows 2 and 3).
    c.setAutoCommit(true);
    QCOMPARE(scalar(c, "SELECT @@autocommit"), QByteArray("1"));
    c.executeDirect("INSERT INTO t VALUES (3)");
    QCOMPARE(scalar(*admin, count), QByteArray("2"));
}

void TestMySqlConnection::fieldMetadataAndCells()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto conn = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*conn, "tst_mysqlconn_meta");
    conn->executeDirect("USE " + conn->quoteIdentifier(scratch.name()));
    conn->executeDirect("CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, code VARCHAR(20) NOT NULL UNIQUE, "
                        "price DECIMAL(12,2), memo TEXT, data BLOB, raw VARBINARY(8), qty INT UNSIGNED, "
                        "big BIGINT, flags BIT(3), at DATETIME, day DATE, ratio DOUBLE)");
    conn->executeDirect("INSERT INTO t VALUES (NULL, 'x', 1234567890.12, 'm', 'b', 'r', 4294967295, "
                        "-9223372036854775808, b'101', '2024-01-02 03:04:05', '2024-01-02', 0.5)");
    // The alias x makes table and originalTable differ. "1 + 1 AS two" adds a computed column with
    // no source table.
    const Result r = query(*conn, "SELECT x.*, 1 + 1 AS two FROM t AS x");

    using T = db::FieldType;
    // There are 13 expected types: the 12 table columns in order, then the computed one. VARBINARY
    // maps to Blob like BLOB, while INT UNSIGNED, BIGINT and BIT(3) all map to LargeInt.
    const QList<T> types{T::Integer, T::String, T::Decimal, T::Memo, T::Blob, T::Blob, T::LargeInt,
                         T::LargeInt, T::LargeInt, T::DateTime, T::Date, T::Float, T::Integer};
    QCOMPARE(r.fields.size(), types.size());
    for (int i = 0; i < types.size(); ++i)
        QVERIFY2(r.fields.at(i).type == types.at(i), qPrintable(r.fields.at(i).name));

    const db::FieldDef &id = r.fields.at(0);
    QVERIFY(id.primaryKey && id.autoIncrement && !id.nullable && !id.readOnly);
    QCOMPARE(id.table, QString("x"));
    QCOMPARE(id.originalTable, QString("t"));
    QCOMPARE(id.schema, scratch.name());
    const db::FieldDef &code = r.fields.at(1);
    QVERIFY(code.uniqueKey && !code.nullable && !code.primaryKey);
    // size is the declared length for VARCHAR(20), and the precision for DECIMAL(12,2), whose
    // scale 2 lands in decimals.
    QCOMPARE(code.size, 20);
    QCOMPARE(r.fields.at(2).size, 12);
    QCOMPARE(r.fields.at(2).decimals, 2);
    QVERIFY(r.fields.at(2).nullable);
    QVERIFY(r.fields.at(5).isBinary);
    QVERIFY(r.fields.at(6).isUnsigned);
    // The computed column is read-only and has no original column name.
    QVERIFY(r.fields.at(12).readOnly);
    QVERIFY(r.fields.at(12).originalName.isEmpty());

    const QList<QByteArray> &row = r.rows.at(0);
    // Cells are the server's text. The exact DECIMAL, the unsigned INT maximum and the BIGINT
    // minimum survive untouched, and BIT(3) b'101' reads as "5".
    QCOMPARE(row.at(2), QByteArray("1234567890.12"));
    QCOMPARE(row.at(6), QByteArray("4294967295"));
    QCOMPARE(row.at(7), QByteArray("-9223372036854775808"));
    QCOMPARE(row.at(8), QByteArray("5"));
    QCOMPARE(row.at(9), QByteArray("2024-01-02 03:04:05"));
}

// The column is utf8mb4, while c talks latin1. Every character in the text exists in latin1, so it
// can survive the conversion both ways.
void TestMySqlConnection::latin1ClientCharsetConvertsText()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, "tst_mysqlconn_latin1");
    admin->executeDirect("CREATE TABLE " + admin->quoteIdentifier(scratch.name())
                         + ".t (s VARCHAR(20) CHARACTER SET utf8mb4)");

    db::Connection c;
    const testserver::Account a = testserver::admin();
    c.setProtocol("mysql-5");
    c.setHostName(a.host);
    c.setPort(a.port);
    c.setUser(a.user);
    c.setPassword(a.password);
    c.setDatabase(scratch.name());
    c.setClientCharset("latin1");
    c.connect();
    // The server confirms that the session's client character set is latin1.
    QCOMPARE(scalar(c, "SELECT @@character_set_client"), QByteArray("latin1"));
    const QString text = QString::fromUtf8("ação é ü");
    c.executeDirect("INSERT INTO t VALUES ('" + c.escapeString(text) + "')");
    // c still returns text that decodes as UTF-8, and admin, reading directly, sees the same
    // characters. Together they show the text was stored once, not encoded twice.
    QCOMPARE(QString::fromUtf8(scalar(c, "SELECT s FROM t")), text);
    QCOMPARE(QString::fromUtf8(scalar(*admin, "SELECT s FROM " + admin->quoteIdentifier(scratch.name()) + ".t")), text);
}

// A limited account must not list the scratch database. reset() must disconnect, clear the user,
// password and protocol, and leave statements failing.
void TestMySqlConnection::databaseNamesAndReset()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto conn = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*conn, "tst_mysqlconn_names");
    const QStringList names = conn->databaseNames();
    QVERIFY(names.contains("information_schema"));
    QVERIFY(names.contains(scratch.name()));

    auto limited = testserver::connect(testserver::limited());
    QVERIFY(!limited->databaseNames().contains(scratch.name()));

    // The spy is attached before reset so it counts exactly the signals reset emits: one.
    QSignalSpy spy(limited.get(), &db::Connection::connectedChanged);
    limited->reset();
    QVERIFY(!limited->connected());
    QCOMPARE(spy.size(), 1);
    QVERIFY(limited->user().isEmpty() && limited->password().isEmpty() && limited->protocol().isEmpty());
    QVERIFY_THROWS_EXCEPTION(db::SqlException, limited->executeDirect("SELECT 1"));
}

// Builds main() without a GUI application. The .moc include is needed because the Q_OBJECT class
// lives in this .cpp.
QTEST_GUILESS_MAIN(TestMySqlConnection)
#include "tst_mysqlconnection.moc"
