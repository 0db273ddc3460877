/*
 * Picks the writer for the export's format from the context's settings and hands the whole context
 * on; both XML formats share one writer, told apart by a flag.
 */
#include "export/FormatWriter.h"

namespace dataexport {

std::unique_ptr<FormatWriter> makeWriter(WriterContext context)
{
    switch (context.settings.format) {
    case ExportFormat::Csv: return makeCsvWriter(std::move(context));
    case ExportFormat::FixedLength: return makeFixedLengthWriter(std::move(context));
    case ExportFormat::SimpleXml: return makeXmlWriter(std::move(context), false);
    case ExportFormat::XmlWithXsd: return makeXmlWriter(std::move(context), true);
    case ExportFormat::SimpleJson: return makeJsonWriter(std::move(context));
    case ExportFormat::Sql: return makeSqlWriter(std::move(context));
    case ExportFormat::Tex: return makeTexWriter(std::move(context));
    }
    // Reached only for a format value that no case names; such a value gets the CSV writer.
    return makeCsvWriter(std::move(context));
}

} // namespace dataexport
