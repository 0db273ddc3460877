// db::Query over a temporary SQLite file: reading a result with its metadata, writing posted
// rows at once, cached updates (one transaction; a failing row rolls everything back and keeps
// every change pending), tables without a key, and values that must be bound, not pasted.
#include "db/Connection.h"
#include "SettingsFixture.h"
#include "db/Query.h"
#include "db/SqlException.h"

#include <QTemporaryDir>
#include <QtTest>

using db::FieldType;
using db::Query;

namespace {

// Opens a fresh connection on the given file through the "sqlite-3" protocol. Each call returns
// its own connection, so init can open a writer and a separate reader on the same path.
std::unique_ptr<db::Connection> openFile(const QString &path)
{
    auto c = std::make_unique<db::Connection>();
    c->setProtocol("sqlite-3");
    c->setDatabase(path);
    c->connect();
    return c;
}

using fixture::rows;

} // namespace

// Every slot gets a new temporary file. hosts has an integer key, a UNIQUE name and two rows;
// configs has no key and two identical sep_data rows. cleanup drops both connections before the
// directory goes.
class TestSqliteQuery : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openReadsMetadataAndRows();
    void errorsCarryTheServerTextOnly();
    void postWritesAtOnce();
    void cachedUpdatesApplyInOneTransaction();
    void failingRowRollsBackAndKeepsEverythingPending();
    void cancelUpdatesRestoresTheRows();
    void tableWithoutKeyIsUpdatedByAllColumns();
    void awkwardValuesAreBound();
    void changesMadeMeanwhileAreNotOverwritten_data();
    void changesMadeMeanwhileAreNotOverwritten();
    void applyInsideAnOpenTransactionRollsBackOnlyItsOwnWork();
    void readOnlyQueryRefusesEdits();
    void commitWithoutTransactionDoesNothing();
    void pendingChangesFollowAChangeOfConnection();

private:
    // The temporary directory that holds t.db. It is reset last in cleanup, so the file outlives
    // both connections.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The connection that every Query under test reads and writes through.
    std::unique_ptr<db::Connection> m_conn;
    std::unique_ptr<db::Connection> m_other; // a second reader: what is really in the file
};

void TestSqliteQuery::init()
{
    // A new directory per slot, so no test sees another test's rows.
    m_dir = std::make_unique<QTemporaryDir>();
    // If the directory is unusable, QVERIFY leaves init before any connection is opened.
    QVERIFY(m_dir->isValid());
    const QString path = m_dir->filePath("t.db");
    m_conn = openFile(path);
    // INTEGER PRIMARY KEY gives row 'a' id 1 and row 'b' id 2. 'a' has porta 3306 and a criado
    // value; 'b' has NULL porta and no criado. The two sep_data rows match in every column, which
    // is what the keyless update test relies on.
    m_conn->executeDirect(
        "CREATE TABLE hosts (id INTEGER PRIMARY KEY, nome VARCHAR(50) NOT NULL UNIQUE, porta INT, preco DECIMAL(12,2), "
        "criado DATETIME, foto BLOB);"
        "INSERT INTO hosts (nome, porta, preco, criado) VALUES ('a', 3306, '10.50', '2024-01-31 08:00:00');"
        "INSERT INTO hosts (nome, porta, preco) VALUES ('b', NULL, '0.10');"
        "CREATE TABLE configs (grupo TEXT, nome TEXT, atual TEXT);"
        "INSERT INTO configs VALUES ('g', 'idioma_atual', 'ingles');"
        "INSERT INTO configs VALUES ('g', 'sep_data', NULL);"
        "INSERT INTO configs VALUES ('g', 'sep_data', NULL);");
    // Opened on the same path after the schema exists. Tests read through it to see what is really
    // in the file rather than what the Query holds.
    m_other = openFile(path);
}

void TestSqliteQuery::cleanup()
{
    // Connections are dropped before the directory, so the file is removed only once nothing holds
    // it open.
    m_other.reset();
    m_conn.reset();
    m_dir.reset();
}

// The FieldDefs come from the table schema. The alias "name" keeps originalName "nome",
// VARCHAR(50) gives size 50, and UNIQUE NOT NULL shows as uniqueKey and not nullable. The computed
// dobro, which has no base column, is readOnly.
void TestSqliteQuery::openReadsMetadataAndRows()
{
    Query q(m_conn.get());
    q.setSQL("SELECT id, nome AS name, porta, preco, criado, foto, porta * 2 AS dobro FROM hosts ORDER BY id");
    q.open();
    QVERIFY(q.isOpen());
    QCOMPARE(q.rowCount(), 2);
    QCOMPARE(q.fieldCount(), 7);
    const db::FieldDef &id = q.field(0);
    // id is the table's INTEGER PRIMARY KEY, so it is reported as key, auto-increment and not null
    // at once.
    QVERIFY(id.primaryKey && id.autoIncrement && !id.nullable);
    QCOMPARE(id.originalTable, QString("hosts"));
    QCOMPARE(q.field(1).name, QString("name"));
    QCOMPARE(q.field(1).originalName, QString("nome"));
    QCOMPARE(q.field(1).type, FieldType::String);
    QCOMPARE(q.field(1).size, 50);
    QVERIFY(q.field(1).uniqueKey && !q.field(1).nullable);
    QCOMPARE(q.field(3).type, FieldType::Decimal);
    // Decimal columns are right-aligned and vertically centred.
    QCOMPARE(q.field(3).alignment, Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(q.field(4).type, FieldType::DateTime);
    QCOMPARE(q.field(5).type, FieldType::Blob);
    QVERIFY(q.field(6).readOnly);
    QCOMPARE(q.value(0, 3), QVariant(QString("10.5"))); // NUMERIC affinity stored it as 10.5
    QCOMPARE(q.value(0, 4).toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(8, 0)));
    // Row 'b' was inserted without porta, so column 2 of row 1 is NULL.
    QVERIFY(q.isNull(1, 2));
    // dobro is porta * 2 on row 'a': 3306 * 2 = 6612, returned as a 64-bit integer.
    QCOMPARE(q.value(0, 6), QVariant(qint64(6612)));

    // Several results stay open on one connection.
    Query other(m_conn.get());
    other.setSQL("SELECT * FROM configs");
    other.open();
    QCOMPARE(other.rowCount(), 3);
    // Opening a second query on the same connection left the first query's rows in place.
    QCOMPARE(q.rowCount(), 2);
    q.close();
    QVERIFY(!q.isOpen());
    // After close, the row count is 0 rather than the last count read.
    QCOMPARE(q.rowCount(), 0);
}

// The message starts with "SQL Error: " and names the missing table. It does not repeat the
// selected column list, which a column named like a secret checks.
void TestSqliteQuery::errorsCarryTheServerTextOnly()
{
    Query q(m_conn.get());
    q.setSQL("SELECT secret_password FROM nosuchtable");
    try {
        q.open();
        QFAIL("no error");
    } catch (const db::SqlException &e) {
        QVERIFY(e.message().startsWith("SQL Error: "));
        QVERIFY(e.message().contains("nosuchtable"));
        QVERIFY(!e.message().contains("secret_password"));
        // A nonzero error code comes with the message.
        QVERIFY(e.errorCode() != 0);
    }
    // A failed open leaves the query closed.
    QVERIFY(!q.isOpen());

    Query filtered(m_conn.get()); // a filter kept from before names a field the result lacks
    filtered.setFilter("nosuchfield = 'x'");
    filtered.setSQL("SELECT * FROM hosts");
    // The filter is used at open, so a bad filter makes open throw and leaves no rows.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, filtered.open());
    QCOMPARE(filtered.rowCount(), 0);

    // connect was never called on this Connection, so opening a query on it throws.
    db::Connection closed;
    Query none(&closed);
    none.setSQL("SELECT 1");
    QVERIFY_THROWS_EXCEPTION(db::SqlException, none.open());
}

// Without cached updates, each post goes straight to the file, as the reader connection shows
// right after.
void TestSqliteQuery::postWritesAtOnce()
{
    // The settings database's pattern: find the row, edit, post; the file holds it at once.
    Query q(m_conn.get());
    q.setSQL("SELECT * FROM configs");
    q.open();
    q.setFilter("grupo = 'g'");
    // caseInsensitive lets "IDIOMA_ATUAL" match the stored 'idioma_atual' within group 'g'.
    QVERIFY(q.locate("nome", "IDIOMA_ATUAL", {.caseInsensitive = true}));
    q.edit();
    q.setFieldValue("atual", "portugues");
    q.post();
    QCOMPARE(rows(*m_other, "SELECT atual FROM configs WHERE nome = 'idioma_atual'"), QStringList{"portugues"});

    Query h(m_conn.get());
    h.setSQL("SELECT * FROM hosts");
    h.open();
    // id is left unset, so SQLite generates it when the row is written.
    h.append();
    h.setFieldValue("nome", "c");
    h.setFieldValue("criado", QDateTime(QDate(2025, 5, 6), QTime(7, 8, 9)));
    h.post();
    // Ids 1 and 2 exist, so the new row gets 3, and post puts that value back into the current
    // row.
    QCOMPARE(h.fieldValue("id"), QVariant(qint64(3))); // the generated id is shown
    // The QDateTime is written as text in "yyyy-MM-dd HH:mm:ss" form.
    QCOMPARE(rows(*m_other, "SELECT id, criado FROM hosts WHERE nome = 'c'"), QStringList{"3|2025-05-06 07:08:09"});
    // The delete also reaches the file at once, and the count is back to 2.
    h.deleteCurrent();
    QCOMPARE(rows(*m_other, "SELECT count(*) FROM hosts"), QStringList{"2"});
}

// With cached updates on, the edit, the append and the delete stay in memory. The file still holds
// the original rows until applyUpdates runs.
void TestSqliteQuery::cachedUpdatesApplyInOneTransaction()
{
    Query q(m_conn.get());
    q.setSQL("SELECT * FROM hosts ORDER BY id");
    q.open();
    q.setCachedUpdates(true);
    // No move since open, so this edits row 0, which is 'a'.
    q.setFieldValue("porta", 1);
    q.post();
    q.append();
    q.setFieldValue("nome", "new");
    q.post();
    // Row numbers start at 0 here, so this moves to 'b', which is then deleted.
    q.setRecNo(1);
    q.deleteCurrent();
    QCOMPARE(rows(*m_other, "SELECT nome, porta FROM hosts ORDER BY id"), (QStringList{"a|3306", "b|NULL"}));

    // Logging is enabled only now, so the statement list holds just what applyUpdates sends.
    m_conn->log().setEnabled(true);
    q.applyUpdates();
    QVERIFY(!q.updatesPending());
    // After the apply, 'b' is gone and the appended row carries id 3, both in the file and in the
    // query's row 1.
    QCOMPARE(rows(*m_other, "SELECT id, nome, porta FROM hosts ORDER BY id"), (QStringList{"1|a|1", "3|new|NULL"}));
    QCOMPARE(q.value(1, 0), QVariant(qint64(3)));
    const QStringList log = m_conn->log().statements();
    // The row is found by its key and by what was read in the columns written (a delete: in
    // every column but the decimal one, which SQLite may keep as a floating-point number).
    QVERIFY(log.contains(R"(UPDATE "main"."hosts" SET "porta" = ? WHERE "id" = ? AND "porta" IS ?)"));
    QVERIFY(log.contains(R"(DELETE FROM "main"."hosts" WHERE "id" = ? AND "nome" IS ? AND "porta" IS ? )"
                         R"(AND "criado" IS ? AND "foto" IS ?)"));
}

// The appended 'a' breaks the UNIQUE name, so applyUpdates throws. The file keeps its original
// rows, and all three changes stay pending: 'b' still hidden, the new row still present, and porta
// still 1 on row 0.
void TestSqliteQuery::failingRowRollsBackAndKeepsEverythingPending()
{
    Query q(m_conn.get());
    q.setSQL("SELECT * FROM hosts ORDER BY id");
    q.open();
    q.setCachedUpdates(true);
    q.setFieldValue("porta", 1);
    q.post();
    q.append();
    q.setFieldValue("nome", "a"); // the UNIQUE name refuses this row
    q.post();
    q.setRecNo(1);
    q.deleteCurrent();

    try {
        q.applyUpdates();
        QFAIL("the duplicate name was accepted");
    } catch (const db::SqlException &e) {
        QVERIFY(e.message().startsWith("SQL Error: "));
    }
    QVERIFY(q.updatesPending());
    QCOMPARE(rows(*m_other, "SELECT nome, porta FROM hosts ORDER BY id"), (QStringList{"a|3306", "b|NULL"}));
    // Two rows: 'a' and the rejected append; the delete of 'b' is still pending.
    QCOMPARE(q.rowCount(), 2);
    QCOMPARE(q.value(0, 2), QVariant(1));

    // Row 1 is now the rejected append. Renaming it to 'z' lets the retry apply all three changes
    // together.
    q.setRecNo(1);
    q.setFieldValue("nome", "z");
    q.applyUpdates();
    QVERIFY(!q.updatesPending());
    QCOMPARE(rows(*m_other, "SELECT nome, porta FROM hosts ORDER BY id"), (QStringList{"a|1", "z|NULL"}));
}

// cancelUpdates drops edits, deletes and appends alike. The query is back to two rows with porta
// 3306 on row 0, nothing is pending, and nothing reached the file.
void TestSqliteQuery::cancelUpdatesRestoresTheRows()
{
    Query q(m_conn.get());
    q.setSQL("SELECT nome, porta FROM hosts ORDER BY id");
    q.open();
    q.setCachedUpdates(true);
    q.setFieldValue("porta", 1);
    q.post();
    q.deleteCurrent();
    q.append();
    q.setFieldValue("nome", "x");
    q.post();
    q.cancelUpdates();
    QCOMPARE(q.rowCount(), 2);
    QCOMPARE(q.value(0, 1), QVariant(3306));
    QVERIFY(!q.updatesPending());
    QCOMPARE(rows(*m_other, "SELECT count(*) FROM hosts"), QStringList{"2"});
}

// configs has no key, so the row is matched by every column's read value. The update goes through
// rowid with LIMIT 1, so only one of two identical rows changes.
void TestSqliteQuery::tableWithoutKeyIsUpdatedByAllColumns()
{
    Query q(m_conn.get());
    q.setSQL("SELECT * FROM configs");
    q.open();
    // Locating an invalid QVariant finds the first row whose atual is NULL, which is one of the
    // sep_data twins.
    QVERIFY(q.locate("atual", QVariant()));
    m_conn->log().setEnabled(true);
    q.setFieldValue("atual", "/");
    q.post();
    QCOMPARE(m_conn->log().statements().last(),
             QString(R"(UPDATE "main"."configs" SET "atual" = ? WHERE rowid IN (SELECT rowid FROM "main"."configs" )"
                     R"(WHERE "grupo" = ? AND "nome" = ? AND "atual" IS NULL LIMIT 1))"));
    // Twins: the first write changed one of them, the second the other.
    q.next();
    q.setFieldValue("atual", "-");
    q.post();
    QCOMPARE(rows(*m_other, "SELECT atual FROM configs WHERE nome = 'sep_data' ORDER BY atual"), (QStringList{"-", "/"}));

    // A row that is gone is reported, not silently skipped.
    m_other->executeDirect("DELETE FROM configs WHERE nome = 'idioma_atual'");
    QVERIFY(q.locate("nome", "idioma_atual"));
    q.setFieldValue("atual", "x");
    // The update matches no row, so post throws, and the query stays in Edit.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, q.post());
    QCOMPARE(q.state(), db::Dataset::State::Edit);
}

// Quotes, LIKE wildcards, a statement-like string, a backslash and non-ASCII text must reach the
// file unchanged. They must then serve again as old values in the WHERE of later writes.
void TestSqliteQuery::awkwardValuesAreBound()
{
    const QStringList values{"it's", "100%", "a_b", "x'); DROP TABLE hosts; --", "\\'", "ção 日本"};
    Query q(m_conn.get());
    q.setSQL("SELECT * FROM configs");
    q.open();
    q.setCachedUpdates(true);
    for (const QString &v : values) {
        q.append();
        q.setFieldValue("grupo", "w");
        q.setFieldValue("nome", v);
        q.post();
    }
    q.applyUpdates();
    // The file returns exactly the values, in insertion order.
    QCOMPARE(rows(*m_other, "SELECT nome FROM configs WHERE grupo = 'w' ORDER BY rowid"), values);

    // The old values find their rows again in the WHERE of an update and a delete.
    q.setFilter("grupo = 'w'");
    // Each of the six new rows gets atual set to its name plus "!". The edit is cached and applied
    // below.
    for (q.first(); !q.eof(); q.next()) {
        q.setFieldValue("atual", q.fieldValue("nome").toString() + "!");
        q.post();
    }
    q.first();
    // first() lands on "it's", which is deleted. Its WHERE matches on "it's" and "it's!", which is
    // why the expected list starts at "100%!".
    q.deleteCurrent();
    q.applyUpdates();
    QCOMPARE(rows(*m_other, "SELECT atual FROM configs WHERE grupo = 'w' ORDER BY rowid"),
             (QStringList{"100%!", "a_b!", "x'); DROP TABLE hosts; --!", "\\'!", "ção 日本!"}));
    // hosts still has two rows, so the DROP text was stored as plain data.
    QCOMPARE(rows(*m_other, "SELECT count(*) FROM hosts"), QStringList{"2"});
}

// Each row gives our change on row 1, a statement the other connection runs before we apply,
// whether a conflict must be reported, and the table afterward as nome|porta|criado.
void TestSqliteQuery::changesMadeMeanwhileAreNotOverwritten_data()
{
    QTest::addColumn<QString>("ours");   // "column=value" on the first row, or "delete"
    QTest::addColumn<QString>("theirs"); // what another connection does meanwhile
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QStringList>("table");
    QTest::newRow("they changed the edited column")
        << "porta=1"
        << "UPDATE hosts SET porta = 2 WHERE id = 1" << true << QStringList{"a|2|NULL", "b|NULL|NULL"};
    // criado was read as NULL, so the WHERE checks IS NULL, and their 'x' makes it miss.
    QTest::newRow("they filled the edited NULL column")
        << "criado=2025-01-01 00:00:00"
        << "UPDATE hosts SET criado = 'x' WHERE id = 1" << true
        << QStringList{"a|3306|x", "b|NULL|NULL"};
    // nome is neither written nor checked by our update, so porta=1 goes through and their 'z'
    // stays.
    QTest::newRow("they changed another column")
        << "porta=1"
        << "UPDATE hosts SET nome = 'z' WHERE id = 1" << false << QStringList{"z|1|NULL", "b2|NULL|NULL"};
    // A delete compares foto too, so the blob they wrote makes it miss, and row 1 survives.
    QTest::newRow("a delete of a row they changed")
        << "delete"
        << "UPDATE hosts SET foto = x'00' WHERE id = 1" << true << QStringList{"a|3306|NULL", "b|NULL|NULL"};
}

void TestSqliteQuery::changesMadeMeanwhileAreNotOverwritten()
{
    QFETCH(QString, ours);
    QFETCH(QString, theirs);
    QFETCH(bool, reported);
    QFETCH(QStringList, table);
    m_conn->executeDirect("UPDATE hosts SET criado = NULL WHERE id = 1"); // a NULL to edit
    Query q(m_conn.get());
    q.setSQL("SELECT * FROM hosts ORDER BY id");
    q.open();
    // The returned text is empty when nothing was reported, and otherwise carries the error.
    const QString failure = fixture::applyAfterAnotherSession(q, ours, *m_other, theirs);
    QVERIFY2(reported ? failure.contains("changed or deleted by someone else") : failure.isEmpty(),
             qPrintable(failure.isEmpty() ? QStringLiteral("overwritten without a word") : failure));
    // A reported conflict leaves the change pending; a clean apply clears it.
    QCOMPARE(q.updatesPending(), reported);
    QCOMPARE(rows(*m_other, "SELECT nome, porta, criado FROM hosts ORDER BY id"), table);
}

// The outer transaction holds both the caller's update of 'b' and the query's writes. When the
// query's insert fails, the update of 'b' survives to be committed with the retried row.
void TestSqliteQuery::applyInsideAnOpenTransactionRollsBackOnlyItsOwnWork()
{
    // The data tab's commit on SQLite: the caller opens the transaction around applyUpdates.
    Query q(m_conn.get());
    q.setSQL("SELECT * FROM hosts ORDER BY id");
    q.open();
    q.setCachedUpdates(true);
    m_conn->startTransaction();
    m_conn->executeDirect("UPDATE hosts SET porta = 7 WHERE nome = 'b'");
    q.append();
    q.setFieldValue("nome", "a");
    q.post();
    // The appended 'a' repeats a UNIQUE name, so the apply throws inside the caller's transaction.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, q.applyUpdates());
    // The rejected row is still current; renamed to 'c', it is retried within the same
    // transaction.
    q.setFieldValue("nome", "c");
    q.applyUpdates();
    m_conn->commit();
    // 'b' keeps porta 7, so the failed apply did not undo the caller's earlier statement.
    QCOMPARE(rows(*m_other, "SELECT nome, porta FROM hosts ORDER BY id"), (QStringList{"a|3306", "b|7", "c|NULL"}));
}

// setReadOnly before open: edit, append and deleteCurrent each throw, and the state never leaves
// Browse.
void TestSqliteQuery::readOnlyQueryRefusesEdits()
{
    Query q(m_conn.get());
    q.setReadOnly(true);
    q.setSQL("SELECT * FROM hosts");
    q.open();
    QVERIFY_THROWS_EXCEPTION(db::SqlException, q.edit());
    QVERIFY_THROWS_EXCEPTION(db::SqlException, q.append());
    QVERIFY_THROWS_EXCEPTION(db::SqlException, q.deleteCurrent());
    QCOMPARE(q.state(), db::Dataset::State::Browse);
}

void TestSqliteQuery::commitWithoutTransactionDoesNothing()
{
    // The schema scripts end with COMMIT whether or not the connection opened a transaction.
    m_conn->executeDirect("DELETE FROM configs;\nCOMMIT;");
    // The DELETE took effect, and the COMMIT with no transaction open raised no error.
    QCOMPARE(rows(*m_other, "SELECT COUNT(*) FROM configs"), QStringList{"0"});
    // Inside a script's own transaction it commits it.
    m_conn->executeDirect("BEGIN TRANSACTION; DELETE FROM hosts; end transaction;");
    QCOMPARE(rows(*m_other, "SELECT COUNT(*) FROM hosts"), QStringList{"0"});
    // With no transaction open, ROLLBACK throws, unlike the bare COMMIT above.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, m_conn->executeDirect("ROLLBACK"));
}

void TestSqliteQuery::pendingChangesFollowAChangeOfConnection()
{
    // The copy is made before the query opens, so both files hold the same rows.
    QVERIFY(QFile::copy(m_dir->filePath("t.db"), m_dir->filePath("copy.db")));
    auto copy = openFile(m_dir->filePath("copy.db"));
    Query q(m_conn.get());
    q.setSQL("SELECT * FROM hosts ORDER BY id");
    q.open();
    q.setCachedUpdates(true);
    q.setFieldValue("porta", 1);
    q.post();

    // Applied after the change, the edit reaches the new connection's file, not the old one's.
    q.setConnection(copy.get());
    q.applyUpdates();
    QCOMPARE(rows(*copy, "SELECT porta FROM hosts WHERE id = 1"), QStringList{"1"});
    // The old file still has 3306, so the pending edit went only to the copy.
    QCOMPARE(rows(*m_other, "SELECT porta FROM hosts WHERE id = 1"), QStringList{"3306"});

    // A query taken off its connection keeps no way to it.
    q.setFieldValue("porta", 2);
    q.post();
    q.setConnection(nullptr);
    // Once detached, updateResolver returns null even though an edit is pending.
    QVERIFY(!q.updateResolver());
}

QTEST_GUILESS_MAIN(TestSqliteQuery)
#include "tst_sqlitequery.moc"
