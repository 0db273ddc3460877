#pragma once
// Helpers of the driver tests: a driver's result read into plain lists (so these tests depend on
// the driver alone), scripts run as the application runs them, checks shared by the families.
#include "db/Driver.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"

#include <QByteArray>
#include <QList>
#include <QTest>
#include <initializer_list>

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

inline qint64 rowCount(db::Connection &c, const QString &table)
{
    return scalar(c, QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

// Runs a script as the application's SQL runner does for the Firebird and PostgreSQL families:
// the set-term rule, parameters off, the family's head and tail lines around it.
inline void runSetTermScript(db::Connection &c, const QString &head, const QString &script, const QString &tail)
{
    db::ScriptProcessor p(&c);
    p.setDelimiterType(db::DelimiterType::SetTerm);
    p.setParamCheck(false);
    p.setScript(head + script + tail);
    p.execute();
}

// Inserts each text as an escaped literal into table (id integer, v text) and reads them back
// in order.
inline QStringList escapedRoundTrip(db::Connection &c, const QString &table, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        c.executeDirect(QStringLiteral("INSERT INTO %1 VALUES (%2, '%3')").arg(table).arg(i).arg(c.escapeString(texts.at(i))));
    QStringList back;
    for (const QList<QByteArray> &row : query(c, QStringLiteral("SELECT v FROM %1 ORDER BY id").arg(table)).rows)
        back << QString::fromUtf8(row.at(0));
    return back;
}

// A column of the first row of a query: its field type and its typed value.
struct ExpectedCell {
    const char *name;
    db::FieldType type;
    QVariant value;
};

inline void compareFirstRow(const db::Query &q, std::initializer_list<ExpectedCell> expected)
{
    for (const ExpectedCell &e : expected) {
        const int column = q.fieldIndex(QLatin1String(e.name));
        QVERIFY2(column >= 0, e.name);
        QCOMPARE(q.field(column).type, e.type);
        QCOMPARE(q.value(0, column), e.value);
    }
}

// What every server error must carry: the "SQL Error: " prefix, the server's text, and nothing
// of the statement (marked by the word secret in it).
inline void compareServerError(const db::SqlException &e, const QString &state, const QString &text)
{
    QCOMPARE(e.sqlState(), state);
    QVERIFY2(e.message().startsWith(QLatin1String("SQL Error: ")), qPrintable(e.message()));
    QVERIFY2(e.message().contains(text), qPrintable(e.message()));
    QVERIFY2(!e.message().contains(QLatin1String("secret"), Qt::CaseInsensitive), qPrintable(e.message()));
}

} // namespace testresult
