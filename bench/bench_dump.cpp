// Dumps a table of 1,000,000 rows to a file through the program's dump (writeDatabaseDump
// into a QSaveFile, as the dump dialog does) and through mariadb-dump, in the same run, and
// prints rows per second for each and the program's peak memory above its idle size.
//
// Server from QOVA_TEST_* (scripts/test-server). The table is made once in the benchmarks'
// database and kept for later runs.
#include "BenchServer.h"
#include "core/uDados.h"
#include "db/Connection.h"
#include "sqleditor/DatabaseDump.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 1000000;
const QString kTable = QStringLiteral("dump_orders");

QString env(const char *name) { return qEnvironmentVariable(name); }

// Integers, a decimal, a double, a date-time with fractions, a short text with quotes, a
// nullable column and a small binary value: about 150 bytes a row.
void createTable(db::Connection &conn)
{
    if (bench::tableHolds(conn, kTable, kRows))
        return;
    std::printf("filling %s.%s with %d rows (once)...\n", qPrintable(bench::Database), qPrintable(kTable), kRows);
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
}

double seconds(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e9; }

double runMariadbDump(const QString &file, const QStringList &extra)
{
    QProcess dump;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MYSQL_PWD"), env("QOVA_TEST_ADMIN_PASSWORD"));
    dump.setProcessEnvironment(environment);
    dump.setStandardOutputFile(file);
    QStringList arguments = {QStringLiteral("--no-defaults"), QStringLiteral("-h"), env("QOVA_TEST_HOST"),
                             QStringLiteral("-P"), env("QOVA_TEST_PORT"), QStringLiteral("-u"),
                             env("QOVA_TEST_ADMIN_USER")};
    arguments += extra;
    arguments += {bench::Database, kTable};
    QElapsedTimer timer;
    timer.start();
    dump.start(QStringLiteral("mariadb-dump"), arguments);
    if (!dump.waitForFinished(-1) || dump.exitCode() != 0) {
        std::fprintf(stderr, "mariadb-dump failed: %s\n", dump.readAllStandardError().constData());
        std::exit(1);
    }
    return seconds(timer);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        auto conn = std::make_unique<db::Connection>();
        if (!bench::openBenchDatabase(*conn))
            return 2;
        createTable(*conn);
        QTemporaryDir dir;
        const QString ours = dir.filePath(QStringLiteral("ours.sql"));
        Conexao = conn.get();
        DumpOptions options;
        options.views = options.procedures = options.functions = options.triggers = options.events = false;
        options.tableNames = {kTable};

        // A first pass warms the server's buffer pool and the file system for both tools.
        runMariadbDump(dir.filePath(QStringLiteral("warm.sql")), {});
        const qint64 idleKb = bench::residentKiB();
        bench::resetPeak();
        QElapsedTimer timer;
        timer.start();
        {
            QSaveFile out(ours);
            if (!out.open(QIODevice::WriteOnly))
                throw DumpWriteError(out.errorString());
            writeDatabaseDump(options, out);
            if (!out.commit())
                throw DumpWriteError(out.errorString());
        }
        const double ourSeconds = seconds(timer);
        const qint64 peakKb = bench::peakKiB();
        Conexao = nullptr;

        const QString theirs = dir.filePath(QStringLiteral("theirs.sql"));
        const double extended = runMariadbDump(theirs, {});
        const qint64 theirSize = QFileInfo(theirs).size();
        const double oneRowEach = runMariadbDump(theirs, {QStringLiteral("--skip-extended-insert")});
        const qint64 theirRowSize = QFileInfo(theirs).size();

        std::printf("rows                                              : %d\n", kRows);
        std::printf("program dump                                      : %7.2f s  %9.0f rows/s  %6.1f MB file\n",
                    ourSeconds, kRows / ourSeconds, double(QFileInfo(ours).size()) / 1e6);
        std::printf("mariadb-dump (defaults: extended inserts, --quick): %7.2f s  %9.0f rows/s  %6.1f MB file\n",
                    extended, kRows / extended, double(theirSize) / 1e6);
        std::printf("mariadb-dump --skip-extended-insert (one row each): %7.2f s  %9.0f rows/s  %6.1f MB file\n",
                    oneRowEach, kRows / oneRowEach, double(theirRowSize) / 1e6);
        std::printf("throughput / mariadb-dump defaults                : %7.2f\n", extended / ourSeconds);
        std::printf("throughput / mariadb-dump one row each            : %7.2f\n", oneRowEach / ourSeconds);
        std::printf("program memory idle / peak during the dump        : %7.1f / %.1f MB (+%.1f MB)\n",
                    double(idleKb) / 1024, double(peakKb) / 1024, double(peakKb - idleKb) / 1024);
    } catch (const db::SqlException &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    } catch (const DumpWriteError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
