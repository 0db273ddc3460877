// Runs a script of 100,000 INSERTs through the SQL editor's script runner (a tab's F9 path:
// the worker thread with its wait dialog) and through `mariadb < file`, in the same run, in two
// shapes: one row per statement, and the same rows in 1,000-row multi-row INSERTs. Prints the
// time and rows per second of each, the runner's throughput against the client's, how often
// the dialog painted and the longest time the main thread took to answer a call posted to it
// meanwhile, and the runner's peak memory above what it held before, beside the script's size.
//
// Server from QOVA_TEST_* (scripts/test-server); works in the benchmarks' database.
//
//   build/bench/bench_script_run
#include "BenchServer.h"
#include "core/ProcessState.h"
#include "core/uDados.h"
#include "sqleditor/uScriptSQLPanel.h"
#include "sqleditor/uThreadExecScript.h"
#include "ui_uThreadExecScript.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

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

void resetTable(db::Connection &conn)
{
    conn.executeDirect(QStringLiteral("DROP TABLE IF EXISTS script_run"));
    conn.executeDirect(QStringLiteral("CREATE TABLE script_run (id INT PRIMARY KEY, name VARCHAR(60), amount DECIMAL(10,2))"));
}

void checkRows(db::Connection &conn, const char *who)
{
    const QString count = bench::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM script_run"));
    if (count != QString::number(kRows)) {
        std::fprintf(stderr, "%s left %s rows instead of %d\n", who, qPrintable(count), kRows);
        std::exit(1);
    }
}

double seconds(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e9; }

double runClient(const QString &file)
{
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MYSQL_PWD"), env("QOVA_TEST_ADMIN_PASSWORD"));
    client.setProcessEnvironment(environment);
    client.setStandardInputFile(file);
    QElapsedTimer timer;
    timer.start();
    client.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("-h"), env("QOVA_TEST_HOST"),
                                             QStringLiteral("-P"), env("QOVA_TEST_PORT"), QStringLiteral("-u"),
                                             env("QOVA_TEST_ADMIN_USER"), bench::Database});
    if (!client.waitForFinished(-1) || client.exitCode() != 0) {
        std::fprintf(stderr, "mariadb failed: %s\n", client.readAllStandardError().constData());
        std::exit(1);
    }
    return seconds(timer);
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
            if (widget && fThreadExecScripts && widget->window() == fThreadExecScripts)
                ++paints;
        }
        return false;
    }
};

struct RunnerFigures {
    double seconds = 0;
    int paints = 0;
    double longestAnswerMs = 0;
    qint64 growthKiB = 0;
};

// The run as F9 makes it; a watcher thread asks the main thread every 20 ms how it is doing
// (and closes the dialog once the script has ended), measuring how long each answer took.
RunnerFigures runRunner(TSqlScriptPainel &panel, const QString &text)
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
                    if (!done && fThreadExecScripts && fThreadExecScripts->terminou())
                        fThreadExecScripts->ui->BitBtn1->click();
                },
                Qt::BlockingQueuedConnection);
        }
        watcherEnded = true;
    });
    const qint64 before = bench::residentKiB();
    bench::resetPeak();
    QElapsedTimer timer;
    timer.start();
    panel.ExecutaScript(text);
    RunnerFigures figures;
    figures.seconds = seconds(timer);
    figures.growthKiB = bench::peakKiB() - before;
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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        ProcessState::start();
        if (!bench::openBenchDatabase(*Conexao))
            return 2;
        TipoBanco = QStringLiteral("mysql");
        auto fixture = std::make_unique<db::Connection>();
        bench::openBenchDatabase(*fixture);
        QTemporaryDir dir;
        auto *panel = new TSqlScriptPainel;

        std::printf("rows: %d\n", kRows);
        for (const int perStatement : {1, 1000}) {
            const QString text = script(perStatement);
            const QString file = dir.filePath(QStringLiteral("script.sql"));
            {
                QFile out(file);
                if (!out.open(QIODevice::WriteOnly))
                    return 1;
                out.write(text.toUtf8());
            }
            resetTable(*fixture);
            const double client = runClient(file);
            checkRows(*fixture, "mariadb");
            resetTable(*fixture);
            const RunnerFigures runner = runRunner(*panel, text);
            checkRows(*fixture, "the runner");

            std::printf("\n%d row(s) per statement, %d statements, script %.1f MB (%.1f MB as the editor holds it)\n",
                        perStatement, kRows / perStatement, double(text.toUtf8().size()) / 1e6,
                        double(text.size()) * 2 / 1e6);
            std::printf("  mariadb < file : %7.2f s  %9.0f rows/s\n", client, kRows / client);
            std::printf("  script runner  : %7.2f s  %9.0f rows/s\n", runner.seconds, kRows / runner.seconds);
            std::printf("  runner / client throughput : %.2f\n", client / runner.seconds);
            std::printf("  dialog paints: %d; longest answer of the main thread: %.1f ms\n", runner.paints,
                        runner.longestAnswerMs);
            std::printf("  runner peak memory above its start: %.1f MB\n", double(runner.growthKiB) / 1024);
        }
        delete panel;
        fixture.reset();
        ProcessState::finish();
    } catch (const db::SqlException &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
