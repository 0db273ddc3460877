// Exports a table of 1,000,000 rows streamed from the server into each format and reports time,
// file size and the resident memory the export adds (it should stay flat: rows go to the file as
// they arrive). For comparison, the memory of the same rows read whole into a db::Query.
//
// Uses the server named by QOVA_TEST_HOST / _PORT / _ADMIN_USER / _ADMIN_PASSWORD (start one
// with scripts/test-server). The table is made once, in the database "qova_bench".
#include "BenchServer.h"
#include "db/Query.h"
#include "export/ExportFormats.h"
#include "export/ExportJob.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int RowCount = 1000000;

void makeTable(db::Connection &conn)
{
    conn.executeDirect(QStringLiteral("DROP TABLE IF EXISTS export_rows"));
    conn.executeDirect(QStringLiteral(
        "CREATE TABLE export_rows (id INT PRIMARY KEY, name VARCHAR(64), amount DECIMAL(14,4), "
        "stamp DATETIME(6), note TEXT, code VARBINARY(16)) DEFAULT CHARSET=utf8mb4"));
    conn.executeDirect(QStringLiteral(
                           "INSERT INTO export_rows SELECT seq, CONCAT('Name \"', seq, '\", ção'), seq / 9, "
                           "'2020-01-01 00:00:00' + INTERVAL seq SECOND + INTERVAL seq MICROSECOND, "
                           "IF(seq % 7 = 0, NULL, CONCAT('line one; ', seq, '\\nline two <&>')), UNHEX(MD5(seq)) "
                           "FROM seq_1_to_%1")
                           .arg(RowCount));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        db::Connection conn;
        if (!bench::openBenchDatabase(conn))
            return 2;
        if (!bench::tableHolds(conn, QStringLiteral("export_rows"), RowCount)) {
            std::printf("filling qova_bench.export_rows with %d rows...\n", RowCount);
            std::fflush(stdout);
            makeTable(conn);
        }

        const formats::FormatSettings fs = dataexport::exportFormatSettings(formats::FormatSettings());

        QTemporaryDir dir;
        std::printf("%-12s %9s %10s %10s %12s\n", "format", "seconds", "rows/s", "file MB", "peak RSS +MB");
        for (dataexport::ExportFormat format : dataexport::AllFormats) {
            dataexport::ExportSettings s;
            s.format = format;
            s.tableName = QStringLiteral("export_rows");
            s.fileName = dir.filePath(QStringLiteral("out.") + dataexport::defaultSuffix(format));
            const qint64 before = bench::residentKiB();
            qint64 peak = before;
            dataexport::ExportJob job(s, fs);
            job.setProgress([&](qint64) { peak = std::max(peak, bench::residentKiB()); return true; }, 20000);
            dataexport::QueryRowSource rows(conn, QStringLiteral("SELECT * FROM export_rows"));
            QElapsedTimer timer;
            timer.start();
            job.run(rows);
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            static const char *const names[] = {"csv", "fixed", "xml", "xml+xsd", "json", "sql", "tex"};
            std::printf("%-12s %9.2f %10.0f %10.1f %12.1f\n", names[int(format)], seconds, RowCount / seconds,
                        double(QFileInfo(s.fileName).size()) / 1e6, double(peak - before) / 1024.0);
            std::fflush(stdout);
            if (job.rowsWritten() != RowCount)
                return 1;
            QFile::remove(s.fileName);
        }

        const qint64 before = bench::residentKiB();
        db::Query whole(&conn);
        whole.setSQL(QStringLiteral("SELECT * FROM export_rows"));
        whole.open();
        std::printf("for comparison, the same rows read whole into a db::Query: +%.1f MB resident\n",
                    double(bench::residentKiB() - before) / 1024.0);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
