/*
 * Maps each export format to its file suffix and derives the name of the XSD file written beside
 * an XML export.
 */
#include "export/ExportSettings.h"

#include <QFileInfo>

namespace dataexport {

QString defaultSuffix(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Csv: return QStringLiteral("csv");
    case ExportFormat::FixedLength: return QStringLiteral("txt");
    case ExportFormat::SimpleXml:
    case ExportFormat::XmlWithXsd: return QStringLiteral("xml");
    case ExportFormat::SimpleJson: return QStringLiteral("json");
    case ExportFormat::Sql: return QStringLiteral("sql");
    case ExportFormat::Tex: return QStringLiteral("tex");
    }
    // Reached only for a value outside the enumerators; it gives an empty suffix.
    return {};
}

QString schemaFileName(const QString &xmlFileName)
{
    const QFileInfo info(xmlFileName);
    const QString suffix = info.suffix();
    // Only the last suffix is cut: "out.tar.xml" becomes "out.tar.xsd", and a name without a dot
    // simply gets ".xsd" appended.
    const QString base = suffix.isEmpty() ? xmlFileName : xmlFileName.left(xmlFileName.size() - suffix.size() - 1);
    return base + QStringLiteral(".xsd");
}

} // namespace dataexport
