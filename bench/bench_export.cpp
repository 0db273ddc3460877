// Exports a table of 1,000,000 rows as a user does, through the main window (offscreen): the
// tables pop-up's "export table" (onExportTable: the row count, the format and options
// dialogs, the rows streamed to the file under the progress dialog, the closing message), one
// format after the other; beside each run, `mariadb -B -e "SELECT * FROM ..." > file`, the
// client's own export of the same rows. Runs alternate program / client in pairs; per format it
// prints the throughput ratio program / client (client seconds / program seconds: 1.0 is level,
// above is faster) as min / median / max over the pairs, the median seconds of each, the file
// sizes and the program's peak memory above its size before the export.
//
//   bench_export [--pairs N] [--formats csv,sql,...]
//
// Server from QOVA_TEST_HOST, QOVA_TEST_PORT, QOVA_TEST_ADMIN_USER, QOVA_TEST_ADMIN_PASSWORD
// (scripts/test-server). The table is made once in the database qova_bench and kept. HOME is a
// temporary folder for the settings; the program's files ("linguagens", "dididariv.db") are read
// beside the executable: run a copy placed in build/bin.
#include "BenchProgram.h"
#include "BenchServer.h"
#include "core/DataModule.h"
#include "export/ExportSettings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int RowCount = 1000000;
const QString Table = QStringLiteral("export_rows");

void makeTable(db::Connection &conn)
{
    if (bench::tableHolds(conn, Table, RowCount))
        return;
    std::printf("filling qova_bench.%s with %d rows (once)...\n", qPrintable(Table), RowCount);
    std::fflush(stdout);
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

// Answers the exporter's dialogs as a user would: the format, then the file.
class DialogAnswers {
public:
    DialogAnswers()
    {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { answer(); });
        m_timer.start();
    }
    dataexport::ExportFormat format = dataexport::ExportFormat::Csv;
    QString file;

private:
    void answer()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w->property("answered").toBool())
            return;
        auto *buttons = w->findChild<QDialogButtonBox *>();
        if (auto *list = w->findChild<QListWidget *>(QStringLiteral("formatList"))) {
            list->setCurrentRow(int(format));
        } else if (auto *name = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
            name->setText(file);
        } else {
            return; // the progress dialog
        }
        w->setProperty("answered", true);
        buttons->button(QDialogButtonBox::Ok)->click();
    }
    QTimer m_timer;
};

double seconds(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e9; }

double runClient(const QString &file)
{
    QProcess client;
    client.setStandardOutputFile(file);
    QElapsedTimer timer;
    timer.start();
    bench::startClient(client, {QStringLiteral("-D"), bench::Database, QStringLiteral("-B"), QStringLiteral("-e"),
                                QStringLiteral("SELECT * FROM ") + Table});
    if (!client.waitForFinished(-1) || client.exitCode() != 0) {
        std::fprintf(stderr, "mariadb client failed: %s\n", client.readAllStandardError().constData());
        std::exit(1);
    }
    return seconds(timer);
}

struct Figures {
    double seconds = 0;
    qint64 peakKiB = 0;
};

Figures runProgram(DialogAnswers &answers, bench::AnsweringDesktop &desk, dataexport::ExportFormat format, const QString &file)
{
    QFile::remove(file);
    QFile::remove(dataexport::schemaFileName(file));
    answers.format = format;
    answers.file = file;
    desk.lastText.clear();
    const qint64 before = bench::residentKiB();
    bench::resetPeak();
    QElapsedTimer timer;
    timer.start();
    mainWindow->onExportTable();
    Figures f{seconds(timer), bench::peakKiB() - before};
    if (!desk.lastText.contains(QString::number(RowCount)) || !QFileInfo::exists(file)) {
        std::fprintf(stderr, "the export did not finish: %s\n", qPrintable(desk.lastText));
        std::exit(1);
    }
    return f;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    const bench::OffscreenHome offscreen;
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int pairs = std::max(1, args.value(args.indexOf(QStringLiteral("--pairs")) + 1, QStringLiteral("3")).toInt());
    const QStringList names{"csv", "fixed", "xml", "xml+xsd", "json", "sql", "tex"};
    const QStringList wanted = args.contains(QStringLiteral("--formats"))
                                   ? args.value(args.indexOf(QStringLiteral("--formats")) + 1).split(QLatin1Char(','))
                                   : names;
    bench::AnsweringDesktop desk(false);
    try {
        {
            db::Connection conn;
            if (!bench::openBenchDatabase(conn))
                return 2;
            makeTable(conn);
        }
        if (!bench::startMainWindow(bench::Database))
            return 1;
        mainWindow->connectionsPage()->connections()->setRecNo(0);
        mainWindow->connectChosenConnection();
        if (connectedState != QLatin1String("sim") || !mainWindow->tablesPage()->tables()->locate(QStringLiteral("nome_tabela"), Table)) {
            std::fprintf(stderr, "not connected, or %s is not in the tables list\n", qPrintable(Table));
            return 1;
        }

        QTemporaryDir out;
        DialogAnswers answers;
        const QString clientFile = out.filePath(QStringLiteral("client.tsv"));
        std::printf("%d rows, %d pairs per format (program, then mariadb -B), load average %.1f at the start\n",
                    RowCount, pairs, loadAverage());
        std::printf("%-8s %28s %10s %10s %9s %9s %12s\n", "format", "ratio program/client min/med/max",
                    "program s", "client s", "file MB", "client MB", "peak +MiB");
        for (dataexport::ExportFormat format : dataexport::AllFormats) {
            const QString name = names[int(format)];
            if (!wanted.contains(name))
                continue;
            const QString file = out.filePath(QStringLiteral("out.") + dataexport::defaultSuffix(format));
            QList<double> ratios, program, client;
            qint64 peak = 0;
            for (int p = 0; p < pairs; ++p) {
                const Figures f = runProgram(answers, desk, format, file);
                const double c = runClient(clientFile);
                program.append(f.seconds);
                client.append(c);
                ratios.append(c / f.seconds);
                peak = std::max(peak, f.peakKiB);
            }
            std::printf("%-8s %10.2f %6.2f %6.2f      %10.2f %10.2f %9.1f %9.1f %12.1f\n", qPrintable(name),
                        *std::min_element(ratios.cbegin(), ratios.cend()), median(ratios),
                        *std::max_element(ratios.cbegin(), ratios.cend()), median(program), median(client),
                        double(QFileInfo(file).size()) / 1e6, double(QFileInfo(clientFile).size()) / 1e6,
                        double(peak) / 1024.0);
            std::fflush(stdout);
            QFile::remove(file);
            QFile::remove(dataexport::schemaFileName(file));
        }
        std::printf("load average %.1f at the end\n", loadAverage());

        delete mainWindow;
        mainWindow = nullptr;
        ProcessState::finish();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
