/*
 * Reads the test server's accounts from environment variables, sets up and opens connections with
 * them, and makes scratch databases whose names carry the process id and a per-process counter.
 * ScratchDatabase drops any leftover with its name before creating it, and drops it again when
 * destroyed, reconnecting first if needed. ScratchTwinDatabases builds on one ScratchDatabase and
 * adds the twin whose first letter differs in case. The destructors log a failed drop instead of
 * throwing.
 */
#include "TestServer.h"

#include <QAtomicInt>
#include <QCoreApplication>

namespace testserver {

namespace {

QString env(const char *name) { return qEnvironmentVariable(name); }

Account account(const char *userVar, const char *passwordVar)
{
    Account a;
    a.host = env("QOVA_TEST_HOST");
    // A port that is unset or not a number becomes 0.
    a.port = env("QOVA_TEST_PORT").toInt();
    a.user = env(userVar);
    a.password = env(passwordVar);
    return a;
}

} // namespace

bool available()
{
    // Only the host and the admin user are checked; the port and password may be empty.
    return !env("QOVA_TEST_HOST").isEmpty() && !env("QOVA_TEST_ADMIN_USER").isEmpty();
}

Account secureAdmin()
{
    Account a;
    a.host = env("QOVA_TEST_SECURE_HOST");
    a.port = env("QOVA_TEST_SECURE_PORT").toInt();
    a.user = env("QOVA_TEST_SECURE_ADMIN_USER");
    a.password = env("QOVA_TEST_SECURE_ADMIN_PASSWORD");
    return a;
}

bool requireSecureServer(QString *whyMissing)
{
    if (env("QOVA_TEST_SECURE_HOST").isEmpty()) {
        if (whyMissing)
            *whyMissing = QStringLiteral("no secure test server: QOVA_TEST_SECURE_HOST is not set "
                                         "(start one with scripts/test-server start DIR secure)");
        return false;
    }
    return true;
}

Account admin() { return account("QOVA_TEST_ADMIN_USER", "QOVA_TEST_ADMIN_PASSWORD"); }
Account mid() { return account("QOVA_TEST_MID_USER", "QOVA_TEST_MID_PASSWORD"); }
Account limited() { return account("QOVA_TEST_LIMITED_USER", "QOVA_TEST_LIMITED_PASSWORD"); }
QString limitedDatabase() { return env("QOVA_TEST_LIMITED_DB"); }

void configure(db::Connection &connection, const Account &account, const QString &database)
{
    connection.setProtocol(QStringLiteral("mysql-5"));
    connection.setHostName(account.host);
    connection.setPort(account.port);
    connection.setUser(account.user);
    connection.setPassword(account.password);
    connection.setDatabase(database);
}

std::unique_ptr<db::Connection> connect(const Account &account, const QString &database)
{
    auto conn = std::make_unique<db::Connection>();
    configure(*conn, account, database);
    conn->connect();
    return conn;
}

ScratchDatabase::ScratchDatabase(db::Connection &admin, const QString &prefix) : m_conn(admin)
{
    // Unique across the test processes that ctest runs side by side.
    static QAtomicInt counter;
    // Example: prefix "tst_ddl" in process 4242 on the first call gives the suffix "_4242_0" and
    // the name "tst_ddl_4242_0".
    const QString suffix = QStringLiteral("_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddOrdered(1));
    // The prefix is cut, never the suffix: a suffix of 7 characters leaves room for 57 characters
    // of prefix.
    m_name = prefix.left(64 - suffix.size()) + suffix; // the server allows 64 characters
    // A leftover database with the same name is dropped first, so the CREATE below does not fail
    // on it.
    m_conn.executeDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + m_conn.quoteIdentifier(m_name));
    m_conn.executeDirect(QStringLiteral("CREATE DATABASE ") + m_conn.quoteIdentifier(m_name));
}

// m_lower is declared before m_twin, so it already exists when the twin's name is taken from it:
// "shop_4242_0" gives "Shop_4242_0".
ScratchTwinDatabases::ScratchTwinDatabases(db::Connection &admin, const QString &lowerCasePrefix)
    : m_conn(admin), m_lower(admin, lowerCasePrefix), m_twin(m_lower.name().left(1).toUpper() + m_lower.name().mid(1))
{
    m_conn.executeDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + m_conn.quoteIdentifier(m_twin));
    m_conn.executeDirect(QStringLiteral("CREATE DATABASE ") + m_conn.quoteIdentifier(m_twin));
}

ScratchTwinDatabases::~ScratchTwinDatabases()
{
    try {
        // Only the twin is dropped here; m_lower's own destructor drops the other database
        // afterwards.
        m_conn.executeDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + m_conn.quoteIdentifier(m_twin));
    } catch (const db::SqlException &error) {
        qWarning("could not drop the test database %s: %s", qPrintable(m_twin), qPrintable(error.message()));
    }
}

ScratchDatabase::~ScratchDatabase()
{
    try {
        // The test may have left the shared connection closed, so it is opened again before the
        // drop runs.
        if (!m_conn.connected())
            m_conn.connect();
        m_conn.executeDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + m_conn.quoteIdentifier(m_name));
    } catch (const db::SqlException &error) {
        qWarning("could not drop the test database %s: %s", qPrintable(m_name), qPrintable(error.message()));
    }
}

bool requireServer(QString *whyMissing)
{
    if (!available()) {
        if (whyMissing)
            *whyMissing = QStringLiteral("no test server: QOVA_TEST_HOST and QOVA_TEST_ADMIN_USER are not set "
                                         "(start one with scripts/test-server)");
        return false;
    }
    try {
        // The opened connection is thrown away at once; all that matters is whether connect()
        // throws.
        connect(admin());
    } catch (const db::SqlException &error) {
        if (whyMissing)
            *whyMissing = QStringLiteral("the test server does not answer: ") + error.message();
        return false;
    }
    return true;
}

} // namespace testserver
