#include "core/RowExport.h"

#include "core/Messages.h"
#include "core/DataModule.h"
#include "db/Connection.h"
#include "desktop/DataExporter.h"
#include "export/ExportFormats.h"
#include "export/ExportJob.h"

namespace {

// Says that the export finished and where the file (and an XML file's schema) went.
void tellExportDone(const desktop::DataExporter &exporter)
{
    const dataexport::ExportSettings &done = exporter.settings();
    QString text = formatPercentS(languageTexts->value("dexp_concluido"), {QString::number(exporter.rowsWritten()), done.fileName});
    if (done.format == dataexport::ExportFormat::XmlWithXsd)
        text += QStringLiteral("\r\n") + formatPercentS(languageTexts->value("dexp_esquema"), {dataexport::schemaFileName(done.fileName)});
    showInformation(text);
}

} // namespace

void exportRows(desktop::DataExporter &exporter, dataexport::RowSource &rows, const QString &tableName)
{
    // SQL exports quote names and write literals for the connection's family.
    exporter.setSqlFamily(serverConnection->family());
    for (;;) {
        try {
            // The user's formats are saved here and back when the scope ends, on every path.
            desktop::DataExporter::Result result = desktop::DataExporter::Result::Cancelled;
            {
                dataexport::ExportFormatsScope formats;
                exporter.setTableNameHint(tableName);
                result = exporter.execute(rows);
            }
            if (result == desktop::DataExporter::Result::Exported)
                tellExportDone(exporter);
            return;
        } catch (const dataexport::ExportFileError &e) {
            // Only the file can be chosen anew; any other failure ends the export as it is.
            showInformation(formatPercentS(languageTexts->value("nome_arquivo"), {e.fileName()}) + QStringLiteral("\r\n\r\n")
                            + e.reason());
        }
    }
}
