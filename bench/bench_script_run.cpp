// Runs scripts through the SQL editor's path beside `mariadb < file`, in alternating pairs in
// one run: the file opened as the editor opens it (Open), then F9 (the worker thread with its
// wait dialog). Three scripts: 100,000 one-row INSERTs, the same rows in 1,000-row INSERTs, and
// a mariadb-dump of a table of 1,000,000 rows with a binary column (so the file is not UTF-8).
// Per script: the client's and the program's times (min / median / max), the program's
// throughput against the client's from each pair (median and spread), the open time, how often
// the dialog painted and the longest time the main thread took to answer meanwhile, and the
// peak resident memory of each side against the file's size (goal: program <= 2 x file +
// 100 MiB).
//
// Server from QOVA_TEST_* (scripts/test-server); works in the benchmarks' database.
// QOVA_BENCH_PAIRS (default 3) pairs per script; QOVA_BENCH_DUMP_ROWS (default 1000000) rows of
// the dumped table (8000000 makes a file of about 1 GB). Arguments "inserts" or "dump" pick
// scripts; "file=PATH" compares that script alone, as it stands.
//
//   build/bench/bench_script_run
#include "BenchServer.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "sqleditor/SqlEditorTab.h"
#include "sqleditor/ScriptRunWindow.h"
#include "ui_ScriptRunWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kRows = 100000;
const QString kTable = QStringLiteral("script_run");

QString env(const char *name) { return qEnvironmentVariable(name); }

QString rowValues(int id)
{
    return QStringLiteral("(%1, 'customer %1 of the bench', %2.%3)").arg(id).arg(id % 10000).arg(id % 100, 2, 10, QLatin1Char('0'));
}

QString script(int rowsPerStatement)
{
    QString text;
    text.reserve(kRows * 64);
    for (int first = 1; first <= kRows; first += rowsPerStatement) {
        text += QStringLiteral("INSERT INTO script_run VALUES ");
        for (int id = first; id < first + rowsPerStatement; ++id) {
            if (id > first)
                text += QLatin1Char(',');
            text += rowValues(id);
        }
        text += QStringLiteral(";\n");
    }
    return text;
}

const QString kDumpTable = QStringLiteral("script_run_dump");

int dumpRows() { return qEnvironmentVariableIsSet("QOVA_BENCH_DUMP_ROWS") ? qEnvironmentVariableIntValue("QOVA_BENCH_DUMP_ROWS") : 1000000; }

void resetTable(db::Connection &conn)
{
    conn.executeDirect(QStringLiteral("DROP TABLE IF EXISTS script_run"));
    conn.executeDirect(QStringLiteral("CREATE TABLE script_run (id INT PRIMARY KEY, name VARCHAR(60), amount DECIMAL(10,2))"));
}

void checkRows(db::Connection &conn, const QString &table, int rows, const char *who)
{
    const QString count = bench::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    if (count != QString::number(rows)) {
        std::fprintf(stderr, "%s left %s rows in %s instead of %d\n", who, qPrintable(count), qPrintable(table), rows);
        std::exit(1);
    }
}

double seconds(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e9; }

// The peak resident size of a running process so far, in KiB (0 once it has gone).
qint64 peakOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const auto m = QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+)")).match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

QStringList clientArguments()
{
    return {QStringLiteral("--no-defaults"), QStringLiteral("-h"), env("QOVA_TEST_HOST"), QStringLiteral("-P"),
            env("QOVA_TEST_PORT"), QStringLiteral("-u"), env("QOVA_TEST_ADMIN_USER")};
}

QProcessEnvironment clientEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MYSQL_PWD"), env("QOVA_TEST_ADMIN_PASSWORD"));
    return environment;
}

struct ClientFigures {
    double seconds = 0;
    qint64 peakKiB = 0;
};

// `mariadb db < file`, its peak memory read while it runs.
ClientFigures runClient(const QString &file)
{
    QProcess client;
    client.setProcessEnvironment(clientEnvironment());
    client.setStandardInputFile(file);
    ClientFigures figures;
    QElapsedTimer timer;
    timer.start();
    client.start(QStringLiteral("mariadb"), clientArguments() << bench::Database);
    if (!client.waitForStarted(-1)) {
        std::fprintf(stderr, "mariadb did not start\n");
        std::exit(1);
    }
    while (!client.waitForFinished(10))
        figures.peakKiB = std::max(figures.peakKiB, peakOf(client.processId()));
    figures.seconds = seconds(timer);
    if (client.exitCode() != 0) {
        std::fprintf(stderr, "mariadb failed: %s\n", client.readAllStandardError().constData());
        std::exit(1);
    }
    return figures;
}

// A table of dumpRows() rows with a binary column, dumped by mariadb-dump into file.
void makeDump(db::Connection &conn, const QString &file)
{
    conn.executeDirect(QStringLiteral("DROP TABLE IF EXISTS ") + kDumpTable);
    conn.executeDirect(QStringLiteral("CREATE TABLE ") + kDumpTable
                       + QStringLiteral(" (id INT PRIMARY KEY, name VARCHAR(60), amount DECIMAL(10,2), created DATETIME, "
                                        "note VARCHAR(80), digest VARBINARY(16)) DEFAULT CHARSET=utf8mb4"));
    conn.executeDirect(QStringLiteral("INSERT INTO ") + kDumpTable
                       + QStringLiteral(" SELECT seq, CONCAT('customer ', seq, ' of the bench'), seq % 10000 + 0.25, "
                                        "'2024-01-01' + INTERVAL seq SECOND, CONCAT('note ', MD5(seq)), UNHEX(MD5(seq)) "
                                        "FROM seq_1_to_%1")
                             .arg(dumpRows()));
    QProcess dump;
    dump.setProcessEnvironment(clientEnvironment());
    dump.setStandardOutputFile(file);
    dump.start(QStringLiteral("mariadb-dump"), clientArguments() << bench::Database << kDumpTable);
    if (!dump.waitForFinished(-1) || dump.exitCode() != 0) {
        std::fprintf(stderr, "mariadb-dump failed: %s\n", dump.readAllStandardError().constData());
        std::exit(1);
    }
}

// Paint events of the wait dialog and its children.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && scriptRunWindow && widget->window() == scriptRunWindow)
                ++paints;
        }
        return false;
    }
};

struct RunnerFigures {
    double openSeconds = 0;
    double seconds = 0; // open and run
    int paints = 0;
    double longestAnswerMs = 0;
    qint64 peakKiB = 0;
};

// The run as F9 makes it; a watcher thread asks the main thread every 20 ms how it is doing
// (and closes the dialog once the script has ended), measuring how long each answer took.
RunnerFigures runRunner(SqlEditorTab &panel, const QString &file)
{
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    std::atomic<bool> done{false};
    std::atomic<bool> watcherEnded{false};
    std::atomic<qint64> longestNs{0};
    std::thread watcher([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            QElapsedTimer posted;
            posted.start();
            QMetaObject::invokeMethod(
                qApp,
                [&done, &longestNs, posted] {
                    const qint64 ns = posted.nsecsElapsed();
                    qint64 seen = longestNs.load();
                    while (ns > seen && !longestNs.compare_exchange_weak(seen, ns)) {
                    }
                    if (!done && scriptRunWindow && scriptRunWindow->hasFinished())
                        scriptRunWindow->ui->stopCloseButton->click();
                },
                Qt::BlockingQueuedConnection);
        }
        watcherEnded = true;
    });
    // A new document for each run, as a new tab gets.
    panel.scriptEditor()->clear();
    bench::resetPeak();
    RunnerFigures figures;
    QElapsedTimer timer;
    timer.start();
    panel.loadFile(file);
    figures.openSeconds = seconds(timer);
    panel.runScript(panel.scriptToRun());
    figures.seconds = seconds(timer);
    figures.peakKiB = bench::peakKiB();
    done = true;
    // The watcher may be waiting for its last answer.
    while (!watcherEnded)
        QCoreApplication::processEvents();
    watcher.join();
    qApp->removeEventFilter(&counter);
    figures.paints = counter.paints;
    figures.longestAnswerMs = double(longestNs.load()) / 1e6;
    return figures;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

void printSpread(const char *label, const Spread &s, const char *unit)
{
    std::printf("  %-36s min %8.2f  median %8.2f  max %8.2f %s\n", label, s.min, s.median, s.max, unit);
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : -1;
}

struct Script {
    QString title;
    QString file;
    QString table;
    int rows;
    bool createsTable; // the file creates its table (a dump); else it is created before each run
};

void compare(SqlEditorTab &panel, db::Connection &fixture, const Script &script, int pairs)
{
    const double megabytes = double(QFileInfo(script.file).size()) / (1024 * 1024);
    std::vector<double> client, runner, ratio, open, clientPeak, runnerPeak, longest;
    int paints = 0;
    const auto reset = [&] {
        if (script.table.isEmpty())
            return;
        if (script.createsTable)
            fixture.executeDirect(QStringLiteral("DROP TABLE IF EXISTS ") + script.table);
        else
            resetTable(fixture);
    };
    for (int pair = 0; pair < pairs; ++pair) {
        ClientFigures c;
        RunnerFigures r;
        // Alternating which goes first, so neither always meets a warmer server.
        for (int side = 0; side < 2; ++side) {
            reset();
            if ((side == 0) == (pair % 2 == 0)) {
                c = runClient(script.file);
                if (script.rows >= 0)
                    checkRows(fixture, script.table, script.rows, "mariadb");
            } else {
                r = runRunner(panel, script.file);
                if (script.rows >= 0)
                    checkRows(fixture, script.table, script.rows, "the program");
            }
        }
        client.push_back(c.seconds);
        runner.push_back(r.seconds);
        ratio.push_back(c.seconds / r.seconds);
        open.push_back(r.openSeconds);
        clientPeak.push_back(double(c.peakKiB) / 1024);
        runnerPeak.push_back(double(r.peakKiB) / 1024);
        longest.push_back(r.longestAnswerMs);
        paints += r.paints;
    }
    std::printf("\n%s: %d rows, file %.1f MiB, %d pairs, load %.1f\n", qPrintable(script.title), script.rows, megabytes,
                pairs, loadAverage());
    printSpread("mariadb < file (s)", spread(client), "");
    printSpread("program: Open + F9 (s)", spread(runner), "");
    printSpread("  of which Open (s)", spread(open), "");
    printSpread("program / client throughput", spread(ratio), "(goal >= 0.90)");
    printSpread("mariadb peak memory (MiB)", spread(clientPeak), "");
    printSpread("program peak memory (MiB)", spread(runnerPeak), "");
    std::printf("  program peak limit 2 x file + 100 MiB: %.1f MiB\n", 2 * megabytes + 100);
    printSpread("longest main-thread answer (ms)", spread(longest), "");
    std::printf("  dialog paints per run: %d\n", paints / pairs);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        ProcessState::start();
        if (!bench::openBenchDatabase(*serverConnection))
            return 2;
        serverFamily = QStringLiteral("mysql");
        auto fixture = std::make_unique<db::Connection>();
        bench::openBenchDatabase(*fixture);
        QTemporaryDir dir;
        auto *panel = new SqlEditorTab;
        const int pairs = qEnvironmentVariableIsSet("QOVA_BENCH_PAIRS") ? qEnvironmentVariableIntValue("QOVA_BENCH_PAIRS") : 3;

        // "file=PATH": that script only, as it stands (it makes and fills its own tables).
        const QStringList only = app.arguments().mid(1);
        if (!only.isEmpty() && only.first().startsWith(QLatin1String("file="))) {
            compare(*panel, *fixture, {only.first().mid(5), only.first().mid(5), QString(), -1, true}, pairs);
            delete panel;
            return 0;
        }
        std::vector<Script> scripts;
        for (const int perStatement : {1, 1000}) {
            const QString file = dir.filePath(QStringLiteral("script-%1.sql").arg(perStatement));
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly))
                return 1;
            out.write(script(perStatement).toUtf8());
            scripts.push_back({QStringLiteral("%1 INSERTs of %2 row(s)").arg(kRows / perStatement).arg(perStatement), file,
                               kTable, kRows, false});
        }
        const QString dumpFile = dir.filePath(QStringLiteral("dump.sql"));
        makeDump(*fixture, dumpFile);
        scripts.push_back({QStringLiteral("mariadb-dump of %1 rows (binary column)").arg(dumpRows()), dumpFile, kDumpTable,
                           dumpRows(), true});

        for (const Script &s : scripts)
            if (only.isEmpty() || only.contains(s.table == kDumpTable ? QStringLiteral("dump") : QStringLiteral("inserts")))
                compare(*panel, *fixture, s, pairs);
        fixture->executeDirect(QStringLiteral("DROP TABLE IF EXISTS ") + kDumpTable);
        delete panel;
        fixture.reset();
        ProcessState::finish();
    } catch (const db::SqlException &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
