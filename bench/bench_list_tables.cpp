// Lists a database of 10,000 tables the way the main window's tables list does
// (loadTables into an in-memory dataset, with and without a grid to lay out) and
// compares it with the mariadb client running SHOW FULL TABLES, and the same catalogue
// statement, in the same run. Each comparison runs as alternating pairs and prints the ratio's
// minimum, median and maximum over the pairs, so noise moves a figure but never turns it
// negative.
//
// Server from QOVA_TEST_HOST, QOVA_TEST_PORT, QOVA_TEST_ADMIN_USER, QOVA_TEST_ADMIN_PASSWORD
// (scripts/test-server). The tables are created once in the database qova_bench_tables and
// kept for later runs.
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#include <memory>

namespace {

constexpr int kTables = 10000;
constexpr int kPairs = 7;
const QString kDatabase = QStringLiteral("qova_bench_tables");

QString env(const char *name) { return qEnvironmentVariable(name); }

std::unique_ptr<db::Connection> connectTo(const QString &database)
{
    auto conn = std::make_unique<db::Connection>();
    conn->setProtocol(QStringLiteral("mysql-5"));
    conn->setHostName(env("QOVA_TEST_HOST"));
    conn->setPort(env("QOVA_TEST_PORT").toInt());
    conn->setUser(env("QOVA_TEST_ADMIN_USER"));
    conn->setPassword(env("QOVA_TEST_ADMIN_PASSWORD"));
    conn->setDatabase(database);
    conn->connect();
    return conn;
}

int tableCount(db::Connection &conn)
{
    db::Query query(&conn);
    query.setSQL(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = '%1'")
                     .arg(kDatabase));
    query.open();
    return query.value(0, 0).toInt();
}

void createTables()
{
    auto conn = connectTo(QString());
    conn->executeDirect(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + conn->quoteIdentifier(kDatabase));
    if (tableCount(*conn) >= kTables)
        return;
    std::printf("creating %d tables in %s (once)...\n", kTables, qPrintable(kDatabase));
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    conn->executeDirect(QStringLiteral("USE ") + conn->quoteIdentifier(kDatabase));
    for (int i = 0; i < kTables; ++i)
        conn->executeDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS t%1 (id INT PRIMARY KEY, "
                                           "nome VARCHAR(40), criado DATETIME) COMMENT 'table %1'")
                                .arg(i, 5, 10, QLatin1Char('0')));
    std::printf("created in %.1f s\n", double(timer.elapsed()) / 1000.0);
}

double milliseconds(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Times ours and the peer's in kPairs pairs, which goes first alternating; the medians of each
// side and the ratio ours / peer per pair.
struct Pairs {
    double ours = 0;
    double peer = 0;
    std::vector<double> ratios;
};

Pairs pairs(const std::function<void()> &ours, const std::function<void()> &peer)
{
    std::vector<double> a, b;
    Pairs out;
    for (int i = 0; i < kPairs; ++i) {
        double x, y;
        if (i % 2) {
            y = milliseconds(peer);
            x = milliseconds(ours);
        } else {
            x = milliseconds(ours);
            y = milliseconds(peer);
        }
        a.push_back(x);
        b.push_back(y);
        out.ratios.push_back(x / y);
    }
    out.ours = median(a);
    out.peer = median(b);
    return out;
}

void printRatio(const char *label, const Pairs &p)
{
    const auto [lo, hi] = std::minmax_element(p.ratios.cbegin(), p.ratios.cend());
    std::printf("%s: %6.2f  (min %.2f, max %.2f; medians %.1f / %.1f ms)\n", label, median(p.ratios), *lo, *hi,
                p.ours, p.peer);
}

// The mariadb client, started, connected, running sql and printing to nowhere.
void runClient(const QString &sql)
{
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MYSQL_PWD"), env("QOVA_TEST_ADMIN_PASSWORD"));
    client.setProcessEnvironment(environment);
    client.setStandardOutputFile(QProcess::nullDevice());
    client.start(QStringLiteral("mariadb"),
                 {QStringLiteral("--no-defaults"), QStringLiteral("-h"), env("QOVA_TEST_HOST"),
                  QStringLiteral("-P"), env("QOVA_TEST_PORT"), QStringLiteral("-u"),
                  env("QOVA_TEST_ADMIN_USER"), QStringLiteral("-D"), kDatabase, QStringLiteral("-e"), sql});
    if (!client.waitForFinished(-1) || client.exitCode() != 0) {
        std::fprintf(stderr, "mariadb client failed: %s\n", client.readAllStandardError().constData());
        std::exit(1);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (env("QOVA_TEST_HOST").isEmpty()) {
        std::fprintf(stderr, "set QOVA_TEST_* (scripts/test-server start DIR; source DIR/env)\n");
        return 2;
    }
    try {
        createTables();
        auto conn = connectTo(kDatabase);
        serverConnection = conn.get();
        LanguageTexts texts;
        languageTexts = &texts;

        db::Dataset tables;
        conn->log().setEnabled(true);
        loadTables(nullptr, &tables); // warm-up, and the statement it sends
        const QString statement = conn->log().statements().value(0);
        conn->log().setEnabled(false);
        if (tables.rowCount() < kTables) {
            std::fprintf(stderr, "only %d tables listed\n", tables.rowCount());
            return 1;
        }

        const auto queryOnly = [&] {
            db::Query query(conn.get());
            query.setReadOnly(true);
            query.setSQL(statement);
            query.open();
        };
        const auto reader = [&] { loadTables(nullptr, &tables); };
        QTableView grid;
        grid.resize(1200, 600);
        const auto readerWithGrid = [&] { loadTables(&grid, &tables); };
        const auto showFullTables = [] { runClient(QStringLiteral("SHOW FULL TABLES")); };
        const auto clientStatement = [&] { runClient(statement); };
        showFullTables(); // warm-up
        const Pairs vsShow = pairs(reader, showFullTables);
        const Pairs gridVsShow = pairs(readerWithGrid, showFullTables);
        const Pairs vsClient = pairs(reader, clientStatement);
        const Pairs vsQuery = pairs(reader, queryOnly);
        const Pairs gridVsQuery = pairs(readerWithGrid, queryOnly);
        const double clientStartup = median({milliseconds([] { runClient(QStringLiteral("SELECT 1")); }),
                                             milliseconds([] { runClient(QStringLiteral("SELECT 1")); }),
                                             milliseconds([] { runClient(QStringLiteral("SELECT 1")); })});

        // The server opens every table for the statistics the list shows; whether its caches
        // hold them all decides most of the reader's time.
        db::Query caches(conn.get());
        caches.setSQL(QStringLiteral("SELECT @@table_definition_cache, @@table_open_cache"));
        caches.open();
        std::printf("server table_definition_cache / table_open_cache : %s / %s\n",
                    qPrintable(caches.text(0, 0)), qPrintable(caches.text(0, 1)));
        std::printf("tables listed                                    : %d\n", tables.rowCount());
        std::printf("mariadb client, SELECT 1 (start and connect)     : %8.1f ms (median of 3)\n", clientStartup);
        std::printf("ratios over %d alternating pairs, program / peer:\n", kPairs);
        printRatio("reader / SHOW FULL TABLES by the client          ", vsShow);
        printRatio("reader with grid / SHOW FULL TABLES by the client", gridVsShow);
        printRatio("reader / the client on the reader's statement    ", vsClient);
        // What the copy, the name list and the layout add to the statement: >= 1 when they cost.
        printRatio("reader / its statement alone into a db::Query    ", vsQuery);
        printRatio("reader with grid / its statement alone           ", gridVsQuery);
        serverConnection = nullptr;
        languageTexts = nullptr;
    } catch (const db::SqlException &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
