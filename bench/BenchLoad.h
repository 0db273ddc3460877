#pragma once
// What the benchmarks that load a large database share: a database of many tables on the test
// server (made once and kept), and a meter of how long the main thread goes without handling
// events (painting among them).
//
//   bench::createTables(QStringLiteral("qova_bench_load"), 3000);
//   bench::StallMeter meter;      // a thread posts a call every 5 ms
//   ... load ...
//   meter.longest();              // the longest delay until the main thread ran one, in ms
#include "db/Connection.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace bench {

// Sets conn to the test server of QOVA_TEST_* as its administrator (not yet connected).
inline void setTestServer(db::Connection &conn)
{
    conn.setProtocol(QStringLiteral("mysql-5"));
    conn.setHostName(qEnvironmentVariable("QOVA_TEST_HOST"));
    conn.setPort(qEnvironmentVariable("QOVA_TEST_PORT").toInt());
    conn.setUser(qEnvironmentVariable("QOVA_TEST_ADMIN_USER"));
    conn.setPassword(qEnvironmentVariable("QOVA_TEST_ADMIN_PASSWORD"));
}

// `count` tables t0000, t0001, ... in `database` on the server of QOVA_TEST_*, made once.
inline void createTables(const QString &database, int count)
{
    db::Connection conn;
    setTestServer(conn);
    conn.connect();
    conn.executeDirect(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + conn.quoteIdentifier(database));
    db::Query tables(&conn);
    tables.setSQL(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = ")
                  + QLatin1Char('\'') + conn.escapeString(database) + QLatin1Char('\''));
    tables.open();
    if (tables.value(0, 0).toInt() >= count)
        return;
    std::printf("creating %d tables in %s (once)...\n", count, qPrintable(database));
    std::fflush(stdout);
    conn.executeDirect(QStringLiteral("USE ") + conn.quoteIdentifier(database));
    for (int i = 0; i < count; ++i)
        conn.executeDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS t%1 (id INT PRIMARY KEY, nome VARCHAR(40)) "
                                          "COMMENT 'table %1'")
                               .arg(i, 4, 10, QLatin1Char('0')));
}

// Posts a call to the main thread every 5 ms and keeps the longest delay until it ran.
class StallMeter {
public:
    StallMeter()
    {
        m_clock.start();
        m_thread = std::thread([this] {
            while (!m_stop) {
                const qint64 posted = m_clock.elapsed();
                QMetaObject::invokeMethod(qApp, [this, posted] {
                    const qint64 delay = m_clock.elapsed() - posted;
                    m_longest = std::max<qint64>(m_longest, delay);
                    if (delay >= 100)
                        ++m_over100;
                });
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~StallMeter()
    {
        m_stop = true;
        m_thread.join();
        // The calls still queued refer to this meter.
        QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
    }
    qint64 longest() const { return m_longest; }
    int over100() const { return m_over100; }

private:
    QElapsedTimer m_clock;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_longest{0};
    std::atomic<int> m_over100{0};
};

} // namespace bench
