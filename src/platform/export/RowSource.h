#pragma once
// Where exported rows come from: a dataset already in memory, or a statement whose rows are
// streamed from the server and never held whole.
//
//   dataexport::DatasetRowSource rows(dataset);             // the shown fields and rows
//   dataexport::QueryRowSource rows(conn, "SELECT * FROM `t`");
//   rows.read(sink);                                        // fields first, then each row
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Driver.h"

namespace dataexport {

class RowSource {
public:
    virtual ~RowSource() = default;
    // Rows the source will give, for a progress bar; -1 when not known beforehand.
    virtual qint64 expectedRows() const { return -1; }
    // Hands the fields and then every row to sink. Throws what reading throws (db::SqlException)
    // and lets through what the sink throws.
    virtual void read(db::RowSink &sink) = 0;
};

// The visible fields of a dataset and its rows as the dataset shows them (filter and sort
// applied). The dataset must not change while it is read.
class DatasetRowSource : public RowSource {
public:
    explicit DatasetRowSource(const db::Dataset &dataset) : m_dataset(dataset) {}
    qint64 expectedRows() const override { return m_dataset.rowCount(); }
    void read(db::RowSink &sink) override;

private:
    const db::Dataset &m_dataset;
};

// A statement's result, handed on row by row as the server sends it (memory stays flat
// however many rows there are). The connection is busy until read() returns.
class QueryRowSource : public RowSource {
public:
    QueryRowSource(db::Connection &connection, QString sql, qint64 expectedRows = -1)
        : m_connection(connection), m_sql(std::move(sql)), m_expected(expectedRows)
    {
    }
    qint64 expectedRows() const override { return m_expected; }
    void read(db::RowSink &sink) override;

private:
    db::Connection &m_connection;
    QString m_sql;
    qint64 m_expected;
};

} // namespace dataexport
