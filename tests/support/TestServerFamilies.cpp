// The PostgreSQL and Firebird test servers of TestServer.h.
#include "TestServer.h"

#include "db/FirebirdService.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <functional>

namespace testserver {

namespace {

// An unset variable reads as an empty string.
QString env(const char *name) { return qEnvironmentVariable(name); }

// "prefix_<pid>_<n>": unique across the test processes that ctest runs side by side.
QString uniqueName(const QString &prefix, int maxLength)
{
    // There is one counter per process for both families here, so two scratch databases made by
    // the same process never get the same suffix.
    static QAtomicInt counter;
    const QString suffix = QStringLiteral("_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddOrdered(1));
    // Example: prefix "tst_copy", pid 4242 and counter 3 give "tst_copy_4242_3"; the prefix keeps
    // at most maxLength minus the suffix's length.
    return prefix.left(maxLength - suffix.size()) + suffix;
}

// True when the server's variables are set and probe() reaches it; otherwise whyMissing says why.
bool reachable(bool available, const QString &server, const QString &variables, const QString &script,
               const std::function<void()> &probe, QString *whyMissing)
{
    QString why;
    if (!available) {
        // The message names the variables that must be set and the script that starts the server.
        why = QStringLiteral("no %1 test server: %2 are not set (start one with scripts/%3)").arg(server, variables, script);
    } else {
        try {
            // Only db::SqlException counts as unreachable; any other exception from probe() passes
            // on to the caller.
            probe();
            return true;
        } catch (const db::SqlException &error) {
            why = QStringLiteral("the %1 test server does not answer: %2").arg(server, error.message());
        }
    }
    if (whyMissing)
        *whyMissing = why;
    return false;
}

QString literal(const QString &text)
{
    QString quoted = text;
    // Doubles each single quote and wraps the text in quotes, so it's becomes 'it''s'.
    return u'\'' + quoted.replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

namespace postgres {

bool available() { return !env("QOVA_TEST_PG_HOST").isEmpty() && !env("QOVA_TEST_PG_USER").isEmpty(); }

Account admin()
{
    return {env("QOVA_TEST_PG_HOST"), env("QOVA_TEST_PG_PORT").toInt(), env("QOVA_TEST_PG_USER"),
            env("QOVA_TEST_PG_PASSWORD")};
}

QString maintenanceDatabase()
{
    const QString name = env("QOVA_TEST_PG_DATABASE");
    return name.isEmpty() ? QStringLiteral("postgres") : name;
}

std::unique_ptr<db::Connection> connect(const QString &database, const QString &protocol)
{
    const Account a = admin();
    auto conn = std::make_unique<db::Connection>();
    conn->setProtocol(protocol);
    conn->setHostName(a.host);
    conn->setPort(a.port);
    conn->setUser(a.user);
    conn->setPassword(a.password);
    // An empty database falls back to the maintenance database, and the scratch databases create
    // and drop through it.
    conn->setDatabase(database.isEmpty() ? maintenanceDatabase() : database);
    conn->connect();
    return conn;
}

bool requireServer(QString *whyMissing)
{
    return reachable(available(), QStringLiteral("PostgreSQL"), QStringLiteral("QOVA_TEST_PG_HOST and QOVA_TEST_PG_USER"),
                     QStringLiteral("test-server-postgresql"), [] { connect(); }, whyMissing);
}

// The name is lower-cased and cut to 63 characters, PostgreSQL's limit for an identifier.
ScratchDatabase::ScratchDatabase(const QString &prefix) : m_name(uniqueName(prefix.toLower(), 63))
{
    auto conn = connect();
    // Nothing is dropped first here: if a database with the same name already exists, the
    // constructor throws db::SqlException.
    conn->executeDirect(QStringLiteral("CREATE DATABASE ") + conn->quoteIdentifier(m_name));
}

ScratchDatabase::~ScratchDatabase()
{
    try {
        // This opens a new connection to the maintenance database, because PostgreSQL will not
        // drop the database a session is connected to.
        auto conn = connect();
        // WITH (FORCE) ends any other sessions still connected to the scratch database, which
        // would otherwise block the drop.
        conn->executeDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + conn->quoteIdentifier(m_name)
                            + QStringLiteral(" WITH (FORCE)"));
    } catch (const db::SqlException &error) {
        qWarning("could not drop the test database %s: %s", qPrintable(m_name), qPrintable(error.message()));
    }
}

} // namespace postgres

namespace firebird {

// Checks the host and the folder, not the user.
bool available() { return !env("QOVA_TEST_FB_HOST").isEmpty() && !env("QOVA_TEST_FB_DIR").isEmpty(); }

Account admin()
{
    return {env("QOVA_TEST_FB_HOST"), env("QOVA_TEST_FB_PORT").toInt(), env("QOVA_TEST_FB_USER"),
            env("QOVA_TEST_FB_PASSWORD")};
}

QString folder() { return env("QOVA_TEST_FB_DIR"); }

namespace {

// Returns conn so that connect() can chain the call.
db::Connection &configure(db::Connection &conn, const QString &path, const QString &protocol)
{
    const Account a = admin();
    conn.setProtocol(protocol);
    conn.setHostName(a.host);
    conn.setPort(a.port);
    conn.setUser(a.user);
    conn.setPassword(a.password);
    conn.setDatabase(path);
    return conn;
}

} // namespace

std::unique_ptr<db::Connection> connect(const QString &path, const QString &protocol)
{
    auto conn = std::make_unique<db::Connection>();
    configure(*conn, path, protocol).connect();
    return conn;
}

bool requireServer(QString *whyMissing)
{
    // The probe asks the server for its version through db::firebirdServerVersion rather than
    // opening a database.
    return reachable(available(), QStringLiteral("Firebird"), QStringLiteral("QOVA_TEST_FB_HOST and QOVA_TEST_FB_DIR"),
                     QStringLiteral("test-server-firebird"), [] {
                         const Account a = admin();
                         db::firebirdServerVersion(a.host, a.port, a.user, a.password);
                     },
                     whyMissing);
}

// The file goes into folder() as "<prefix>_<pid>_<n>.fdb", with the name cut to 60 characters
// before the extension.
ScratchDatabase::ScratchDatabase(const QString &prefix, const QString &protocol)
    : m_path(QDir(folder()).filePath(uniqueName(prefix, 60) + QStringLiteral(".fdb")))
{
    const Account a = admin();
    db::Connection conn;
    configure(conn, m_path, protocol);
    // literal() quotes the path, the user and the password, so a quote in any of them stays inside
    // its own string.
    conn.setProperties({QStringLiteral("CreateNewDatabase=CREATE DATABASE ") + literal(m_path) + QStringLiteral(" USER ")
                        + literal(a.user) + QStringLiteral(" PASSWORD ") + literal(a.password)
                        + QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8")});
    conn.connect();
    // The connection is made only for the creation, and this local connection is closed before the
    // constructor returns.
    conn.disconnect();
}

// The file is removed by path through this process's file system; a failed removal is ignored.
ScratchDatabase::~ScratchDatabase() { QFile::remove(m_path); }

} // namespace firebird

} // namespace testserver
