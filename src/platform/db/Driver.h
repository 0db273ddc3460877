#pragma once
// The interface each family's driver implements. Only this layer's classes use it.
#include "db/Connection.h"
#include "db/Field.h"
#include "db/RowSink.h"

#include <QByteArray>
#include <QList>
#include <cstddef>

namespace db {

struct DriverSettings {
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString database;
    QString clientCharset;
    QStringList properties;
    int connectTimeout = 10;
    int readTimeout = 0;  // seconds; 0: the client library's own
    int writeTimeout = 0; // seconds; 0: the client library's own
};

class Driver {
public:
    virtual ~Driver() = default;
    virtual Family family() const = 0;
    virtual void open(const DriverSettings &settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Whether the server still answers on the open link. Drivers that cannot tell: isOpen().
    virtual bool ping() { return isOpen(); }

    virtual void setAutoCommit(bool on) = 0;
    virtual void setIsolation(TransactionIsolation isolation) = 0;
    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // Runs one statement (for SQLite, possibly several); every result is drained.
    virtual void execute(const QString &sql) = 0;
    // Runs one statement given as bytes: UTF-8 text, converted to the session's character set
    // as execute() converts text; or, raw, bytes meant for the server as they stand (a script
    // file's). Drivers that cannot send bytes unconverted read raw bytes as Latin-1.
    virtual void executeBytes(QByteArrayView sql, bool raw)
    {
        execute(raw ? QString::fromLatin1(sql) : QString::fromUtf8(sql));
    }
    // Runs a statement and streams its first result into sink; later results are drained.
    // A statement without a result gives fields and rows of nothing.
    virtual void query(const QString &sql, RowSink &sink) = 0;
    // Runs a statement with values bound to its '?' placeholders (null QVariant: NULL).
    virtual void executeBound(const QString &sql, const QList<QVariant> &values) = 0;

    virtual qint64 rowsAffected() const = 0;
    virtual qint64 lastInsertId() const = 0;
    virtual QString escapeString(const QString &value) const = 0;
    // Whether a backslash escapes inside quoted text in this session, as the server last said
    // (MySQL's NO_BACKSLASH_ESCAPES sql_mode turns it off).
    virtual bool backslashEscapes() const { return true; }
    virtual QString serverVersion() const = 0;
    virtual QStringList databaseNames() = 0;

    // The character set of the open session, and a switch of it that the driver's own text
    // conversion follows. Drivers without one: empty, and the switch throws.
    virtual QString sessionCharset() const { return {}; }
    virtual void setSessionCharset(const QString &charset);

    // The server's id of the open session (MySQL's connection id); 0 where there is none.
    virtual qint64 sessionId() const { return 0; }
    // Any thread: ends a read or write that waits on the driver's socket (a statement, or a
    // connection attempt past its network connect) by shutting the socket down; that call then
    // fails and the session is lost. Drivers without a socket of their own do nothing.
    virtual void abortIo() {}
};

// The SQL name of an isolation level ("READ COMMITTED"); nullptr for None, which leaves the
// session's own setting.
inline const char *isolationLevelName(TransactionIsolation isolation)
{
    switch (isolation) {
    case TransactionIsolation::ReadUncommitted: return "READ UNCOMMITTED";
    case TransactionIsolation::ReadCommitted: return "READ COMMITTED";
    case TransactionIsolation::RepeatableRead: return "REPEATABLE READ";
    case TransactionIsolation::Serializable: return "SERIALIZABLE";
    case TransactionIsolation::None: break;
    }
    return nullptr;
}

// Makes the driver for a protocol name; throws SqlException for an unknown protocol.
std::unique_ptr<Driver> makeDriver(const QString &protocol);

} // namespace db
