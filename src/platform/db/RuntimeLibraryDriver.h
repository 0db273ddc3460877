#pragma once
// The PostgreSQL driver, over libpq loaded when a connection opens, so the program runs without
// it. A missing library makes open() fail with a message that names it. (Firebird and InterBase
// have a driver of their own, db/FirebirdDriver.h.)
#include "db/Driver.h"

#include <QLibrary>
#include <memory>

namespace db {

class RuntimeLibraryDriver : public Driver {
public:
    explicit RuntimeLibraryDriver(Family family);
    ~RuntimeLibraryDriver() override;

    Family family() const override { return m_family; }
    void open(const DriverSettings &settings) override;
    void close() override;
    bool isOpen() const override;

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

    // The file name the library is looked up by, for messages and tests.
    static QString libraryFileName(Family family);

private:
    struct PqApi;
    void loadLibrary();
    void requireOpen() const;
    // Runs sql and returns the libpq result (PGresult *), already checked for errors.
    void *run(const QString &sql);
    void clearResult(void *result) const;

    Family m_family;
    QLibrary m_library;
    std::unique_ptr<PqApi> m_pq;
    void *m_conn = nullptr;
    bool m_autoCommit = true;
    qint64 m_rowsAffected = 0;
};

} // namespace db
