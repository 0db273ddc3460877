#pragma once
// The text of an exported value, from a cell's bytes as the server sends them (see db::RowSink).
//
// Numbers keep the server's digits (never a round trip through a double) with the decimal
// separator of the format settings; dates and times are written with the short date and short
// time formats, fractional seconds as the server sent them; binary values as hexadecimal;
// values the formats cannot show (a zero date, a TIME beyond 24 hours) as the server sent them.
// An export sets the format settings it wants before it runs (see ExportJob).
#include "db/Field.h"
#include "formats/FormatSettings.h"

#include <QByteArrayView>
#include <QString>

namespace dataexport {

// One row as a db::RowSink receives it: cells[i] == nullptr is NULL.
struct CellRow {
    const char *const *cells;
    const unsigned long *lengths;
    bool isNull(int i) const { return cells[i] == nullptr; }
    QByteArrayView bytes(int i) const
    {
        return cells[i] ? QByteArrayView(cells[i], qsizetype(lengths[i])) : QByteArrayView();
    }
};

bool isNumberField(const db::FieldDef &field);

// The text of a non-NULL cell. dateTimeJoin separates the date and the time of a date-time.
QString cellText(const db::FieldDef &field, QByteArrayView bytes, const formats::FormatSettings &fs,
                 QChar dateTimeJoin = QLatin1Char(' '));

// Upper-case hexadecimal digits, two per byte.
QString hexText(QByteArrayView bytes);

} // namespace dataexport
