// The database dump against the test server: a database of awkward names and values is dumped
// to a file, dropped, and the file run through the program's script runner; every table's
// checksum, every object's SHOW CREATE and the sessions on both sides are what they were.
#include "support/TestServer.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"
#include "sql/Quoting.h"
#include "sqleditor/DatabaseDump.h"

#include <QBuffer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Quotes a name for MySQL. Every statement here that holds a fixture name is built through it, so
// a backquote, quote or semicolon in a name stays part of one identifier.
QString q(const QString &name) { return sql::quoteMySqlName(name); }

// Runs a statement on conn and returns each row as strings. A NULL becomes "<null>", so a NULL and
// an empty string compare as different values in snapshots.
QList<QStringList> rows(db::Connection &conn, const QString &statement)
{
    db::Query query(&conn);
    query.setSQL(statement);
    query.open();
    QList<QStringList> out;
    // Reads every field through the open query by row and column index.
    for (int r = 0; r < query.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < query.fieldCount(); ++c)
            row += query.isNull(r, c) ? QStringLiteral("<null>") : query.text(r, c);
        out += row;
    }
    return out;
}

// Returns the first column of each row. row.value(0) gives an empty string rather than failing if
// a row has no fields.
QStringList column(db::Connection &conn, const QString &statement)
{
    QStringList out;
    for (const QStringList &row : rows(conn, statement))
        out += row.value(0);
    return out;
}

// Holds a backquote, single quote, double quote, semicolon and comment marker, so each CREATE,
// INSERT and SHOW the dump writes must quote it, and the script runner must not split on it.
const QString Table = QStringLiteral("we`ird 'tab\"le; --");
// The view's name mixes the same quote characters, for the view statements.
const QString View = QStringLiteral("a`top 'view\"");

// Objects and values that a dump gets wrong easily. Run on a utf8mb4 connection in the database.
QStringList fixtureStatements()
{
    // Must run in order on one connection. The sql_mode SET comes before the id 0 row, ANSI_QUOTES
    // is on only for the procedure so "d" there is a column alias, and the +02:00 time zone is on
    // only while the event's STARTS time is read.
    return {
        // An id 0 in an AUTO_INCREMENT column needs NO_AUTO_VALUE_ON_ZERO to go in.
        QStringLiteral("SET SESSION sql_mode = CONCAT(@@sql_mode, ',NO_AUTO_VALUE_ON_ZERO')"),
        QStringLiteral("CREATE TABLE `numbers` (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, ti TINYINT, "
                       "tu TINYINT UNSIGNED, bi BIGINT, bu BIGINT UNSIGNED, de DECIMAL(65,30), fl FLOAT, db DOUBLE, "
                       "bt BIT(64), yr YEAR)"),
        QStringLiteral("INSERT INTO `numbers` VALUES "
                       "(0, -128, 255, -9223372036854775808, 18446744073709551615, "
                       "-99999999999999999999999999999999999.999999999999999999999999999999, -3.40282e38, "
                       "-1.7976931348623157e308, b'1111111111111111111111111111111111111111111111111111111111111111', 1901), "
                       "(1, 127, 0, 9223372036854775807, 0, 0.000000000000000000000000000001, 1.17549e-38, "
                       "2.2250738585072014e-308, b'0', 2155), "
                       "(2, 0, 1, 0, 1, 0, 0.1, 0.1e0 + 0.2e0, b'101', 0), "
                       "(3, NULL, NULL, NULL, NULL, NULL, 16777217, 1e-7, NULL, NULL), "
                       "(7, 1, 1, 1, 1, 1.5, 1.1, 123456789.12345679, b'1', 2000)"),
        QStringLiteral("CREATE TABLE `times` (id INT PRIMARY KEY, d DATE, dt DATETIME(6), ts TIMESTAMP(6) NULL DEFAULT NULL, "
                       "t TIME(6), t0 TIME)"),
        QStringLiteral("INSERT INTO `times` VALUES "
                       "(1, '1000-01-01', '1000-01-01 00:00:00.000001', '1970-01-01 00:00:01.000000', '-838:59:59.000000', "
                       "'838:59:59'), "
                       "(2, '9999-12-31', '9999-12-31 23:59:59.999999', '2038-01-19 03:14:07.999999', '-00:00:00.500000', "
                       "'00:00:00'), "
                       "(3, '0000-00-00', '0000-00-00 00:00:00', NULL, NULL, NULL)"),
        QStringLiteral("CREATE TABLE ") + q(Table) + QStringLiteral(" (`co``l 'x\"` INT PRIMARY KEY, b4 BINARY(4), vb VARBINARY(10), "
                                                                    "bl BLOB, lb LONGBLOB, tx TEXT, la VARCHAR(20) CHARACTER SET latin1, js JSON, "
                                                                    "en ENUM('a''b', 'c\\\\d', 'e\"f'), st SET('a''b', 'c\\\\d')) DEFAULT CHARSET=utf8mb4"),
        // Every byte value, and a row of several megabytes.
        QStringLiteral("INSERT INTO ") + q(Table) + QStringLiteral(" VALUES (1, 'ab', '', "
                                                                   "UNHEX(CONCAT('000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F', "
                                                                   "'202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F', "
                                                                   "'404142434445464748494A4B4C4D4E4F505152535455565758595A5B5C5D5E5F', "
                                                                   "'606162636465666768696A6B6C6D6E6F707172737475767778797A7B7C7D7E7F', "
                                                                   "'808182838485868788898A8B8C8D8E8F909192939495969798999A9B9C9D9E9F', "
                                                                   "'A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3B4B5B6B7B8B9BABBBCBDBEBF', "
                                                                   "'C0C1C2C3C4C5C6C7C8C9CACBCCCDCECFD0D1D2D3D4D5D6D7D8D9DADBDCDDDEDF', "
                                                                   "'E0E1E2E3E4E5E6E7E8E9EAEBECEDEEEFF0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF')), "
                                                                   "REPEAT(UNHEX('00FF5C27220A0D1A3B24'), 300000), "
                                                                   "CONCAT('it''s a \\\\ back\\nslash\\r', CHAR(0 USING utf8mb4), ' \\Z \"q\" -- /* $$ ; ', "
                                                                   "_utf8mb4 0xF09F9880, ' ', _utf8mb4 0xE6BCA2E5AD97), "
                                                                   "_utf8mb4 'é ñ ü', '{\"a\": \"b\\\\\"c\", \"n\": 1.5}', 'a''b', 'a''b,c\\\\d'), "
                                                                   "(2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                                                                   "(3, '', '', '', '', '', '', '[]', 'c\\\\d', '')"),
        QStringLiteral("CREATE TABLE `parent` (id INT PRIMARY KEY) ENGINE=InnoDB"),
        // Sorted before the table it refers to.
        QStringLiteral("CREATE TABLE `child` (id INT AUTO_INCREMENT PRIMARY KEY, parent_id INT, "
                       "CONSTRAINT `fk child` FOREIGN KEY (parent_id) REFERENCES `parent` (id) ON DELETE CASCADE) "
                       "ENGINE=InnoDB AUTO_INCREMENT=42"),
        QStringLiteral("INSERT INTO `parent` VALUES (1), (2)"),
        QStringLiteral("INSERT INTO `child` (parent_id) VALUES (1), (2), (NULL)"),
        QStringLiteral("CREATE TABLE `generated` (id INT PRIMARY KEY, a INT, v INT AS (a * 2) VIRTUAL, "
                       "s VARCHAR(20) AS (CONCAT('x', a)) STORED, h INT INVISIBLE DEFAULT 7)"),
        QStringLiteral("INSERT INTO `generated` (id, a, h) VALUES (1, 5, 9), (2, NULL, NULL)"),
        QStringLiteral("CREATE TABLE `empty` (id INT AUTO_INCREMENT PRIMARY KEY) AUTO_INCREMENT=5"),
        // A view on a view on a table, the outer one first by name.
        QStringLiteral("CREATE VIEW `m_mid` AS SELECT id FROM `parent` WHERE id > 1"),
        QStringLiteral("CREATE VIEW ") + q(View) + QStringLiteral(" AS SELECT `m_mid`.`id` * 2 AS `x 'y`, '$$' AS d FROM `m_mid`"),
        QStringLiteral("SET SESSION sql_mode = 'ANSI_QUOTES'"),
        QStringLiteral("CREATE PROCEDURE `pro$$c``x`(IN a INT) BEGIN SELECT '$$' AS \"d\", a; SELECT 1; END"),
        QStringLiteral("SET SESSION sql_mode = DEFAULT"),
        QStringLiteral("CREATE FUNCTION `fn` (x INT) RETURNS INT DETERMINISTIC BEGIN /* $$$ */ RETURN x + 1; END"),
        // Two triggers of one timing; the second fires after the first although it sorts first.
        QStringLiteral("CREATE TRIGGER `tr_b` BEFORE INSERT ON `parent` FOR EACH ROW SET NEW.id = NEW.id + 0"),
        QStringLiteral("CREATE TRIGGER `tr_a` BEFORE INSERT ON `parent` FOR EACH ROW FOLLOWS `tr_b` "
                       "BEGIN IF NEW.id < 0 THEN SET NEW.id = 0; END IF; END"),
        QStringLiteral("SET SESSION time_zone = '+02:00'"),
        QStringLiteral("CREATE EVENT `ev$$` ON SCHEDULE EVERY 1 DAY STARTS '2030-01-01 00:00:00' ON COMPLETION PRESERVE "
                       "DISABLE DO UPDATE `parent` SET id = id"),
        QStringLiteral("SET SESSION time_zone = DEFAULT"),
    };
}

// What the restore must give back: checksums, the SHOW CREATE texts, trigger order.
QStringList snapshot(db::Connection &conn, const QString &database)
{
    // Builds one list that a restore must reproduce entry for entry. It holds the database text,
    // then for each kind of object its entries in name order.
    QStringList out;
    // The first column of SHOW CREATE DATABASE is the database name, joined with '|' in case of
    // several rows.
    out += column(conn, QStringLiteral("SHOW CREATE DATABASE ") + q(database)).join(u'|');
    // The second column is the CREATE DATABASE text with its character set and collation.
    out += rows(conn, QStringLiteral("SHOW CREATE DATABASE ") + q(database)).value(0).value(1);
    // Exactly: a twin database differs only in case.
    const QString schema = "CAST(CONVERT(" + sql::mysqlLiteralOffline(database) + " USING utf8mb4) AS BINARY)";
    // Only base tables, in name order. Views are listed separately, because CHECKSUM TABLE applies
    // to stored rows.
    for (const QString &table : column(conn, "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = " + schema
                                                 + " AND TABLE_TYPE = 'BASE TABLE' ORDER BY 1")) {
        const QString name = q(database) + u'.' + q(table);
        // CHECKSUM TABLE returns the table name and the checksum. EXTENDED reads every row, so any
        // changed value, including a NULL, shows. A missing row yields an empty string.
        out += table + QStringLiteral(" checksum ") + rows(conn, "CHECKSUM TABLE " + name + " EXTENDED").value(0).value(1);
        // The CREATE TABLE text includes the table's AUTO_INCREMENT counter, so the restore must
        // keep counters such as 42 and 5, not just the rows.
        out += rows(conn, "SHOW CREATE TABLE " + name).value(0).value(1);
    }
    // Each view's CREATE VIEW text, in name order.
    for (const QString &view : column(conn, "SELECT TABLE_NAME FROM information_schema.VIEWS WHERE TABLE_SCHEMA = " + schema + " ORDER BY 1"))
        out += rows(conn, "SHOW CREATE VIEW " + q(database) + u'.' + q(view)).value(0).value(1);
    // Sorted by type, then name: FUNCTION before PROCEDURE.
    for (const QStringList &r : rows(conn, "SELECT ROUTINE_TYPE, ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = "
                                               + schema + " ORDER BY 1, 2")) {
        // SHOW CREATE PROCEDURE or FUNCTION returns name, sql_mode, then the CREATE text. Keeping
        // sql_mode checks that the procedure is restored under ANSI_QUOTES.
        const QStringList shown = rows(conn, "SHOW CREATE " + r[0] + u' ' + q(database) + u'.' + q(r[1])).value(0);
        out += shown.value(1) + u'|' + shown.value(2);
    }
    // ACTION_ORDER is kept, so the restored triggers must fire in the same order. Here tr_b runs
    // before tr_a although tr_a sorts first.
    for (const QStringList &r : rows(conn, "SELECT TRIGGER_NAME, ACTION_ORDER FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = "
                                               + schema + " ORDER BY 1")) {
        // SHOW CREATE TRIGGER returns name, sql_mode, then the CREATE text.
        const QStringList shown = rows(conn, "SHOW CREATE TRIGGER " + q(database) + u'.' + q(r[0])).value(0);
        out += r[1] + u'|' + shown.value(1) + u'|' + shown.value(2);
    }
    // SHOW CREATE EVENT returns name, sql_mode, time_zone, then the CREATE text. The time zone
    // must come back as +02:00.
    for (const QString &event : column(conn, "SELECT EVENT_NAME FROM information_schema.EVENTS WHERE EVENT_SCHEMA = " + schema + " ORDER BY 1")) {
        const QStringList shown = rows(conn, "SHOW CREATE EVENT " + q(database) + u'.' + q(event)).value(0);
        out += shown.value(1) + u'|' + shown.value(2) + u'|' + shown.value(3);
    }
    return out;
}

// The session variables a dump or a restore must leave as it found them.
QStringList sessionState(db::Connection &conn)
{
    // All nine variables come in one row. value(0) takes it, or an empty list if the query
    // returned none.
    return rows(conn, QStringLiteral("SELECT @@SQL_MODE, @@TIME_ZONE, @@AUTOCOMMIT, @@CHARACTER_SET_CLIENT, "
                                     "@@CHARACTER_SET_CONNECTION, @@CHARACTER_SET_RESULTS, @@COLLATION_CONNECTION, "
                                     "@@UNIQUE_CHECKS, @@FOREIGN_KEY_CHECKS"))
        .value(0);
}

// The options the dialog would give for the connection's current database: every object.
DumpOptions everything(db::Connection &conn)
{
    // Only the database is set here; every other choice stays at DumpOptions' defaults.
    DumpOptions o;
    o.header.database = conn.database();
    return o;
}

// Runs a dump script as the SQL editor does.
void runScript(db::Connection &conn, const QString &script)
{
    // The processor runs on the given connection's session, so the script's own SETs act on that
    // session and must be undone by the script.
    db::ScriptProcessor processor(&conn);
    // Delimiter mode, as the editor uses, so the fixture's routine bodies with semicolons and '$$'
    // must survive statement splitting.
    processor.setDelimiterType(db::DelimiterType::Delimiter);
    processor.setScript(script);
    processor.execute();
}

// Sets a session that differs from the defaults in every variable the dump touches.
void setUnusualSession(db::Connection &conn)
{
    // Each setting changes how a dump would read or write values. ANSI_QUOTES changes double
    // quotes, NO_BACKSLASH_ESCAPES changes backslashes in strings, time_zone shifts TIMESTAMPs,
    // and a latin1 result and connection collation change the text encoding.
    conn.executeDirect(QStringLiteral("SET SESSION sql_mode = 'ANSI_QUOTES,NO_BACKSLASH_ESCAPES', time_zone = '-03:00', "
                                      "character_set_results = latin1, collation_connection = latin1_bin"));
}

} // namespace

// Each test sets serverConnection to its own connection before calling writeDatabaseDump, which
// takes no connection argument.
class TestDatabaseDump : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function. The connections are destroyed when a test returns, so the
    // pointer must not outlive them.
    void cleanup() { serverConnection = nullptr; }
    void dumpRestoresToTheSameDatabase();
    void optionsChooseTheBlocks_data();
    void optionsChooseTheBlocks();
    void sessionIsPutBackAfterAFailure();
    void objectsAreReadWhenTheDumpStarts(); // and a look-alike database stays out
    void rowsStreamWithoutHoldingTheTable(); // and report progress, and stop when asked
    void rowsGoInBoundedInsertsOfManyRows();
};

// Runs the whole round trip: fixture, snapshot, dump, drop, run the file, then snapshot again.
void TestDatabaseDump::dumpRestoresToTheSameDatabase()
{
    // Skips, rather than fails, when no test server is reachable.
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    // The scratch database's own name mixes quotes, a backquote and a non-ASCII letter, so CREATE
    // DATABASE and USE in the dump need quoting too.
    testserver::ScratchDatabase scratch(*admin, QStringLiteral("tst dump`q 'é\""));
    // Matches the charset and collation passed in the options below, so the recreated database's
    // SHOW CREATE DATABASE text can equal the original's.
    admin->executeDirect(QStringLiteral("ALTER DATABASE ") + q(scratch.name())
                         + QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"));
    {
        // The fixture connection is scoped so its sql_mode and time_zone changes end with it
        // before the snapshot is taken.
        auto fixture = testserver::connect(testserver::admin(), scratch.name());
        for (const QString &statement : fixtureStatements())
            fixture->executeDirect(statement);
    }
    const QStringList before = snapshot(*admin, scratch.name());

    // The dump runs on a latin1 session with unusual settings, which it leaves as they were.
    auto dumping = std::make_unique<db::Connection>();
    // The client charset must be set between configure and connect to take effect for the new
    // session.
    testserver::configure(*dumping, testserver::admin(), scratch.name());
    dumping->setClientCharset(QStringLiteral("latin1"));
    dumping->connect();
    serverConnection = dumping.get();
    setUnusualSession(*dumping);
    // Captured after the unusual settings, so the comparison below shows whether the dump put each
    // one back.
    const QStringList dumpingSession = sessionState(*dumping);
    DumpOptions options = everything(*dumping);
    // Asks the dump to write CREATE DATABASE, which the restore needs after the DROP below.
    options.createDatabase = true;
    options.charset = QStringLiteral("utf8mb4");
    options.collation = QStringLiteral("utf8mb4_unicode_ci");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dump.sql"));
    {
        // QSaveFile writes to a temporary file. commit fails if any write failed, so a partial
        // dump is never left under the final name.
        QSaveFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        writeDatabaseDump(options, out);
        QVERIFY(out.commit());
    }
    // The dump must leave every session variable as it found it.
    QCOMPARE(sessionState(*dumping), dumpingSession);
    // The client charset must also still be latin1.
    QCOMPARE(dumping->sessionCharset(), QStringLiteral("latin1"));
    // Cleared before the connection is destroyed, so nothing holds a dangling pointer.
    serverConnection = nullptr;
    dumping.reset();

    // Dropped so the restore must create everything from the file alone.
    admin->executeDirect(QStringLiteral("DROP DATABASE ") + q(scratch.name()));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Read as UTF-8 although the dumping session was latin1, so the dump must write its text as
    // UTF-8.
    const QString script = QString::fromUtf8(written.readAll());
    // The id 0 row is written literally, so the restored insert needs NO_AUTO_VALUE_ON_ZERO from
    // the script itself.
    QVERIFY(script.contains(QStringLiteral("INSERT INTO `numbers` VALUES (0, ")));

    // The restore runs like the SQL editor's scripts, on a session of its own settings.
    auto restoring = testserver::connect(testserver::admin());
    // The restoring session has settings of its own, which the script must not leave changed.
    restoring->executeDirect(QStringLiteral("SET SESSION autocommit = 1, collation_connection = utf8mb4_bin, "
                                            "character_set_results = latin1"));
    const QStringList restoringSession = sessionState(*restoring);
    runScript(*restoring, script);
    QCOMPARE(sessionState(*restoring), restoringSession);

    // Taken through admin, whose session was not touched by the dump or the restore.
    const QStringList after = snapshot(*admin, scratch.name());
    // The sizes are compared first so the indexed loop cannot run past the shorter list. Each
    // entry is then compared alone for a readable failure.
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        QCOMPARE(after[i], before[i]);
}

// Each row names which blocks are on ('tables', 'data', 'views'), an insert kind index, the texts
// that must appear, and the texts that must not.
void TestDatabaseDump::optionsChooseTheBlocks_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<int>("insertKind");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // The start of e's CREATE TABLE as the server prints it, used to check that DROP TABLE
    // directly precedes it.
    const QString emptyTable = QStringLiteral("CREATE TABLE `e` (\n  `id` int(11) NOT NULL AUTO_INCREMENT");
    // Only views: the view is dropped and recreated, and the header and footer SETs still frame
    // it. No table, INSERT or procedure text appears.
    QTest::newRow("views only, no table read")
        << "views" << 0 << QStringList{"DROP VIEW IF EXISTS `v`;\r\n", "SET NAMES utf8mb4;", "SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS;"}
        << QStringList{"TABLE `", "INSERT", "PROCEDURE"};
    // Data alone writes t's two rows, one per line, followed by COMMIT, with no DDL and nothing
    // for the empty table e.
    QTest::newRow("data without tables")
        << "data" << 0 << QStringList{"INSERT INTO `t` VALUES (1),\r\n(2);\r\nCOMMIT;"}
        << QStringList{"DROP TABLE", "CREATE TABLE", "`e`", "VIEW"};
    // Without data, the AUTO_INCREMENT=5 option is dropped from e's definition.
    QTest::newRow("tables without data: AUTO_INCREMENT option goes")
        << "tables" << 0 << QStringList{"DROP TABLE IF EXISTS `e`;\r\n" + emptyTable, ") ENGINE=InnoDB DEFAULT CHARSET="}
        << QStringList{"AUTO_INCREMENT=5", "INSERT"};
    // With data, the AUTO_INCREMENT option is kept. An empty table gets no DISABLE KEYS or INSERT
    // lines.
    QTest::newRow("tables with data: it stays; an empty table has no data lines")
        << "tables data" << 0 << QStringList{"AUTO_INCREMENT=5 ", "INSERT INTO `t` VALUES (1),\r\n(2);"}
        << QStringList{"ALTER TABLE `e` DISABLE KEYS", "INSERT INTO `e`"};
    // Insert kind 1 writes a DELETE before the rows of each table that has rows, inside
    // AUTOCOMMIT=0. The empty e gets no DELETE.
    QTest::newRow("DELETE + INSERT: one DELETE per table with rows")
        << "data" << 1 << QStringList{"SET AUTOCOMMIT=0;\r\nDELETE FROM `t`;\r\nINSERT INTO `t` VALUES (1),\r\n(2);"}
        << QStringList{"DELETE FROM `e`"};
}

void TestDatabaseDump::optionsChooseTheBlocks()
{
    QFETCH(QString, on);
    QFETCH(int, insertKind);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // Placed after QFETCH, so a skipped run still reads its row.
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, QStringLiteral("tst_dump_options"));
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    // t has two rows, e is empty with a counter of 5, v is a view on t, and p is a procedure to
    // show that routines stay off.
    conn->executeDirect(QStringLiteral("CREATE TABLE t (id INT PRIMARY KEY)"));
    conn->executeDirect(QStringLiteral("INSERT INTO t VALUES (1), (2)"));
    conn->executeDirect(QStringLiteral("CREATE TABLE e (id INT AUTO_INCREMENT PRIMARY KEY) ENGINE=InnoDB AUTO_INCREMENT=5"));
    conn->executeDirect(QStringLiteral("CREATE VIEW v AS SELECT id FROM t"));
    conn->executeDirect(QStringLiteral("CREATE PROCEDURE p() SELECT 1"));
    serverConnection = conn.get();

    DumpOptions options = everything(*conn);
    // The 'on' words are split on spaces. Each switch is on exactly when its word is present.
    const QStringList kinds = on.split(u' ');
    options.tables = kinds.contains(QStringLiteral("tables"));
    options.data = kinds.contains(QStringLiteral("data"));
    options.views = kinds.contains(QStringLiteral("views"));
    // Routines, triggers and events are off, so only the three switches under test vary.
    options.procedures = options.functions = options.triggers = options.events = false;
    options.insertKind = sql::insertKindFromIndex(insertKind);
    // An in-memory device, so the whole script can be searched afterwards.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeDatabaseDump(options, buffer);
    const QString script = QString::fromUtf8(buffer.data());
    // Prints the whole script with the missing text, so a failure shows what was written instead.
    for (const QString &text : present)
        QVERIFY2(script.contains(text), qPrintable(text + QStringLiteral(" missing in:\n") + script));
    for (const QString &text : absent)
        QVERIFY2(!script.contains(text), qPrintable(text + QStringLiteral(" found in:\n") + script));
}

// Makes the dump fail twice, once while reading and once before writing, and checks the session
// after each.
void TestDatabaseDump::sessionIsPutBackAfterAFailure()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, QStringLiteral("tst_dump_fail"));
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    conn->executeDirect(QStringLiteral("CREATE TABLE t (id INT)"));
    serverConnection = conn.get();
    setUnusualSession(*conn);
    const QStringList session = sessionState(*conn);
    const QString charset = conn->sessionCharset();

    // A merge table whose part is gone: the server refuses to read it.
    conn->executeDirect(QStringLiteral("CREATE TABLE part (id INT) ENGINE=MyISAM"));
    // A merge table over part. Once part is dropped, reading u raises an error from the server.
    conn->executeDirect(QStringLiteral("CREATE TABLE u (id INT) ENGINE=MRG_MyISAM UNION=(part)"));
    conn->executeDirect(QStringLiteral("DROP TABLE part"));
    DumpOptions options;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The failure must reach the caller as db::SqlException, not be swallowed.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, writeDatabaseDump(options, buffer));
    // The unusual session must be restored even after the exception.
    QCOMPARE(sessionState(*conn), session);
    QCOMPARE(conn->sessionCharset(), charset);

    // CREATE DATABASE with a character set the server does not list: nothing is written.
    conn->executeDirect(QStringLiteral("DROP TABLE u"));
    // A utf8mb4 charset with a latin1 collation, a pair the dump must refuse.
    options.createDatabase = true;
    options.charset = QStringLiteral("utf8mb4");
    options.collation = QStringLiteral("latin1_bin");
    QBuffer refused;
    refused.open(QIODevice::WriteOnly);
    QVERIFY_THROWS_EXCEPTION(db::SqlException, writeDatabaseDump(options, refused));
    // The buffer is empty, so the refusal happens before any byte is written.
    QVERIFY(refused.data().isEmpty());
    QCOMPARE(sessionState(*conn), session);
}

// Checks that only the named database's objects are dumped, including objects created by another
// client after the dumping session connected.
void TestDatabaseDump::objectsAreReadWhenTheDumpStarts()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    // Creates shop and a twin that differs from it only in case.
    const testserver::ScratchTwinDatabases shop(*admin, QStringLiteral("shop"));
    const QString &twin = shop.twin();
    // The twin has objects of the same names and of its own.
    const QStringList objects = {
        QStringLiteral("CREATE TABLE t (id INT PRIMARY KEY, %1 INT)"),
        QStringLiteral("INSERT INTO t (id, %1) VALUES (1, 1), (2, 2)"),
        QStringLiteral("CREATE TABLE t_%1 (id INT)"),
        QStringLiteral("CREATE VIEW v_%1 AS SELECT id FROM t"),
        QStringLiteral("CREATE PROCEDURE p() SELECT '%1'"),
        QStringLiteral("CREATE FUNCTION f_%1() RETURNS INT RETURN 1"),
        QStringLiteral("CREATE TRIGGER g_%1 BEFORE INSERT ON t FOR EACH ROW SET NEW.id = NEW.id"),
        QStringLiteral("CREATE EVENT e_%1 ON SCHEDULE EVERY 1 DAY DISABLE DO SELECT 1"),
    };
    {
        // The twin gets the same statements with 'UP'. The word appears in its column, table,
        // view, function, trigger and event names and in its procedure's text.
        auto other = testserver::connect(testserver::admin(), twin);
        for (const QString &statement : objects)
            other->executeDirect(statement.arg(QStringLiteral("UP")));
    }
    // The dumping session connects while shop is still empty.
    auto dumping = testserver::connect(testserver::admin(), shop.name());
    serverConnection = dumping.get();
    // Another client creates the database's objects after the dumping session connected.
    {
        // shop's objects, marked 'lo', are created by another connection after that.
        auto other = testserver::connect(testserver::admin(), shop.name());
        for (const QString &statement : objects)
            other->executeDirect(statement.arg(QStringLiteral("lo")));
        // A second procedure, so shop holds three routines: p, q and f_lo.
        other->executeDirect(QStringLiteral("CREATE PROCEDURE q() SELECT 2"));
    }
    const QStringList before = snapshot(*admin, shop.name());

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The summary counts: tables t and t_lo, the two rows of t, v_lo, three routines, g_lo and
    // e_lo.
    const DumpSummary written = writeDatabaseDump(everything(*dumping), buffer);
    QCOMPARE(written.tables, 2);
    QCOMPARE(written.rows, 2);
    QCOMPARE(written.views, 1);
    QCOMPARE(written.routines, 3);
    QCOMPARE(written.triggers, 1);
    QCOMPARE(written.events, 1);
    const QString script = QString::fromUtf8(buffer.data());
    // No text of the twin's objects may leak into the dump.
    QVERIFY(!script.contains(QStringLiteral("UP")));

    // shop is emptied but kept, so the script restores into an existing database.
    admin->executeDirect(QStringLiteral("DROP DATABASE ") + q(shop.name()));
    admin->executeDirect(QStringLiteral("CREATE DATABASE ") + q(shop.name()));
    // Taken after the DROP DATABASE, which takes the twin's events along on this server.
    const QStringList twinBefore = snapshot(*admin, twin);
    auto restoring = testserver::connect(testserver::admin(), shop.name());
    runScript(*restoring, script);
    // The restore must rebuild shop exactly as it was.
    QCOMPARE(snapshot(*admin, shop.name()), before);
    // The twin must be untouched by running shop's script.
    QCOMPARE(snapshot(*admin, twin), twinBefore);
}

// A device that keeps only the size and the largest write, so the test sees how the script
// leaves the dump: in blocks, never as a whole.
class CountingDevice : public QIODevice {
public:
    // Total bytes written across all calls.
    qint64 total = 0;
    // Size of the single largest write call.
    qint64 largest = 0;

protected:
    // Write-only, so a read reports an error.
    qint64 readData(char *, qint64) override { return -1; }
    // Accepts every byte and returns the full length, so QIODevice sees each write as complete.
    qint64 writeData(const char *, qint64 length) override
    {
        total += length;
        largest = std::max(largest, length);
        return length;
    }
};

// Checks the size of each write, the progress reports, and stopping from the callback.
void TestDatabaseDump::rowsStreamWithoutHoldingTheTable()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, QStringLiteral("tst_dump_stream"));
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    conn->executeDirect(QStringLiteral("CREATE TABLE big (id INT PRIMARY KEY, t VARCHAR(200))"));
    // MariaDB's seq_1_to_50000 yields ids 1 to 50000, each with a 200-byte string. That is about
    // 10.6 MB of VALUES text in all.
    conn->executeDirect(QStringLiteral("INSERT INTO big SELECT seq, REPEAT('x', 200) FROM seq_1_to_50000"));
    serverConnection = conn.get();
    DumpOptions options;
    CountingDevice device;
    device.open(QIODevice::WriteOnly);
    QList<DumpProgress> reports;
    writeDatabaseDump(options, device, [&](const DumpProgress &p) {
        reports += p;
        return true;
    });
    // The whole output is over 10 MiB, while the check below keeps each single write under 2 MiB.
    QVERIFY(device.total > 10 * 1024 * 1024);
    QVERIFY2(device.largest < 2 * 1024 * 1024, qPrintable(QString::number(device.largest)));
    // The table as it begins, its rows as they go, and the end.
    QVERIFY(reports.size() > 10);
    // The first report comes as big begins: zero rows done, of one object in all.
    QCOMPARE(reports.first().object, QStringLiteral("big"));
    QCOMPARE(reports.first().rows, 0);
    QCOMPARE(reports.first().total, 1);
    QVERIFY(reports.first().expectedRows > 0); // an estimate: InnoDB counts roughly
    // 49152 is 6 × 8192, the last multiple of 8192 below 50000. The next-to-last report is the
    // last in-progress one before the final report.
    QCOMPARE(reports[reports.size() - 2].rows, 49152);
    // The final report marks the one object as done.
    QCOMPARE(reports.last().done, 1);

    // Stopped in the middle of the rows: the session is put back and the connection is ready.
    setUnusualSession(*conn);
    const QStringList session = sessionState(*conn);
    CountingDevice stopped;
    stopped.open(QIODevice::WriteOnly);
    // The callback returns false once 8192 rows are done. The dump must then throw DumpCancelled.
    QVERIFY_THROWS_EXCEPTION(DumpCancelled, writeDatabaseDump(options, stopped, [](const DumpProgress &p) {
                                 return p.rows < 8192;
                             }));
    // Cancelling must also put the session back.
    QCOMPARE(sessionState(*conn), session);
}

// Every INSERT of a table's rows stays within the limit and holds one row a line; only a row
// larger than the limit stands alone. Run back, the rows are what they were.
void TestDatabaseDump::rowsGoInBoundedInsertsOfManyRows()
{
    // Checks how rows are grouped into INSERT statements, then runs the script back and compares
    // checksums.
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, QStringLiteral("tst_dump_inserts"));
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    conn->executeDirect(QStringLiteral("CREATE TABLE w (id INT PRIMARY KEY, t VARCHAR(300), b LONGBLOB)"));
    // Each text holds an apostrophe, a semicolon and a newline 30 times, so escaping and statement
    // splitting are both exercised. MariaDB's seq_1_to_12000 yields 12000 rows.
    conn->executeDirect(QStringLiteral("INSERT INTO w SELECT seq, CONCAT(seq, REPEAT(' it''s;\\n', 30)), NULL FROM seq_1_to_12000"));
    // Row 6000 gets a 1,500,000-byte blob, which must go in an INSERT of its own.
    conn->executeDirect(QStringLiteral("UPDATE w SET b = REPEAT('x', 1500000) WHERE id = 6000"));
    const QString before = rows(*conn, QStringLiteral("CHECKSUM TABLE w EXTENDED")).value(0).value(1);
    serverConnection = conn.get();
    DumpOptions options;
    // Tables off, so only the data statements are written.
    options.tables = false;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeDatabaseDump(options, buffer);
    const QByteArray script = buffer.data();

    const QByteArray prefix = "INSERT INTO `w` VALUES (";
    qsizetype rowCount = 0;
    QList<qsizetype> sizes;
    // Each search restarts one byte past the last match, so each INSERT is found once.
    for (qsizetype at = script.indexOf(prefix); at >= 0; at = script.indexOf(prefix, at + 1)) {
        // Adding 4 keeps the closing ");\r\n" inside the statement.
        const qsizetype end = script.indexOf(");\r\n", at) + 4;
        const QByteArray statement = script.mid(at, end - at);
        // Every row ends its line with CRLF, the last with ");\r\n", so the CRLF count equals the
        // row count.
        const qsizetype lines = statement.count("\r\n");
        // Rows are joined by "),\r\n(", so there is one separator fewer than rows.
        QCOMPARE(statement.count("),\r\n(") + 1, lines); // a line a row
        rowCount += lines;
        sizes += statement.size();
        // A statement may pass the limit only when it holds a single row.
        QVERIFY2(statement.size() <= sql::dumpStatementLimit() || lines == 1, qPrintable(QString::number(statement.size())));
    }
    // All 12000 rows are written exactly once.
    QCOMPARE(rowCount, 12000);
    // Statements fill up: all but the last of the rows before and after the big row, and the big
    // row's own, reach past half the limit.
    QVERIFY2(sizes.size() >= 5 && sizes.size() <= 8, qPrintable(QString::number(sizes.size())));
    // At most two statements are under half the limit: the last before the big row and the last of
    // the table.
    QVERIFY(std::count_if(sizes.cbegin(), sizes.cend(), [](qsizetype n) { return n < sql::dumpStatementLimit() / 2; }) <= 2);

    // Emptied in place so the script's rows go back into the same definition.
    conn->executeDirect(QStringLiteral("TRUNCATE TABLE w"));
    runScript(*conn, QString::fromUtf8(script));
    // The checksum after the run must equal the one taken before the dump.
    QCOMPARE(rows(*conn, QStringLiteral("CHECKSUM TABLE w EXTENDED")).value(0).value(1), before);
}

// Generates main, which runs every private slot of TestDatabaseDump.
QTEST_MAIN(TestDatabaseDump)
#include "tst_databasedump.moc"
