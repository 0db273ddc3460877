// Connection kinds: the table, the configuration at each connecting site, the password
// prompt, and the connect sequence with the after-connect settings of the shared connection, and
// its Cancel while an attempt waits on a server that does not answer.
#include "connections/ConnectSequence.h"
#include "connections/ConnectionKinds.h"
#include "core/LanguageTexts.h"
#include "core/ProcessState.h"
#include "core/ServerWait.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"
#include "support/FreezableServer.h"
#include "support/LoopbackServer.h"
#include "support/RecordingDesktop.h"
#include "support/ServerWaitDriver.h"
#include "support/TestServer.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Registers ConnectSite with Qt's metatype system so it can serve as a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(ConnectSite)

namespace {

// Builds entry values for a kind with a fixed host, user and password, an empty sixth field, and
// optional port and database text. Callers below show the order: the third field is the port (a
// "3307" here becomes port 3307) and the seventh is the database.
ConnectionValues values(const QString &kind, const QString &port = {}, const QString &database = {})
{
    return {kind, QStringLiteral("db.example"), port, QStringLiteral("ana"), QStringLiteral("pw"), QString(), database};
}

// Same shape as values(), but host, user, password and port come from a test-server account, so a
// connect made from it reaches the running server. The port goes in as decimal text, the same form
// an input field holds.
ConnectionValues serverValues(const QString &kind, const testserver::Account &account)
{
    return {kind, account.host, QString::number(account.port), account.user, account.password, QString(), QString()};
}

} // namespace

class TestConnectionKinds : public QObject {
    Q_OBJECT
private slots:
    // Every test starts from the process state the program starts with.
    void init()
    {
        ProcessState::start();
        // Only the language keys that the connect code looks up here are given. The assertions
        // below search for these English texts; for example, a failed Test box must contain
        // CONNECT FAILED and a successful one CONNECTED.
        languageTexts->setLines({QStringLiteral("senha=Password"), QStringLiteral("digite_senha=Type the password"),
                          QStringLiteral("erro_conectar=CONNECT FAILED"), QStringLiteral("men_sistema=%s%s"),
                          QStringLiteral("dcon_c1=CONNECTED"), QStringLiteral("erro=Error"),
                          QStringLiteral("mensagem=Message"), QStringLiteral("nao_possivel_acao_sql=ACTION FAILED:%s%s"),
                          QStringLiteral("precisa_conexao=NEED A CONNECTION")});
    }
    // Pairs with the start in init(), so the process state of one test is torn down before the
    // next test starts its own.
    void cleanup() { ProcessState::finish(); }

    // Each row gives a kind as the table names it, the protocol the access layer expects, the
    // family, whether the kind takes a file path, the database used when none is typed, and the
    // default port. Firebird and SQLite kinds have no default database, and SQLite has port 0.
    void testEveryKindGivesItsProtocolFamilyAndDefault_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("fileInput");
        QTest::addColumn<QString>("defaultDatabase");
        QTest::addColumn<int>("defaultPort");
        const QString fb = "firebird", my = "mysql", pg = "postgresql", lite = "sqlite";
        const QString is = "information_schema", t1 = "template1";
        QTest::newRow("Firebird 1.5") << "Firebird 1.5" << "firebird-1.5" << fb << true << "" << 3050;
        QTest::newRow("Firebird 2.0") << "Firebird 2.0" << "firebird-2.0" << fb << true << "" << 3050;
        QTest::newRow("Firebird 2.1") << "Firebird 2.1" << "firebird-2.1" << fb << true << "" << 3050;
        QTest::newRow("Firebird 2.5") << "Firebird 2.5" << "firebird-2.5" << fb << true << "" << 3050;
        // The embedded Firebird kinds map to protocols starting with firebirdd, which differ from
        // the server kinds. They still stay in the firebird family on port 3050, as Interbase 6
        // does.
        QTest::newRow("Firebird Embedded 1.5") << "Firebird Embedded 1.5" << "firebirdd-1.5" << fb << true << "" << 3050;
        QTest::newRow("Firebird Embedded 2.0") << "Firebird Embedded 2.0" << "firebirdd-2.0" << fb << true << "" << 3050;
        QTest::newRow("Firebird Embedded 2.1") << "Firebird Embedded 2.1" << "firebirdd-2.1" << fb << true << "" << 3050;
        QTest::newRow("Firebird Embedded 2.5") << "Firebird Embedded 2.5" << "firebirdd-2.5" << fb << true << "" << 3050;
        QTest::newRow("Interbase 6") << "Interbase 6" << "interbase-6" << fb << true << "" << 3050;
        QTest::newRow("MySQL 4.0 / 3.x") << "MySQL 4.0 / 3.x" << "mysql" << my << false << is << 3306;
        QTest::newRow("MySQL 4.1") << "MySQL 4.1" << "mysql-4.1" << my << false << is << 3306;
        QTest::newRow("MySQL 5.x / MariaDB 5.x") << "MySQL 5.x / MariaDB 5.x" << "mysql-5" << my << false << is << 3306;
        QTest::newRow("PostgreSQL 7") << "PostgreSQL 7" << "postgresql-7" << pg << false << t1 << 5432;
        QTest::newRow("PostgreSQL 8") << "PostgreSQL 8" << "postgresql-8" << pg << false << t1 << 5432;
        QTest::newRow("PostgreSQL 9") << "PostgreSQL 9" << "postgresql-9" << pg << false << t1 << 5432;
        QTest::newRow("SQLite") << "SQLite" << "sqlite" << lite << true << "" << 0;
        QTest::newRow("SQLite 3") << "SQLite 3" << "sqlite-3" << lite << true << "" << 0;
    }
    void testEveryKindGivesItsProtocolFamilyAndDefault()
    {
        QFETCH(QString, kind);
        QFETCH(QString, protocol);
        QFETCH(QString, family);
        QFETCH(bool, fileInput);
        QFETCH(QString, defaultDatabase);
        QFETCH(int, defaultPort);
        // The table holds exactly 17 kinds, one for each data row above. A kind added to the table
        // needs a row here and a new count.
        QCOMPARE(connectionKinds().size(), 17);

        // The values carry no port and no database, so every default in the row must come from the
        // table itself. ConnectionsGrid is a site that keeps a typed database, so it adds nothing
        // here.
        const ConnectionSettings s = connectionSettingsFor(values(kind), ConnectSite::ConnectionsGrid);
        QCOMPARE(s.protocol, protocol);
        QCOMPARE(s.family, family);
        QCOMPARE(familyOfKind(kind), family);
        QCOMPARE(isFileKind(kind), fileInput);
        QCOMPARE(s.database, defaultDatabase);
        // A database made only of blanks counts as none typed. For example, " " with PostgreSQL 9
        // gives template1, and with a Firebird kind it gives the empty string.
        QCOMPARE(databaseToOpen(kind, QStringLiteral(" ")), defaultDatabase);
        QCOMPARE(s.port, defaultPort);

        db::Connection conn;
        // Applying the settings to a new connection must carry protocol, database and port over
        // unchanged.
        applyConnectionSettings(conn, s);
        QCOMPARE(conn.protocol(), protocol);
        QCOMPARE(conn.database(), defaultDatabase);
        QCOMPARE(conn.port(), defaultPort);
        // The access layer must put the protocol in the same family as the table.
        const db::Family expected = family == "mysql"        ? db::Family::MySQL
                                    : family == "postgresql" ? db::Family::PostgreSQL
                                    : family == "firebird"   ? db::Family::Firebird
                                                             : db::Family::SQLite;
        // SQLite is the last branch of the chain, so any family name not listed above is expected
        // to map to db::Family::SQLite.
        QCOMPARE(db::familyOfProtocol(protocol), expected);
    }

    void testUnknownKindGivesNoProtocolOrFamily()
    {
        // The kind lookup is exact, letter case included. An empty kind, a known kind written in
        // lower case, and a kind missing from the table all give empty settings.
        for (const QString &kind : {QString(), QString("mysql 5.x / mariadb 5.x"), QString("Oracle 11")}) {
            const ConnectionSettings s = connectionSettingsFor(values(kind, {}, {}), ConnectSite::ManagerConnect);
            QVERIFY(s.protocol.isEmpty());
            QVERIFY(s.family.isEmpty());
            QVERIFY(s.database.isEmpty());
            // With no row found, the port is 0 rather than any family default.
            QCOMPARE(s.port, 0);
            // Nothing stays from the connection's earlier kind: opening it fails.
            db::Connection conn;
            // The connection is first given a valid protocol. The assertions then show that
            // applying empty settings clears it instead of leaving postgresql-9 in place.
            conn.setProtocol("postgresql-9");
            applyConnectionSettings(conn, s);
            QCOMPARE(conn.protocol(), QString());
            // With an empty protocol, connect() throws db::SqlException rather than opening
            // anything.
            QVERIFY_THROWS_EXCEPTION(db::SqlException, conn.connect());
        }
    }

    // The site decides three things: whether the typed database is used, whether the port text is
    // written back, and whether autocommit is on. Only ManagerConnect and ConnectionsGrid turn
    // autocommit on, and only ConnectionsGrid does not write the port back. ManagerDatabaseList
    // always opens the kind's default database, information_schema for MySQL 4.1, whatever name
    // was typed.
    void testEachSiteConfiguresItsOwnWay_data()
    {
        QTest::addColumn<ConnectSite>("site");
        QTest::addColumn<QString>("typedDatabase");
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("writePortBack");
        QTest::addColumn<bool>("autoCommit");
        QTest::newRow("manager connect") << ConnectSite::ManagerConnect << "shop" << "shop" << true << true;
        // A database of two blanks falls back to the MySQL default, the same as an empty one.
        QTest::newRow("manager connect, blank") << ConnectSite::ManagerConnect << "  " << "information_schema" << true << true;
        QTest::newRow("manager test") << ConnectSite::ManagerTest << "shop" << "shop" << true << false;
        QTest::newRow("database list ignores the name") << ConnectSite::ManagerDatabaseList << "shop" << "information_schema" << true << false;
        QTest::newRow("connections grid") << ConnectSite::ConnectionsGrid << "shop" << "shop" << false << true;
        QTest::newRow("connections grid, blank") << ConnectSite::ConnectionsGrid << "" << "information_schema" << false << true;
    }
    void testEachSiteConfiguresItsOwnWay()
    {
        QFETCH(ConnectSite, site);
        QFETCH(QString, typedDatabase);
        QFETCH(QString, database);
        QFETCH(bool, writePortBack);
        QFETCH(bool, autoCommit);

        ConnectionValues v = values("MySQL 4.1", "3307", typedDatabase);
        v.charset = "utf8mb4";
        const ConnectionSettings s = connectionSettingsFor(v, site);
        QCOMPARE(s.writePortBack, writePortBack);
        // portText keeps the typed "3307" at every site, including those that do not write it
        // back.
        QCOMPARE(s.portText, QString("3307"));

        db::Connection conn;
        // A property, the opposite autocommit and Serializable isolation are set first. Each
        // assertion below then shows that applying the settings overwrites earlier state:
        // isolation becomes ReadCommitted at every site and the properties are cleared.
        conn.setProperties({"compress=1"});
        conn.setAutoCommit(!autoCommit);
        conn.setTransactIsolation(db::TransactionIsolation::Serializable);
        applyConnectionSettings(conn, s);
        QCOMPARE(conn.protocol(), QString("mysql-4.1"));
        QCOMPARE(conn.transactIsolation(), db::TransactionIsolation::ReadCommitted);
        QCOMPARE(conn.port(), 3307);
        QCOMPARE(conn.clientCharset(), QString("utf8mb4"));
        QCOMPARE(conn.hostName(), QString("db.example"));
        QCOMPARE(conn.user(), QString("ana"));
        QCOMPARE(conn.password(), QString("pw"));
        QCOMPARE(conn.database(), database);
        QVERIFY(conn.properties().isEmpty());
        QCOMPARE(conn.autoCommit(), autoCommit);
    }

    // Port text that is not a number, or is empty, gives the connection the family default 3306
    // and gives "0" as the text to write back. A charset made only of blanks counts as none and
    // clears the client charset.
    void testPortTextAndCharset_data()
    {
        QTest::addColumn<QString>("portText");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("writtenBack");
        QTest::addColumn<QString>("clientCharset");
        // What the values do not give goes back to the default, whatever the connection held.
        QTest::newRow("not a number") << "abc" << "" << 3306 << "0" << "";
        QTest::newRow("empty") << "" << "  " << 3306 << "0" << "";
        QTest::newRow("a number") << "3310" << "utf8mb4" << 3310 << "3310" << "utf8mb4";
    }
    void testPortTextAndCharset()
    {
        QFETCH(QString, portText);
        QFETCH(QString, charset);
        QFETCH(int, port);
        QFETCH(QString, writtenBack);
        QFETCH(QString, clientCharset);
        ConnectionValues v = values("MySQL 5.x / MariaDB 5.x", portText);
        v.charset = charset;
        const ConnectionSettings s = connectionSettingsFor(v, ConnectSite::ManagerConnect);
        QCOMPARE(s.portText, writtenBack);

        db::Connection conn;
        // Port 4444 and charset latin1 are set first. The rows then show that these values are
        // replaced, not kept, when the values give nothing usable.
        conn.setPort(4444);
        conn.setClientCharset("latin1");
        applyConnectionSettings(conn, s);
        QCOMPARE(conn.port(), port);
        QCOMPARE(conn.clientCharset(), clientCharset);
    }

    // A prompt shows only when the password is empty or only blanks, the kind is not a file kind,
    // and the site is not the database list. A prompt with no queued answer counts as cancelled
    // and gives an empty password.
    void testPasswordPrompt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("password");
        QTest::addColumn<ConnectSite>("site");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("prompted");
        QTest::addColumn<QString>("result");
        const QString my = "MySQL 5.x / MariaDB 5.x";
        QTest::newRow("blank prompts") << my << "" << ConnectSite::ConnectionsGrid << QStringList{"typed"} << true << "typed";
        QTest::newRow("blanks only prompt") << my << "  " << ConnectSite::ManagerConnect << QStringList{"typed"} << true << "typed";
        QTest::newRow("cancelled gives empty") << my << "" << ConnectSite::ManagerTest << QStringList{} << true << "";
        QTest::newRow("given, no prompt") << my << "pw" << ConnectSite::ManagerConnect << QStringList{"typed"} << false << "pw";
        QTest::newRow("SQLite, no prompt") << "SQLite 3" << "" << ConnectSite::ConnectionsGrid << QStringList{"typed"} << false << "";
        // The database-list site returns the empty password unchanged and never prompts, even for
        // a server kind.
        QTest::newRow("database list, no prompt") << my << "" << ConnectSite::ManagerDatabaseList << QStringList{"typed"} << false << "";
    }
    void testPasswordPrompt()
    {
        QFETCH(QString, kind);
        QFETCH(QString, password);
        QFETCH(ConnectSite, site);
        QFETCH(QStringList, typed);
        QFETCH(bool, prompted);
        QFETCH(QString, result);
        RecordingDesktop desk;
        // The recorder answers its input boxes from this list in order; an empty list stands for a
        // cancelled prompt.
        desk.inputs = typed;
        ConnectionValues v = values(kind);
        v.password = password;

        // When no prompt is needed, the password from the values comes back unchanged, blanks
        // included.
        const QString answer = passwordWithPrompt(v, site);

        QCOMPARE(desk.inputBoxes.size(), prompted ? 1 : 0);
        if (prompted) {
            QCOMPARE(desk.inputBoxes[0].caption, QString("Password"));
            QCOMPARE(desk.inputBoxes[0].prompt, QString("Type the password"));
            // The prompt must mask what is typed.
            QVERIFY(desk.inputBoxes[0].masked);
        }
        QCOMPARE(answer, result);
    }

    // Test only connects kinds found in the table. An empty or unknown kind gets an empty
    // protocol, so the attempt fails and shows the error box instead.
    void testManagerTestConnectsOnlyKnownKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("ok");
        QTest::newRow("MySQL kind") << "MySQL 5.x / MariaDB 5.x" << true;
        QTest::newRow("empty kind") << "" << false;
        QTest::newRow("kind in no row") << "MariaDB 10" << false;
    }
    void testManagerTestConnectsOnlyKnownKinds()
    {
        // Tests that need the test server are skipped when it is not reachable.
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, kind);
        QFETCH(bool, ok);
        RecordingDesktop desk;
        QString portText;

        // testConnection returns whether the attempt connected and writes the port text to store
        // back through the pointer.
        QCOMPARE(testConnection(serverValues(kind, testserver::admin()), &portText), ok);

        // Exactly one box appears either way: Information containing CONNECTED on success, or
        // Error containing CONNECT FAILED on failure.
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, ok ? desktop::BoxKind::Information : desktop::BoxKind::Error);
        QVERIFY2(desk.boxes[0].text.contains(ok ? "CONNECTED" : "CONNECT FAILED"), qPrintable(desk.boxes[0].text));
        // ManagerTest writes the port back, so the port text is filled even when the kind is
        // unknown and the attempt fails.
        QCOMPARE(portText, QString::number(testserver::admin().port));
        // Whatever the outcome, Test must leave no temporary connection and no override cursor
        // behind.
        QCOMPARE(temporaryConnection, nullptr);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void testAfterConnectSettingsOfMySql_data()
    {
        QTest::addColumn<bool>("privileged");
        QTest::newRow("admin account") << true;
        QTest::newRow("account without SET GLOBAL") << false;
    }
    void testAfterConnectSettingsOfMySql()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(bool, privileged);
        RecordingDesktop desk;
        // The admin account may change server-wide settings and the mid account may not, so the
        // same connect sequence runs with and without that right.
        const testserver::Account account = privileged ? testserver::admin() : testserver::mid();
        const ConnectionValues v = serverValues("MySQL 5.x / MariaDB 5.x", account);

        connectSharedConnection(v, ConnectSite::ConnectionsGrid);

        // Without the right to change server-wide settings the box shows and the connect goes on.
        QCOMPARE(desk.boxes.size(), privileged ? 0 : 1);
        // After a connect, connectedState is "sim", the family and kind are recorded, and the
        // script processor and both shared queries all use serverConnection.
        QCOMPARE(connectedState, QString("sim"));
        QCOMPARE(serverFamily, QString("mysql"));
        QCOMPARE(currentConnectionKind, v.kind);
        QCOMPARE(scriptProcessor->connection(), serverConnection);
        QCOMPARE(QueryMeta->connection(), serverConnection);
        QCOMPARE(QueryAux->connection(), serverConnection);
        // A MySQL connect sets the script processor to the Delimiter type.
        QCOMPARE(scriptProcessor->delimiterType(), db::DelimiterType::Delimiter);
        QVERIFY(serverConnection->connected());
        QVERIFY(serverConnection->autoCommit());
        // The session timeout is expected at 28800 for both accounts. The global packet size is
        // only checked for the admin account, because without the right to set it the server keeps
        // its own value.
        QueryAux->setSQL("SELECT @@SESSION.wait_timeout, @@GLOBAL.max_allowed_packet");
        QueryAux->open();
        QCOMPARE(QueryAux->text(0, 0), QString("28800"));
        if (privileged)
            QCOMPARE(QueryAux->text(0, 1), QString("1073741824"));
    }

    void testSqliteAfterMySqlKeepsDelimiterType()
    {
        // The type is set to Delimiter first, as a MySQL connect leaves it, so the later check
        // shows that an SQLite connect does not reset it.
        scriptProcessor->setDelimiterType(db::DelimiterType::Delimiter);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        RecordingDesktop desk;

        // A file kind needs only the kind and a database file path. With no host, user or
        // password, no prompt and no box appear.
        const ConnectionValues v{"SQLite 3", "", "", "", "", "", dir.filePath("local.db")};
        connectSharedConnection(v, ConnectSite::ConnectionsGrid);

        QVERIFY(desk.inputBoxes.isEmpty());
        QVERIFY(desk.boxes.isEmpty());
        QCOMPARE(scriptProcessor->delimiterType(), db::DelimiterType::Delimiter);
        QCOMPARE(serverFamily, QString("sqlite"));
        QCOMPARE(connectedState, QString("sim"));
        // The connection is closed before the temporary directory holding the database file goes
        // out of scope.
        serverConnection->disconnect();
    }

    // A connection opened on port A, then an entry with no usable port: the entry goes to the
    // family's default port, not to A, and Connect and Test agree on it.
    void testEntryWithoutPortGoesToTheDefaultPort_data()
    {
        QTest::addColumn<QString>("port");
        QTest::newRow("empty") << "";
        QTest::newRow("not a number") << "x3307";
    }
    void testEntryWithoutPortGoesToTheDefaultPort()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, port);
        const testserver::Account account = testserver::admin();
        // If the server listens on 3306, port A equals the default, and nothing would tell the two
        // apart.
        if (account.port == 3306)
            QSKIP("the test server listens on the default port");
        RecordingDesktop desk;
        const QString kind = "MySQL 5.x / MariaDB 5.x";
        connectSharedConnection(serverValues(kind, account), ConnectSite::ManagerConnect);
        QVERIFY(serverConnection->connected());
        // The first connect uses the account's own port, port A.
        QCOMPARE(serverConnection->port(), account.port);
        // Closed with its settings, as a failed database switch leaves it.
        serverConnection->disconnect();

        ConnectionValues entry = serverValues(kind, account);
        entry.port = port;
        bool connected = false;
        // The second connect goes to 3306, where the server may or may not answer. Only the
        // outcome is recorded, and Test must then give the same result.
        try {
            connectSharedConnection(entry, ConnectSite::ManagerConnect);
            connected = true;
        } catch (const db::SqlException &) {
        }
        // Even when the connect fails, the shared connection's port is already 3306, so nothing of
        // port A remains.
        QCOMPARE(serverConnection->port(), 3306);
        desk.boxes.clear();
        QString written;
        QCOMPARE(testConnection(entry, &written), connected);
        // An unusable port is written back as "0" at the Test site.
        QCOMPARE(written, QString("0"));
    }

    // Test towards a host that accepts and never answers, and Reconnect to a server that froze:
    // the waiting window's Cancel ends the attempt at once; Test then shows no box.
    void testCancelEndsAnAttemptThatWaits_data()
    {
        QTest::addColumn<bool>("reconnect");
        QTest::newRow("Test towards a host that never answers") << false;
        QTest::newRow("Reconnect to a frozen server") << true;
    }
    void testCancelEndsAnAttemptThatWaits()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(bool, reconnect);
        RecordingDesktop desk;
        const QString kind = "MySQL 5.x / MariaDB 5.x";
        std::unique_ptr<testsupport::LoopbackServer> silent;
        std::unique_ptr<FreezableServer> frozen;
        if (reconnect) {
            frozen = std::make_unique<FreezableServer>();
            // A failure to start the frozen server fails the test and reports its reason.
            QVERIFY2(frozen->started(), qPrintable(frozen->failure()));
            connectSharedConnection(serverValues(kind, frozen->admin()), ConnectSite::ManagerConnect);
            QVERIFY(serverConnection->connected());
            // The server is frozen only after a successful connect, so the reconnect finds a
            // server that accepted before and no longer answers.
            frozen->freeze();
        } else {
            // The peer accepts and then reads for up to 15000 ms without replying, so the attempt
            // can only end early through Cancel.
            silent = std::make_unique<testsupport::LoopbackServer>(
                [](testsupport::LoopbackServer::Peer &peer) { peer.readRest(15000); });
        }
        {
            // The helper presses Cancel when the waiting window shows. Its scope ends before the
            // frozen server is thawed.
            CancelWhenShown cancel(false);
            if (reconnect) {
                // A cancelled reconnect throws WaitCancelled and leaves the shared connection
                // closed.
                QVERIFY_THROWS_EXCEPTION(WaitCancelled, reconnectSharedConnection());
                QVERIFY(!serverConnection->connected());
            } else {
                ConnectionValues entry = values(kind, QString::number(silent->port()));
                entry.host = QStringLiteral("127.0.0.1");
                QVERIFY(!testConnection(entry));
                // A cancelled Test returns false and shows no error box.
                QVERIFY(desk.boxes.isEmpty());
            }
            QVERIFY(cancel.pressed());
            // cancelledFor() must stay under 1000, far below the 15000 ms that the silent peer
            // would wait.
            QVERIFY2(cancel.cancelledFor() < 1000, qPrintable(QString::number(cancel.cancelledFor())));
        }
        // The frozen server resumes before the unique_ptr destroys it at the end of the test.
        if (frozen)
            frozen->thaw();
    }
};

QTEST_MAIN(TestConnectionKinds)
#include "tst_connectionkinds.moc"
