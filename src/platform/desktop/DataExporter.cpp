#include "desktop/DataExporter.h"

#include "desktop/ExportDialogs.h"
#include "export/ExportJob.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressBar>
#include <QProgressDialog>

#include <atomic>
#include <optional>

// language keys: dexp_titulo dexp_progresso dexp_linhas

namespace desktop {

namespace {

// The dialog refreshes at most this often; in between, rows are written without a look at it.
constexpr qint64 RefreshMilliseconds = 100;

// A table name as a file name: the characters no file name may hold (on any system) as "_".
QString fileNameFor(const QString &table)
{
    QString name = table;
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return name;
}

} // namespace

DataExporter::DataExporter(TextLookup texts, QWidget *parent) : m_texts(std::move(texts)), m_parent(parent) {}

void DataExporter::setTableNameHint(const QString &name)
{
    m_settings.tableName = name;
    m_tableHint = name;
}

void DataExporter::offerFileForTable()
{
    if (m_tableHint.isEmpty() || m_tableHint == m_fileChosenFor)
        return;
    const QString folder = m_settings.fileName.isEmpty() ? QDir::homePath() : QFileInfo(m_settings.fileName).absolutePath();
    m_settings.fileName = QDir(folder).filePath(fileNameFor(m_tableHint) + QLatin1Char('.')
                                                + dataexport::defaultSuffix(m_settings.format));
}

void DataExporter::setSqlFamily(sql::Family family)
{
    m_settings.sqlFamily = family;
}

DataExporter::Result DataExporter::execute(dataexport::RowSource &source)
{
    ExportFormatDialog formatDialog(m_texts, m_parent);
    formatDialog.setFormat(m_settings.format);
    if (formatDialog.exec() != QDialog::Accepted)
        return Result::Cancelled;
    if (m_settings.format != formatDialog.format()) {
        m_settings.format = formatDialog.format();
        // The file of another format keeps its name with the new format's suffix.
        if (!m_settings.fileName.isEmpty()) {
            const qsizetype dot = m_settings.fileName.lastIndexOf(QLatin1Char('.'));
            const qsizetype slash = m_settings.fileName.lastIndexOf(QLatin1Char('/'));
            if (dot > slash + 1)
                m_settings.fileName = m_settings.fileName.left(dot + 1) + dataexport::defaultSuffix(m_settings.format);
        }
    }
    offerFileForTable();
    ExportOptionsDialog options(m_texts, m_settings, m_parent);
    if (options.exec() != QDialog::Accepted)
        return Result::Cancelled;
    // Kept before writing: after a failure the next run offers the same choices to correct.
    m_settings = options.settings();
    m_fileChosenFor = m_tableHint;
    return write(source);
}

DataExporter::Result DataExporter::write(dataexport::RowSource &source)
{
    const qint64 expected = source.expectedRows();
    QProgressDialog progress(m_parent);
    progress.setWindowTitle(m_texts(QStringLiteral("dexp_titulo")));
    progress.setLabelText(m_texts(QStringLiteral("dexp_progresso")));
    // Modal to the whole application: while rows stream from the connection, nothing else
    // may start a statement on it.
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setMinimumDuration(500);
    progress.setRange(0, expected > 0 ? 1000 : 0);
    progress.setValue(0);

    QElapsedTimer sinceRefresh;
    sinceRefresh.start();
    dataexport::ExportJob job(m_settings);
    m_rowsWritten = 0;
    if (!m_waitRunner) {
        job.setProgress([&](qint64 rows) {
            if (sinceRefresh.elapsed() >= RefreshMilliseconds) {
                sinceRefresh.restart();
                progress.setLabelText(rowsText(rows));
                // Once the dialog shows, setValue also handles its events (the Cancel button).
                progress.setValue(barValue(rows, expected));
            }
            return !progress.wasCanceled();
        });
        const dataexport::ExportOutcome outcome = job.run(source);
        m_rowsWritten = job.rowsWritten();
        return outcome == dataexport::ExportOutcome::Written ? Result::Exported : Result::Cancelled;
    }

    // The rows are written on the runner's thread; the window shows them through posted calls
    // and its own bar, whose updates handle no events.
    auto *bar = new QProgressBar(&progress);
    bar->setRange(progress.minimum(), progress.maximum());
    progress.setBar(bar);
    std::atomic<bool> cancelled{false};
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&cancelled] { cancelled = true; });
    job.setProgress([&](qint64 rows) {
        if (sinceRefresh.elapsed() >= RefreshMilliseconds) {
            sinceRefresh.restart();
            QMetaObject::invokeMethod(
                bar,
                [&progress, bar, text = rowsText(rows), value = barValue(rows, expected)] {
                    progress.setLabelText(text);
                    bar->setValue(value);
                },
                Qt::QueuedConnection);
        }
        return !cancelled;
    });
    std::optional<dataexport::ExportOutcome> outcome;
    m_waitRunner(progress, [&] { outcome = job.run(source); });
    m_rowsWritten = job.rowsWritten();
    return outcome == dataexport::ExportOutcome::Written ? Result::Exported : Result::Cancelled;
}

QString DataExporter::rowsText(qint64 rows) const
{
    return m_texts(QStringLiteral("dexp_progresso")) + QLatin1Char('\n')
           + m_texts(QStringLiteral("dexp_linhas")).replace(QLatin1String("%s"), QString::number(rows));
}

int DataExporter::barValue(qint64 rows, qint64 expected)
{
    return expected > 0 ? int(std::min<qint64>(999, rows * 1000 / expected)) : int(rows % 1000) + 1;
}

} // namespace desktop
