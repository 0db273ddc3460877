#pragma once
// The text of an exported value, from a cell's bytes as the server sends them (see db::RowSink).
//
// Numbers keep the server's digits (never a round trip through a double) with the decimal
// separator of the format settings; dates and times are written with the short date and short
// time formats, fractional seconds as the server sent them; binary values as hexadecimal;
// values the formats cannot show (a zero date, a TIME beyond 24 hours) as the server sent them.
// A date-time's date and time are joined by the caller's character either way.
// An export sets the format settings it wants before it runs (see ExportJob).
//
//   dataexport::CellTexts texts(fields, fs);
//   QByteArray scratch;
//   out += texts.text(column, cells.bytes(column), scratch);   // UTF-8
#include "db/Field.h"
#include "formats/FormatSettings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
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
void appendHex(QByteArray &out, QByteArrayView bytes);

// The texts of one result's columns as UTF-8, decided once per column. When the format
// settings write numbers, dates and times as the server does (the export's fixed formats), a
// value's text is its own bytes and nothing is parsed; otherwise it goes through cellText.
class CellTexts {
public:
    CellTexts(const QList<db::FieldDef> &fields, const formats::FormatSettings &fs,
              char dateTimeJoin = ' ');

    // The text of a non-NULL cell: a view on the cell's bytes where they are the text, else on
    // scratch (which it overwrites). Valid while both are.
    QByteArrayView text(int column, QByteArrayView bytes, QByteArray &scratch) const;

private:
    enum class Kind : unsigned char { Own,
                                      Binary,
                                      DateTime,
                                      Formatted };

    const QList<db::FieldDef> &m_fields;
    const formats::FormatSettings &m_formats;
    QList<Kind> m_kinds;
    char m_join;
};

} // namespace dataexport
