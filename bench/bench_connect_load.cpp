// Connects the main window (offscreen) from its connections grid to a database of 3,000 tables
// and reports how long the load takes and how long the main thread went at most without
// handling events (painting among them): a thread posts a call every 5 ms and the delay until
// the main thread runs it is measured.
//
// Server from QOVA_TEST_HOST, QOVA_TEST_PORT, QOVA_TEST_ADMIN_USER, QOVA_TEST_ADMIN_PASSWORD
// (scripts/test-server). The tables are created once in the database qova_bench_load and kept.
// HOME is pointed at a temporary folder for the settings. The program's files ("linguagens",
// "dididariv.db") are read beside the executable: run a copy placed in build/bin.
#include "BenchProgram.h"
#include "core/uDados.h"
#include "db/Connection.h"
#include "db/Query.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

constexpr int kTables = 3000;
constexpr int kRuns = 3;
const QString kDatabase = QStringLiteral("qova_bench_load");

QString env(const char *name) { return qEnvironmentVariable(name); }

void createTables()
{
    db::Connection conn;
    conn.setProtocol(QStringLiteral("mysql-5"));
    conn.setHostName(env("QOVA_TEST_HOST"));
    conn.setPort(env("QOVA_TEST_PORT").toInt());
    conn.setUser(env("QOVA_TEST_ADMIN_USER"));
    conn.setPassword(env("QOVA_TEST_ADMIN_PASSWORD"));
    conn.connect();
    conn.executeDirect(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + conn.quoteIdentifier(kDatabase));
    db::Query count(&conn);
    count.setSQL(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = '%1'").arg(kDatabase));
    count.open();
    if (count.value(0, 0).toInt() >= kTables)
        return;
    std::printf("creating %d tables in %s (once)...\n", kTables, qPrintable(kDatabase));
    std::fflush(stdout);
    conn.executeDirect(QStringLiteral("USE ") + conn.quoteIdentifier(kDatabase));
    for (int i = 0; i < kTables; ++i)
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

// Every box is written to standard error and answered at once, so none waits for a user.
} // namespace

int main(int argc, char *argv[])
{
    const bench::OffscreenHome offscreen;
    QApplication app(argc, argv);
    if (env("QOVA_TEST_HOST").isEmpty()) {
        std::fprintf(stderr, "set QOVA_TEST_* (scripts/test-server start DIR; source DIR/env)\n");
        return 2;
    }
    bench::AnsweringDesktop boxes;
    try {
        createTables();
        if (!bench::startMainWindow(kDatabase))
            return 1;

        for (int run = 1; run <= kRuns; ++run) {
            QCoreApplication::processEvents();
            frmInicial->mConexoes->setRecNo(0);
            QElapsedTimer timer;
            StallMeter meter;
            timer.start();
            frmInicial->GridConexoesDblClick();
            const qint64 total = timer.elapsed();
            QCoreApplication::processEvents();
            std::printf("run %d: connect and load %d tables %6lld ms; longest time without events %5lld ms; "
                        "stalls >= 100 ms: %d\n",
                        run, frmInicial->mTabelas->rowCount(), static_cast<long long>(total),
                        static_cast<long long>(meter.longest()), meter.over100());
            if (Conectado != QLatin1String("sim"))
                return 1;
            frmInicial->MenuItem212Click();
        }
        delete frmInicial;
        frmInicial = nullptr;
        ProcessState::finish();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
