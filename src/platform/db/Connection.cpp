/*
 * Holds a connection's settings and the driver that carries them out. Settings are kept in a
 * private struct and can be set at any time. Isolation and auto-commit are also pushed to a driver
 * that is already open. connect() builds a driver for the protocol, opens it with the settings and
 * only then makes it current. Every statement method first checks for an open driver, then logs
 * the statement, then runs it. m_driverMutex guards the current driver and the one being opened,
 * so abortPendingIo from another thread can reach either.
 */
#include "db/Connection.h"

#include "db/Driver.h"
#include "sql/Quoting.h"

namespace db {

Family familyOfProtocol(const QString &protocol)
{
    // A protocol matches its family by exact name or a dash-suffixed variant: "mysql-x" is MySQL.
    // PostgreSQL accepts any name with that prefix. The Firebird names need the dash, and anything
    // else is Unknown.
    if (protocol == u"mysql" || protocol.startsWith(u"mysql-"))
        return Family::MySQL;
    if (protocol == u"sqlite" || protocol.startsWith(u"sqlite-"))
        return Family::SQLite;
    if (protocol.startsWith(u"postgresql"))
        return Family::PostgreSQL;
    if (protocol.startsWith(u"firebird-") || protocol.startsWith(u"firebirdd-") || protocol.startsWith(u"interbase-"))
        return Family::Firebird;
    return Family::Unknown;
}

namespace {

DriverSettings defaultDriverSettings()
{
    DriverSettings settings;
    // Only the timeouts get non-default values. The other driver fields start as DriverSettings
    // leaves them.
    settings.readTimeout = Connection::defaultReadTimeout;
    settings.writeTimeout = Connection::defaultWriteTimeout;
    return settings;
}

} // namespace

// These settings outlive disconnect(), so reconnect() opens with the same values. Only reset()
// restores the defaults.
struct Connection::Settings {
    QString protocol;
    DriverSettings driver = defaultDriverSettings(); // what the driver opens with
    TransactionIsolation isolation = TransactionIsolation::None;
    bool autoCommit = true;
};

Connection::Connection(QObject *parent)
    : QObject(parent), m_settings(std::make_unique<Settings>()), m_log(std::make_unique<StatementLog>())
{
}

Connection::~Connection()
{
    // A failure while closing is swallowed, since an exception leaving a destructor would
    // terminate the program. No connectedChanged is emitted here.
    if (m_driver) {
        try {
            m_driver->close();
        } catch (...) {
        }
    }
}

void Connection::setProtocol(const QString &protocol) { m_settings->protocol = protocol; }
QString Connection::protocol() const { return m_settings->protocol; }
Family Connection::family() const { return familyOfProtocol(m_settings->protocol); }
void Connection::setHostName(const QString &host) { m_settings->driver.host = host; }
QString Connection::hostName() const { return m_settings->driver.host; }
void Connection::setPort(int port) { m_settings->driver.port = port; }
int Connection::port() const { return m_settings->driver.port; }
void Connection::setUser(const QString &user) { m_settings->driver.user = user; }
QString Connection::user() const { return m_settings->driver.user; }
void Connection::setPassword(const QString &password) { m_settings->driver.password = password; }
QString Connection::password() const { return m_settings->driver.password; }
void Connection::setDatabase(const QString &database) { m_settings->driver.database = database; }
QString Connection::database() const { return m_settings->driver.database; }
void Connection::setClientCharset(const QString &charset) { m_settings->driver.clientCharset = charset; }
QString Connection::clientCharset() const { return m_settings->driver.clientCharset; }

void Connection::setTransactIsolation(TransactionIsolation isolation)
{
    // The value is always stored and is applied on the next connect() when there is no open
    // driver. The same holds for setAutoCommit.
    m_settings->isolation = isolation;
    if (connected())
        m_driver->setIsolation(isolation);
}

TransactionIsolation Connection::transactIsolation() const { return m_settings->isolation; }

void Connection::setAutoCommit(bool on)
{
    m_settings->autoCommit = on;
    if (connected())
        m_driver->setAutoCommit(on);
}

bool Connection::autoCommit() const { return m_settings->autoCommit; }
void Connection::setProperties(const QStringList &properties) { m_settings->driver.properties = properties; }
QStringList Connection::properties() const { return m_settings->driver.properties; }
void Connection::setConnectTimeout(int seconds) { m_settings->driver.connectTimeout = seconds; }
int Connection::connectTimeout() const { return m_settings->driver.connectTimeout; }
void Connection::setReadTimeout(int seconds) { m_settings->driver.readTimeout = seconds; }
int Connection::readTimeout() const { return m_settings->driver.readTimeout; }
void Connection::setWriteTimeout(int seconds) { m_settings->driver.writeTimeout = seconds; }
int Connection::writeTimeout() const { return m_settings->driver.writeTimeout; }

void Connection::connect()
{
    // Calling connect() while already connected does nothing. It does not reopen with changed
    // settings; use reconnect() for that.
    if (connected())
        return;
    std::unique_ptr<Driver> driver = makeDriver(m_settings->protocol);
    {
        std::lock_guard lock(m_driverMutex);
        // The driver is published as m_opening before open() starts. This lets abortPendingIo
        // interrupt an open that is blocked.
        m_opening = driver.get();
    }
    const auto opened = [this] {
        std::lock_guard lock(m_driverMutex);
        m_opening = nullptr;
    };
    try {
        driver->open(m_settings->driver);
        driver->setIsolation(m_settings->isolation);
        driver->setAutoCommit(m_settings->autoCommit);
    } catch (...) {
        // On failure, m_opening is cleared, the half-open driver is closed and the error is
        // rethrown. m_driver never holds a driver whose open failed, so connected() stays false.
        opened();
        driver->close();
        throw;
    }
    {
        std::lock_guard lock(m_driverMutex);
        m_opening = nullptr;
        // The driver becomes current only after open(), isolation and auto-commit have all
        // succeeded. Any earlier, closed driver is released here.
        m_driver = std::move(driver);
    }
    emit connectedChanged(true);
}

void Connection::disconnect()
{
    if (!m_driver)
        return;
    std::unique_ptr<Driver> driver;
    {
        std::lock_guard lock(m_driverMutex);
        // The driver is taken out under the lock but closed outside it, so abortPendingIo no
        // longer sees a driver that is closing.
        driver = std::move(m_driver);
    }
    const bool wasOpen = driver->isOpen();
    driver->close();
    // The signal is emitted only when a driver was actually open. Disconnecting a driver that had
    // dropped stays silent.
    if (wasOpen)
        emit connectedChanged(false);
}

void Connection::reconnect()
{
    // Settings are kept, so the same server and options are opened again. If connect() throws, the
    // connection stays closed.
    disconnect();
    connect();
}

bool Connection::connected() const { return m_driver && m_driver->isOpen(); }

bool Connection::ping() { return connected() && m_driver->ping(); }

void Connection::reset()
{
    // reset() empties the protocol as well, so a later connect() needs setProtocol first.
    disconnect();
    *m_settings = Settings();
}

namespace {

Driver &openDriver(const std::unique_ptr<Driver> &driver)
{
    // Every statement method goes through this check, so using a closed connection throws "Not
    // connected" instead of reaching a null driver.
    if (!driver || !driver->isOpen())
        throw SqlException(QStringLiteral("Not connected"));
    return *driver;
}

} // namespace

void Connection::startTransaction()
{
    Driver &d = openDriver(m_driver);
    // The statement is logged before it runs, so one that fails still shows in the log.
    m_log->add(QStringLiteral("START TRANSACTION"));
    d.startTransaction();
}

void Connection::commit()
{
    Driver &d = openDriver(m_driver);
    m_log->add(QStringLiteral("COMMIT"));
    d.commit();
}

void Connection::rollback()
{
    Driver &d = openDriver(m_driver);
    m_log->add(QStringLiteral("ROLLBACK"));
    d.rollback();
}

void Connection::executeDirect(const QString &sql)
{
    Driver &d = openDriver(m_driver);
    m_log->add(sql);
    d.execute(sql);
}

void Connection::executeBytes(QByteArrayView sql, bool raw)
{
    Driver &d = openDriver(m_driver);
    // The text for the log is built only when logging is on, which avoids converting large
    // scripts. Raw bytes are read as Latin1, others as UTF-8.
    if (m_log->enabled())
        m_log->add(raw ? QString::fromLatin1(sql) : QString::fromUtf8(sql));
    d.executeBytes(sql, raw);
}

void Connection::streamQuery(const QString &sql, RowSink &sink)
{
    Driver &d = openDriver(m_driver);
    m_log->add(sql);
    d.query(sql, sink);
}

// The getters that need the server give an empty string or zero when not connected, instead of
// throwing.
QString Connection::sessionCharset() const { return connected() ? m_driver->sessionCharset() : QString(); }

void Connection::setSessionCharset(const QString &charset)
{
    Driver &d = openDriver(m_driver);
    m_log->add(QStringLiteral("SET NAMES ") + charset);
    d.setSessionCharset(charset);
}

qint64 Connection::rowsAffected() const { return connected() ? m_driver->rowsAffected() : 0; }
qint64 Connection::lastInsertId() const { return connected() ? m_driver->lastInsertId() : 0; }

QStringList Connection::databaseNames() { return openDriver(m_driver).databaseNames(); }

QString Connection::serverVersion() const { return connected() ? m_driver->serverVersion() : QString(); }

qint64 Connection::sessionId() const { return connected() ? m_driver->sessionId() : 0; }

void Connection::abortPendingIo()
{
    std::lock_guard lock(m_driverMutex);
    // A driver still opening takes priority over the current one, so an abort during connect()
    // reaches the attempt in progress.
    if (Driver *driver = m_opening ? m_opening : m_driver.get())
        driver->abortIo();
}

QString Connection::quoteIdentifier(const QString &name) const { return sql::quoteIdentifier(family(), name); }

QString Connection::escapeString(const QString &value) const
{
    // An open connection escapes through the driver. Offline MySQL uses its own escaping. Other
    // families only double single quotes, so it's becomes it''s.
    if (connected())
        return m_driver->escapeString(value);
    if (family() == Family::MySQL)
        return sql::escapeMySqlOffline(value);
    QString escaped = value;
    return escaped.replace(u'\'', QLatin1String("''"));
}

StatementLog &Connection::log() { return *m_log; }

Driver *Connection::driver() const { return m_driver.get(); }

} // namespace db
