#pragma once
// What the benchmarks share: the server named by QOVA_TEST_HOST / _PORT / _ADMIN_USER /
// _ADMIN_PASSWORD (start one with scripts/test-server), their database "qova_bench" and the
// process's resident memory and its peak.
//
//   db::Connection conn;
//   if (!bench::openBenchDatabase(conn)) return 2;          // connected, "qova_bench" in use
//   if (!bench::tableHolds(conn, "t", RowCount)) fill(conn);
#include "db/Connection.h"
#include "db/Query.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <cstdio>

namespace bench {

inline const QString Database = QStringLiteral("qova_bench");

// Resident memory of this process, in KiB.
inline qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(status.readAll());
    const auto m = QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+)")).match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// The peak resident set size since the last resetPeak, in KiB (Linux).
inline qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const auto m = QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+)")).match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// Makes the peak resident size equal to the current one, so the next peak is that of what runs next.
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The first cell of a statement's result ("" for no rows).
inline QString scalar(db::Connection &conn, const QString &sql)
{
    db::Query q(&conn);
    q.setSQL(sql);
    q.open();
    return q.isEmpty() ? QString() : q.text(0, 0);
}

// Connects conn to the server of the environment as its admin and makes "qova_bench" current
// (created when missing). False, with a hint on stderr, when no server is named. Throws what
// connecting throws.
inline bool openBenchDatabase(db::Connection &conn)
{
    const QString host = qEnvironmentVariable("QOVA_TEST_HOST");
    if (host.isEmpty()) {
        std::fprintf(stderr, "set QOVA_TEST_HOST, QOVA_TEST_PORT, QOVA_TEST_ADMIN_USER and "
                             "QOVA_TEST_ADMIN_PASSWORD (scripts/test-server start DIR; source DIR/env)\n");
        return false;
    }
    conn.setProtocol(QStringLiteral("mysql-5"));
    conn.setHostName(host);
    conn.setPort(qEnvironmentVariable("QOVA_TEST_PORT").toInt());
    conn.setUser(qEnvironmentVariable("QOVA_TEST_ADMIN_USER"));
    conn.setPassword(qEnvironmentVariable("QOVA_TEST_ADMIN_PASSWORD"));
    conn.connect();
    conn.executeDirect(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + conn.quoteIdentifier(Database));
    conn.executeDirect(QStringLiteral("USE ") + conn.quoteIdentifier(Database));
    return true;
}

// True when the bench database has the table with exactly rows rows (made by an earlier run).
inline bool tableHolds(db::Connection &conn, const QString &table, int rows)
{
    const QString present = scalar(conn, QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                        "WHERE table_schema = DATABASE() AND table_name = '%1'")
                                             .arg(conn.escapeString(table)));
    return present == u"1"
           && scalar(conn, QStringLiteral("SELECT COUNT(*) FROM ") + conn.quoteIdentifier(table)) == QString::number(rows);
}

} // namespace bench
