// The PostgreSQL, Firebird and SQLite families end to end against their servers (SQLite in a
// temporary file): connecting `serverConnection` through each kind, runStatementScript's transaction wrapper,
// and the family's builder texts run the way the program runs them, each read back from the
// server's catalogue.
#include "connections/ConnectSequence.h"
#include "core/LanguageTexts.h"
#include "core/ProcessState.h"
#include "core/StatementRunner.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"
#include "sql/CreateTableStatements.h"
#include "sql/DataQueries.h"
#include "sql/DropStatements.h"
#include "sql/FieldStatements.h"
#include "sql/TableOptionStatements.h"
#include "support/DriverChecks.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"

#include <QTemporaryDir>
#include <functional>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

// One fixed stamp handed to both create-table builders in this test (firebirdCreateTable and
// sqliteCreateTable); its three texts are passed on exactly as written.
const sql::ScriptStamp Stamp{QStringLiteral("QOVA"), QStringLiteral("01/02/2026"), QStringLiteral("10:00")};

// A database of the family for one test, and the values a stored "hosts" row would hold for it.
struct FamilyDatabase {
    // Only the member that matches the family is emplaced by the constructor, so at most one of pg
    // and fb holds a scratch database; the other stays empty.
    std::optional<testserver::postgres::ScratchDatabase> pg;
    std::optional<testserver::firebird::ScratchDatabase> fb;
    // Created for every family, but only the SQLite branch uses it, as the folder holding the
    // local.db file.
    QTemporaryDir dir;
    // Field order as filled below: kind, host, port as text, user, password, an empty sixth field,
    // then the database (a name for PostgreSQL, a path for Firebird and SQLite).
    ConnectionValues values;

    // Any family other than "postgresql" or "firebird" falls to the SQLite branch, so a misspelt
    // family silently becomes a file database.
    FamilyDatabase(const QString &family, const QString &kind)
    {
        if (family == QLatin1String("postgresql")) {
            pg.emplace(QStringLiteral("tst_family"));
            const testserver::Account a = testserver::postgres::admin();
            values = {kind, a.host, QString::number(a.port), a.user, a.password, QString(), pg->name()};
        } else if (family == QLatin1String("firebird")) {
            // The kind text alone picks the second argument: "Firebird Embedded 2.5" contains
            // "Embedded" and gives "firebirdd-2.5", while "Firebird 2.5" or "Interbase 6" gives
            // "firebird-2.5".
            const bool embedded = kind.contains(QLatin1String("Embedded"));
            fb.emplace(QStringLiteral("tst_family"), embedded ? QStringLiteral("firebirdd-2.5") : QStringLiteral("firebird-2.5"));
            const testserver::Account a = testserver::firebird::admin();
            values = {kind, a.host, QString::number(a.port), a.user, a.password, QString(), fb->path()};
        } else {
            // SQLite needs no account: host, port, user and password stay empty, and only the file
            // path inside the temporary folder is filled.
            values = {kind, QString(), QString(), QString(), QString(), QString(), dir.filePath(QStringLiteral("local.db"))};
        }
    }
};

// SQLite always returns true and leaves why untouched; the two server families delegate to their
// test-server check, which can fill why with the reason to skip.
bool requireFamily(const QString &family, QString *why)
{
    if (family == QLatin1String("postgresql"))
        return testserver::postgres::requireServer(why);
    if (family == QLatin1String("firebird"))
        return testserver::firebird::requireServer(why);
    return true;
}

// The column of every row, trimmed (Firebird pads its CHAR catalogue columns); a failing
// query gives its message, so the comparison shows it.
QStringList column(const QString &sql)
{
    QStringList texts;
    try {
        // Only the first field of each row is kept, decoded as UTF-8; further columns are ignored.
        for (const QList<QByteArray> &row : testresult::query(*serverConnection, sql).rows)
            texts << QString::fromUtf8(row.first()).trimmed();
    } catch (const std::exception &e) {
        return {QString::fromUtf8(e.what())};
    }
    return texts;
}

// An empty result gives an empty QString through value(0), and a failing query gives its message,
// so both show up plainly in a QCOMPARE.
QString scalar(const QString &sql) { return column(sql).value(0); }

// The server's message when step throws, "" when it runs.
QString failureOf(const std::function<void()> &step)
{
    // Only exceptions derived from std::exception are turned into a message; anything else
    // propagates and fails the test.
    try {
        step();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Bypasses both the script processor and runStatementScript: one statement goes straight to the
// shared connection, and "" means it ran.
QString run(const QString &sql)
{
    return failureOf([&] { serverConnection->executeDirect(sql); });
}

// A drop as the main window runs it: the shared processor on a reconnected `serverConnection`.
QString runDrop(const QString &script)
{
    // The order is reconnect, then clear, then setScript and execute. The first step that throws
    // ends the lambda, and its message becomes the result.
    return failureOf([&] {
        serverConnection->reconnect();
        scriptProcessor->clear();
        scriptProcessor->setScript(script);
        scriptProcessor->execute();
    });
}

// The table creator's run: SQLite inside its transaction on a connection without isolation.
QString runCreateTable(const QString &script)
{
    // For SQLite the isolation is set to None before the reconnect that applies it, and the script
    // is wrapped by sqliteCreateTableTransaction. Afterwards there is a reconnect, ReadCommitted
    // is set again, and there is a final reconnect. If execute throws, the restoring steps are
    // skipped and the connection keeps isolation None. Other families run the script unchanged,
    // with no reconnect.
    return failureOf([&] {
        const bool sqlite = serverFamily == QLatin1String("sqlite");
        scriptProcessor->clear();
        if (sqlite) {
            serverConnection->setTransactIsolation(db::TransactionIsolation::None);
            serverConnection->reconnect();
        }
        scriptProcessor->setScript(sqlite ? sql::sqliteCreateTableTransaction(script) : script);
        scriptProcessor->execute();
        if (sqlite) {
            serverConnection->reconnect();
            serverConnection->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
            serverConnection->reconnect();
        }
    });
}

// Sets only name, type and size (empty by default); flags such as pk, nn, ai, uk, indx, comment
// and defaultValue keep their defaults until a caller sets them.
sql::CreateTableColumn designColumn(const QString &name, const QString &type, const QString &size = {})
{
    sql::CreateTableColumn c;
    c.name = name;
    c.type = type;
    c.size = size;
    return c;
}

} // namespace

// Wraps requireFamily in the lambda form QOVA_REQUIRE_OR_SKIP takes; family is captured by
// reference and checked for the current data row.
#define QOVA_REQUIRE_FAMILY_OR_SKIP(family) \
    QOVA_REQUIRE_OR_SKIP([&](QString *why) { return requireFamily(family, why); })

class TestFamilyServers : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, and before every data row of it; the language lines use
    // key=text form, and the failure-box prefix checked later comes from the nao_possivel_acao_sql
    // line.
    void init()
    {
        ProcessState::start();
        languageTexts->setLines({QStringLiteral("senha=Password"), QStringLiteral("erro_conectar=CONNECT FAILED"),
                          QStringLiteral("men_sistema=%s%s"), QStringLiteral("erro=Error"),
                          QStringLiteral("nao_possivel_acao_sql=ACTION FAILED:%s%s"),
                          QStringLiteral("precisa_conexao=NEED A CONNECTION")});
    }
    // Pairs with ProcessState::start in init, so each row starts from a fresh process state.
    void cleanup() { ProcessState::finish(); }

    // Twelve rows: three PostgreSQL kinds, seven Firebird and Interbase kinds including two
    // embedded ones, and two SQLite kinds. Each row carries the query that names the opened
    // database.
    void testConnectsThroughEachKind_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("probe");
        const QString pg = "SELECT current_database()", fb = "SELECT MON$DATABASE_NAME FROM MON$DATABASE";
        for (const char *kind : {"PostgreSQL 7", "PostgreSQL 8", "PostgreSQL 9"})
            QTest::newRow(kind) << "postgresql" << kind << pg;
        for (const char *kind : {"Firebird 1.5", "Firebird 2.0", "Firebird 2.1", "Firebird 2.5", "Interbase 6",
                                 "Firebird Embedded 2.5", "Firebird Embedded 1.5"})
            QTest::newRow(kind) << "firebird" << kind << fb;
        // Reads the file path of the main database, which the test compares against the temporary
        // file's name.
        for (const char *kind : {"SQLite", "SQLite 3"})
            QTest::newRow(kind) << "sqlite" << kind << "SELECT file FROM pragma_database_list WHERE name = 'main'";
    }
    void testConnectsThroughEachKind()
    {
        QFETCH(QString, family);
        QFETCH(QString, kind);
        QFETCH(QString, probe);
        QOVA_REQUIRE_FAMILY_OR_SKIP(family);
        FamilyDatabase database(family, kind);
        RecordingDesktop desk;
        // Read before connecting, because SQLite is expected to leave the delimiter type as it
        // was, while the other families switch it to SetTerm.
        const db::DelimiterType before = scriptProcessor->delimiterType();

        connectSharedConnection(database.values, ConnectSite::ConnectionsGrid);

        QVERIFY(serverConnection->connected());
        QCOMPARE(serverFamily, family);
        QCOMPARE(currentConnectionKind, kind);
        // "sim" is compared exactly as the connect sequence stores it.
        QCOMPARE(connectedState, QString("sim"));
        QCOMPARE(scriptProcessor->delimiterType(), family == "sqlite" ? before : db::DelimiterType::SetTerm);
        QVERIFY(desk.boxes.isEmpty());
        // The server opened the database the row names (Firebird and SQLite give the file).
        QVERIFY2(scalar(probe).endsWith(family == "postgresql" ? database.values.database
                                                               : QFileInfo(database.values.database).fileName(),
                                        Qt::CaseInsensitive),
                 qPrintable(scalar(probe)));
    }

    // Uses no FamilyDatabase, so no scratch database exists; the row's empty database field is
    // what makes the connection open template1.
    void testPostgresRowWithoutDatabaseOpensTemplate1()
    {
        QOVA_REQUIRE_POSTGRES_OR_SKIP();
        const testserver::Account a = testserver::postgres::admin();
        connectSharedConnection({"PostgreSQL 8", a.host, QString::number(a.port), a.user, a.password, {}, {}},
                                ConnectSite::ConnectionsGrid);
        QCOMPARE(scalar("SELECT current_database()"), QString("template1"));
    }

    // Six rows: each family once on the calling thread and once on a worker thread; synchronous is
    // passed as the third argument of runStatementScript.
    void testScriptRunnerCommitsAndRollsBack_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("synchronous");
        for (bool synchronous : {true, false}) {
            const char *mode = synchronous ? "calling thread" : "worker thread";
            QTest::addRow("postgresql, %s", mode) << "postgresql"
                                                  << "PostgreSQL 9" << synchronous;
            QTest::addRow("firebird, %s", mode) << "firebird"
                                                << "Firebird 2.5" << synchronous;
            QTest::addRow("sqlite, %s", mode) << "sqlite"
                                              << "SQLite 3" << synchronous;
        }
    }
    void testScriptRunnerCommitsAndRollsBack()
    {
        QFETCH(QString, family);
        QFETCH(QString, kind);
        QFETCH(bool, synchronous);
        QOVA_REQUIRE_FAMILY_OR_SKIP(family);
        FamilyDatabase database(family, kind);
        connectSharedConnection(database.values, ConnectSite::ConnectionsGrid);
        RecordingDesktop desk;

        // The create runs with false as its second argument and the inserts with true; only after
        // the true run does the sound count reach 1.
        QVERIFY(runStatementScript("CREATE TABLE t (id INTEGER NOT NULL PRIMARY KEY, v VARCHAR(20))", false, synchronous));
        // The doubled quote in 'it''s' is stored as it's, which is checked later on. The last
        // statement has no trailing semicolon.
        QVERIFY(runStatementScript("INSERT INTO t VALUES (1, 'one');\nINSERT INTO t VALUES (2, 'it''s')", true, synchronous));
        QCOMPARE(desk.sounds, 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM t"), QString("2"));

        // The second statement fails: the first is rolled back with it, one box says why.
        QVERIFY(!runStatementScript("INSERT INTO t VALUES (3, 'three');\nINSERT INTO t VALUES (1, 'again');", true, synchronous));
        QCOMPARE(desk.boxes.size(), 1);
        // The single box must begin with the failure text set in init, followed by three CR LF
        // pairs.
        QVERIFY(desk.boxes.first().text.startsWith("ACTION FAILED:\r\n\r\n\r\n"));
        QCOMPARE(desk.sounds, 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM t"), QString("2"));
        QCOMPARE(column("SELECT v FROM t ORDER BY id"), QStringList({"one", "it's"}));
        // After the failure, the wrapper must leave the connection usable: still connected, in
        // autocommit, at ReadCommitted, and with no override cursor left on the application.
        QVERIFY(serverConnection->connected());
        QVERIFY(serverConnection->autoCommit());
        QCOMPARE(serverConnection->transactIsolation(), db::TransactionIsolation::ReadCommitted);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The data tab's routines on a table of seven rows: the count, a page, the ordering kept
    // with the paging (Firebird's at the front), and the search over every column.
    void testDataRoutinesPageOrderAndSearch_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("quotedId");
        // quotedId is the ID column written as it appears in the order clause: double-quoted for
        // PostgreSQL and SQLite, bare for Firebird.
        QTest::newRow("postgresql") << "postgresql"
                                    << "PostgreSQL 9"
                                    << "\"ID\"";
        QTest::newRow("firebird") << "firebird"
                                  << "Firebird 2.5"
                                  << "ID";
        QTest::newRow("sqlite") << "sqlite"
                                << "SQLite 3"
                                << "\"ID\"";
    }
    void testDataRoutinesPageOrderAndSearch()
    {
        QFETCH(QString, family);
        QFETCH(QString, kind);
        QFETCH(QString, quotedId);
        QOVA_REQUIRE_FAMILY_OR_SKIP(family);
        FamilyDatabase database(family, kind);
        connectSharedConnection(database.values, ConnectSite::ConnectionsGrid);
        RecordingDesktop desk;
        // Created with quoted names so that "DADOS", "ID" and "NOME" keep their upper case on
        // every family.
        QVERIFY(runStatementScript("CREATE TABLE \"DADOS\" (\"ID\" INTEGER NOT NULL PRIMARY KEY, \"NOME\" VARCHAR(20))", false, true));
        QString inserts;
        // Builds seven inserts, with ids 1 to 7 and names n1 to n7, each ending in ";\n".
        for (int i = 1; i <= 7; ++i)
            inserts += QStringLiteral("INSERT INTO \"DADOS\" VALUES (%1, 'n%1');\n").arg(i);
        QVERIFY(runStatementScript(inserts, false, true));

        QString total;
        // countTableRows fills total with six zero-padded digits, "000007" here, and sets the
        // shared countedRows that pageQuery reads below.
        QVERIFY(DataModule::countTableRows("DADOS", total));
        QCOMPARE(total, QString("000007"));
        QCOMPARE(countedRows, qint64(7));

        db::Query data(serverConnection);
        const sql::Family f = family == "postgresql" ? sql::Family::PostgreSQL
                              : family == "firebird" ? sql::Family::Firebird
                                                     : sql::Family::SQLite;
        data.setSQL(sql::selectAllStatement(f, "DADOS"));
        data.open();
        // Ordering is applied before paging, so pageQuery must keep it: the rows run 7, 6, 5, down
        // to 1.
        DataModule::orderQuery(&data, quotedId + " desc");
        // Asking for page 9 with 3 rows per page over 7 rows clamps page to 3, the last page. That
        // page holds only the seventh row in descending order, which is id 1.
        qint64 page = 9;
        DataModule::pageQuery(&data, 3, page, countedRows);
        QCOMPARE(page, qint64(3));
        QVERIFY2(data.active(), qPrintable(data.sql()));
        QCOMPARE(data.rowCount(), 1);
        QCOMPARE(data.text(0, 0), QString("1"));
        // Page 1 holds the first three rows in descending order, ids 7, 6 and 5, so the first cell
        // is 7.
        page = 1;
        DataModule::pageQuery(&data, 3, page, countedRows);
        QCOMPARE(data.rowCount(), 3);
        QCOMPARE(data.text(0, 0), QString("7"));

        // The search covers every column, so "n5" matches only the NOME of row 5; column 1 of the
        // result is NOME.
        DataModule::searchQuery(&data, "n5");
        QVERIFY2(data.active(), qPrintable(data.sql()));
        QCOMPARE(data.rowCount(), 1);
        QCOMPARE(data.text(0, 1), QString("n5"));
        QVERIFY(desk.boxes.isEmpty());
    }

    // The table creator's script, the field editor's statements and the table comment, then
    // every drop of the main window, on a Firebird database.
    void testFirebirdBuildersRunOnTheServer()
    {
        // Skips the whole test when no Firebird server is available.
        QOVA_REQUIRE_FIREBIRD_OR_SKIP();
        FamilyDatabase database("firebird", "Firebird 2.5");
        connectSharedConnection(database.values, ConnectSite::ConnectionsGrid);
        RecordingDesktop desk;

        sql::CreateTableDesign design;
        design.table = "CLIENTES";
        // The single quote in the comment has to survive the builder and come back unchanged from
        // RDB$DESCRIPTION.
        design.comment = "Os clientes d'ela";
        sql::CreateTableColumn id = designColumn("ID", "INTEGER");
        id.pk = id.nn = id.ai = true;
        sql::CreateTableColumn name = designColumn("NOME", "VARCHAR", "60");
        name.uk = true;
        name.comment = "Nome completo";
        sql::CreateTableColumn city = designColumn("CIDADE", "VARCHAR", "40");
        city.indx = true;
        // A BLOB with size "80" and the TEXT attribute; only its place among the fields is checked
        // afterwards.
        sql::CreateTableColumn obs = designColumn("OBS", "BLOB", "80");
        obs.attributes = "TEXT";
        design.columns = {id, name, city, obs};
        // An empty string means the create-table script ran without an exception.
        QCOMPARE(runCreateTable(sql::firebirdCreateTable(design, Stamp)), QString());

        QCOMPARE(column("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CLIENTES' "
                        "ORDER BY RDB$FIELD_POSITION"),
                 QStringList({"ID", "NOME", "CIDADE", "OBS"}));
        QCOMPARE(scalar("SELECT RDB$DESCRIPTION FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CLIENTES'"),
                 QString("Os clientes d'ela"));
        QCOMPARE(scalar("SELECT RDB$DESCRIPTION FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'NOME'"),
                 QString("Nome completo"));
        // COALESCE turns a null unique flag into 0, and NOT STARTING WITH 'RDB$' leaves out the
        // indices named by the server for the keys, so only the builder's two names remain.
        QCOMPARE(column("SELECT TRIM(RDB$INDEX_NAME) || ':' || COALESCE(RDB$UNIQUE_FLAG, 0) FROM RDB$INDICES "
                        "WHERE RDB$RELATION_NAME = 'CLIENTES' AND RDB$INDEX_NAME NOT STARTING WITH 'RDB$' "
                        "ORDER BY 1"),
                 QStringList({"INDX_CLIENTES_CIDADE:0", "UK_CLIENTES_NOME:1"}));
        QCOMPARE(scalar("SELECT RDB$CONSTRAINT_TYPE FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = "
                        "'CLIENTES' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
                 QString("PRIMARY KEY"));
        // The generator and its trigger number the rows.
        QCOMPARE(run("INSERT INTO CLIENTES (NOME) VALUES ('Ana')"), QString());
        QCOMPARE(scalar("SELECT ID FROM CLIENTES WHERE NOME = 'Ana'"), QString("1"));
        // RDB$SYSTEM_FLAG = 0 limits the check to user triggers; CLIENTES_BI must be the only one.
        QCOMPARE(scalar("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'CLIENTES' "
                        "AND RDB$SYSTEM_FLAG = 0"),
                 QString("CLIENTES_BI"));

        // A new field after ID with its comment, a generator, trigger and procedure of its own.
        sql::FirebirdField email;
        email.table = "CLIENTES";
        email.name = "EMAIL";
        email.type = "VARCHAR";
        email.sizeEnabled = true;
        email.size = "80";
        // With "0-ID", EMAIL lands directly after ID, as the field order read back below shows.
        email.positionEntry = "0-ID";
        email.comment = "Correio";
        sql::FirebirdField number;
        number.table = "CLIENTES";
        number.name = "NUMERO";
        number.type = "INTEGER";
        number.atStart = false;
        // atStart false with "4-OBS" puts NUMERO last, after OBS.
        number.positionEntry = "4-OBS";
        // Positional aggregate naming generator GEN_NUMERO with value 100, trigger CLIENTES_NUMERO
        // and procedure PROXIMO_NUMERO. The next insert gets 101, and the procedure then returns
        // 102.
        number.basicAutoIncrement = {true, true, true, "GEN_NUMERO", 100, {}, true, "CLIENTES_NUMERO", true, "PROXIMO_NUMERO"};
        QVERIFY(runStatementScript(sql::firebirdFieldStatements(email), false, true));
        QVERIFY(runStatementScript(sql::firebirdFieldStatements(number), false, true));
        QCOMPARE(column("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CLIENTES' "
                        "ORDER BY RDB$FIELD_POSITION"),
                 QStringList({"ID", "EMAIL", "NOME", "CIDADE", "OBS", "NUMERO"}));
        QCOMPARE(scalar("SELECT RDB$DESCRIPTION FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'EMAIL'"),
                 QString("Correio"));
        QCOMPARE(run("INSERT INTO CLIENTES (NOME) VALUES ('Bia')"), QString());
        QCOMPARE(scalar("SELECT NUMERO FROM CLIENTES WHERE NOME = 'Bia'"), QString("101"));
        QCOMPARE(scalar("EXECUTE PROCEDURE PROXIMO_NUMERO"), QString("102"));

        // Renaming the field and moving it to the front, with a new comment.
        sql::FirebirdField renamed = email;
        renamed.edit = true;
        renamed.storedName = "EMAIL";
        renamed.storedPosition = "2";
        renamed.name = "CORREIO";
        // atStart true moves the renamed field to the front, ahead of ID.
        renamed.atStart = true;
        // domainComment carries the new description, and storedDescription carries the old one.
        renamed.domainComment = "Endereço";
        renamed.storedDescription = "Correio";
        QVERIFY(runStatementScript(sql::firebirdFieldStatements(renamed), false, true));
        QCOMPARE(column("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CLIENTES' "
                        "ORDER BY RDB$FIELD_POSITION")
                     .mid(0, 2),
                 QStringList({"CORREIO", "ID"}));
        QCOMPARE(scalar("SELECT RDB$DESCRIPTION FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'CORREIO'"),
                 QString("Endereço"));

        // Arguments are the table, the new comment and the stored comment; only the new text is
        // read back.
        QVERIFY(runStatementScript(sql::firebirdTableCommentStatement("CLIENTES", "Nova", "Os clientes d'ela"), false, true));
        QCOMPARE(scalar("SELECT RDB$DESCRIPTION FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CLIENTES'"), QString("Nova"));
        // If a box appeared, its text becomes the failure message.
        QVERIFY2(desk.boxes.isEmpty(), qPrintable(desk.boxes.isEmpty() ? QString() : desk.boxes.first().text));

        // The drops, each as the main window runs it.
        QCOMPARE(run("CREATE TABLE PEDIDOS (ID INTEGER NOT NULL PRIMARY KEY, CLIENTE INTEGER, "
                     "CONSTRAINT FK_PEDIDOS_CLIENTE FOREIGN KEY (CLIENTE) REFERENCES CLIENTES (ID))"),
                 QString());
        QCOMPARE(run("CREATE VIEW V_CLIENTES AS SELECT ID, NOME FROM CLIENTES"), QString());
        const QString constraints = "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'PEDIDOS' "
                                    "AND RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'";
        QCOMPARE(scalar(constraints), QString("1"));
        QCOMPARE(runDrop(sql::dropForeignKeysScript(sql::Family::Firebird, "PEDIDOS", {"FK_PEDIDOS_CLIENTE"})), QString());
        QCOMPARE(scalar(constraints), QString("0"));
        // The index on CIDADE is dropped before the field itself.
        QCOMPARE(runDrop(sql::dropKeysScript(sql::Family::Firebird, "CLIENTES", {"INDX_CLIENTES_CIDADE"})), QString());
        QCOMPARE(scalar("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'INDX_CLIENTES_CIDADE'"), QString("0"));
        // Six fields (CORREIO, ID, NOME, CIDADE, OBS, NUMERO) minus OBS and CIDADE leave four.
        QCOMPARE(runDrop(sql::dropFieldsScript(sql::Family::Firebird, "CLIENTES", {"OBS", "CIDADE"})), QString());
        QCOMPARE(scalar("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CLIENTES'"), QString("4"));
        // The trigger goes before its procedure, and afterwards no stored procedure of any name
        // may remain.
        QCOMPARE(runDrop(sql::dropTriggersScript(sql::Family::Firebird, {{"CLIENTES_NUMERO", {}}})), QString());
        QCOMPARE(runDrop(sql::dropRoutinesScript(sql::Family::Firebird, {{"PROXIMO_NUMERO", {}, {}}})), QString());
        QCOMPARE(scalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CLIENTES_NUMERO'"), QString("0"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM RDB$PROCEDURES"), QString("0"));
        QCOMPARE(runDrop(sql::dropViewsScript(sql::Family::Firebird, {"V_CLIENTES"})), QString());
        // The rows are emptied before the table drop, which takes PEDIDOS first and then CLIENTES.
        QCOMPARE(runDrop(sql::deleteAllRowsScript(sql::Family::Firebird, "CLIENTES")), QString());
        QCOMPARE(scalar("SELECT COUNT(*) FROM CLIENTES"), QString("0"));
        QCOMPARE(runDrop(sql::dropTablesScript(sql::Family::Firebird, {"PEDIDOS", "CLIENTES"})), QString());
        // No user relation is left, and since views count as relations here, V_CLIENTES must be
        // gone too.
        QCOMPARE(scalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0"), QString("0"));
    }

    // The Firebird edit that changes the nullability writes the system tables, which servers
    // from Firebird 3 on refuse: the whole edit is rolled back and reported, nothing half done.
    void testFirebirdRefusedFieldEditChangesNothing()
    {
        // Skips when no Firebird server is available.
        QOVA_REQUIRE_FIREBIRD_OR_SKIP();
        FamilyDatabase database("firebird", "Firebird 2.5");
        connectSharedConnection(database.values, ConnectSite::ConnectionsGrid);
        QCOMPARE(run("CREATE TABLE T (ID INTEGER, NOME VARCHAR(10))"), QString());
        RecordingDesktop desk;

        sql::FirebirdField f;
        f.edit = true;
        f.table = "T";
        f.storedName = "NOME";
        f.name = "APELIDO";
        f.storedPosition = "2";
        f.positionEntry = "0-ID";
        // The stored field allows nulls ("0"), and the edit asks for NOT NULL, which is the change
        // that writes the system tables.
        f.storedNotNull = "0";
        f.notNull = true;
        // On servers that accept the edit the test is skipped, since there is no refusal to check.
        const bool ran = runStatementScript(sql::firebirdFieldStatements(f), false, true);
        if (ran)
            QSKIP("this Firebird server lets the system tables be written");
        // A refused edit shows exactly one box, and the rename from NOME to APELIDO along with the
        // move after ID are both absent.
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(column("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'T' "
                        "ORDER BY RDB$FIELD_POSITION"),
                 QStringList({"ID", "NOME"}));
    }

    void testPostgresScriptsAndDropsRunOnTheServer()
    {
        // Skips when no PostgreSQL server is available.
        QOVA_REQUIRE_POSTGRES_OR_SKIP();
        FamilyDatabase database("postgresql", "PostgreSQL 9");
        connectSharedConnection(database.values, ConnectSite::ConnectionsGrid);
        RecordingDesktop desk;

        // A script with a dollar-quoted body, through the wrapper of the structure editors.
        QVERIFY(runStatementScript("CREATE TABLE \"Clientes\" (id integer PRIMARY KEY, nome text);\n"
                           "CREATE VIEW v_clientes AS SELECT id, nome FROM \"Clientes\";\n"
                           "CREATE FUNCTION conta(a integer, b text) RETURNS integer AS $$\n"
                           "BEGIN\n  RETURN a; -- one; two\nEND;\n$$ LANGUAGE plpgsql;\n"
                           "CREATE FUNCTION marca() RETURNS trigger AS $body$ BEGIN NEW.nome := 'x;y'; RETURN NEW; "
                           "END; $body$ LANGUAGE plpgsql;\n"
                           "CREATE TRIGGER tg_marca BEFORE INSERT ON \"Clientes\" FOR EACH ROW EXECUTE PROCEDURE marca();\n"
                           "INSERT INTO \"Clientes\" VALUES (1, 'a'), (2, 'b')",
                           false, true));
        // The trigger replaces nome on each insert, so both rows read x;y. The semicolons inside
        // the dollar-quoted bodies and in the "-- one; two" comment must not split statements.
        QCOMPARE(scalar("SELECT string_agg(nome, ',' ORDER BY id) FROM \"Clientes\""), QString("x;y,x;y"));
        QCOMPARE(scalar("SELECT conta(7, 'z')"), QString("7"));

        // The identity arguments are read from the server and passed to the drop, so it names the
        // exact function signature.
        const QString args = scalar("SELECT pg_get_function_identity_arguments('conta'::regproc)");
        QCOMPARE(runDrop(sql::dropRoutinesScript(sql::Family::PostgreSQL, {{"conta", "FUNCTION", args}})), QString());
        QCOMPARE(scalar("SELECT COUNT(*) FROM pg_proc WHERE proname = 'conta'"), QString("0"));
        // A PostgreSQL trigger drop needs its table, given here with its mixed case.
        QCOMPARE(runDrop(sql::dropTriggersScript(sql::Family::PostgreSQL, {{"tg_marca", "Clientes"}})), QString());
        QCOMPARE(scalar("SELECT COUNT(*) FROM pg_trigger WHERE tgname = 'tg_marca'"), QString("0"));
        QCOMPARE(runDrop(sql::dropViewsScript(sql::Family::PostgreSQL, {"v_clientes"})), QString());
        QCOMPARE(scalar("SELECT COUNT(*) FROM information_schema.views WHERE table_name = 'v_clientes'"), QString("0"));
        QCOMPARE(runDrop(sql::deleteAllRowsScript(sql::Family::PostgreSQL, "Clientes")), QString());
        QCOMPARE(scalar("SELECT COUNT(*) FROM \"Clientes\""), QString("0"));
        QCOMPARE(runDrop(sql::dropTablesScript(sql::Family::PostgreSQL, {"Clientes"})), QString());
        // No table may remain in the public schema.
        QCOMPARE(scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public'"), QString("0"));
        QVERIFY(desk.boxes.isEmpty());
    }

    void testSqliteBuildersRunOnTheFile()
    {
        // Needs no server check: the database is a file in the temporary folder.
        FamilyDatabase database("sqlite", "SQLite 3");
        connectSharedConnection(database.values, ConnectSite::ConnectionsGrid);
        RecordingDesktop desk;

        sql::CreateTableDesign design;
        design.table = "clientes";
        sql::CreateTableColumn id = designColumn("id", "INTEGER");
        id.pk = id.ai = id.nn = true;
        sql::CreateTableColumn name = designColumn("nome", "VARCHAR", "60");
        name.uk = true;
        name.defaultValue = "'sem nome'";
        sql::CreateTableColumn city = designColumn("cidade", "TEXT");
        city.indx = true;
        design.columns = {id, name, city};
        QCOMPARE(runCreateTable(sql::sqliteCreateTable(design, Stamp)), QString());
        // The table and its two builder-named indexes, sorted by name.
        QCOMPARE(column("SELECT name FROM sqlite_master WHERE tbl_name = 'clientes' ORDER BY name"),
                 QStringList({"clientes", "indx_clientes_cidade", "uk_clientes_nome"}));
        // Only id is the primary key, and only nome has a default.
        QCOMPARE(column("SELECT name || ':' || pk || ':' || COALESCE(dflt_value, '') FROM pragma_table_info('clientes')"),
                 QStringList({"id:1:", "nome:0:'sem nome'", "cidade:0:"}));

        // The table-options editor renames through runStatementScript.
        QVERIFY(runStatementScript(sql::sqliteTableRenameStatement("clientes", "pessoas"), false, true));
        // sqlite_sequence is excluded because an AUTOINCREMENT column makes SQLite create it.
        QCOMPARE(column("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'"),
                 QStringList({"pessoas"}));

        // Only cidade is given; id is assigned by SQLite and nome takes its default.
        QCOMPARE(run("INSERT INTO pessoas (cidade) VALUES ('Rio')"), QString());
        QCOMPARE(run("CREATE VIEW v AS SELECT * FROM pessoas"), QString());
        QCOMPARE(run("CREATE TRIGGER tg AFTER INSERT ON pessoas BEGIN SELECT 1; END"), QString());
        QCOMPARE(runDrop(sql::deleteAllRowsScript(sql::Family::SQLite, "pessoas")), QString());
        QCOMPARE(scalar("SELECT COUNT(*) FROM pessoas"), QString("0"));
        QCOMPARE(runDrop(sql::dropTriggersScript(sql::Family::SQLite, {{"tg", {}}})), QString());
        QCOMPARE(runDrop(sql::dropViewsScript(sql::Family::SQLite, {"v"})), QString());
        QCOMPARE(runDrop(sql::dropTablesScript(sql::Family::SQLite, {"pessoas"})), QString());
        // Every object except sqlite_sequence must be gone.
        QCOMPARE(column("SELECT name FROM sqlite_master WHERE name <> 'sqlite_sequence'"), QStringList());
        QVERIFY(desk.boxes.isEmpty());
    }
};

// QTEST_MAIN builds the application object, so the check on QApplication::overrideCursor has an
// instance to ask.
QTEST_MAIN(TestFamilyServers)
#include "tst_familyservers.moc"
