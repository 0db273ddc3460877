// Exports a table of 1,000,000 rows streamed from the server into each format and reports time,
// file size and the resident memory the export adds (it should stay flat: rows go to the file as
// they arrive). For comparison, the memory of the same rows read whole into a db::Query.
//
// Uses the server named by QOVA_TEST_HOST / _PORT / _ADMIN_USER / _ADMIN_PASSWORD (start one
// with scripts/test-server). The table is made once, in the database "qova_bench".
#include "db/Query.h"
#include "export/ExportFormats.h"
#include "export/ExportJob.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int RowCount = 1000000;
const QString Database = QStringLiteral("qova_bench");

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const auto m = QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+)")).match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

QString firstCell(db::Connection &conn, const QString &sql)
{
    db::Query q(&conn);
    q.setSQL(sql);
    q.open();
    return q.isEmpty() ? QString() : q.text(0, 0);
}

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
    const QString host = qEnvironmentVariable("QOVA_TEST_HOST");
    if (host.isEmpty()) {
        std::fprintf(stderr, "set QOVA_TEST_HOST, QOVA_TEST_PORT, QOVA_TEST_ADMIN_USER and "
                             "QOVA_TEST_ADMIN_PASSWORD (scripts/test-server start DIR; source DIR/env)\n");
        return 2;
    }
    try {
        db::Connection conn;
        conn.setProtocol(QStringLiteral("mysql-5"));
        conn.setHostName(host);
        conn.setPort(qEnvironmentVariable("QOVA_TEST_PORT").toInt());
        conn.setUser(qEnvironmentVariable("QOVA_TEST_ADMIN_USER"));
        conn.setPassword(qEnvironmentVariable("QOVA_TEST_ADMIN_PASSWORD"));
        conn.connect();
        conn.executeDirect(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + conn.quoteIdentifier(Database));
        conn.executeDirect(QStringLiteral("USE ") + conn.quoteIdentifier(Database));
        const QString present = firstCell(conn, QStringLiteral(
                                                    "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() AND table_name = 'export_rows'"));
        if (present != u"1" || firstCell(conn, QStringLiteral("SELECT COUNT(*) FROM export_rows")) != QString::number(RowCount)) {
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
            const qint64 before = residentKiB();
            qint64 peak = before;
            dataexport::ExportJob job(s, fs);
            job.setProgress([&](qint64) { peak = std::max(peak, residentKiB()); return true; }, 20000);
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

        const qint64 before = residentKiB();
        db::Query whole(&conn);
        whole.setSQL(QStringLiteral("SELECT * FROM export_rows"));
        whole.open();
        std::printf("for comparison, the same rows read whole into a db::Query: +%.1f MB resident\n",
                    double(residentKiB() - before) / 1024.0);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
