#pragma once
// Helpers of the export tests: the records of an XML export read back with Qt's XML reader, and
// the comparison of the format settings an export replaces for its duration.
//
//   const XmlTable t = readXmlExport(bytes);   // t.rows[1][2] == std::nullopt: xsi:nil
#include "formats/FormatSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <optional>

using TextRow = QList<std::optional<QString>>; // nullopt: NULL

struct XmlTable {
    QString error;
    QString tableName; // the root's name attribute
    QStringList names; // element names of the last record
    QList<TextRow> rows;
};

inline XmlTable readXmlExport(const QByteArray &bytes)
{
    XmlTable t;
    QXmlStreamReader r(bytes);
    const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    if (r.readNextStartElement() && r.name() == QLatin1String("table")) {
        t.tableName = r.attributes().value(QLatin1String("name")).toString();
        while (r.readNextStartElement()) {
            TextRow row;
            QStringList names;
            while (r.readNextStartElement()) {
                names.append(r.name().toString());
                if (r.attributes().value(xsi, QLatin1String("nil")) == QLatin1String("true")) {
                    row.append(std::nullopt);
                    r.skipCurrentElement();
                } else {
                    row.append(r.readElementText());
                }
            }
            t.names = names;
            t.rows.append(row);
        }
    }
    if (r.hasError())
        t.error = r.errorString();
    return t;
}

// Equal in every setting an export replaces, and in a few it must leave alone.
inline bool sameFormatSettings(const formats::FormatSettings &a, const formats::FormatSettings &b)
{
    return a.thousandSeparator == b.thousandSeparator && a.decimalSeparator == b.decimalSeparator
           && a.currencyDecimals == b.currencyDecimals && a.dateSeparator == b.dateSeparator
           && a.timeSeparator == b.timeSeparator && a.shortDateFormat == b.shortDateFormat
           && a.shortTimeFormat == b.shortTimeFormat && a.longMonthNames == b.longMonthNames
           && a.currencyString == b.currencyString && a.longDateFormat == b.longDateFormat
           && a.longTimeFormat == b.longTimeFormat;
}
