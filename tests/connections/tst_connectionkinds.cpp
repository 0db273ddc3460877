// Connection kinds: the table, the configuration at each connecting site, the password
// prompt, and the after-connect settings of the shared connection.
#include "connections/ConnectionKinds.h"
#include "core/LanguageTexts.h"
#include "core/uDados.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(ConnectSite)

namespace {

ConnectionValues values(const QString &kind, const QString &port = {}, const QString &database = {})
{
    return {kind, QStringLiteral("db.example"), port, QStringLiteral("ana"), QStringLiteral("pw"), QString(), database};
}

// The shared objects the after-connect settings bind, as the data module creates them.
struct SharedObjects {
    std::unique_ptr<db::Connection> conn = std::make_unique<db::Connection>();
    db::ScriptProcessor processor;
    db::Query meta;
    db::Query aux;

    SharedObjects()
    {
        Conexao = conn.get();
        ProcessadorSQL = &processor;
        QueryMeta = &meta;
        QueryAux = &aux;
        Conectado = QStringLiteral("nao");
        TipoBanco.clear();
        TipoConexao.clear();
    }
    ~SharedObjects()
    {
        Conexao = nullptr;
        ProcessadorSQL = nullptr;
        QueryMeta = QueryAux = nullptr;
    }
};

ConnectionValues serverValues(const QString &kind, const testserver::Account &account)
{
    return {kind, account.host, QString::number(account.port), account.user, account.password, QString(), QString()};
}

} // namespace

class TestConnectionKinds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Idioma = new LanguageTexts;
        Idioma->setLines({QStringLiteral("senha=Password"), QStringLiteral("digite_senha=Type the password"),
                          QStringLiteral("erro_conectar=CONNECT FAILED"), QStringLiteral("men_sistema=%s%s"),
                          QStringLiteral("dcon_c1=CONNECTED"), QStringLiteral("erro=Error"),
                          QStringLiteral("mensagem=Message"), QStringLiteral("nao_possivel_acao_sql=ACTION FAILED:%s%s"),
                          QStringLiteral("precisa_conexao=NEED A CONNECTION")});
    }
    void cleanupTestCase()
    {
        delete Idioma;
        Idioma = nullptr;
    }

    void testEveryKindGivesItsProtocolFamilyAndDefault_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("fileInput");
        QTest::addColumn<QString>("defaultDatabase");
        const QString fb = "firebird", my = "mysql", pg = "postgresql", lite = "sqlite";
        const QString is = "information_schema", t1 = "template1";
        QTest::newRow("Firebird 1.5") << "Firebird 1.5" << "firebird-1.5" << fb << true << "";
        QTest::newRow("Firebird 2.0") << "Firebird 2.0" << "firebird-2.0" << fb << true << "";
        QTest::newRow("Firebird 2.1") << "Firebird 2.1" << "firebird-2.1" << fb << true << "";
        QTest::newRow("Firebird 2.5") << "Firebird 2.5" << "firebird-2.5" << fb << true << "";
        QTest::newRow("Firebird Embedded 1.5") << "Firebird Embedded 1.5" << "firebirdd-1.5" << fb << true << "";
        QTest::newRow("Firebird Embedded 2.0") << "Firebird Embedded 2.0" << "firebirdd-2.0" << fb << true << "";
        QTest::newRow("Firebird Embedded 2.1") << "Firebird Embedded 2.1" << "firebirdd-2.1" << fb << true << "";
        QTest::newRow("Firebird Embedded 2.5") << "Firebird Embedded 2.5" << "firebirdd-2.5" << fb << true << "";
        QTest::newRow("Interbase 6") << "Interbase 6" << "interbase-6" << fb << true << "";
        QTest::newRow("MySQL 4.0 / 3.x") << "MySQL 4.0 / 3.x" << "mysql" << my << false << is;
        QTest::newRow("MySQL 4.1") << "MySQL 4.1" << "mysql-4.1" << my << false << is;
        QTest::newRow("MySQL 5.x / MariaDB 5.x") << "MySQL 5.x / MariaDB 5.x" << "mysql-5" << my << false << is;
        QTest::newRow("PostgreSQL 7") << "PostgreSQL 7" << "postgresql-7" << pg << false << t1;
        QTest::newRow("PostgreSQL 8") << "PostgreSQL 8" << "postgresql-8" << pg << false << t1;
        QTest::newRow("PostgreSQL 9") << "PostgreSQL 9" << "postgresql-9" << pg << false << t1;
        QTest::newRow("SQLite") << "SQLite" << "sqlite" << lite << true << "";
        QTest::newRow("SQLite 3") << "SQLite 3" << "sqlite-3" << lite << true << "";
    }
    void testEveryKindGivesItsProtocolFamilyAndDefault()
    {
        QFETCH(QString, kind);
        QFETCH(QString, protocol);
        QFETCH(QString, family);
        QFETCH(bool, fileInput);
        QFETCH(QString, defaultDatabase);
        QCOMPARE(connectionKinds().size(), 17);

        const ConnectionSettings s = connectionSettingsFor(values(kind), ConnectSite::ConnectionsGrid);
        QCOMPARE(s.protocol.value_or("<unset>"), protocol);
        QCOMPARE(s.family, family);
        QCOMPARE(familyOfKind(kind), family);
        QCOMPARE(isFileKind(kind), fileInput);
        QCOMPARE(s.database.value_or(""), defaultDatabase);
        QCOMPARE(s.database.has_value(), !defaultDatabase.isEmpty());

        db::Connection conn;
        applyConnectionSettings(conn, s);
        QCOMPARE(conn.protocol(), protocol);
        QCOMPARE(conn.database(), defaultDatabase);
        // The access layer must put the protocol in the same family as the table.
        const db::Family expected = family == "mysql"        ? db::Family::MySQL
                                    : family == "postgresql" ? db::Family::PostgreSQL
                                    : family == "firebird"   ? db::Family::Firebird
                                                             : db::Family::SQLite;
        QCOMPARE(db::familyOfProtocol(protocol), expected);
    }

    void testUnknownKindLeavesProtocolAndFamilyEmpty()
    {
        for (const QString &kind : {QString(), QString("mysql 5.x / mariadb 5.x"), QString("Oracle 11")}) {
            const ConnectionSettings s = connectionSettingsFor(values(kind, {}, {}), ConnectSite::ManagerConnect);
            QVERIFY(!s.protocol);
            QVERIFY(s.family.isEmpty());
            QVERIFY(!s.database);
            db::Connection conn;
            conn.setProtocol("postgresql-9");
            applyConnectionSettings(conn, s);
            QCOMPARE(conn.protocol(), QString("postgresql-9"));
        }
    }

    void testEachSiteConfiguresItsOwnWay_data()
    {
        QTest::addColumn<ConnectSite>("site");
        QTest::addColumn<QString>("typedDatabase");
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("writePortBack");
        QTest::addColumn<bool>("propertiesKept");
        QTest::addColumn<bool>("autoCommit");
        QTest::newRow("manager connect") << ConnectSite::ManagerConnect << "shop" << "shop" << true << true << true;
        QTest::newRow("manager connect, blank") << ConnectSite::ManagerConnect << "  " << "information_schema" << true << true << true;
        QTest::newRow("manager test") << ConnectSite::ManagerTest << "shop" << "shop" << true << false << false;
        QTest::newRow("database list ignores the name") << ConnectSite::ManagerDatabaseList << "shop" << "information_schema" << true << false << false;
        QTest::newRow("connections grid") << ConnectSite::ConnectionsGrid << "shop" << "shop" << false << true << true;
        QTest::newRow("connections grid, blank") << ConnectSite::ConnectionsGrid << "" << "information_schema" << false << true << true;
    }
    void testEachSiteConfiguresItsOwnWay()
    {
        QFETCH(ConnectSite, site);
        QFETCH(QString, typedDatabase);
        QFETCH(QString, database);
        QFETCH(bool, writePortBack);
        QFETCH(bool, propertiesKept);
        QFETCH(bool, autoCommit);

        ConnectionValues v = values("MySQL 4.1", "3307", typedDatabase);
        v.charset = "utf8mb4";
        const ConnectionSettings s = connectionSettingsFor(v, site);
        QCOMPARE(s.writePortBack, writePortBack);
        QCOMPARE(s.portText, QString("3307"));

        db::Connection conn;
        conn.setProperties({"compress=1"});
        conn.setAutoCommit(true);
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
        QCOMPARE(conn.properties().isEmpty(), !propertiesKept);
        QCOMPARE(conn.autoCommit(), autoCommit);
    }

    void testPortTextAndCharset_data()
    {
        QTest::addColumn<QString>("portText");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("writtenBack");
        QTest::addColumn<QString>("clientCharset");
        QTest::newRow("not a number") << "abc" << "" << 4444 << "0" << "latin1";
        QTest::newRow("empty") << "" << "  " << 4444 << "0" << "latin1";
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
        conn.setPort(4444);
        conn.setClientCharset("latin1");
        applyConnectionSettings(conn, s);
        QCOMPARE(conn.port(), port);
        QCOMPARE(conn.clientCharset(), clientCharset);
    }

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
        desk.inputs = typed;
        ConnectionValues v = values(kind);
        v.password = password;

        db::Connection conn;
        const ConnectionSettings s = configureConnection(conn, v, site);

        QCOMPARE(desk.inputBoxes.size(), prompted ? 1 : 0);
        if (prompted) {
            QCOMPARE(desk.inputBoxes[0].caption, QString("Password"));
            QCOMPARE(desk.inputBoxes[0].prompt, QString("Type the password"));
            QVERIFY(desk.inputBoxes[0].masked);
        }
        QCOMPARE(s.password, result);
        QCOMPARE(conn.password(), result);
    }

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
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, kind);
        QFETCH(bool, ok);
        RecordingDesktop desk;
        QString portText;

        QCOMPARE(testConnection(serverValues(kind, testserver::admin()), &portText), ok);

        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, ok ? desktop::BoxKind::Information : desktop::BoxKind::Error);
        QVERIFY2(desk.boxes[0].text.contains(ok ? "CONNECTED" : "CONNECT FAILED"), qPrintable(desk.boxes[0].text));
        QCOMPARE(portText, QString::number(testserver::admin().port));
        QCOMPARE(ConexaoTemporaria, nullptr);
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
        SharedObjects shared;
        RecordingDesktop desk;
        const testserver::Account account = privileged ? testserver::admin() : testserver::mid();
        const ConnectionValues v = serverValues("MySQL 5.x / MariaDB 5.x", account);

        const ConnectionSettings s = configureConnection(*Conexao, v, ConnectSite::ConnectionsGrid);
        Conexao->connect();
        applyAfterConnectSettings(s.family, v.kind);

        // Without the right to change server-wide settings the box shows and the connect goes on.
        QCOMPARE(desk.boxes.size(), privileged ? 0 : 1);
        QCOMPARE(Conectado, QString("sim"));
        QCOMPARE(TipoBanco, QString("mysql"));
        QCOMPARE(TipoConexao, v.kind);
        QCOMPARE(ProcessadorSQL->connection(), Conexao);
        QCOMPARE(QueryMeta->connection(), Conexao);
        QCOMPARE(QueryAux->connection(), Conexao);
        QCOMPARE(ProcessadorSQL->delimiterType(), db::DelimiterType::Delimiter);
        QVERIFY(Conexao->connected());
        QVERIFY(Conexao->autoCommit());
        QueryAux->setSQL("SELECT @@SESSION.wait_timeout, @@GLOBAL.max_allowed_packet");
        QueryAux->open();
        QCOMPARE(QueryAux->text(0, 0), QString("28800"));
        if (privileged)
            QCOMPARE(QueryAux->text(0, 1), QString("1073741824"));
    }

    void testSqliteAfterMySqlKeepsDelimiterType()
    {
        SharedObjects shared;
        ProcessadorSQL->setDelimiterType(db::DelimiterType::Delimiter);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        RecordingDesktop desk;

        const ConnectionValues v{"SQLite 3", "", "", "", "", "", dir.filePath("local.db")};
        const ConnectionSettings s = configureConnection(*Conexao, v, ConnectSite::ConnectionsGrid);
        Conexao->connect();
        applyAfterConnectSettings(s.family, v.kind);

        QVERIFY(desk.inputBoxes.isEmpty());
        QVERIFY(desk.boxes.isEmpty());
        QCOMPARE(ProcessadorSQL->delimiterType(), db::DelimiterType::Delimiter);
        QCOMPARE(TipoBanco, QString("sqlite"));
        QCOMPARE(Conectado, QString("sim"));
        Conexao->disconnect();
    }
};

QTEST_MAIN(TestConnectionKinds)
#include "tst_connectionkinds.moc"
