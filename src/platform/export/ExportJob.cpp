#include "export/ExportJob.h"

#include "export/FormatWriter.h"

#include <QFile>
#include <algorithm>

namespace dataexport {

namespace {

// Thrown through the source when the progress callback asks to stop.
struct Cancelled {};

constexpr qsizetype FlushSize = 256 * 1024;

} // namespace

ExportJob::ExportJob(ExportSettings settings, const formats::FormatSettings &fs)
    : m_settings(std::move(settings)), m_formats(fs)
{
}

ExportJob::~ExportJob() = default;

void ExportJob::setProgress(std::function<bool(qint64)> progress, int everyRows)
{
    m_progress = std::move(progress);
    m_everyRows = std::max(1, everyRows);
}

ExportOutcome ExportJob::run(RowSource &source)
{
    m_rows = 0;
    m_writer.reset();
    m_buffer.clear();
    files::AtomicFile file(m_settings.fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ExportFileError(m_settings.fileName, file.failureReason());
    m_file = &file;
    // The writer goes with the run on every path (the fixed-length writer's spool with it).
    const auto done = [this, &file] {
        m_file = nullptr;
        m_writer.reset();
        file.cancelWriting();
    };
    try {
        source.read(*this);
        if (!m_writer)
            setFields({}); // a statement without a result: an export of nothing
        m_writer->end(m_buffer);
        flush(true);
        const QStringList sideFiles = commitSideFiles();
        if (!file.commit()) {
            // A schema without the file it describes would be a partial export.
            for (const QString &name : sideFiles)
                QFile::remove(name);
            throw ExportFileError(m_settings.fileName, file.failureReason());
        }
    } catch (const Cancelled &) {
        done();
        return ExportOutcome::Cancelled;
    } catch (...) {
        // The temporary file goes when the AtomicFile does, without a commit.
        done();
        throw;
    }
    m_file = nullptr;
    m_writer.reset();
    return ExportOutcome::Written;
}

void ExportJob::setFields(const QList<db::FieldDef> &fields)
{
    m_writer = makeWriter({m_settings, fields, m_formats, [this] { flush(false); }});
    m_writer->begin(m_buffer);
}

void ExportJob::addRow(const char *const *cells, const unsigned long *lengths)
{
    m_writer->row(m_buffer, CellRow{cells, lengths});
    ++m_rows;
    flush(false);
    if (m_progress && m_rows % m_everyRows == 0 && !m_progress(m_rows))
        throw Cancelled{};
}

void ExportJob::flush(bool always)
{
    if (m_buffer.isEmpty() || (!always && m_buffer.size() < FlushSize))
        return;
    if (m_file->write(m_buffer) != m_buffer.size())
        throw ExportFileError(m_settings.fileName, m_file->failureReason());
    m_buffer.resize(0);
}

QStringList ExportJob::commitSideFiles()
{
    QStringList written;
    for (const auto &[name, content] : m_writer->sideFiles()) {
        try {
            files::writeWholeFile(name, content);
        } catch (const files::FileWriteError &) {
            for (const QString &done : written)
                QFile::remove(done);
            throw;
        }
        written.append(name);
    }
    return written;
}

} // namespace dataexport
