#pragma once
// What an export writes: the format, the file and the options of each format.
//
//   dataexport::ExportSettings s;
//   s.format = dataexport::ExportFormat::Sql;
//   s.fileName = "/tmp/clientes.sql";
//   s.tableName = "clientes";
#include "sql/Quoting.h"

#include <QChar>
#include <QString>
#include <array>
#include <functional>

namespace dataexport {

enum class ExportFormat { Csv,
                          FixedLength,
                          SimpleXml,
                          XmlWithXsd,
                          SimpleJson,
                          Sql,
                          Tex };

inline constexpr std::array<ExportFormat, 7> AllFormats{
    ExportFormat::Csv,
    ExportFormat::FixedLength,
    ExportFormat::SimpleXml,
    ExportFormat::XmlWithXsd,
    ExportFormat::SimpleJson,
    ExportFormat::Sql,
    ExportFormat::Tex,
};

struct ExportSettings {
    ExportFormat format = ExportFormat::Csv;
    QString fileName;
    // The table the rows come from: the INSERT target (SQL), the root's name attribute (XML),
    // the heading (TeX document).
    QString tableName;
    bool headerLine = true; // CSV and fixed length: the field names first
    QChar csvSeparator = QLatin1Char(',');
    QChar csvQuote = QLatin1Char('"');
    bool texDocument = true; // TeX: a whole document rather than the table alone
    // SQL: the family whose names and literals the statements are written for.
    sql::Family sqlFamily = sql::Family::MySQL;
};

// "csv", "txt", "xml", "xml", "json", "sql", "tex".
QString defaultSuffix(ExportFormat format);
// The schema written beside an XML-with-XSD export: the same path with the suffix ".xsd".
QString schemaFileName(const QString &xmlFileName);

} // namespace dataexport
