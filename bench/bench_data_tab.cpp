// Opens a 1,000,000-row table on the main window's data tab (offscreen) as a user does, from
// the table chooser: the first page shown, then its row count; then moves to the last page.
// The same statements run in the mariadb client in the same run, for comparison. With --big
// it does the same on a 20,000,000-row InnoDB table (made once; that takes minutes).
//
// Server from QOVA_TEST_HOST, QOVA_TEST_PORT, QOVA_TEST_ADMIN_USER, QOVA_TEST_ADMIN_PASSWORD
// (scripts/test-server). The tables are created in the database qova_bench and kept. HOME is
// pointed at a temporary folder for the settings. The program's files ("linguagens",
// "dididariv.db") are read beside the executable: run a copy placed in build/bin.
#include "BenchProgram.h"
#include "BenchServer.h"
#include "core/DataModule.h"
#include "db/DatasetModel.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/MainWindow.h"
#include "sql/DataQueries.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 5;

void fill(db::Connection &conn, const QString &table, int rows)
{
    if (bench::tableHolds(conn, table, rows))
        return;
    std::printf("creating %s with %d rows (once)...\n", qPrintable(table), rows);
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    const QString name = conn.quoteIdentifier(table);
    conn.executeDirect(QStringLiteral("DROP TABLE IF EXISTS ") + name);
    conn.executeDirect(QStringLiteral("CREATE TABLE ") + name
                       + QStringLiteral(" (id INT PRIMARY KEY, nome VARCHAR(40), valor DECIMAL(12,2), "
                                        "criado DATETIME(6), nota TEXT) ENGINE=InnoDB"));
    // In slices, so no single statement holds the whole table in one transaction.
    constexpr int kSlice = 1000000;
    for (int from = 1; from <= rows; from += kSlice)
        conn.executeDirect(QStringLiteral("INSERT INTO %1 SELECT seq, concat('nome ', seq), seq / 100, "
                                          "'2024-01-01' + INTERVAL seq SECOND + INTERVAL 123456 MICROSECOND, "
                                          "IF(seq % 10 = 0, NULL, repeat('x', seq % 50)) FROM seq_%2_to_%3")
                               .arg(name)
                               .arg(from)
                               .arg(std::min(rows, from + kSlice - 1)));
    std::printf("created in %.1f s\n", double(timer.elapsed()) / 1000.0);
}

// Best of kRuns, in milliseconds.
double best(const std::function<void()> &run, int runs = kRuns)
{
    double fastest = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        fastest = std::min(fastest, double(timer.nsecsElapsed()) / 1e6);
    }
    return fastest;
}

// The mariadb client, started, connected, running sql and printing to nowhere.
void runClient(const QString &sql)
{
    QProcess client;
    client.setStandardOutputFile(QProcess::nullDevice());
    bench::startClient(client, {QStringLiteral("-D"), bench::Database, QStringLiteral("-e"), sql});
    if (!client.waitForFinished(-1) || client.exitCode() != 0) {
        std::fprintf(stderr, "mariadb client failed: %s\n", client.readAllStandardError().constData());
        std::exit(1);
    }
}

void measure(const QString &table, int rows, int runs)
{
    DataTab *tab = mainWindow->dataTab();
    auto *chooser = tab->findChild<QComboBox *>(QStringLiteral("tableChooser"));
    auto *count = tab->findChild<QLabel *>(QStringLiteral("rowCountLabel"));
    auto *firstPageButton = tab->findChild<QToolButton *>(QStringLiteral("firstPageButton"));
    auto *lastPageButton = tab->findChild<QToolButton *>(QStringLiteral("lastPageButton"));
    mainWindow->tablesPage()->reload();
    tab->reloadTableChooser();
    const int index = chooser->findText(table);
    if (index < 0) {
        std::fprintf(stderr, "%s is not in the table chooser\n", qPrintable(table));
        std::exit(1);
    }

    // When the first page reaches the grid: the model's reset after the page was read.
    QElapsedTimer clock;
    qint64 firstPageAt = -1;
    QObject::connect(tab->rowsModel(), &QAbstractItemModel::modelReset, mainWindow, [&] {
        if (firstPageAt < 0 && tab->rowsModel()->rowCount() > 0)
            firstPageAt = clock.nsecsElapsed();
    });
    double firstPage = 1e300;
    const double open = best(
        [&] {
            chooser->setCurrentIndex(index);
            firstPageAt = -1;
            clock.start();
            tab->openChosenTable();
            firstPage = std::min(firstPage, double(firstPageAt) / 1e6);
        },
        runs);
    if (count->text().toLongLong() != rows || tab->rowsModel()->rowCount() != 100) {
        std::fprintf(stderr, "unexpected count %s or rows %d\n", qPrintable(count->text()),
                     tab->rowsModel()->rowCount());
        std::exit(1);
    }
    // The last page alone, from the first one each time.
    double lastOnly = 1e300;
    for (int i = 0; i < runs; ++i) {
        firstPageButton->click();
        QElapsedTimer timer;
        timer.start();
        lastPageButton->click();
        lastOnly = std::min(lastOnly, double(timer.nsecsElapsed()) / 1e6);
    }

    const QString firstStatement = sql::pagedStatement(sql::selectAllStatement(table), sql::Family::MySQL, 100, 1);
    const QString countStatement = sql::countRowsStatement(sql::Family::MySQL, table);
    const qint64 lastPage = sql::pageCount(rows, 100);
    const QString lastStatement = sql::pagedStatement(sql::selectAllStatement(table), sql::Family::MySQL, 100, lastPage);
    runClient(firstStatement); // warm-up
    const double clientOpen = best([&] { runClient(firstStatement + QStringLiteral(";") + countStatement); }, runs);
    const double clientFirst = best([&] { runClient(firstStatement); }, runs);
    const double clientCount = best([&] { runClient(countStatement); }, runs);
    const double clientLast = best([&] { runClient(lastStatement); }, runs);
    const double clientStartup = best([] { runClient(QStringLiteral("SELECT 1")); }, runs);

    std::printf("\n%s: %d rows, 100 per page, best of %d\n", qPrintable(table), rows, runs);
    std::printf("  data tab: first page shown                      : %9.1f ms\n", firstPage);
    std::printf("  data tab: open, count included                  : %9.1f ms\n", open);
    std::printf("  data tab: last page (page %lld)                  : %9.1f ms\n", static_cast<long long>(lastPage),
                lastOnly);
    std::printf("  mariadb client: first page + count              : %9.1f ms (%.1f without start-up)\n", clientOpen,
                clientOpen - clientStartup);
    std::printf("  mariadb client: first page                      : %9.1f ms (%.1f without start-up)\n", clientFirst,
                clientFirst - clientStartup);
    std::printf("  mariadb client: count                           : %9.1f ms (%.1f without start-up)\n", clientCount,
                clientCount - clientStartup);
    std::printf("  mariadb client: last page                       : %9.1f ms (%.1f without start-up)\n", clientLast,
                clientLast - clientStartup);
    std::printf("  mariadb client: SELECT 1 (start and connect)    : %9.1f ms\n", clientStartup);
    std::printf("  ratio open / client (start-up subtracted)       : %9.2f\n",
                open / std::max(0.1, clientOpen - clientStartup));
    std::printf("  ratio last page / client (start-up subtracted)  : %9.2f\n",
                lastOnly / std::max(0.1, clientLast - clientStartup));
    std::printf("  statements: %s; %s; %s\n", qPrintable(firstStatement), qPrintable(countStatement),
                qPrintable(lastStatement));
}

} // namespace

int main(int argc, char *argv[])
{
    const bench::OffscreenHome offscreen;
    QApplication app(argc, argv);
    const bool big = app.arguments().contains(QStringLiteral("--big"));
    bench::AnsweringDesktop boxes;
    try {
        {
            db::Connection conn;
            if (!bench::openBenchDatabase(conn))
                return 2;
            fill(conn, QStringLiteral("datatab_1m"), 1000000);
            if (big)
                fill(conn, QStringLiteral("datatab_20m"), 20000000);
        }
        if (!bench::startMainWindow(bench::Database))
            return 1;
        mainWindow->connectionsPage()->connections()->setRecNo(0);
        mainWindow->connectChosenConnection();
        if (connectedState != QLatin1String("sim"))
            return 1;

        measure(QStringLiteral("datatab_1m"), 1000000, kRuns);
        if (big)
            measure(QStringLiteral("datatab_20m"), 20000000, 3);

        delete mainWindow;
        mainWindow = nullptr;
        ProcessState::finish();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
