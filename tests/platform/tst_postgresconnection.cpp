// The PostgreSQL driver against the private PostgreSQL cluster.
#include "support/DriverChecks.h"
#include "support/TestServer.h"
#include "db/PostgresText.h"
#include "db/Query.h"

#include <QtTest>

using testresult::query;
using testresult::scalar;
namespace pg = testserver::postgres;

namespace {

// The script wrapping of the application's SQL runner for this family.
void runScript(db::Connection &conn, const QString &script)
{
    // The prefix and suffix put the script between BEGIN and COMMIT, so its statements are meant
    // to commit together. The suffix opens with a line break and a lone ";", so a last statement
    // written without a delimiter still ends before COMMIT.
    testresult::runSetTermScript(conn, QStringLiteral("BEGIN;\r\n"), script, QStringLiteral("\r\n; COMMIT;"));
}

// Counts go through whichever connection is passed. Tests pass a separate reader connection when
// they need to see only committed rows.
qint64 count(db::Connection &conn, const QString &table) { return testresult::rowCount(conn, table); }

} // namespace

// Each slot with a _data partner is run once per row that the partner adds with QTest::newRow, and
// reads that row's columns through QFETCH.
class TestPostgresConnection : public QObject {
    Q_OBJECT
private slots:
    void decodeBytea_data();
    void decodeBytea();
    void splitsDollarQuotedBodies_data();
    void splitsDollarQuotedBodies();
    void scriptCreatesFunctionWithDollarQuotedBody();
    void connectsThroughEachKind_data();
    void connectsThroughEachKind();
    void wrongPasswordFailsWithoutSecret();
    void scriptCommitsAndRollsBack();
    void commitAndRollback();
    void queryReadsTypesAndMetadata();
    void boundValuesRoundTrip();
    void escapingFollowsStandardConformingStrings_data();
    void escapingFollowsStandardConformingStrings();
    void errorsCarryStateAndText_data();
    void errorsCarryStateAndText();
};

void TestPostgresConnection::decodeBytea_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The "\x" prefix marks hex form, so two digits make one byte: "00ff41" gives 0x00, 0xff,
    // 0x41.
    QTest::newRow("hex") << QByteArray("\\x00ff41") << QByteArray::fromHex("00ff41");
    QTest::newRow("empty hex") << QByteArray("\\x") << QByteArray("");
    // In C++ this text is A, \000, \\, b, \377, which decodes to five bytes: 'A', 0, '\\', 'b',
    // 0xff. The explicit length 5 is needed because the embedded NUL would otherwise end the
    // expected array after 'A'.
    QTest::newRow("escape form") << QByteArray("A\\000\\\\b\\377") << QByteArray("A\0\\b\xff", 5);
    QTest::newRow("plain") << QByteArray("abc") << QByteArray("abc");
    // Digits that are not hex leave the whole input unchanged rather than decoding part of it.
    QTest::newRow("bad hex kept") << QByteArray("\\xzz") << QByteArray("\\xzz");
}

void TestPostgresConnection::decodeBytea()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(db::postgres::decodeBytea(text), bytes);
}

void TestPostgresConnection::splitsDollarQuotedBodies_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");
    // Statements are split in SetTerm mode, the mode runScript uses. A dollar-quoted body keeps
    // its inner semicolons, and only the ";" after LANGUAGE plpgsql ends the statement.
    QTest::newRow("$$ body") << "CREATE FUNCTION f() RETURNS int AS $$ BEGIN RETURN 1; END; $$ LANGUAGE plpgsql;SELECT 2"
                             << QStringList{"CREATE FUNCTION f() RETURNS int AS $$ BEGIN RETURN 1; END; $$ LANGUAGE plpgsql",
                                            "SELECT 2"};
    // A tagged quote ends only at the same tag, so the "$$;" inside the $body$ quote neither
    // closes it nor splits the statement.
    QTest::newRow("tagged, holding $$") << "DO $body$ BEGIN PERFORM '$$;'; END $body$;SELECT 3"
                                        << QStringList{"DO $body$ BEGIN PERFORM '$$;'; END $body$", "SELECT 3"};
    QTest::newRow("other tag inside") << "SELECT $a$ x; $b$ y; $a$;SELECT 4"
                                      << QStringList{"SELECT $a$ x; $b$ y; $a$", "SELECT 4"};
    // "$1" is a parameter, not a quote opener, so the ";" after it still splits.
    QTest::newRow("positional parameter") << "PREPARE p AS SELECT $1;EXECUTE p(5)"
                                          << QStringList{"PREPARE p AS SELECT $1", "EXECUTE p(5)"};
    // Dollars inside names open no quote, even where "$USER$" has the shape of a tag.
    QTest::newRow("dollar inside names") << "SELECT 1 FROM RDB$DATABASE;SELECT MON$USER$ FROM MON$ATTACHMENTS"
                                         << QStringList{"SELECT 1 FROM RDB$DATABASE", "SELECT MON$USER$ FROM MON$ATTACHMENTS"};
    // An unclosed dollar quote runs to the end of the script, giving one statement.
    QTest::newRow("unterminated") << "SELECT $$ a; b" << QStringList{"SELECT $$ a; b"};
}

void TestPostgresConnection::splitsDollarQuotedBodies()
{
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    QStringList texts;
    // Only the text of each statement is compared, not its reported line.
    for (const db::ScriptStatement &s : db::splitScript(script, db::DelimiterType::SetTerm))
        texts << s.text;
    QCOMPARE(texts, expected);
}

void TestPostgresConnection::scriptCreatesFunctionWithDollarQuotedBody()
{
    QOVA_REQUIRE_POSTGRES_OR_SKIP();
    // Each live test uses its own database name, so tests don't see each other's tables.
    pg::ScratchDatabase database(QStringLiteral("tst_pgdollar"));
    auto conn = pg::connect(database.name());
    // The function body holds semicolons and a ';' literal inside its $fn$ quote. The last call
    // uses $$it's$$ so the apostrophe needs no doubling, and it has no delimiter, relying on
    // runScript's suffix to end it.
    runScript(*conn, QStringLiteral("CREATE TABLE log (msg text);\r\n"
                                    "CREATE FUNCTION add_log(m text) RETURNS integer AS $fn$\r\n"
                                    "BEGIN\r\n"
                                    "  INSERT INTO log VALUES (m || ';');\r\n"
                                    "  RETURN (SELECT count(*) FROM log);\r\n"
                                    "END;\r\n"
                                    "$fn$ LANGUAGE plpgsql;\r\n"
                                    "SELECT add_log('one');\r\n"
                                    "SELECT add_log($$it's$$)"));
    // Both calls insert one row each. Descending order puts "one;" before "it's;" because 'o'
    // sorts after 'i'.
    const auto r = query(*conn, QStringLiteral("SELECT msg FROM log ORDER BY msg DESC"));
    QCOMPARE(r.rows.size(), 2);
    QCOMPARE(r.rows.at(0).at(0), QByteArray("one;"));
    QCOMPARE(r.rows.at(1).at(0), QByteArray("it's;"));
}

void TestPostgresConnection::connectsThroughEachKind_data()
{
    QTest::addColumn<QString>("protocol");
    // Each row connects through one protocol name and must reach the same server.
    QTest::newRow("postgresql-7") << "postgresql-7";
    QTest::newRow("postgresql-8") << "postgresql-8";
    QTest::newRow("postgresql-9") << "postgresql-9";
}

void TestPostgresConnection::connectsThroughEachKind()
{
    QFETCH(QString, protocol);
    QOVA_REQUIRE_POSTGRES_OR_SKIP();
    pg::ScratchDatabase database(QStringLiteral("tst_pgkind"));
    auto conn = pg::connect(database.name(), protocol);
    QVERIFY(conn->connected());
    // The message prints the version text if the check fails.
    QVERIFY2(!conn->serverVersion().isEmpty() && conn->serverVersion().at(0).isDigit(), qPrintable(conn->serverVersion()));
    // scalar returns raw bytes, so the name is compared in UTF-8.
    QCOMPARE(scalar(*conn, "SELECT current_database()"), database.name().toUtf8());
    const QStringList names = conn->databaseNames();
    QVERIFY(names.contains(database.name()));
    QVERIFY(names.contains(pg::maintenanceDatabase()));
    // The database list must include the scratch and maintenance databases but leave out
    // template0.
    QVERIFY2(!names.contains(QStringLiteral("template0")), qPrintable(names.join(u',')));
    conn->disconnect();
    QVERIFY(!conn->connected());
}

void TestPostgresConnection::wrongPasswordFailsWithoutSecret()
{
    QOVA_REQUIRE_POSTGRES_OR_SKIP();
    // The connection is built by hand instead of with pg::connect, so its password can be altered.
    db::Connection conn;
    conn.setProtocol(QStringLiteral("postgresql-9"));
    conn.setHostName(pg::admin().host);
    conn.setPort(pg::admin().port);
    conn.setUser(pg::admin().user);
    conn.setPassword(pg::admin().password + QStringLiteral("-wrong-secret"));
    conn.setDatabase(pg::maintenanceDatabase());
    try {
        conn.connect();
        // Reached only if connect returns instead of throwing.
        QFAIL("a wrong password was accepted");
    } catch (const db::SqlException &e) {
        QVERIFY2(e.message().startsWith(QLatin1String("SQL Error: ")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("password authentication failed")), qPrintable(e.message()));
        // The error text must not echo the password that was sent.
        QVERIFY(!e.message().contains(QLatin1String("wrong-secret")));
    }
    // A failed connect leaves the connection closed.
    QVERIFY(!conn.connected());
}

void TestPostgresConnection::scriptCommitsAndRollsBack()
{
    QOVA_REQUIRE_POSTGRES_OR_SKIP();
    pg::ScratchDatabase database(QStringLiteral("tst_pgscript"));
    auto conn = pg::connect(database.name());
    // The literals hold a ";", a "--" and a doubled quote. Splitting must not cut inside a quote
    // or treat "--" in a literal as a comment.
    runScript(*conn, QStringLiteral("CREATE TABLE items (id integer PRIMARY KEY, name varchar(40));\r\n"
                                    "INSERT INTO items VALUES (1, 'one; two');\r\n"
                                    "INSERT INTO items VALUES (2, 'it''s -- not a comment')"));
    // A second connection sees only committed rows, so reading these two rows shows the script's
    // COMMIT ran.
    auto reader = pg::connect(database.name());
    const auto r = query(*reader, QStringLiteral("SELECT name FROM items ORDER BY id"));
    QCOMPARE(r.rows.size(), 2);
    QCOMPARE(r.rows.at(0).at(0), QByteArray("one; two"));
    QCOMPARE(r.rows.at(1).at(0), QByteArray("it's -- not a comment"));

    // A failing statement stops the script; its transaction is rolled back.
    QVERIFY_THROWS_EXCEPTION(db::SqlException,
                             runScript(*conn, QStringLiteral("INSERT INTO items VALUES (3, 'three');\r\n"
                                                             "INSERT INTO items VALUES (1, 'again')")));
    // The failing script never reaches its COMMIT, so conn is left inside its transaction until
    // this ROLLBACK ends it. The reader's count of 2 shows row 3 did not persist.
    conn->executeDirect(QStringLiteral("ROLLBACK"));
    QCOMPARE(count(*reader, "items"), 2);
}

void TestPostgresConnection::commitAndRollback()
{
    QOVA_REQUIRE_POSTGRES_OR_SKIP();
    pg::ScratchDatabase database(QStringLiteral("tst_pgtrans"));
    auto writer = pg::connect(database.name());
    writer->executeDirect(QStringLiteral("CREATE TABLE t (id integer PRIMARY KEY)"));
    auto reader = pg::connect(database.name());

    // The isolation level is set before auto-commit is turned off. The SHOW on the writer then
    // confirms the level applies there.
    writer->setTransactIsolation(db::TransactionIsolation::Serializable);
    writer->setAutoCommit(false);
    QCOMPARE(scalar(*writer, "SHOW transaction_isolation"), QByteArray("serializable"));
    writer->executeDirect(QStringLiteral("INSERT INTO t VALUES (1)"));
    // The writer's uncommitted insert is invisible to the reader.
    QCOMPARE(count(*reader, "t"), 0);
    writer->rollback();
    // After the rollback even the writer no longer sees id 1.
    QCOMPARE(count(*writer, "t"), 0);
    writer->executeDirect(QStringLiteral("INSERT INTO t VALUES (2)"));
    writer->commit();
    // Committing makes id 2 visible, so the reader counts 1.
    QCOMPARE(count(*reader, "t"), 1);

    // Switching auto-commit back on commits what was pending.
    writer->executeDirect(QStringLiteral("INSERT INTO t VALUES (3)"));
    writer->setAutoCommit(true);
    // The pending id 3 joins id 2, giving 2.
    QCOMPARE(count(*reader, "t"), 2);

    // This opens a transaction explicitly while auto-commit is on. The rollback then undoes the
    // delete of both rows.
    writer->startTransaction();
    writer->executeDirect(QStringLiteral("DELETE FROM t"));
    QCOMPARE(writer->rowsAffected(), 2);
    writer->rollback();
    QCOMPARE(count(*reader, "t"), 2);
    // With the transaction gone, this update commits at once: ids 2 and 3 become 12 and 13, so 2
    // rows change and the minimum is 12.
    writer->executeDirect(QStringLiteral("UPDATE t SET id = id + 10"));
    QCOMPARE(writer->rowsAffected(), 2);
    QCOMPARE(scalar(*reader, "SELECT min(id) FROM t"), QByteArray("12"));
}

void TestPostgresConnection::queryReadsTypesAndMetadata()
{
    QOVA_REQUIRE_POSTGRES_OR_SKIP();
    pg::ScratchDatabase database(QStringLiteral("tst_pgtypes"));
    auto conn = pg::connect(database.name());
    conn->executeDirect(QStringLiteral(
        "CREATE TABLE t (flag boolean, s smallint, i integer, b bigint, n numeric(10,2), r real, d double precision, "
        "c char(5), v varchar(20), tx text, bin bytea, dt date, tm time(3), ts timestamp, tz timestamptz, "
        "nul integer)"));
    // The values sit at the limits: smallint minimum, integer maximum and bigint minimum.
    // 2024-02-29 is a leap day.
    conn->executeDirect(QStringLiteral(
        "INSERT INTO t VALUES (true, -32768, 2147483647, -9223372036854775808, -12.05, 0.25, 1.5, 'ab', "
        "'Ünïcödé ✓', 'long text', '\\x00ff10', '2024-02-29', '13:14:15.123', '2024-02-29 23:59:58.5', "
        "'2024-02-29 10:00:00+00', NULL)"));
    // The session time zone is set to UTC before reading, so the timestamptz column comes back as
    // "…10:00:00+00", matching how it was inserted.
    conn->executeDirect(QStringLiteral("SET TIME ZONE 'UTC'"));
    db::Query q(conn.get());
    q.setSQL(QStringLiteral("SELECT * FROM t"));
    q.open();
    QCOMPARE(q.rowCount(), 1);
    // smallint and integer both map to Integer, and bigint maps to LargeInt. numeric comes back as
    // decimal text, char(5) is padded to "ab   ", and text maps to Memo. timestamptz stays a
    // String, and the .5 seconds of ts become 500 ms.
    testresult::compareFirstRow(q, {
        {"flag", db::FieldType::Boolean, true},
        {"s", db::FieldType::Integer, -32768},
        {"i", db::FieldType::Integer, 2147483647},
        {"b", db::FieldType::LargeInt, std::numeric_limits<qint64>::min()},
        {"n", db::FieldType::Decimal, QStringLiteral("-12.05")},
        {"r", db::FieldType::Float, 0.25},
        {"d", db::FieldType::Float, 1.5},
        {"c", db::FieldType::String, QStringLiteral("ab   ")},
        {"v", db::FieldType::String, QStringLiteral("Ünïcödé ✓")},
        {"tx", db::FieldType::Memo, QStringLiteral("long text")},
        {"bin", db::FieldType::Blob, QByteArray::fromHex("00ff10")},
        {"dt", db::FieldType::Date, QDate(2024, 2, 29)},
        {"tm", db::FieldType::Time, QTime(13, 14, 15, 123)},
        {"ts", db::FieldType::DateTime, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 500))},
        {"tz", db::FieldType::String, QStringLiteral("2024-02-29 10:00:00+00")},
    });
    // This stops after a failed row comparison, so the metadata checks below add no further
    // failures.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(q.isNull(0, q.fieldIndex("nul")));
    // Sizes come from the declared types: varchar(20) gives 20 and char(5) gives 5. numeric(10,2)
    // gives precision 10 and 2 decimals.
    QCOMPARE(q.field(q.fieldIndex("v")).size, 20);
    QCOMPARE(q.field(q.fieldIndex("c")).size, 5);
    QCOMPARE(q.field(q.fieldIndex("n")).size, 10);
    QCOMPARE(q.field(q.fieldIndex("n")).decimals, 2);
    // This expects 1, the single row the SELECT returned.
    QCOMPARE(conn->rowsAffected(), 1);
}

void TestPostgresConnection::boundValuesRoundTrip()
{
    QOVA_REQUIRE_POSTGRES_OR_SKIP();
    pg::ScratchDatabase database(QStringLiteral("tst_pgbound"));
    auto conn = pg::connect(database.name());
    conn->executeDirect(QStringLiteral("CREATE TABLE t (id integer, flag boolean, d double precision, v text, "
                                       "bin bytea, dt date, tm time, ts timestamp)"));
    QByteArray bytes;
    // All 256 byte values, including 0 and the backslash, must survive binding into bytea.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    // Values bind by position. The text carries a quote, a backslash, a non-ASCII sign and a
    // literal "?", and all of them must come back unchanged.
    conn->driver()->executeBound(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {1, true, 2.5, QStringLiteral("O'Reilly \\ ✓ ?"), bytes, QDate(2023, 12, 31),
                                  QTime(1, 2, 3, 456), QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5))});
    // An empty QVariant binds NULL. Columns left out of the list stay NULL too.
    conn->driver()->executeBound(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), {2, QVariant()});
    // The update of a grid row binds a boolean as the number it was read as.
    conn->driver()->executeBound(QStringLiteral("UPDATE t SET d = ? WHERE flag = ? AND id = ?"), {5, 1, 1});
    // Only row 1 has flag true and id 1, so exactly one row is updated.
    QCOMPARE(conn->rowsAffected(), 1);
    db::Query q(conn.get());
    q.setSQL(QStringLiteral("SELECT * FROM t ORDER BY id"));
    q.open();
    QCOMPARE(q.rowCount(), 2);
    // value(row, column) uses column indexes in table order: 1 is flag and 2 is d. d is read back
    // as the double 5.0 after binding the integer 5.
    QCOMPARE(q.value(0, 1), QVariant(true));
    QCOMPARE(q.value(0, 2), QVariant(5.0));
    QCOMPARE(q.value(0, 3), QVariant(QStringLiteral("O'Reilly \\ ✓ ?")));
    QCOMPARE(q.value(0, 4).toByteArray(), bytes);
    QCOMPARE(q.value(0, 5), QVariant(QDate(2023, 12, 31)));
    QCOMPARE(q.value(0, 6), QVariant(QTime(1, 2, 3, 456)));
    QCOMPARE(q.value(0, 7), QVariant(QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5))));
    // Row 2's v was bound from an empty QVariant, so it is NULL.
    QVERIFY(q.isNull(1, 3));
}

void TestPostgresConnection::escapingFollowsStandardConformingStrings_data()
{
    QTest::addColumn<bool>("standard");
    // With the setting off, backslashes inside ordinary string literals act as escapes. Escaping
    // must adapt to either state.
    QTest::newRow("standard_conforming_strings on") << true;
    QTest::newRow("standard_conforming_strings off") << false;
}

void TestPostgresConnection::escapingFollowsStandardConformingStrings()
{
    QFETCH(bool, standard);
    QOVA_REQUIRE_POSTGRES_OR_SKIP();
    pg::ScratchDatabase database(QStringLiteral("tst_pgescape"));
    auto conn = pg::connect(database.name());
    conn->executeDirect(QStringLiteral("SET standard_conforming_strings = ") + QLatin1String(standard ? "on" : "off"));
    conn->executeDirect(QStringLiteral("CREATE TABLE t (id integer, v text)"));
    // The texts hold a quote, backslashes before a quote, two quotes, and a statement-breaking
    // sequence. Each must come back from escapedRoundTrip equal to itself.
    const QStringList texts = {QStringLiteral("it's"), QStringLiteral("a\\b\\'"), QStringLiteral("''"),
                               QStringLiteral("✓ \\'; DROP TABLE t; --")};
    QCOMPARE(testresult::escapedRoundTrip(*conn, QStringLiteral("t"), texts), texts);
}

void TestPostgresConnection::errorsCarryStateAndText_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("text");
    // Each row pairs a statement with its expected SQLSTATE: 42P01 for an undefined table, 42601
    // for a syntax error, 23505 for a unique violation.
    QTest::newRow("unknown table") << "SELECT secret_column FROM no_such_table" << "42P01"
                                   << "relation \"no_such_table\" does not exist";
    QTest::newRow("syntax") << "SELEC secret_column" << "42601" << "syntax error";
    // This fails only because the test body inserts id 1 before running the statement.
    QTest::newRow("duplicate key") << "INSERT INTO t (id, v) VALUES (1, 'secret_value')" << "23505"
                                   << "duplicate key value violates unique constraint";
}

void TestPostgresConnection::errorsCarryStateAndText()
{
    QFETCH(QString, sql);
    QFETCH(QString, state);
    QFETCH(QString, text);
    QOVA_REQUIRE_POSTGRES_OR_SKIP();
    pg::ScratchDatabase database(QStringLiteral("tst_pgerror"));
    auto conn = pg::connect(database.name());
    // Every row starts from the same table holding one row with id 1.
    conn->executeDirect(QStringLiteral("CREATE TABLE t (id integer PRIMARY KEY, v text)"));
    conn->executeDirect(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
    try {
        conn->executeDirect(sql);
        QFAIL("the statement succeeded");
    } catch (const db::SqlException &e) {
        testresult::compareServerError(e, state, text);
    }
    // The count of 1 shows the failed statement changed nothing and the connection still answers
    // queries.
    QCOMPARE(count(*conn, "t"), 1);
}

QTEST_GUILESS_MAIN(TestPostgresConnection)
#include "tst_postgresconnection.moc"
