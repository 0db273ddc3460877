#pragma once
// One connection to a database server or file, configured by protocol name the way the
// application stores it ("mysql-5", "sqlite-3", "postgresql-9", "firebird-2.5", ...).
//
//   db::Connection c;
//   c.setProtocol("mysql-5"); c.setHostName("127.0.0.1"); c.setUser("u"); c.setPassword(pw);
//   c.connect();                      // throws db::SqlException on failure
//   c.executeDirect("CREATE DATABASE " + c.quoteIdentifier(name));
//
// A connection is used by one thread at a time; the worker threads of the application use it
// while the main thread waits. It is a stable object: reset() closes it and clears its
// settings, so everything bound to it stays valid.
#include "db/SqlException.h"
#include "sql/Quoting.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>

namespace db {

class Driver;
class RowSink;
class StatementLog;

using Family = sql::Family;

enum class TransactionIsolation { None, ReadUncommitted, ReadCommitted, RepeatableRead, Serializable };

// "mysql", "mysql-4.1", "mysql-5" -> MySQL; "sqlite", "sqlite-3" -> SQLite; "postgresql*" ->
// PostgreSQL; "firebird-*", "firebirdd-*", "interbase-*" -> Firebird; anything else Unknown.
Family familyOfProtocol(const QString &protocol);

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    void setProtocol(const QString &protocol);
    QString protocol() const;
    Family family() const;
    void setHostName(const QString &host);
    QString hostName() const;
    void setPort(int port); // 0: the client library's default
    int port() const;
    void setUser(const QString &user);
    QString user() const;
    void setPassword(const QString &password);
    QString password() const;
    void setDatabase(const QString &database); // a file path for SQLite
    QString database() const;
    void setClientCharset(const QString &charset);
    QString clientCharset() const;
    void setTransactIsolation(TransactionIsolation isolation);
    TransactionIsolation transactIsolation() const;
    void setAutoCommit(bool on);
    bool autoCommit() const;
    // Extra "name=value" properties handed to the driver.
    void setProperties(const QStringList &properties);
    QStringList properties() const;
    void setConnectTimeout(int seconds); // default 10
    int connectTimeout() const;
    // How long one read or one write may wait on the server before the statement fails and the
    // session is closed (MySQL), taken at the next connect. See defaultReadTimeout.
    void setReadTimeout(int seconds);
    int readTimeout() const;
    void setWriteTimeout(int seconds);
    int writeTimeout() const;
    // A statement sends nothing back until it ends, so the read time-out bounds the longest
    // statement: ten minutes, far beyond what the program's own statements take on a live
    // server, and every wait offers Cancel before that. A write waits only while the server
    // does not read, which a live server always does within seconds: one minute.
    static constexpr int defaultReadTimeout = 600;
    static constexpr int defaultWriteTimeout = 60;

    // Opens with the settings above. Throws SqlException (also when a run-time client
    // library is missing, with a message that names it).
    void connect();
    void disconnect();
    void reconnect();
    bool connected() const;
    // Whether the server still answers (one round trip for MySQL): false when closed, or when
    // the server ended the session or the link dropped; the connection then stays as it is.
    bool ping();
    // Closes and clears every setting back to a new object's state.
    void reset();

    // Transactions. With auto-commit off, a transaction is open after connect/commit/rollback.
    void startTransaction();
    void commit();
    void rollback();

    // Runs SQL text without a result (for SQLite the text may hold several statements).
    // Every result the server returns is drained. Throws SqlException.
    void executeDirect(const QString &sql);
    // The same for a statement given as bytes: UTF-8 text (converted to the session's
    // character set like any text), or raw bytes sent as they stand (MySQL; the other families
    // read them as Latin-1).
    void executeBytes(QByteArrayView sql, bool raw);
    // Runs a statement and hands its rows to sink one by one as the server sends them, keeping
    // none (MySQL reads the result unbuffered): for results too large to hold. Nothing else may
    // use the connection until it returns. Throws SqlException, also one that sink throws.
    void streamQuery(const QString &sql, RowSink &sink);
    // The character set of the open session ("utf8mb4"), and a switch of it for this session
    // only (MySQL: SET NAMES through the client library, so that escaping and the conversion
    // of text follow); the clientCharset() setting stays for the next connect. Empty, and a
    // switch throws, where the driver has none.
    QString sessionCharset() const;
    void setSessionCharset(const QString &charset);

    // Rows the last statement changed (an UPDATE counts the rows it matched, changed or not),
    // and the last generated auto-increment id.
    qint64 rowsAffected() const;
    qint64 lastInsertId() const;

    // The server's database names, in the server's order (SHOW DATABASES for MySQL).
    QStringList databaseNames();
    // The server's version text as the client library reports it ("10.11.6-MariaDB...").
    QString serverVersion() const;

    // The server's id of the open session (MySQL), 0 when closed or where there is none.
    qint64 sessionId() const;
    // Any thread, also while another one uses the connection: ends the read or write that
    // waits on the server (a statement, or an open past its network connect) by shutting the
    // socket down. The call that waited fails; the session is lost and must be closed.
    void abortPendingIo();

    // An identifier quoted for this connection's family (see sql/Quoting.h).
    QString quoteIdentifier(const QString &name) const;
    // A string's content escaped for a literal between single quotes, on the live connection
    // when there is one (charset- and NO_BACKSLASH_ESCAPES-aware for MySQL).
    QString escapeString(const QString &value) const;

    // Every statement sent, when logging is switched on (tests only; off by default).
    StatementLog &log();

    // The driver of the open connection, for the query and script classes of this layer.
    Driver *driver() const;

signals:
    void connectedChanged(bool connected);

private:
    struct Settings;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Driver> m_driver;
    Driver *m_opening = nullptr; // the driver of an open in progress
    std::mutex m_driverMutex;    // guards m_driver and m_opening against abortPendingIo
    std::unique_ptr<StatementLog> m_log;
};

// Statements sent on a connection, kept in memory while enabled.
class StatementLog {
public:
    void setEnabled(bool on) { m_enabled = on; }
    bool enabled() const { return m_enabled; }
    void add(const QString &statement) { if (m_enabled) m_statements.append(statement); }
    QStringList statements() const { return m_statements; }
    void clear() { m_statements.clear(); }

private:
    bool m_enabled = false;
    QStringList m_statements;
};

} // namespace db
