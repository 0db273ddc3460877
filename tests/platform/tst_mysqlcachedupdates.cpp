// Cached updates of a db::Query against the MariaDB test server: all changes in one transaction,
// a failing row rolls everything back and keeps every change pending, a table without a primary
// key is written by all its columns (one of several equal rows), new auto-increment ids are shown,
// a change that finds no row or more than one is refused, and a row another session changed
// meanwhile is reported instead of overwritten; in a join only the columns of the table written
// are offered for editing.
#include "SettingsFixture.h"
#include "TestServer.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "db/SqlException.h"

#include <QtTest>

using db::Query;

namespace {

using fixture::rows;

} // namespace

// Each test builds its tables in a scratch database. Results are checked through a separate admin
// connection, so they show what the server holds, not what the Query caches.
class TestMySqlCachedUpdates : public QObject {
    Q_OBJECT
private slots:
    void failingRowRollsBackAndKeepsEveryChange();
    void tableWithoutPrimaryKeyIsWrittenByAllColumns();
    void postWithoutCacheWritesAtOnce();
    void awkwardValuesAreBound();
    void rowChangedByOthersIsReported();
    void changesMadeMeanwhileAreNotOverwritten_data();
    void changesMadeMeanwhileAreNotOverwritten();
    void rowOfEveryTypeIsFoundByItsValues();
    void eachChangeWritesExactlyOneRow();
    void editingOneColumnLeavesTheOthersAsTheyWere_data();
    void editingOneColumnLeavesTheOthersAsTheyWere();
    void generatedColumnsAreLeftToTheServer();
    void connectionKilledBeforeApplyLosesNoEdit();
    void onlyColumnsOfTheWrittenTableOfAJoinAreEditable();
};

void TestMySqlCachedUpdates::failingRowRollsBackAndKeepsEveryChange()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    // admin has no default database, so its queries name scratch.name() before the table. conn
    // uses the scratch database, so the Query's SQL can use bare table names.
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, "tst_cached");
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    // The UNIQUE key on nome is what makes the duplicate insert below fail.
    conn->executeDirect("CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(20) NOT NULL UNIQUE, "
                        "preco DECIMAL(12,2), criado DATETIME(6)) ENGINE=InnoDB");
    conn->executeDirect("INSERT INTO t (nome, preco, criado) VALUES ('a', 1.50, '2024-01-31 08:00:00.123456'), "
                        "('b', NULL, NULL)");

    Query q(conn.get());
    q.setSQL("SELECT * FROM t ORDER BY id");
    q.open();
    QVERIFY(q.field(0).primaryKey && q.field(0).autoIncrement);
    // DECIMAL comes back as the string "1.50", keeping its two decimal places.
    QCOMPARE(q.value(0, 2), QVariant(QString("1.50")));
    // From here post only keeps each change in the Query. Nothing reaches the server until
    // applyUpdates.
    q.setCachedUpdates(true);
    // After open the current row is row 0 ('a'). setRecNo is zero-based, so setRecNo(1) is 'b'.
    q.setFieldValue("preco", "2.25");
    q.post();
    q.setRecNo(1);
    q.deleteCurrent();
    q.append();
    q.setFieldValue("nome", "a"); // refused by the UNIQUE key
    q.post();
    q.append();
    q.setFieldValue("nome", "c");
    q.post();

    try {
        // Pending changes are an update of 'a', the delete of 'b', an insert of a second 'a' and
        // an insert of 'c'. The third one hits the key and fails with 1062, the duplicate-entry
        // error code.
        q.applyUpdates();
        QFAIL("the duplicate name was accepted");
    } catch (const db::SqlException &e) {
        QCOMPARE(e.errorCode(), 1062);
        QVERIFY(e.message().startsWith("SQL Error: Duplicate entry"));
        // The message carries the server's text without the statement that caused it.
        QVERIFY(!e.message().contains("INSERT"));
    }
    QVERIFY(q.updatesPending());
    // The update of 'a' ran before the failing insert but is not in the table, and 'b' is still
    // there: the whole transaction was rolled back.
    QCOMPARE(rows(*admin, "SELECT nome, preco FROM " + scratch.name() + ".t ORDER BY id"),
             (QStringList{"a|1.50", "b|NULL"}));
    // Three rows: 'a', the new 'a' and 'c'. The deleted 'b' stays hidden while its delete is
    // pending.
    QCOMPARE(q.rowCount(), 3);

    // Row 0 has id 1, so searching for nome 'a' with a null id finds only the appended row, which
    // has no id yet.
    QVERIFY(q.locate(QStringList{"nome", "id"}, {"a", QVariant()})); // the new row, not yet written
    q.setFieldValue("nome", "d");
    q.applyUpdates();
    QVERIFY(!q.updatesPending());
    const QString table = scratch.name() + ".t";
    // 'd' was appended before 'c', so it was inserted first and got the smaller id. That is why it
    // sorts second, after 'a'.
    QCOMPARE(rows(*admin, "SELECT nome, preco, criado FROM " + table + " ORDER BY id"),
             (QStringList{"a|2.25|2024-01-31 08:00:00.123456", "d|NULL|NULL", "c|NULL|NULL"}));
    // The ids the server gave are shown.
    QCOMPARE(q.text(1, 0), rows(*admin, "SELECT id FROM " + table + " WHERE nome = 'd'").value(0));
    QCOMPARE(q.text(2, 0), rows(*admin, "SELECT id FROM " + table + " WHERE nome = 'c'").value(0));
}

void TestMySqlCachedUpdates::tableWithoutPrimaryKeyIsWrittenByAllColumns()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, "tst_nokey");
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    // No key of any kind, so a row can only be found by the values of all its columns.
    conn->executeDirect("CREATE TABLE k (grupo VARCHAR(10), nome VARCHAR(10), atual TEXT, quando DATETIME(6))");
    // The first two rows are identical, so any WHERE that matches one matches both.
    conn->executeDirect("INSERT INTO k VALUES ('g', 'x', NULL, '2024-01-31 08:00:00.5'), "
                        "('g', 'x', NULL, '2024-01-31 08:00:00.5'), ('g', 'y', 'v', NULL)");

    Query q(conn.get());
    q.setSQL("SELECT * FROM k");
    q.open();
    q.setCachedUpdates(true);
    // Logging starts after open, so the UPDATE found in the log is the one applyUpdates sent.
    conn->log().setEnabled(true);
    q.setFieldValue("atual", "one"); // the first of two equal rows
    q.post();
    // Row 2 is ('g', 'y', 'v', NULL). Deleting it leaves only the two 'x' rows.
    q.setRecNo(2);
    q.deleteCurrent();
    q.applyUpdates();
    // Each column is compared: `atual` with IS NULL because it holds NULL, the others with a bound
    // value. LIMIT 1 makes the update change one of the two equal rows.
    QCOMPARE(conn->log().statements().filter("UPDATE").first(),
             QString("UPDATE `%1`.`k` SET `atual` = ? WHERE `grupo` = ? AND `nome` = ? AND `atual` IS NULL AND "
                     "`quando` = ? LIMIT 1")
                 .arg(scratch.name()));
    // ORDER BY atual puts the NULL first: one 'x' untouched, one set to 'one', and the 'y' row
    // gone.
    QCOMPARE(rows(*admin, "SELECT nome, atual FROM " + scratch.name() + ".k ORDER BY atual"),
             (QStringList{"x|NULL", "x|one"}));
}

void TestMySqlCachedUpdates::postWithoutCacheWritesAtOnce()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, "tst_post");
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    conn->executeDirect("CREATE TABLE t (id BIGINT UNSIGNED AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(20), "
                        "preco DECIMAL(12,2))");

    // No setCachedUpdates here, so each post writes its row to the server at once.
    Query q(conn.get());
    q.setSQL("SELECT * FROM t");
    q.open();
    q.append();
    q.setFieldValue("nome", "a");
    q.setFieldValue("preco", "1.50");
    q.post();
    // After the insert, the id the server assigned is read back into the row.
    QCOMPARE(q.fieldValue("id").toLongLong(), 1);
    q.setFieldValue("preco", "1.5"); // the value it holds: nothing changes, but the row is found
    q.post();
    q.setFieldValue("nome", "b");
    q.post();
    // One row with the last name and the price as first written: each post found the row it had
    // just written.
    QCOMPARE(rows(*admin, "SELECT id, nome, preco FROM " + scratch.name() + ".t"), QStringList{"1|b|1.50"});
    admin->executeDirect("DELETE FROM " + scratch.name() + ".t");
    // The row was deleted by admin, so the delete finds nothing. It throws and the row stays in
    // the Query.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, q.deleteCurrent()); // gone meanwhile: reported
    QCOMPARE(q.rowCount(), 1);
}

void TestMySqlCachedUpdates::awkwardValuesAreBound()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, "tst_bind");
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    // utf8mb4 so the non-Latin text in values is stored as given.
    conn->executeDirect("CREATE TABLE t (nome VARCHAR(60), bin VARBINARY(10)) CHARSET utf8mb4");
    // Quotes, wildcards, backslashes and statement-like text must all pass as bound parameters.
    // The table has no key, so the second round of updates must also find each row by these same
    // values.
    const QStringList values{"it's", "100%", "a_b", "x'); DROP TABLE t; --", "back\\slash", "ção 日本"};
    Query q(conn.get());
    q.setSQL("SELECT * FROM t");
    q.open();
    q.setCachedUpdates(true);
    for (const QString &v : values) {
        q.append();
        q.setFieldValue("nome", v);
        // Three raw bytes, including a zero byte. HEX returns them as "00275C" if they are stored
        // unchanged.
        q.setFieldValue("bin", QByteArray("\x00\x27\x5c", 3));
        q.post();
    }
    // The first apply inserts the six rows. The second apply updates each row, found by its old
    // name and its binary value.
    q.applyUpdates();
    for (q.first(); !q.eof(); q.next()) {
        q.setFieldValue("nome", q.fieldText("nome") + "!");
        q.post();
    }
    q.applyUpdates();
    QStringList expected;
    for (const QString &v : values)
        expected.append(v + "!|00275C");
    QStringList got = rows(*admin, "SELECT nome, HEX(bin) FROM " + scratch.name() + ".t");
    QCOMPARE(got, expected);
}

void TestMySqlCachedUpdates::rowChangedByOthersIsReported()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, "tst_gone");
    const QString table = scratch.name() + ".t";
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    conn->executeDirect("CREATE TABLE t (id INT PRIMARY KEY, nome VARCHAR(20)) ENGINE=InnoDB");
    conn->executeDirect("INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c')");

    Query q(conn.get());
    q.setSQL("SELECT * FROM t ORDER BY id");
    q.open();
    q.setCachedUpdates(true);
    q.setFieldValue("nome", "a2");
    q.post();
    q.setRecNo(1);
    // Row 1 is id 2. Its row is deleted before apply, so its update finds nothing.
    q.setFieldValue("nome", "b2"); // its row is deleted before the changes are applied
    q.post();
    admin->executeDirect("DELETE FROM " + table + " WHERE id = 2");
    try {
        q.applyUpdates();
        QFAIL("an update of a deleted row was reported as written");
    } catch (const db::SqlException &e) {
        // Apply throws with a "not found" message instead of counting zero changed rows as
        // success.
        QVERIFY2(e.message().contains("not found"), qPrintable(e.message()));
    }
    QVERIFY(q.updatesPending());
    // Row 1 still reads 'a': the successful update of id 1 was rolled back with the one that
    // failed.
    QCOMPARE(rows(*admin, "SELECT id, nome FROM " + table + " ORDER BY id"), (QStringList{"1|a", "3|c"}));
}

void TestMySqlCachedUpdates::changesMadeMeanwhileAreNotOverwritten_data()
{
    // Besides "ours" on row 1, the fixture also renames row 2 to 'b2'. Where a conflict is
    // reported, row 2 stays 'b', rolled back with the rest. Otherwise it reads 'b2'.
    QTest::addColumn<QString>("ours");   // "column=value" on row 1, or "delete"
    QTest::addColumn<QString>("theirs"); // what another session does meanwhile
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QStringList>("table");
    const QString untouched2 = "2|b|2.00|x";
    QTest::newRow("they changed the edited column")
        << "nome=a2" << "UPDATE t SET nome = 'z' WHERE id = 1" << true << QStringList{"1|z|1.50|NULL", untouched2};
    QTest::newRow("they filled the edited NULL column")
        << "nota=mine" << "UPDATE t SET nota = 'theirs' WHERE id = 1" << true
        << QStringList{"1|a|1.50|theirs", untouched2};
    QTest::newRow("they emptied the edited column")
        << "preco=3.00" << "UPDATE t SET preco = NULL WHERE id = 1" << true << QStringList{"1|a|NULL|NULL", untouched2};
    // Their change to other columns is kept beside ours. Only the columns we edited are written,
    // and the row is found by the edited columns' old values.
    QTest::newRow("they changed another column")
        << "nome=a2" << "UPDATE t SET preco = 9, nota = 'theirs' WHERE id = 1" << false
        << QStringList{"1|a2|9.00|theirs", "2|b2|2.00|x"};
    QTest::newRow("a delete of a row they changed")
        << "delete" << "UPDATE t SET nota = 'theirs' WHERE id = 1" << true
        << QStringList{"1|a|1.50|theirs", untouched2};
    // Our delete of row 1 goes through. Their new price on row 2 survives our rename of that row.
    QTest::newRow("a delete of a row they left alone")
        << "delete" << "UPDATE t SET preco = 9 WHERE id = 2" << false << QStringList{"2|b2|9.00|x"};
}

void TestMySqlCachedUpdates::changesMadeMeanwhileAreNotOverwritten()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    QFETCH(QString, ours);
    QFETCH(QString, theirs);
    QFETCH(bool, reported);
    QFETCH(QStringList, table);
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, "tst_meanwhile");
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    conn->executeDirect("CREATE TABLE t (id INT PRIMARY KEY, nome VARCHAR(20), preco DECIMAL(12,2), nota TEXT) "
                        "ENGINE=InnoDB");
    conn->executeDirect("INSERT INTO t VALUES (1, 'a', 1.50, NULL), (2, 'b', 2.00, 'x')");

    Query q(conn.get());
    q.setSQL("SELECT * FROM t ORDER BY id");
    q.open();
    auto other = testserver::connect(testserver::admin(), scratch.name());
    // The returned text is empty when apply succeeded, and the exception's message when it failed.
    const QString failure = fixture::applyAfterAnotherSession(q, ours, *other, theirs);
    QVERIFY2(reported ? failure.contains("changed or deleted by someone else") : failure.isEmpty(),
             qPrintable(failure.isEmpty() ? QStringLiteral("overwritten without a word") : failure));
    QCOMPARE(q.updatesPending(), reported);
    QCOMPARE(rows(*admin, "SELECT * FROM " + scratch.name() + ".t ORDER BY id"), table);
}

void TestMySqlCachedUpdates::rowOfEveryTypeIsFoundByItsValues()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, "tst_alltypes");
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    // An empty sql_mode lets the server accept values such as the '0000-00-00' date that strict
    // modes refuse.
    conn->executeDirect("SET SESSION sql_mode = ''");
    conn->executeDirect(
        "CREATE TABLE t (id INT PRIMARY KEY, dec_ DECIMAL(12,2), dt DATETIME(6), tm TIME(6), ts TIMESTAMP(3) NULL, "
        "zero DATE, yr YEAR, flags BIT(3), kind ENUM('a','b'), tags SET('x','y'), yes TINYINT(1), "
        "huge BIGINT UNSIGNED, fixed CHAR(5), padded VARCHAR(10), memo TEXT, data BLOB, raw VARBINARY(8), "
        "doc JSON, ratio DOUBLE, approx FLOAT, spot POINT, latin VARCHAR(10) CHARACTER SET latin1) ENGINE=InnoDB");
    // Both rows get exactly the same values, so only id tells them apart. Any value that failed to
    // compare equal to itself would make the change find no row and make apply throw.
    const QString values = "1.50, '2024-01-31 08:00:00.123456', '-838:59:59.000001', '2024-02-29 23:59:59.999', "
                           "'0000-00-00', 2024, b'101', 'b', 'x,y', 1, 18446744073709551615, 'ab', 'x  ', "
                           "'it''s \\\\ ção', X'00275CFF', X'0102', '{\"a\": [1, 2]}', 0.1, 0.3, POINT(1, 2), 'ção'";
    conn->executeDirect("INSERT INTO t VALUES (1, " + values + "), (2, " + values + ")");

    Query q(conn.get());
    q.setSQL("SELECT * FROM t ORDER BY id");
    q.open();
    q.setCachedUpdates(true);
    q.deleteCurrent(); // found by the values of every column
    QVERIFY(q.locate("id", 2));
    // The WHERE holds the key and the old value of the changed column, as in the UPDATE checked in
    // generatedColumnsAreLeftToTheServer.
    q.setFieldValue("memo", "changed"); // found by the value of the one column written
    q.post();
    q.applyUpdates();
    QCOMPARE(rows(*admin, "SELECT id, memo FROM " + scratch.name() + ".t"), QStringList{"2|changed"});
}

void TestMySqlCachedUpdates::eachChangeWritesExactlyOneRow()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, "tst_onerow");
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    conn->executeDirect("CREATE TABLE p (a INT, b INT, nome VARCHAR(10), PRIMARY KEY (a, b)) ENGINE=InnoDB");
    conn->executeDirect("INSERT INTO p VALUES (1, 1, 'x'), (1, 2, 'x')");
    conn->executeDirect("CREATE TABLE u (codigo INT NULL UNIQUE, nome VARCHAR(10)) ENGINE=InnoDB");
    conn->executeDirect("INSERT INTO u VALUES (NULL, 'x'), (NULL, 'y'), (7, 'z')");

    // Half of a two-column key finds both rows: refused, nothing written.
    Query part(conn.get());
    // Only a of the key (a, b) is selected, and both rows have a = 1 and nome 'x'. The row cannot
    // be told apart from the other.
    part.setSQL("SELECT a, nome FROM p ORDER BY b");
    part.open();
    part.setFieldValue("nome", "w");
    // Without cached updates the post writes at once. It throws because two rows match, and the
    // check below shows neither was changed.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, part.post());
    QCOMPARE(rows(*admin, "SELECT nome FROM " + scratch.name() + ".p ORDER BY b"), (QStringList{"x", "x"}));

    // A unique column holding NULL does not find one row; the other columns do.
    Query unique(conn.get());
    unique.setSQL("SELECT * FROM u ORDER BY nome");
    unique.open();
    unique.setCachedUpdates(true);
    // ORDER BY nome puts (NULL,'x') at row 0 and (7,'z') at row 2.
    unique.setFieldValue("nome", "x2");
    unique.post();
    unique.setRecNo(2);
    unique.setFieldValue("nome", "z2");
    unique.post();
    unique.applyUpdates();
    QCOMPARE(rows(*admin, "SELECT codigo, nome FROM " + scratch.name() + ".u ORDER BY nome"),
             (QStringList{"NULL|x2", "NULL|y", "7|z2"}));
}

void TestMySqlCachedUpdates::editingOneColumnLeavesTheOthersAsTheyWere_data()
{
    QTest::addColumn<QString>("key");
    // The same test runs with id as primary key and with no key. With no key, the floats, doubles
    // and long decimals must also serve to find each row.
    QTest::newRow("primary key") << "id INT PRIMARY KEY,";
    QTest::newRow("no key") << "id INT,";
}

void TestMySqlCachedUpdates::editingOneColumnLeavesTheOthersAsTheyWere()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    QFETCH(QString, key);
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, "tst_untouched");
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    // The columns hold values that a read-and-write round trip could alter: FLOAT and DOUBLE, a
    // 65-digit DECIMAL, microsecond times, fixed binary, a blob, JSON and a virtual column
    // computed from nome and f.
    conn->executeDirect("CREATE TABLE t (" + key
                        + " nome VARCHAR(20), f FLOAT, d DOUBLE, dec65 DECIMAL(65,30), dt DATETIME(6), "
                          "bin BINARY(16), b BLOB, j JSON, g VARCHAR(40) AS (concat(nome, '/', f)) VIRTUAL) "
                          "ENGINE=InnoDB");
    conn->executeDirect("INSERT INTO t (id, nome, f, d, dec65, dt, bin, b, j) VALUES "
                        "(1, 'a', 0.1, 0.1, '12345678901234567890123456789012345.123456789012345678901234567891', "
                        "'2024-01-31 08:00:00.123456', X'00FF0102030405060708090A0B0C0D0E', X'00275CFF', "
                        "'{\"a\": [1, 2.50]}'), "
                        "(2, 'b', -3.40282e38, 1.7976931348623157e308, '-0.000000000000000000000000000001', "
                        "'1000-01-01 00:00:00.000001', X'FF', X'', '[]')");
    const QString table = scratch.name() + ".t";
    // CHECKSUM TABLE covers every column, so it shows whether anything besides nome changed.
    const QStringList original = rows(*admin, "CHECKSUM TABLE " + table);

    Query q(conn.get());
    q.setSQL("SELECT * FROM t ORDER BY id");
    q.open();
    q.setCachedUpdates(true);
    for (const int row : {0, 1}) {
        q.setRecNo(row);
        // Column 1 is nome. Each row gets an "x" appended.
        q.setFieldValue("nome", q.text(row, 1) + "x");
        q.post();
    }
    q.applyUpdates();
    QCOMPARE(rows(*admin, "SELECT nome, g FROM " + table + " ORDER BY id").size(), 2);
    // The checksum changed, so the renames reached the server.
    QVERIFY(rows(*admin, "CHECKSUM TABLE " + table) != original);

    // The edit undone through the grid again: the table is what it was, byte for byte.
    for (const int row : {0, 1}) {
        q.setRecNo(row);
        // chopped(1) removes the "x" again.
        q.setFieldValue("nome", q.text(row, 1).chopped(1));
        q.post();
    }
    q.applyUpdates();
    // The checksum is back to the original: no other column was rewritten with a rounded or
    // converted value.
    QCOMPARE(rows(*admin, "CHECKSUM TABLE " + table), original);
}

void TestMySqlCachedUpdates::generatedColumnsAreLeftToTheServer()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, "tst_generated");
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    // v is VIRTUAL and s PERSISTENT. The server computes both and refuses values written to them.
    conn->executeDirect("CREATE TABLE t (id INT PRIMARY KEY, a INT, v INT AS (a * 2) VIRTUAL, "
                        "s INT AS (a + 1) PERSISTENT) ENGINE=InnoDB");
    conn->executeDirect("INSERT INTO t (id, a) VALUES (1, 1)");

    Query q(conn.get());
    q.setSQL("SELECT * FROM t ORDER BY id");
    q.open();
    q.setCachedUpdates(true);
    q.setFieldValue("a", 5);
    // The value set on v stays in the Query only. The logged UPDATE below has `a` alone in its
    // SET.
    q.setFieldValue("v", 99); // a value the server would refuse is not sent
    q.post();
    q.append();
    q.setFieldValue("id", 2);
    q.setFieldValue("a", 3);
    q.setFieldValue("s", 7);
    q.post();
    // Logging starts just before apply, so only the statements it sends are recorded.
    conn->log().setEnabled(true);
    q.applyUpdates();
    QCOMPARE(conn->log().statements().filter("UPDATE").first(),
             QString("UPDATE `%1`.`t` SET `a` = ? WHERE `id` = ? AND `a` <=> ?").arg(scratch.name()));
    QCOMPARE(conn->log().statements().filter("INSERT").first(),
             QString("INSERT INTO `%1`.`t` (`id`,`a`) VALUES (?,?)").arg(scratch.name()));
    // The server's own values: row 1 has a = 5, so v = 10 and s = 6. Row 2 has a = 3, so v = 6 and
    // s = 4. The 99 and the 7 set in the Query never reached the table.
    QCOMPARE(rows(*admin, "SELECT * FROM " + scratch.name() + ".t ORDER BY id"), (QStringList{"1|5|10|6", "2|3|6|4"}));
}

void TestMySqlCachedUpdates::connectionKilledBeforeApplyLosesNoEdit()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, "tst_killed");
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    conn->executeDirect("CREATE TABLE t (id INT PRIMARY KEY, nome VARCHAR(10)) ENGINE=InnoDB");
    conn->executeDirect("INSERT INTO t VALUES (1, 'a'), (2, 'b')");

    Query q(conn.get());
    q.setSQL("SELECT * FROM t ORDER BY id");
    q.open();
    q.setCachedUpdates(true);
    q.setFieldValue("nome", "a2");
    q.post();
    q.setRecNo(1);
    q.deleteCurrent();
    q.append();
    q.setFieldValue("id", 3);
    q.setFieldValue("nome", "c");
    q.post();

    // The id is read on conn itself, so admin's KILL ends the connection the Query writes through.
    const QString id = rows(*conn, "SELECT CONNECTION_ID()").value(0);
    admin->executeDirect("KILL " + id);
    // The dead connection makes apply throw. The checks below show nothing was lost or written.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, q.applyUpdates());
    QVERIFY(q.updatesPending());
    // Two rows: 'a2' and the new id 3. Row 'b' stays hidden while its delete is pending.
    QCOMPARE(q.rowCount(), 2);
    const QString table = scratch.name() + ".t";
    QCOMPARE(rows(*admin, "SELECT * FROM " + table + " ORDER BY id"), (QStringList{"1|a", "2|b"}));

    // The user reconnects; the same edits are written once.
    conn->reconnect();
    // After reconnect the same pending set is applied once: 'b' deleted and id 3 inserted, with no
    // duplicates.
    q.applyUpdates();
    QVERIFY(!q.updatesPending());
    QCOMPARE(rows(*admin, "SELECT * FROM " + table + " ORDER BY id"), (QStringList{"1|a2", "3|c"}));
}

void TestMySqlCachedUpdates::onlyColumnsOfTheWrittenTableOfAJoinAreEditable()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, "tst_join");
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    conn->executeDirect("CREATE TABLE pedido (id INT PRIMARY KEY, obs VARCHAR(10)) ENGINE=InnoDB");
    conn->executeDirect("CREATE TABLE cliente (id INT PRIMARY KEY, nome VARCHAR(10)) ENGINE=InnoDB");
    conn->executeDirect("INSERT INTO pedido VALUES (1, 'p')");
    conn->executeDirect("INSERT INTO cliente VALUES (1, 'c')");

    Query q(conn.get());
    // Columns come from pedido (id, obs), from cliente (nome, and id as cid) and from an
    // expression (grito). Only pedido's own columns are expected to be editable.
    q.setSQL("SELECT p.id, p.obs, c.nome, c.id AS cid, upper(p.obs) AS grito FROM pedido p JOIN cliente c ON c.id = p.id");
    q.open();
    q.setCachedUpdates(true);
    db::DatasetModel model(&q);
    const QStringList editable = {"id", "obs"};
    for (int column = 0; column < model.columnCount(); ++column) {
        // fieldOfColumn maps the model's column to the Query's field index, so the name is checked
        // per shown column.
        const QString name = q.field(model.fieldOfColumn(column)).name;
        QCOMPARE(bool(model.flags(model.index(0, column)) & Qt::ItemIsEditable), editable.contains(name));
    }
    // setData on a column the model does not mark editable returns false, and no change is
    // recorded.
    QVERIFY(!model.setData(model.index(0, 2), "never"));
    QVERIFY(model.setData(model.index(0, 1), "p2"));
    q.post();
    q.applyUpdates();
    // Only pedido received the new obs. cliente is unchanged.
    QCOMPARE(rows(*admin, "SELECT * FROM " + scratch.name() + ".pedido"), QStringList{"1|p2"});
    QCOMPARE(rows(*admin, "SELECT * FROM " + scratch.name() + ".cliente"), QStringList{"1|c"});
}

// GUI-less main: these tests use a DatasetModel but open no widgets.
QTEST_GUILESS_MAIN(TestMySqlCachedUpdates)
#include "tst_mysqlcachedupdates.moc"
