// Dumps a database of ten tables, one of them 1,000,000 rows with two triggers, through the
// program's dump (writeDatabaseDump into a QSaveFile, as the dump dialog does, every object kind
// on) and through mariadb-dump (its defaults, triggers included, plus routines, events and
// binary values in hexadecimal), in
// alternating pairs; then restores each output into an empty database with the mariadb client
// and with the program's script runner (the SQL editor's F9 path with its wait dialog), again in
// alternating pairs. Prints each pair's ratio program / mariadb-dump (minimum, median, maximum),
// the program's peak memory during its dump, and the slowest catalogue statement that the dump
// and the list readers of a database switch send, beside the number of tables on the server.
//
// Server from QOVA_TEST_* (scripts/test-server). The database is made once and kept for later
// runs; more tables elsewhere on the server (bench_list_tables makes 10,000) show what the
// catalogue statements cost on a big server.
//
//   build/bench/bench_dump [pairs]
#include "BenchProgram.h"
#include "BenchServer.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "sqleditor/DatabaseDump.h"
#include "sqleditor/SqlEditorTab.h"
#include "sqleditor/ScriptRunWindow.h"
#include "ui_ScriptRunWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTime>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kRows = 1000000;
const QString kDatabase = QStringLiteral("qova_bench_dump");
const QString kRestore = QStringLiteral("qova_bench_restore");
const QString kTable = QStringLiteral("dump_orders");

QString env(const char *name) { return qEnvironmentVariable(name); }

double seconds(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e9; }

// What runs now, on stderr, so a long run shows where it stands.
void step(const QString &what)
{
    std::fprintf(stderr, "%s %s\n", qPrintable(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))), qPrintable(what));
}

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

// Integers, a decimal, a double, a date-time with fractions, a short text with quotes, a
// nullable column and a small binary value: about 150 bytes a row. Two triggers on it, nine
// small tables beside it.
void createDatabase(db::Connection &conn)
{
    conn.executeDirect(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + conn.quoteIdentifier(kDatabase));
    conn.executeDirect(QStringLiteral("USE ") + conn.quoteIdentifier(kDatabase));
    if (bench::tableHolds(conn, kTable, kRows)
        && bench::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = DATABASE()")) == u"2")
        return;
    std::printf("filling %s.%s with %d rows (once)...\n", qPrintable(kDatabase), qPrintable(kTable), kRows);
    std::fflush(stdout);
    conn.executeDirect(QStringLiteral("DROP TABLE IF EXISTS dump_orders"));
    conn.executeDirect(QStringLiteral("CREATE TABLE dump_orders (id INT PRIMARY KEY, customer INT NOT NULL, "
                                      "amount DECIMAL(12,2), rate DOUBLE, placed DATETIME(6), note VARCHAR(80), "
                                      "shipped DATE NULL, tag VARBINARY(8))"));
    conn.executeDirect(QStringLiteral(
        "INSERT INTO dump_orders SELECT seq, seq MOD 9973, (seq MOD 100000) / 100, seq / 7e0, "
        "TIMESTAMP'2024-01-01 00:00:00' + INTERVAL seq SECOND + INTERVAL seq MOD 1000000 MICROSECOND, "
        "CONCAT('order ''', seq, ''' for \\\\customer ', seq MOD 9973), "
        "IF(seq MOD 3 = 0, NULL, DATE'2024-01-01' + INTERVAL seq MOD 365 DAY), UNHEX(HEX(seq)) "
        "FROM seq_1_to_1000000"));
    for (int i = 1; i <= 9; ++i) {
        conn.executeDirect(QStringLiteral("DROP TABLE IF EXISTS small_%1").arg(i));
        conn.executeDirect(QStringLiteral("CREATE TABLE small_%1 (id INT PRIMARY KEY, name VARCHAR(40))").arg(i));
        conn.executeDirect(QStringLiteral("INSERT INTO small_%1 SELECT seq, CONCAT('name ', seq) FROM seq_1_to_100").arg(i));
    }
    conn.executeDirect(QStringLiteral("DROP TRIGGER IF EXISTS dump_orders_bi"));
    conn.executeDirect(QStringLiteral("DROP TRIGGER IF EXISTS dump_orders_bu"));
    conn.executeDirect(QStringLiteral("CREATE TRIGGER dump_orders_bi BEFORE INSERT ON dump_orders FOR EACH ROW "
                                      "SET NEW.customer = NEW.customer + 0"));
    conn.executeDirect(QStringLiteral("CREATE TRIGGER dump_orders_bu BEFORE UPDATE ON dump_orders FOR EACH ROW "
                                      "SET NEW.customer = NEW.customer + 0"));
}

// The mariadb tools on the bench server as its admin.
void tool(QProcess &process, const QString &program, QStringList arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MYSQL_PWD"), env("QOVA_TEST_ADMIN_PASSWORD"));
    process.setProcessEnvironment(environment);
    arguments = QStringList{QStringLiteral("--no-defaults"), QStringLiteral("-h"), env("QOVA_TEST_HOST"),
                            QStringLiteral("-P"), env("QOVA_TEST_PORT"), QStringLiteral("-u"), env("QOVA_TEST_ADMIN_USER")}
                + arguments;
    process.start(program, arguments);
}

void waitFor(QProcess &process, const char *what)
{
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        fail(QStringLiteral("%1 failed: %2").arg(QLatin1String(what), QString::fromLocal8Bit(process.readAllStandardError())));
}

double mariadbDump(const QString &file)
{
    QProcess dump;
    dump.setStandardOutputFile(file);
    step(QStringLiteral("mariadb-dump"));
    QElapsedTimer timer;
    timer.start();
    // --hex-blob as the program writes binary values: the raw bytes of its default do not
    // survive a reader of UTF-8 text such as the SQL editor.
    tool(dump, QStringLiteral("mariadb-dump"),
         {QStringLiteral("--routines"), QStringLiteral("--events"), QStringLiteral("--hex-blob"), kDatabase});
    waitFor(dump, "mariadb-dump");
    return seconds(timer);
}

double programDump(const QString &file, qint64 *peakAboveIdleKiB = nullptr)
{
    step(QStringLiteral("the program's dump"));
    DumpOptions options;
    options.header.database = kDatabase;
    const qint64 idle = bench::residentKiB();
    bench::resetPeak();
    QElapsedTimer timer;
    timer.start();
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw DumpWriteError(out.errorString());
    const DumpSummary written = writeDatabaseDump(options, out);
    if (!out.commit())
        throw DumpWriteError(out.errorString());
    const double s = seconds(timer);
    if (peakAboveIdleKiB)
        *peakAboveIdleKiB = bench::peakKiB() - idle;
    if (written.tables != 10 || written.triggers != 2 || written.rows != kRows + 900)
        fail(QStringLiteral("the program's dump wrote %1 tables, %2 rows, %3 triggers")
                 .arg(written.tables).arg(written.rows).arg(written.triggers));
    return s;
}

void emptyRestoreDatabase(db::Connection &conn)
{
    conn.executeDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + conn.quoteIdentifier(kRestore));
    conn.executeDirect(QStringLiteral("CREATE DATABASE ") + conn.quoteIdentifier(kRestore));
}

QString checksum(db::Connection &conn, const QString &database)
{
    db::Query query(&conn);
    query.setSQL(QStringLiteral("CHECKSUM TABLE ") + conn.quoteIdentifier(database) + u'.' + conn.quoteIdentifier(kTable));
    query.open();
    return query.text(0, 1) + u'/'
           + bench::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = '%1'")
                                     .arg(database));
}

double clientRestore(db::Connection &admin, const QString &file)
{
    step(QStringLiteral("mariadb < ") + QFileInfo(file).fileName());
    emptyRestoreDatabase(admin);
    QProcess client;
    client.setStandardInputFile(file);
    QElapsedTimer timer;
    timer.start();
    tool(client, QStringLiteral("mariadb"), {kRestore});
    waitFor(client, "mariadb < file");
    return seconds(timer);
}

// The script run as F9 makes it on `serverConnection`, switched to the restore database. The wait
// dialog's loop runs no timers, so a thread posts the check that closes it once the script
// has ended.
double runnerRestore(db::Connection &admin, SqlEditorTab &panel, const QString &file)
{
    step(QStringLiteral("the script runner on ") + QFileInfo(file).fileName());
    emptyRestoreDatabase(admin);
    serverConnection->executeDirect(QStringLiteral("USE ") + serverConnection->quoteIdentifier(kRestore));
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        fail(in.errorString());
    const QString text = QString::fromUtf8(in.readAll());
    in.close();
    std::atomic<bool> done{false};
    std::thread closer([&done] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    if (scriptRunWindow && scriptRunWindow->hasFinished())
                        scriptRunWindow->ui->stopCloseButton->click();
                },
                Qt::QueuedConnection);
        }
    });
    QElapsedTimer timer;
    timer.start();
    panel.runScript(text);
    const double s = seconds(timer);
    done = true;
    closer.join();
    serverConnection->executeDirect(QStringLiteral("USE ") + serverConnection->quoteIdentifier(kDatabase));
    return s;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Program and peer timed in pairs, which goes first alternating.
struct Pairs {
    std::vector<double> ours, peer, ratios;
};

Pairs pairs(int count, const std::function<double()> &ours, const std::function<double()> &peer)
{
    Pairs p;
    for (int i = 0; i < count; ++i) {
        double x, y;
        if (i % 2) {
            y = peer();
            x = ours();
        } else {
            x = ours();
            y = peer();
        }
        p.ours.push_back(x);
        p.peer.push_back(y);
        p.ratios.push_back(x / y);
    }
    return p;
}

void printTimes(const char *label, const Pairs &p)
{
    const auto [lo, hi] = std::minmax_element(p.ratios.cbegin(), p.ratios.cend());
    std::printf("%s: %6.2f s / %6.2f s   time ratio %.2f (min %.2f, max %.2f)\n", label, median(p.ours),
                median(p.peer), median(p.ratios), *lo, *hi);
}

// The slowest of the catalogue statements the program sends for the bench database: the dump's
// (without rows) and those of the list readers a database switch runs. Median of 5 each.
std::pair<double, QString> slowestCatalogueStatement()
{
    serverConnection->log().setEnabled(true);
    {
        DumpOptions structure;
        structure.data = false;
        QFile sink(QProcess::nullDevice());
        sink.open(QIODevice::WriteOnly);
        writeDatabaseDump(structure, sink);
        db::Dataset list;
        loadTables(nullptr, &list);
        loadViews(nullptr, &list);
        loadRoutines(nullptr, &list);
        loadTriggers(nullptr, &list);
        loadEvents(nullptr, &list);
    }
    const QStringList sent = serverConnection->log().statements();
    serverConnection->log().setEnabled(false);
    std::pair<double, QString> slowest{0, QString()};
    for (const QString &statement : sent) {
        if (!statement.contains(QLatin1String("information_schema"), Qt::CaseInsensitive))
            continue;
        std::vector<double> ms;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer timer;
            timer.start();
            db::Query query(serverConnection);
            query.setReadOnly(true);
            query.setSQL(statement);
            query.open();
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        if (median(ms) > slowest.first)
            slowest = {median(ms), statement};
    }
    return slowest;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::AnsweringDesktop boxes; // a box the runner shows is answered and printed
    const int pairCount = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    try {
        ProcessState::start();
        serverFamily = QStringLiteral("mysql");
        auto admin = std::make_unique<db::Connection>();
        if (!bench::openBenchDatabase(*admin) || !bench::openBenchDatabase(*serverConnection))
            return 2;
        createDatabase(*admin);
        serverConnection->executeDirect(QStringLiteral("USE ") + serverConnection->quoteIdentifier(kDatabase));
        const QString original = checksum(*admin, kDatabase);
        QTemporaryDir dir;
        const QString ours = dir.filePath(QStringLiteral("ours.sql"));
        const QString theirs = dir.filePath(QStringLiteral("theirs.sql"));

        // A first pass warms the server's buffer pool and the file system for both tools.
        mariadbDump(theirs);
        qint64 peakKiB = 0;
        programDump(ours, &peakKiB);
        const Pairs dumps = pairs(pairCount, [&] { return programDump(ours); }, [&] { return mariadbDump(theirs); });

        auto *panel = new SqlEditorTab;
        const auto restored = [&](const char *who) {
            if (checksum(*admin, kRestore) != original)
                fail(QStringLiteral("%1 did not restore the table and its triggers").arg(QLatin1String(who)));
        };
        const Pairs byClient = pairs(
            pairCount, [&] { const double s = clientRestore(*admin, ours); restored("the client, our dump"); return s; },
            [&] { const double s = clientRestore(*admin, theirs); restored("the client, mariadb-dump's"); return s; });
        const Pairs byRunner = pairs(
            pairCount, [&] { const double s = runnerRestore(*admin, *panel, ours); restored("the runner, our dump"); return s; },
            [&] { const double s = runnerRestore(*admin, *panel, theirs); restored("the runner, mariadb-dump's"); return s; });
        const Pairs runnerVsClient = pairs(
            pairCount, [&] { const double s = runnerRestore(*admin, *panel, ours); restored("the runner, our dump"); return s; },
            [&] { const double s = clientRestore(*admin, theirs); restored("the client, mariadb-dump's"); return s; });
        delete panel;
        admin->executeDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + admin->quoteIdentifier(kRestore));
        const auto [slowestMs, slowestStatement] = slowestCatalogueStatement();
        const QString serverTables = bench::scalar(*admin, QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES"));

        std::printf("rows %d in 10 tables, 2 triggers; %d alternating pairs; files: ours %.1f MB, mariadb-dump's %.1f MB\n",
                    kRows + 900, pairCount, double(QFileInfo(ours).size()) / 1e6, double(QFileInfo(theirs).size()) / 1e6);
        std::printf("times program / mariadb-dump's (a ratio below 1 is faster):\n");
        printTimes("dump: writeDatabaseDump / mariadb-dump                ", dumps);
        printTimes("restore by the mariadb client, our dump / theirs      ", byClient);
        printTimes("restore by our script runner, our dump / theirs       ", byRunner);
        printTimes("our dump by our runner / theirs by the mariadb client ", runnerVsClient);
        std::printf("program peak memory during its dump, above idle      : %.1f MB\n", double(peakKiB) / 1024);
        std::printf("slowest catalogue statement of dump and switch        : %.1f ms (median of 5; %s tables on the server)\n",
                    slowestMs, qPrintable(serverTables));
        std::printf("  %s\n", qPrintable(slowestStatement.left(160)));
        ProcessState::finish();
    } catch (const db::SqlException &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    } catch (const DumpWriteError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
