#pragma once
// Writes the rows of a source to a file in one format, row by row as they are read: only the
// row in hand and a small buffer are in memory. The file appears only when the export is
// complete (files::AtomicFile): a cancelled or failed export leaves no file behind and an
// existing file as it was.
//
//   dataexport::ExportJob job(settings);          // values through formats::defaults()
//   job.setProgress([&](qint64 rows) { return !cancelled; });
//   if (job.run(source) == dataexport::ExportOutcome::Cancelled) ...
//
// Main thread or not, one job per run; the source's connection is busy while it runs.
#include "export/ExportSettings.h"
#include "export/RowSource.h"
#include "files/AtomicFile.h"
#include "formats/FormatSettings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace dataexport {

class FormatWriter;

enum class ExportOutcome { Written,
                           Cancelled };

// The export file (or the schema beside it) could not be created, written or put in place:
// its name and the system's cause.
using ExportFileError = files::FileWriteError;

class ExportJob : private db::RowSink {
public:
    explicit ExportJob(ExportSettings settings, const formats::FormatSettings &fs = formats::defaults());
    ~ExportJob() override;

    // Called after every `everyRows` rows with the count written so far; returning false
    // cancels the export.
    void setProgress(std::function<bool(qint64 rowsWritten)> progress, int everyRows = 256);

    // Throws ExportFileError for a file failure and lets every failure of the source through;
    // in both cases nothing is written.
    ExportOutcome run(RowSource &source);
    qint64 rowsWritten() const { return m_rows; }

private:
    void setFields(const QList<db::FieldDef> &fields) override;
    void addRow(const char *const *cells, const unsigned long *lengths) override;
    void flush(bool always);
    // The files written beside the export, put in place; their names.
    QStringList commitSideFiles();

    ExportSettings m_settings;
    // A copy: callers may pass a temporary (the regional settings of the moment).
    const formats::FormatSettings m_formats;
    std::function<bool(qint64)> m_progress;
    int m_everyRows = 256;
    std::unique_ptr<FormatWriter> m_writer;
    files::AtomicFile *m_file = nullptr;
    QByteArray m_buffer;
    qint64 m_rows = 0;
};

} // namespace dataexport
