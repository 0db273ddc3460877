#pragma once
// A statement on a connection whose result is read whole into the dataset it is.
//
//   db::Query q(&conn);
//   q.setSQL("SELECT * FROM t");
//   q.open();                       // throws db::SqlException
//   q.setCachedUpdates(true); ... q.applyUpdates();
#include "db/Dataset.h"

namespace db {

class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(Connection *connection = nullptr, QObject *parent = nullptr);
    ~Query() override;

    void setConnection(Connection *connection);
    Connection *connection() const;
    void setSQL(const QString &sql);
    QString sql() const;
    // A read-only query refuses edit/insert/delete.
    void setReadOnly(bool readOnly);
    bool readOnly() const;

    // Runs sql() and reads the result; replaces rows and fields. runServerStep, when given,
    // runs the step that reads from the server (see Dataset::applyUpdates): the result is read
    // aside and this dataset, and whatever shows it, changes only once it is in.
    void open(const ServerStep &runServerStep = {});
    void close();   // empties the dataset
    bool isOpen() const;
    void refresh(); // reopens, keeping the current row where it can
    void execSQL(); // runs sql() without a result
    qint64 rowsAffected() const;

    // The table that changes are written to, when the metadata does not say it or says it
    // wrongly: name (and database) as the server knows them.
    void setUpdateTable(const QString &table, const QString &schema = QString());

    bool isEditable() const override;

private:
    struct Private;
    std::unique_ptr<Private> q;
};

} // namespace db
