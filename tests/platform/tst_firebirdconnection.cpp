// The Firebird driver against the private Firebird server and the client library's embedded engine.
#include "support/DriverChecks.h"
#include "support/TestServer.h"
#include "db/FirebirdService.h"
#include "db/Query.h"
#include "sql/DropStatements.h"

#include <QtTest>

using testresult::query;
using testresult::scalar;
namespace fb = testserver::firebird;

namespace {

// Runs the connection class against a live Firebird setup, covering each connection kind, login
// failure, SET TERM scripts, transaction control through the API and through SQL text, how types
// and column metadata are read, bound parameters, string escaping, server error reporting and the
// service-manager version call. Each test reads its data row first, then calls the Firebird
// requirement macro, builds a ScratchDatabase and opens one or more connections on its path
// through fb::connect. The two protocol strings below choose the networked server or the embedded
// engine when a test runs under both.
const QString ServerKind = QStringLiteral("firebird-2.5");
const QString EmbeddedKind = QStringLiteral("firebirdd-2.5");

// The script wrapping of the application's SQL runner for this family.
void runScript(db::Connection &conn, const QString &script)
{
    // Every script in this file goes through this one call, so each gets the same empty second
    // argument and the same trailing text; setTermScriptRuns reads the script's rows on a fresh
    // connection, which can only see work that was committed.
    testresult::runSetTermScript(conn, QString(), script, QStringLiteral("\r\n; COMMIT;"));
}

// Used by the transaction tests, which compare the count one connection sees with the count a
// separate reader connection sees.
qint64 count(db::Connection &conn, const QString &table) { return testresult::rowCount(conn, table); }

} // namespace

class TestFirebirdConnection : public QObject {
    Q_OBJECT
private slots:
    void connectsThroughEachKind_data();
    void connectsThroughEachKind();
    void wrongPasswordFailsWithCodeAndText();
    void setTermScriptRuns_data();
    void setTermScriptRuns();
    void commitAndRollback();
    void hostileNamesStayOneName();
    void transactionStatements();
    void queryReadsTypesAndMetadata();
    void boundValuesRoundTrip();
    void escapedLiteralsRoundTrip();
    void errorsCarryCodeAndText_data();
    void errorsCarryCodeAndText();
    void serverVersionThroughServiceManager();
};

void TestFirebirdConnection::connectsThroughEachKind_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("embedded");
    // Rows without the double d connect through the server; the firebirdd rows are marked embedded
    // and are expected to show no remote protocol on their attachment.
    QTest::newRow("firebird-2.5") << "firebird-2.5" << false;
    QTest::newRow("firebird-1.5") << "firebird-1.5" << false;
    QTest::newRow("interbase-6") << "interbase-6" << false;
    QTest::newRow("firebirdd-2.5") << "firebirdd-2.5" << true;
    QTest::newRow("firebirdd-2.0") << "firebirdd-2.0" << true;
}

void TestFirebirdConnection::connectsThroughEachKind()
{
    QFETCH(QString, protocol);
    QFETCH(bool, embedded);
    QOVA_REQUIRE_FIREBIRD_OR_SKIP();
    // The scratch database gets the row's protocol, so the embedded rows also create their
    // database through that kind.
    fb::ScratchDatabase database(QStringLiteral("tst_fbkind"), protocol);
    auto conn = fb::connect(database.path(), protocol);
    QVERIFY(conn->connected());
    QVERIFY2(conn->serverVersion().contains(QLatin1String("Firebird")), qPrintable(conn->serverVersion()));
    // Exactly one database name is reported, and it is the scratch path that was passed in.
    QCOMPARE(conn->databaseNames(), QStringList{database.path()});
    // The embedded engine opens the file itself even though a host is set: no network protocol.
    const auto r = query(*conn, QStringLiteral("SELECT CURRENT_USER, MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS "
                                               "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    // Filtering on CURRENT_CONNECTION yields exactly one attachment row; its protocol column is
    // NULL only for the embedded rows, which is what the embedded flag checks.
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.rows.at(0).at(0), QByteArray("SYSDBA"));
    QCOMPARE(r.rows.at(0).at(1).isNull(), embedded);
    conn->disconnect();
    QVERIFY(!conn->connected());
}

void TestFirebirdConnection::wrongPasswordFailsWithCodeAndText()
{
    QOVA_REQUIRE_FIREBIRD_OR_SKIP();
    fb::ScratchDatabase database(QStringLiteral("tst_fbpassword"));
    db::Connection conn;
    conn.setProtocol(ServerKind);
    conn.setHostName(fb::admin().host);
    conn.setPort(fb::admin().port);
    conn.setUser(fb::admin().user);
    // Appending a marker to the real password makes the login fail and lets the last check confirm
    // the marker never appears in the error text.
    conn.setPassword(fb::admin().password + QStringLiteral("-wrong-secret"));
    conn.setDatabase(database.path());
    try {
        conn.connect();
        // Reaching this line means connect() did not throw; the expected path is the catch block.
        QFAIL("a wrong password was accepted");
    } catch (const db::SqlException &e) {
        // A rejected login must surface as SQLSTATE 28000 with a negative code, and the message
        // keeps the 'SQL Error: ' prefix while still naming the password problem.
        QCOMPARE(e.sqlState(), QStringLiteral("28000"));
        QVERIFY(e.errorCode() < 0);
        QVERIFY2(e.message().startsWith(QLatin1String("SQL Error: ")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("password")), qPrintable(e.message()));
        QVERIFY(!e.message().contains(QLatin1String("wrong-secret")));
    }
    // A failed connect must leave the object disconnected, not half-open.
    QVERIFY(!conn.connected());
}

void TestFirebirdConnection::setTermScriptRuns_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("autoCommit");
    // The embedded kind is run only with auto-commit; the single-transaction case is covered on
    // the server kind.
    QTest::newRow("server, auto-commit") << ServerKind << true;
    QTest::newRow("server, one transaction") << ServerKind << false;
    QTest::newRow("embedded, auto-commit") << EmbeddedKind << true;
}

void TestFirebirdConnection::setTermScriptRuns()
{
    QFETCH(QString, protocol);
    QFETCH(bool, autoCommit);
    QOVA_REQUIRE_FIREBIRD_OR_SKIP();
    fb::ScratchDatabase database(QStringLiteral("tst_fbscript"), protocol);
    {
        auto conn = fb::connect(database.path(), protocol);
        // Both settings must end with the rows committed, because the check below opens a new
        // connection after this one has gone out of scope.
        conn->setAutoCommit(autoCommit);
        // The script switches the terminator to ^ so the procedure bodies' inner semicolons don't
        // split them, then switches it back. The last statement has no terminator, and the two
        // names hold a ';' and a '^' that must stay inside their literals instead of ending a
        // statement.
        runScript(*conn,
                  QStringLiteral("CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40));\r\n"
                                 "SET TERM ^ ;\r\n"
                                 "CREATE PROCEDURE ADD_ITEM (NEW_ID INTEGER, NEW_NAME VARCHAR(40)) AS\r\n"
                                 "BEGIN\r\n"
                                 "  INSERT INTO ITEMS (ID, NAME) VALUES (:NEW_ID, :NEW_NAME);\r\n"
                                 "END^\r\n"
                                 "CREATE PROCEDURE ITEM_NAMES RETURNS (OUT_NAME VARCHAR(40)) AS\r\n"
                                 "BEGIN\r\n"
                                 "  FOR SELECT NAME FROM ITEMS ORDER BY ID INTO :OUT_NAME DO SUSPEND;\r\n"
                                 "END^\r\n"
                                 "SET TERM ; ^\r\n"
                                 "COMMIT;\r\n"
                                 "EXECUTE PROCEDURE ADD_ITEM (1, 'one; two');\r\n"
                                 "EXECUTE PROCEDURE ADD_ITEM (2, 'it''s ^ here')"));
    }
    // Read back on a new connection: the script's work was committed.
    auto conn = fb::connect(database.path(), protocol);
    // ITEM_NAMES is a selectable procedure that returns names ordered by ID, so row 0 is item 1
    // and row 1 is item 2. The doubled quote in the script comes back as a single quote.
    const auto r = query(*conn, QStringLiteral("SELECT OUT_NAME FROM ITEM_NAMES"));
    QCOMPARE(r.rows.size(), 2);
    QCOMPARE(r.rows.at(0).at(0), QByteArray("one; two"));
    QCOMPARE(r.rows.at(1).at(0), QByteArray("it's ^ here"));
}

void TestFirebirdConnection::hostileNamesStayOneName()
{
    QOVA_REQUIRE_FIREBIRD_OR_SKIP();
    fb::ScratchDatabase database(QStringLiteral("tst_fbnames"));
    auto conn = fb::connect(database.path());
    // The name holds a separator and a DROP; quoteIdentifier has to keep it a single delimited
    // identifier, both here and when the drop script names it.
    const QString hostile = QStringLiteral("T; DROP TABLE CANARY");
    conn->executeDirect(QStringLiteral("CREATE TABLE CANARY (ID INTEGER)"));
    conn->executeDirect(QStringLiteral("CREATE TABLE ") + conn->quoteIdentifier(hostile) + QStringLiteral(" (ID INTEGER)"));
    conn->executeDirect(QStringLiteral("CREATE TABLE \"Mixed\" (ID INTEGER)"));
    // The three tables are committed before the drop script runs against them.
    conn->commit();

    // Only the hostile table and Mixed are listed; Mixed was created quoted, so the script has to
    // quote it to match its case.
    runScript(*conn, sql::dropTablesScript(sql::Family::Firebird, {hostile, QStringLiteral("Mixed")}));
    // LIST joins the trimmed names of every user table. CANARY being the only one left shows both
    // listed tables were dropped and no part of the hostile name ran as a statement of its own.
    const QByteArray left = scalar(*conn, QStringLiteral("SELECT LIST(TRIM(RDB$RELATION_NAME), ',') FROM RDB$RELATIONS "
                                                         "WHERE RDB$SYSTEM_FLAG = 0"));
    QCOMPARE(left, QByteArray("CANARY"));
}

void TestFirebirdConnection::commitAndRollback()
{
    QOVA_REQUIRE_FIREBIRD_OR_SKIP();
    fb::ScratchDatabase database(QStringLiteral("tst_fbtrans"));
    auto writer = fb::connect(database.path());
    writer->executeDirect(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"));
    auto reader = fb::connect(database.path());
    // Read committed lets the reader see the writer's newly committed rows on each later count.
    reader->setTransactIsolation(db::TransactionIsolation::ReadCommitted);

    writer->setAutoCommit(false);
    writer->executeDirect(QStringLiteral("INSERT INTO T VALUES (1)"));
    // The uncommitted insert is visible to its own connection (1) but not to the reader (0).
    QCOMPARE(count(*writer, "T"), 1);
    QCOMPARE(count(*reader, "T"), 0);
    writer->rollback();
    QCOMPARE(count(*writer, "T"), 0);

    writer->executeDirect(QStringLiteral("INSERT INTO T VALUES (2)"));
    writer->commit();
    QCOMPARE(count(*reader, "T"), 1);

    // A failed statement leaves the transaction and its earlier work in place.
    writer->executeDirect(QStringLiteral("INSERT INTO T VALUES (3)"));
    // Inserting 2 again breaks the primary key and throws, but the pending 3 survives, so after
    // the commit the reader counts rows 2 and 3.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, writer->executeDirect(QStringLiteral("INSERT INTO T VALUES (2)")));
    writer->commit();
    QCOMPARE(count(*reader, "T"), 2);

    // Auto-commit on: each statement is committed, unless a transaction was started.
    writer->setAutoCommit(true);
    writer->executeDirect(QStringLiteral("INSERT INTO T VALUES (4)"));
    // Rows 2, 3 and the auto-committed 4 give the reader 3.
    QCOMPARE(count(*reader, "T"), 3);
    // startTransaction holds the delete open despite auto-commit: it reports 3 affected rows, the
    // reader still sees 3, and the rollback brings them back.
    writer->startTransaction();
    writer->executeDirect(QStringLiteral("DELETE FROM T"));
    QCOMPARE(writer->rowsAffected(), 3);
    QCOMPARE(count(*reader, "T"), 3);
    writer->rollback();
    QCOMPARE(count(*writer, "T"), 3);

    // Switching auto-commit back on commits what was pending.
    writer->setAutoCommit(false);
    writer->executeDirect(QStringLiteral("UPDATE T SET ID = ID + 10"));
    QCOMPARE(writer->rowsAffected(), 3);
    writer->setAutoCommit(true);
    // The update was committed by switching auto-commit back on, so the reader's smallest ID is 2
    // + 10 = 12.
    QCOMPARE(scalar(*reader, "SELECT MIN(ID) FROM T"), QByteArray("12"));

    // Closing the connection rolls back what was not committed.
    writer->setAutoCommit(false);
    writer->executeDirect(QStringLiteral("DELETE FROM T"));
    writer->disconnect();
    // Disconnecting with the delete still uncommitted leaves the reader with all three rows.
    QCOMPARE(count(*reader, "T"), 3);
}

void TestFirebirdConnection::transactionStatements()
{
    QOVA_REQUIRE_FIREBIRD_OR_SKIP();
    fb::ScratchDatabase database(QStringLiteral("tst_fbtransstmt"));
    auto conn = fb::connect(database.path());
    auto reader = fb::connect(database.path());
    reader->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
    conn->executeDirect(QStringLiteral("CREATE TABLE T (ID INTEGER)"));

    // A textual SET TRANSACTION opens a transaction while auto-commit is on, so the insert stays
    // hidden from the reader until the textual ROLLBACK WORK, trailing semicolon included,
    // discards it.
    conn->executeDirect(QStringLiteral("SET TRANSACTION READ WRITE NO WAIT ISOLATION LEVEL READ COMMITTED"));
    conn->executeDirect(QStringLiteral("INSERT INTO T VALUES (1)"));
    QCOMPARE(count(*reader, "T"), 0);
    conn->executeDirect(QStringLiteral("ROLLBACK WORK;"));
    QCOMPARE(count(*conn, "T"), 0);

    // A leading comment is accepted before SET TRANSACTION; a second SET TRANSACTION while that
    // one is open is expected to throw.
    conn->executeDirect(QStringLiteral("/* a comment */ SET TRANSACTION"));
    QVERIFY_THROWS_EXCEPTION(db::SqlException, conn->executeDirect(QStringLiteral("SET TRANSACTION")));
    conn->executeDirect(QStringLiteral("INSERT INTO T VALUES (2)"));
    // COMMIT RETAIN publishes row 2 and keeps the transaction open, so the lowercase rollback
    // later discards only row 3, leaving one row.
    conn->executeDirect(QStringLiteral("COMMIT RETAIN"));
    QCOMPARE(count(*reader, "T"), 1);
    conn->executeDirect(QStringLiteral("INSERT INTO T VALUES (3)"));
    conn->executeDirect(QStringLiteral("rollback"));
    QCOMPARE(count(*conn, "T"), 1);

    // A savepoint is the server's business and stays inside the transaction.
    conn->setAutoCommit(false);
    // With auto-commit off, rolling back to S1 removes only row 5, and COMMIT WORK publishes 4, so
    // the reader lists 2,4.
    conn->executeDirect(QStringLiteral("INSERT INTO T VALUES (4)"));
    conn->executeDirect(QStringLiteral("SAVEPOINT S1"));
    conn->executeDirect(QStringLiteral("INSERT INTO T VALUES (5)"));
    conn->executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT S1"));
    conn->executeDirect(QStringLiteral("COMMIT WORK"));
    QCOMPARE(scalar(*reader, "SELECT LIST(ID) FROM (SELECT ID FROM T ORDER BY ID)"), QByteArray("2,4"));
}

void TestFirebirdConnection::queryReadsTypesAndMetadata()
{
    QOVA_REQUIRE_FIREBIRD_OR_SKIP();
    fb::ScratchDatabase database(QStringLiteral("tst_fbtypes"));
    auto conn = fb::connect(database.path());
    conn->executeDirect(QStringLiteral(
        "CREATE TABLE T (ID INTEGER NOT NULL, S SMALLINT, B BIGINT, N NUMERIC(10,2), N4 NUMERIC(18,4), "
        "D DOUBLE PRECISION, F FLOAT, DT DATE, TM TIME, TS TIMESTAMP, C CHAR(5), V VARCHAR(20), "
        "L VARCHAR(10) CHARACTER SET ISO8859_1, MEMO BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE BINARY, FLAG BOOLEAN, "
        "OCT CHAR(4) CHARACTER SET OCTETS, NUL INTEGER)"));
    // The row hits edge values: the smallest SMALLINT, a BIGINT one above the qint64 minimum, a
    // leap day, a time with four fractional digits, and non-ASCII text in default and ISO8859_1
    // columns.
    conn->executeDirect(QStringLiteral(
        "INSERT INTO T VALUES (1, -32768, -9223372036854775807, -12.05, 0.0001, 1.5, 0.25, '2024-02-29', "
        "'13:14:15.1234', '2024-02-29 23:59:58.5', 'ab', 'Ünïcödé ✓', 'Ãé', 'long text ✓', x'00FF10', TRUE, "
        "x'DEADBEEF', NULL)"));

    db::Query q(conn.get());
    // NEXT_ID is computed and has no source column, so it is expected as LargeInt and read-only.
    q.setSQL(QStringLiteral("SELECT T.*, ID + 1 AS NEXT_ID FROM T"));
    q.open();
    QCOMPARE(q.rowCount(), 1);
    // SMALLINT maps to Integer, NUMERIC to Decimal text that keeps its scale, DOUBLE and FLOAT
    // both to Float, CHAR(5) keeps its blank padding, and the OCTETS column reads as Blob bytes,
    // not text. The Time value holds milliseconds, so .1234 compares as 123 ms while the raw value
    // below keeps all four digits.
    testresult::compareFirstRow(q, {
        {"ID", db::FieldType::Integer, 1},
        {"S", db::FieldType::Integer, -32768},
        {"B", db::FieldType::LargeInt, qint64(-9223372036854775807LL)},
        {"N", db::FieldType::Decimal, QStringLiteral("-12.05")},
        {"N4", db::FieldType::Decimal, QStringLiteral("0.0001")},
        {"D", db::FieldType::Float, 1.5},
        {"F", db::FieldType::Float, 0.25},
        {"DT", db::FieldType::Date, QDate(2024, 2, 29)},
        {"TM", db::FieldType::Time, QTime(13, 14, 15, 123)},
        {"TS", db::FieldType::DateTime, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 500))},
        {"C", db::FieldType::String, QStringLiteral("ab   ")},
        {"V", db::FieldType::String, QStringLiteral("Ünïcödé ✓")},
        {"L", db::FieldType::String, QStringLiteral("Ãé")},
        {"MEMO", db::FieldType::Memo, QStringLiteral("long text ✓")},
        {"BIN", db::FieldType::Blob, QByteArray::fromHex("00FF10")},
        {"FLAG", db::FieldType::Boolean, true},
        {"OCT", db::FieldType::Blob, QByteArray::fromHex("DEADBEEF")},
        {"NEXT_ID", db::FieldType::LargeInt, qint64(2)},
    });
    // Stops before the index-based checks once the field comparison has already failed.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(q.isNull(0, q.fieldIndex("NUL")));
    QCOMPARE(q.rawValue(0, q.fieldIndex("TM")), QByteArray("13:14:15.1234"));

    // ID is declared NOT NULL and read straight from T, so it is neither nullable nor read-only;
    // the sizes are the declared lengths and N's decimals are its scale of 2.
    const db::FieldDef &id = q.field(q.fieldIndex("ID"));
    QCOMPARE(id.originalTable, QStringLiteral("T"));
    QCOMPARE(id.originalName, QStringLiteral("ID"));
    QVERIFY(!id.nullable);
    QVERIFY(!id.readOnly);
    QVERIFY(q.field(q.fieldIndex("NUL")).nullable);
    QVERIFY(q.field(q.fieldIndex("NEXT_ID")).readOnly);
    QCOMPARE(q.field(q.fieldIndex("V")).size, 20);
    QCOMPARE(q.field(q.fieldIndex("C")).size, 5);
    QCOMPARE(q.field(q.fieldIndex("N")).decimals, 2);
    // The one-row SELECT leaves rowsAffected at 1.
    QCOMPARE(conn->rowsAffected(), 1);
}

void TestFirebirdConnection::boundValuesRoundTrip()
{
    QOVA_REQUIRE_FIREBIRD_OR_SKIP();
    fb::ScratchDatabase database(QStringLiteral("tst_fbbound"));
    auto conn = fb::connect(database.path());
    conn->executeDirect(QStringLiteral(
        "CREATE TABLE T (ID INTEGER, B BIGINT, N NUMERIC(10,2), D DOUBLE PRECISION, V VARCHAR(50), DT DATE, "
        "TM TIME, TS TIMESTAMP, FLAG BOOLEAN, MEMO BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE BINARY, OCT VARCHAR(8) "
        "CHARACTER SET OCTETS)"));
    // Since 7 is odd, char(i * 7) walks through all 256 byte values, so the 200000-byte blob holds
    // zero and high bytes throughout.
    QByteArray big(200000, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    // 12.34 is bound as a string into the NUMERIC column and read back as the same string, and the
    // '?' inside the text is data, not a placeholder.
    const QList<QVariant> values = {
        7, qint64(1) << 40, QStringLiteral("12.34"), 2.5, QStringLiteral("O'Reilly \\ ✓ ?"), QDate(2023, 12, 31),
        QTime(1, 2, 3, 456), QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5)), true, QStringLiteral("memo ✓"), big,
        QByteArray::fromHex("00010203"),
    };
    conn->driver()->executeBound(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), values);
    QCOMPARE(conn->rowsAffected(), 1);
    // Null QVariants bind as SQL NULL; columns 4, 8 and 10 (V, FLAG and BIN) of this second row
    // are checked for NULL below.
    conn->driver()->executeBound(QStringLiteral("INSERT INTO T (ID, V, FLAG, BIN) VALUES (?, ?, ?, ?)"),
                                 {8, QVariant(), QVariant(), QVariant()});

    db::Query q(conn.get());
    q.setSQL(QStringLiteral("SELECT * FROM T ORDER BY ID"));
    q.open();
    QCOMPARE(q.rowCount(), 2);
    QCOMPARE(q.value(0, 0), QVariant(7));
    QCOMPARE(q.value(0, 1), QVariant(qint64(1) << 40));
    QCOMPARE(q.value(0, 2), QVariant(QStringLiteral("12.34")));
    QCOMPARE(q.value(0, 3), QVariant(2.5));
    QCOMPARE(q.value(0, 4), QVariant(QStringLiteral("O'Reilly \\ ✓ ?")));
    QCOMPARE(q.value(0, 5), QVariant(QDate(2023, 12, 31)));
    QCOMPARE(q.value(0, 6), QVariant(QTime(1, 2, 3, 456)));
    QCOMPARE(q.value(0, 7), QVariant(QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5))));
    QCOMPARE(q.value(0, 8), QVariant(true));
    QCOMPARE(q.value(0, 9), QVariant(QStringLiteral("memo ✓")));
    QCOMPARE(q.value(0, 10).toByteArray(), big);
    QCOMPARE(q.value(0, 11).toByteArray(), QByteArray::fromHex("00010203"));
    for (int column : {4, 8, 10})
        QVERIFY(q.isNull(1, column));

    // Two values for a single placeholder must raise an error rather than drop the extra value.
    QVERIFY_THROWS_EXCEPTION(db::SqlException,
                             conn->driver()->executeBound(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {1, 2}));
}

void TestFirebirdConnection::escapedLiteralsRoundTrip()
{
    QOVA_REQUIRE_FIREBIRD_OR_SKIP();
    fb::ScratchDatabase database(QStringLiteral("tst_fbescape"));
    auto conn = fb::connect(database.path());
    conn->executeDirect(QStringLiteral("CREATE TABLE T (ID INTEGER, V VARCHAR(60))"));
    // The texts mix quotes, backslashes and a DROP fragment; each must come back unchanged through
    // the table.
    const QStringList texts = {QStringLiteral("it's"), QStringLiteral("a\\b\\'"), QStringLiteral("''"),
                               QStringLiteral("✓ '; DROP TABLE T; --")};
    // offline is never connected and only has its protocol set, so escapeString has to give the
    // same result from the protocol alone as the open connection gives.
    db::Connection offline;
    offline.setProtocol(ServerKind);
    for (const QString &text : texts)
        QCOMPARE(offline.escapeString(text), conn->escapeString(text));
    QCOMPARE(testresult::escapedRoundTrip(*conn, QStringLiteral("T"), texts), texts);
}

void TestFirebirdConnection::errorsCarryCodeAndText_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("text");
    // The codes and states are compared exactly and the text through compareServerError; the
    // duplicate and not-null rows rely on the table and row 1 that the test creates before running
    // the statement.
    QTest::newRow("unknown table") << "SELECT SECRET_COLUMN FROM NO_SUCH_TABLE" << -204 << "42S02" << "Table unknown";
    QTest::newRow("syntax") << "SELEC SECRET_COLUMN FROM RDB$DATABASE" << -104 << "42000" << "Token unknown";
    QTest::newRow("duplicate key") << "INSERT INTO T (ID) VALUES (1)" << -803 << "23000"
                                   << "violation of PRIMARY or UNIQUE KEY constraint";
    QTest::newRow("not null") << "INSERT INTO T (ID, V) VALUES (NULL, 'SECRET_VALUE')" << -625 << "23000"
                              << "validation error for column";
}

void TestFirebirdConnection::errorsCarryCodeAndText()
{
    QFETCH(QString, sql);
    QFETCH(int, code);
    QFETCH(QString, state);
    QFETCH(QString, text);
    QOVA_REQUIRE_FIREBIRD_OR_SKIP();
    fb::ScratchDatabase database(QStringLiteral("tst_fberror"));
    auto conn = fb::connect(database.path());
    conn->executeDirect(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(20))"));
    conn->executeDirect(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    try {
        conn->executeDirect(sql);
        QFAIL("the statement succeeded");
    } catch (const db::SqlException &e) {
        QCOMPARE(e.errorCode(), code);
        testresult::compareServerError(e, state, text);
    }
    // The connection goes on working after the failure.
    QCOMPARE(count(*conn, "T"), 1);
}

void TestFirebirdConnection::serverVersionThroughServiceManager()
{
    QOVA_REQUIRE_FIREBIRD_OR_SKIP();
    const testserver::Account a = fb::admin();
    // Asks the service manager for the version with the admin account and attaches to no database;
    // the wrong-password call below must fail with 28000 and keep the marker out of the message.
    const QString version = db::firebirdServerVersion(a.host, a.port, a.user, a.password);
    QVERIFY2(version.contains(QLatin1String("Firebird")), qPrintable(version));
    try {
        db::firebirdServerVersion(a.host, a.port, a.user, a.password + QStringLiteral("-wrong-secret"));
        QFAIL("a wrong password was accepted");
    } catch (const db::SqlException &e) {
        QCOMPARE(e.sqlState(), QStringLiteral("28000"));
        QVERIFY(!e.message().contains(QLatin1String("wrong-secret")));
    }
}

QTEST_GUILESS_MAIN(TestFirebirdConnection)
#include "tst_firebirdconnection.moc"
