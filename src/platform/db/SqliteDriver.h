#pragma once
// The SQLite family ("sqlite", "sqlite-3") over the sqlite3 C library. The database is a file
// path; text is UTF-8. execute() runs every statement of a text in turn, as sqlite3_exec does.
#include "db/Driver.h"

#include <memory>

struct sqlite3;

namespace db {

class SqliteDriver : public Driver {
public:
    SqliteDriver();
    ~SqliteDriver() override;

    Family family() const override;
    void open(const DriverSettings &settings) override;
    void close() override;
    bool isOpen() const override;

    void setAutoCommit(bool on) override;
    void setIsolation(TransactionIsolation isolation) override;
    // Nested calls (a transaction already open) use savepoints, so an inner rollback undoes
    // only the inner work.
    void startTransaction() override;
    void commit() override;
    void rollback() override;

    void execute(const QString &sql) override;
    void query(const QString &sql, RowSink &sink) override;
    void executeBound(const QString &sql, const QList<QVariant> &values) override;

    qint64 rowsAffected() const override;
    qint64 lastInsertId() const override;
    QString escapeString(const QString &value) const override;
    QString serverVersion() const override;
    QStringList databaseNames() override;

private:
    void describeKeys(QList<FieldDef> &fields);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace db
