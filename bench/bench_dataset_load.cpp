// Reads a table of 1,000,000 rows x 8 columns whole into a db::Query and compares time and
// memory with the command-line client reading the same table.
//
// Uses the server named by QOVA_TEST_HOST / _PORT / _ADMIN_USER / _ADMIN_PASSWORD (start one
// with scripts/test-server). The table is made once, in the database "qova_bench".
#include "BenchServer.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>

namespace {

// The table counts as ready only when it holds exactly this many rows, so changing this value
// makes the next run drop and refill it.
constexpr int RowCount = 1000000;

// Drops and recreates t, then fills it in one INSERT from the server's seq_1_to_N sequence table,
// so id runs from 1 to RowCount and every other column is derived from it.
void fillTable(db::Connection &conn)
{
    conn.executeDirect(QStringLiteral("DROP TABLE IF EXISTS t"));
    conn.executeDirect(QStringLiteral(
        "CREATE TABLE t (id INT PRIMARY KEY, big BIGINT, name VARCHAR(64), created DATETIME, "
        "amount DECIMAL(12,2), description VARCHAR(255), ratio DOUBLE, notes TEXT) ENGINE=InnoDB"));
    // Deterministic values of realistic widths, made by the server from its sequence engine.
    conn.executeDirect(QStringLiteral(
        "INSERT INTO t SELECT seq, seq * 1000003, CONCAT('customer-', seq), "
        "'2020-01-01 00:00:00' + INTERVAL seq MINUTE, (seq % 100000) / 7, "
        "CONCAT('Order ', seq, ' for a customer in the northern region, shipped by road'), "
        "seq / 3.0e0, "
        "IF(seq % 10 = 0, NULL, CONCAT('Delivered on time. Package ', seq, ' signed for at the front "
        "desk; no damage reported by the carrier or the customer.')) "
        "FROM seq_1_to_%1").arg(RowCount));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        db::Connection conn;
        if (!bench::openBenchDatabase(conn))
            return 2;
        if (!bench::tableHolds(conn, QStringLiteral("t"), RowCount)) {
            std::printf("filling qova_bench.t with %d rows...\n", RowCount);
            std::fflush(stdout);
            fillTable(conn);
        }
        // The summed text length of every cell is the yardstick for the memory ratio printed
        // below. COALESCE keeps a NULL note from making its row's whole sum NULL, which SUM would
        // then skip.
        const double textBytes = bench::scalar(conn, QStringLiteral(
            "SELECT SUM(LENGTH(id) + LENGTH(big) + LENGTH(name) + LENGTH(created) + LENGTH(amount) + "
            "LENGTH(description) + LENGTH(ratio) + COALESCE(LENGTH(notes), 0)) FROM t")).toDouble();

        // The command-line client, reading the same rows as they arrive.
        QProcess client;
        // The password goes to the client through MYSQL_PWD in its environment, not on its command
        // line.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MYSQL_PWD"), qEnvironmentVariable("QOVA_TEST_ADMIN_PASSWORD"));
        client.setProcessEnvironment(env);
        // Output is discarded so the time is the client's reading and printing, not this process
        // collecting megabytes of text.
        client.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        // The timer starts before the process does, so clientSeconds includes its start-up and
        // connection.
        timer.start();
        // --quick makes the client print rows as they arrive instead of buffering the whole result
        // first.
        client.start(QStringLiteral("mariadb"),
                     {QStringLiteral("--no-defaults"), QStringLiteral("--quick"), QStringLiteral("-h"), conn.hostName(),
                      QStringLiteral("-P"), QString::number(conn.port()), QStringLiteral("-u"), conn.user(), bench::Database,
                      QStringLiteral("-e"), QStringLiteral("SELECT * FROM t")});
        if (!client.waitForFinished(-1) || client.exitCode() != 0) {
            std::fprintf(stderr, "the mariadb client failed: %s\n", qPrintable(client.readAllStandardError()));
            return 1;
        }
        const double clientSeconds = double(timer.nsecsElapsed()) / 1e9;

        // Measured after the client has finished, so only the dataset's own allocation shows in
        // the delta.
        const qint64 rssBefore = bench::residentKiB();
        db::Query q(&conn);
        q.setSQL(QStringLiteral("SELECT * FROM t"));
        timer.restart();
        q.open();
        const double datasetSeconds = double(timer.nsecsElapsed()) / 1e9;
        // residentKiB reports KiB; times 1024 gives bytes, so 400,000 KiB prints as 409.6 MB.
        const double rssDelta = double(bench::residentKiB() - rssBefore) * 1024.0;

        std::printf("rows read:              %d (%d columns)\n", q.rowCount(), q.fieldCount());
        std::printf("text size of the data:  %.1f MB\n", textBytes / 1e6);
        std::printf("mariadb --quick:        %.2f s\n", clientSeconds);
        std::printf("db::Query open:         %.2f s  (%.2f x the client)\n", datasetSeconds,
                    datasetSeconds / clientSeconds);
        std::printf("resident memory added:  %.1f MB  (%.2f x the text size)\n", rssDelta / 1e6,
                    rssDelta / textBytes);
        // A short read still prints its figures but exits with 1.
        return q.rowCount() == RowCount ? 0 : 1;
    } catch (const db::SqlException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
