#pragma once
// The data exporter: asks for the format, then for the file and the format's options, and writes
// the rows of a source with a progress dialog that can cancel. Values are written through the
// process's format settings (formats::defaults()); the caller sets the ones an export needs
// before execute() and restores its own afterwards.
//
//   desktop::DataExporter exporter(texts, this);
//   exporter.setTableNameHint(tableChooser->currentText());
//   dataexport::DatasetRowSource rows(*dataset);
//   exporter.execute(rows);
//
// The file offered is named after the table of the hint, in the folder of the last export (the
// home folder at first); the same table again is offered the last choice. Every failure ends
// the export and propagates to the caller: dataexport::ExportFileError when the file cannot be
// written (the caller may offer the dialogs again: the next execute() starts from the choices of
// this one, the failed file name included), the source's own failures (the server's) as they
// are. A cancelled or failed export leaves no file. The caller says that the export finished
// (rowsWritten(), settings().fileName).
#include "desktop/TextLookup.h"
#include "export/ExportSettings.h"
#include "export/RowSource.h"

#include <functional>

class QProgressDialog;
class QWidget;

namespace desktop {

class DataExporter {
public:
    enum class Result { Exported,
                        Cancelled };

    explicit DataExporter(TextLookup texts, QWidget *parent = nullptr);

    void setTableNameHint(const QString &name);
    // The family SQL exports write their names and literals for (default: MySQL).
    void setSqlFamily(sql::Family family);

    Result execute(dataexport::RowSource &source);

    // How the writing waits on a server: runs `write` (on a worker thread, say) with `window`
    // shown, wires the window's Cancel to whatever stops the server, and returns once write has
    // ended, or throws what it threw. A runner that returns before write has finished, or
    // swallows its failure, leaves the export cancelled. Without one, rows are written here and
    // the window handles its events between them.
    using WaitRunner = std::function<void(QProgressDialog &window, const std::function<void()> &write)>;
    void setWaitRunner(WaitRunner runner) { m_waitRunner = std::move(runner); }

    // The choices of the last run, offered again by the next one.
    const dataexport::ExportSettings &settings() const { return m_settings; }
    // The rows the last run wrote.
    qint64 rowsWritten() const { return m_rowsWritten; }

private:
    Result write(dataexport::RowSource &source);
    QString rowsText(qint64 rows) const;
    static int barValue(qint64 rows, qint64 expected);
    // The file offered for the hint's table when the last choice was made for another one.
    void offerFileForTable();

    TextLookup m_texts;
    QWidget *m_parent;
    dataexport::ExportSettings m_settings;
    QString m_tableHint;
    QString m_fileChosenFor; // the hint the file name in m_settings was chosen for
    qint64 m_rowsWritten = 0;
    WaitRunner m_waitRunner;
};

} // namespace desktop
