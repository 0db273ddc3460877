// What a short statement costs when it waits through ServerWait (a worker and a watcher thread
// per statement, the window painted meanwhile) against running it straight on the main thread
// and under runWhilePainting (a worker only):
// "SELECT 1" many times each way, min / median / max per statement over several rounds.
//
// Server from QOVA_TEST_HOST, QOVA_TEST_PORT, QOVA_TEST_ADMIN_USER, QOVA_TEST_ADMIN_PASSWORD
// (scripts/test-server); the offscreen platform unless another is set.
#include "BenchLoad.h"
#include "core/PaintingWait.h"
#include "core/ServerWait.h"
#include "db/Connection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kStatements = 500;
constexpr int kRounds = 5;


// Microseconds per statement of each round, sorted.
std::vector<double> rounds(const std::function<void()> &statement)
{
    std::vector<double> perStatement;
    for (int r = 0; r < kRounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kStatements; ++i)
            statement();
        perStatement.push_back(double(timer.nsecsElapsed()) / 1000.0 / kStatements);
    }
    std::sort(perStatement.begin(), perStatement.end());
    return perStatement;
}

void print(const char *what, const std::vector<double> &us)
{
    std::printf("%-28s min %7.1f us  median %7.1f us  max %7.1f us per statement\n", what, us.front(),
                us[us.size() / 2], us.back());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    db::Connection conn;
    bench::setTestServer(conn);
    try {
        conn.connect();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "no server: %s\n", e.what());
        return 2;
    }
    const auto select = [&conn] { conn.executeDirect(QStringLiteral("SELECT 1")); };
    std::printf("%d statements, %d rounds\n", kStatements, kRounds);
    print("straight", rounds(select));
    print("through runWhilePainting", rounds([&] { runWhilePainting(select); }));
    print("through ServerWait", rounds([&] { ServerWait::run(conn, select); }));
    return 0;
}
