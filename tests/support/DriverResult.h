#pragma once
// A driver's result read into plain lists, so driver tests depend on the driver alone.
#include "db/Driver.h"

#include <QByteArray>
#include <QList>

namespace testresult {

struct Result : db::RowSink {
    QList<db::FieldDef> fields;
    QList<QList<QByteArray>> rows; // a null QByteArray is NULL
    void setFields(const QList<db::FieldDef> &f) override { fields = f; }
    void addRow(const char *const *cells, const unsigned long *lengths) override
    {
        QList<QByteArray> row;
        for (int i = 0; i < fields.size(); ++i)
            row << (cells[i] ? QByteArray(cells[i], qsizetype(lengths[i])) : QByteArray());
        rows << row;
    }
};

inline Result query(db::Connection &c, const QString &sql)
{
    Result r;
    c.driver()->query(sql, r);
    return r;
}

// The first cell of the first row; a null QByteArray when there is no row or it is NULL.
inline QByteArray scalar(db::Connection &c, const QString &sql)
{
    const Result r = query(c, sql);
    return r.rows.isEmpty() ? QByteArray() : r.rows.first().first();
}

} // namespace testresult
