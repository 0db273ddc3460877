#pragma once
// Firebird and InterBase over libfbclient, loaded when a connection opens (db/FirebirdClient.h).
//
// The database is a file path: with a host it is opened on that server ("host/port:path"),
// without one, and always for the embedded kinds, by the engine inside the client library.
// Extra properties understood: "Dialect=1|3" (default: the database's own), and
// "CreateNewDatabase=CREATE DATABASE '...' ..." which creates the database before opening it.
//
// Transactions: with auto-commit on, each statement runs in a transaction of its own that is
// committed when it succeeds, unless startTransaction() or SET TRANSACTION opened one; with
// auto-commit off a transaction is started when needed and lasts until commit or rollback.
// The statements COMMIT, ROLLBACK (with RETAIN) and SET TRANSACTION act on that transaction.
#include "db/Driver.h"

#include <ibase.h>

#include <memory>

namespace db {

namespace firebird {
struct ClientApi;
class Descriptor;
enum class TransactionStatement;
} // namespace firebird

class FirebirdDriver : public Driver {
public:
    explicit FirebirdDriver(bool embedded);
    ~FirebirdDriver() override;

    Family family() const override { return Family::Firebird; }
    void open(const DriverSettings &settings) override;
    void close() override;
    bool isOpen() const override { return m_db != 0; }

    void setAutoCommit(bool on) override;
    void setIsolation(TransactionIsolation isolation) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;

    void execute(const QString &sql) override;
    void query(const QString &sql, RowSink &sink) override;
    void executeBound(const QString &sql, const QList<QVariant> &values) override;

    qint64 rowsAffected() const override { return m_rowsAffected; }
    qint64 lastInsertId() const override { return 0; }
    QString escapeString(const QString &value) const override;
    QString serverVersion() const override;
    QStringList databaseNames() override;

private:
    struct Statement;
    const firebird::ClientApi &api() const;
    void requireOpen() const;
    void createDatabase(const QString &statement);
    int databaseDialect();
    void beginTransaction();
    void endTransaction(bool commit, bool retain);
    void runTransactionStatement(firebird::TransactionStatement kind, const QString &sql);
    // Runs sql with the values bound to its parameters, streaming rows into sink when given.
    void run(const QString &sql, const QList<QVariant> *values, RowSink *sink);
    void runIn(Statement &statement, const QString &sql, const QList<QVariant> *values, RowSink *sink);
    void bindParameters(Statement &statement, const QList<QVariant> &values);
    ISC_QUAD writeBlob(const QByteArray &bytes);
    QByteArray readBlob(ISC_QUAD id);
    qint64 affectedRows(Statement &statement, int type);

    const bool m_embedded;
    const firebird::ClientApi *m_api = nullptr;
    isc_db_handle m_db = 0;
    isc_tr_handle m_tr = 0;
    bool m_autoCommit = true;
    bool m_explicit = false; // a transaction that lasts until COMMIT or ROLLBACK
    TransactionIsolation m_isolation = TransactionIsolation::None;
    unsigned short m_dialect = SQL_DIALECT_V6;
    QString m_database;
    qint64 m_rowsAffected = 0;
};

} // namespace db
