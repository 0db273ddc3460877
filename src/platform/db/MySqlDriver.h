#pragma once
// The MySQL / MariaDB driver over MariaDB Connector/C.
#include "db/Driver.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>
#include <mutex>

struct st_mysql;
struct st_mysql_res;

namespace db {

class MySqlDriver : public Driver {
public:
    MySqlDriver();
    ~MySqlDriver() override;

    Family family() const override { return Family::MySQL; }
    void open(const DriverSettings &settings) override;
    void close() override;
    bool isOpen() const override;
    bool ping() override;

    void setAutoCommit(bool on) override;
    void setIsolation(TransactionIsolation isolation) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;

    void execute(const QString &sql) override;
    void executeBytes(QByteArrayView sql, bool raw) override;
    void query(const QString &sql, RowSink &sink) override;
    void executeBound(const QString &sql, const QList<QVariant> &values) override;

    qint64 rowsAffected() const override { return m_rowsAffected; }
    qint64 lastInsertId() const override { return m_lastInsertId; }
    QString escapeString(const QString &value) const override;
    bool backslashEscapes() const override;
    QString serverVersion() const override;
    QStringList databaseNames() override;
    QString sessionCharset() const override;
    void setSessionCharset(const QString &charset) override;
    qint64 sessionId() const override;
    void abortIo() override;

private:
    struct Closer {
        void operator()(st_mysql *handle) const;
    };
    [[noreturn]] void fail() const;
    void send(const QString &sql);
    void sendBytes(QByteArrayView sql);
    // The rest of execute(), once the statement is sent.
    void finishExecute();
    // A statement may have switched the session's character set (SET NAMES, SET CHARACTER
    // SET): the client library learns it from the server, and the conversion of text follows.
    void followSessionCharset();
    // Reads the rows left in a result and fails when the server ended it with an error
    // (one can come after the column list or after some rows).
    void readToEnd(st_mysql_res *result);
    // Reads the results after the first one, up to the last, each to its end.
    void drainFollowingResults();
    // Text conversion for a MySQL character set: none for UTF-8, else the codec of that set.
    // False (nothing changed) when no codec here knows it.
    bool useCodecFor(const QByteArray &charset);
    void readCharsetInfo();
    QByteArray encode(const QString &text) const;
    QString decode(const char *data, qsizetype size) const;
    QString literal(const QVariant &value) const;

    // Sets or clears the handle under m_handleMutex, which abortIo holds while it reaches the
    // socket from another thread.
    void setHandle(std::unique_ptr<st_mysql, Closer> handle);

    std::unique_ptr<st_mysql, Closer> m_handle;
    std::mutex m_handleMutex;
    bool m_utf8 = true; // the connection's character set is UTF-8: text passes unchanged
    mutable QStringEncoder m_encoder;
    mutable QStringDecoder m_decoder;
    unsigned m_maxBytesPerChar = 4;
    QByteArray m_charset; // the session's character set that the conversion is for
    qint64 m_rowsAffected = 0;
    qint64 m_lastInsertId = 0;
};

} // namespace db
