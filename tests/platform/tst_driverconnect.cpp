// What the drivers send to a server when they connect and what they accept from one: database
// names go out exactly as given, and a server cannot make the MySQL client send a local file.
// Stand-in servers play the server's side where the test server cannot misbehave on purpose.
#include "LoopbackServer.h"
#include "SettingsFixture.h"
#include "TestServer.h"
#include "db/Connection.h"
#include "db/SqlException.h"

#include <QDir>
#include <QLibrary>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QUuid>
#include <QtEndian>
#include <QtTest>

#include <map>
#include <stdexcept>

using testsupport::LoopbackServer;

namespace {

// ---- the MySQL protocol, as much as a stand-in needs

struct MySqlPacket {
    quint8 sequence = 0;
    QByteArray payload;
};

QByteArray mysqlPacket(quint8 sequence, const QByteArray &payload)
{
    QByteArray header(4, '\0');
    header[0] = char(payload.size() & 0xff);
    header[1] = char((payload.size() >> 8) & 0xff);
    header[2] = char((payload.size() >> 16) & 0xff);
    header[3] = char(sequence);
    return header + payload;
}

MySqlPacket readMySqlPacket(LoopbackServer::Peer &peer, int timeoutMs = 10000)
{
    const QByteArray header = peer.read(4, timeoutMs);
    const auto size = qsizetype(quint8(header[0]) | quint8(header[1]) << 8 | quint8(header[2]) << 16);
    return {quint8(header[3]), size ? peer.read(size, timeoutMs) : QByteArray()};
}

// A protocol-10 greeting that offers local files, as a hostile server would.
QByteArray mysqlGreeting()
{
    const quint32 capabilities = 0x1 /*LONG_PASSWORD*/ | 0x4 /*LONG_FLAG*/ | 0x8 /*CONNECT_WITH_DB*/
        | 0x80 /*LOCAL_FILES*/ | 0x200 /*PROTOCOL_41*/ | 0x2000 /*TRANSACTIONS*/
        | 0x8000 /*SECURE_CONNECTION*/ | 0x20000 /*MULTI_RESULTS*/ | 0x80000 /*PLUGIN_AUTH*/;
    QByteArray g;
    g += char(10);
    g += QByteArray("5.5.5-10.11.0-MariaDB-standin") + '\0';
    g += QByteArray("\x01\x00\x00\x00", 4);                 // connection id
    g += QByteArray("abcdefgh", 8);                         // first part of the scramble
    g += char(0);
    g += char(capabilities & 0xff);
    g += char((capabilities >> 8) & 0xff);
    g += char(45);                                          // utf8mb4_general_ci
    g += QByteArray("\x02\x00", 2);                         // autocommit
    g += char((capabilities >> 16) & 0xff);
    g += char((capabilities >> 24) & 0xff);
    g += char(21);                                          // scramble length
    g += QByteArray(10, '\0');
    g += QByteArray("ijklmnopqrst") + '\0';                 // second part
    g += QByteArray("mysql_native_password") + '\0';
    return g;
}

const QByteArray MySqlOk("\x00\x00\x00\x02\x00\x00\x00", 7);

// Logs anyone in, answers SET statements with OK and every other query with a request for the
// local file `path`; after such a request it takes whatever the client sends up to its closing
// empty packet and answers OK, as a server that got the file would.
LoopbackServer::Conversation askForLocalFile(const QByteArray &path)
{
    return [path](LoopbackServer::Peer &peer) {
        peer.write(mysqlPacket(0, mysqlGreeting()));
        readMySqlPacket(peer); // the login
        peer.write(mysqlPacket(2, MySqlOk));
        for (;;) {
            MySqlPacket command;
            try {
                command = readMySqlPacket(peer);
            } catch (const std::runtime_error &) {
                return; // the client is gone
            }
            if (command.payload.startsWith('\x01')) // COM_QUIT
                return;
            if (command.payload.mid(1).startsWith("SET ")) {
                peer.write(mysqlPacket(1, MySqlOk));
                continue;
            }
            peer.write(mysqlPacket(1, '\xfb' + path));
            quint8 last = 1;
            try {
                for (;;) {
                    const MySqlPacket part = readMySqlPacket(peer, 3000);
                    last = part.sequence;
                    if (part.payload.isEmpty())
                        break;
                }
            } catch (const std::runtime_error &) {
                return; // the client closed or said nothing more
            }
            peer.write(mysqlPacket(quint8(last + 1), MySqlOk));
        }
    };
}

// ---- the PostgreSQL start-up, as much as a stand-in needs

// Refuses encryption, takes the start-up message into `parameters` and turns the client away.
LoopbackServer::Conversation takeStartupParameters(std::map<QByteArray, QByteArray> *parameters)
{
    return [parameters](LoopbackServer::Peer &peer) {
        constexpr quint32 SslRequest = 80877103, GssEncRequest = 80877104;
        for (;;) {
            const quint32 size = qFromBigEndian<quint32>(peer.read(4).constData());
            const QByteArray body = peer.read(qsizetype(size) - 4);
            const quint32 code = qFromBigEndian<quint32>(body.constData());
            if (code == SslRequest || code == GssEncRequest) {
                peer.write("N");
                continue;
            }
            const QList<QByteArray> words = body.mid(4).split('\0');
            for (qsizetype i = 0; i + 1 < words.size() && !words[i].isEmpty(); i += 2)
                (*parameters)[words[i]] = words[i + 1];
            break;
        }
        auto field = [](char code, const char *text) { return code + QByteArray(text) + '\0'; };
        const QByteArray fields = field('S', "FATAL") + field('C', "3D000")
            + field('M', "the stand-in serves no database") + '\0';
        QByteArray error("E");
        error += QByteArray(4, '\0');
        qToBigEndian<quint32>(quint32(fields.size() + 4), error.data() + 1);
        peer.write(error + fields);
        peer.readRest(500);
    };
}

// Points `c` at a stand-in server on this machine.
void aimAtStandIn(db::Connection &c, const QString &protocol, const LoopbackServer &server)
{
    c.setProtocol(protocol);
    c.setHostName("127.0.0.1");
    c.setPort(server.port());
    c.setUser("ana");
    c.setPassword("pw");
    c.setConnectTimeout(5);
}

QString scalar(db::Connection &conn, const QString &sql)
{
    return fixture::rows(conn, sql).value(0);
}

} // namespace

class TestDriverConnect : public QObject {
    Q_OBJECT
private slots:
    void mysqlUsesTheDatabaseNameExactly();
    void postgresqlSendsTheDatabaseNameExactly();
    void serverCannotMakeTheClientSendALocalFile();
    void testServerKeepsItsTemporaryFilesToItself();
};

void TestDriverConnect::mysqlUsesTheDatabaseNameExactly()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase lookAlike(*admin, "tst_exactname");
    const QString blank = QLatin1Char(' ') + lookAlike.name();
    admin->executeDirect("CREATE DATABASE " + admin->quoteIdentifier(blank));
    const auto dropBlank = qScopeGuard([&] {
        admin->executeDirect("DROP DATABASE IF EXISTS " + admin->quoteIdentifier(blank));
    });

    auto conn = testserver::connect(testserver::admin(), blank);
    QCOMPARE(conn->database(), blank);
    QCOMPARE(scalar(*conn, "SELECT DATABASE()"), blank);
    conn->executeDirect("CREATE TABLE here (id INT)");
    QCOMPARE(scalar(*admin, "SELECT table_schema FROM information_schema.tables WHERE table_name = 'here' "
                            "AND table_schema LIKE '%" + lookAlike.name() + "'"),
             blank);
}

void TestDriverConnect::postgresqlSendsTheDatabaseNameExactly()
{
    QLibrary libpq(QStringLiteral("pq"), 5);
    if (!libpq.load())
        QSKIP("the PostgreSQL client library is not installed");
    std::map<QByteArray, QByteArray> parameters;
    LoopbackServer server(takeStartupParameters(&parameters));
    db::Connection c;
    aimAtStandIn(c, "postgresql-9", server);
    c.setDatabase(" shop ");
    QVERIFY_THROWS_EXCEPTION(db::SqlException, c.connect());
    QCOMPARE(server.finish(), QString());
    QCOMPARE(parameters[QByteArray("database")], QByteArray(" shop "));
    QCOMPARE(parameters[QByteArray("user")], QByteArray("ana"));
}

void TestDriverConnect::serverCannotMakeTheClientSendALocalFile()
{
    const QByteArray secret = "secret-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(secret + "\n");
    file.flush();

    LoopbackServer server(askForLocalFile(QFile::encodeName(file.fileName())));
    db::Connection c;
    aimAtStandIn(c, "mysql-5", server);
    c.connect();
    // Any statement may be answered with the request, not only LOAD DATA LOCAL INFILE.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, c.executeDirect("SELECT 1"));
    QVERIFY_THROWS_EXCEPTION(db::SqlException,
                             c.executeDirect("LOAD DATA LOCAL INFILE 'harmless.csv' INTO TABLE t"));
    c.disconnect();
    server.finish();
    QVERIFY(server.received().contains("SELECT 1")); // the request was made
    QVERIFY2(!server.received().contains(secret), "the client sent the file the server asked for");
}

void TestDriverConnect::testServerKeepsItsTemporaryFilesToItself()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto conn = testserver::connect(testserver::admin());
    // The server's folder is the one that holds its data folder.
    const QString data = QDir::cleanPath(scalar(*conn, "SELECT @@datadir"));
    const QString folder = QFileInfo(data).absolutePath();
    const QString tmp = QDir::cleanPath(scalar(*conn, "SELECT @@tmpdir"));
    QVERIFY2(tmp.startsWith(folder + u'/'), qPrintable(tmp));
    // Not inside the data folder, where a folder would be listed as a database.
    QVERIFY2(!tmp.startsWith(data + u'/'), qPrintable(tmp));
    QVERIFY(QFileInfo(tmp).isDir());
}

QTEST_GUILESS_MAIN(TestDriverConnect)
#include "tst_driverconnect.moc"
