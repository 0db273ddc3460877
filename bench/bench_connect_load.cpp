// Connects the main window (offscreen) from its connections grid to a database of 3,000 tables
// and reports how long the load takes and how long the main thread went at most without
// handling events (painting among them): a thread posts a call every 5 ms and the delay until
// the main thread runs it is measured.
//
// Server from QOVA_TEST_HOST, QOVA_TEST_PORT, QOVA_TEST_ADMIN_USER, QOVA_TEST_ADMIN_PASSWORD
// (scripts/test-server). The tables are created once in the database qova_bench_load and kept.
// HOME is pointed at a temporary folder for the settings. The program's files ("linguagens",
// "dididariv.db") are read beside the executable: run a copy placed in build/bin.
#include "BenchLoad.h"
#include "BenchProgram.h"
#include "core/DataModule.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kTables = 3000;
constexpr int kRuns = 3;
const QString kDatabase = QStringLiteral("qova_bench_load");

QString env(const char *name) { return qEnvironmentVariable(name); }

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
        bench::createTables(kDatabase, kTables);
        if (!bench::startMainWindow(kDatabase))
            return 1;

        for (int run = 1; run <= kRuns; ++run) {
            QCoreApplication::processEvents();
            mainWindow->connectionsPage()->connections()->setRecNo(0);
            QElapsedTimer timer;
            bench::StallMeter meter;
            timer.start();
            mainWindow->connectChosenConnection();
            const qint64 total = timer.elapsed();
            QCoreApplication::processEvents();
            std::printf("run %d: connect and load %d tables %6lld ms; longest time without events %5lld ms; "
                        "stalls >= 100 ms: %d\n",
                        run, mainWindow->tablesPage()->tables()->rowCount(), static_cast<long long>(total),
                        static_cast<long long>(meter.longest()), meter.over100());
            if (connectedState != QLatin1String("sim"))
                return 1;
            mainWindow->onDisconnect();
        }
        delete mainWindow;
        mainWindow = nullptr;
        ProcessState::finish();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
