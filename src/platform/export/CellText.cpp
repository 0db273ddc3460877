/*
 * Turns the raw bytes a server sends for a cell into the text an export writes. cellText works by
 * field type: blobs become uppercase hex, floats and decimals are localized, and dates, times and
 * date-times are written in the short formats of fs, with the raw text kept whenever it does not
 * parse. The CellTexts constructor decides once per column how much work a cell needs. When fs
 * writes exactly the server's forms, numbers, dates and times pass through unchanged and
 * date-times only get their join character. text() returns either the bytes themselves or a view
 * of the caller's scratch buffer, which the next call may overwrite.
 */
#include "export/CellText.h"

#include <QDate>
#include <QTime>

namespace dataexport {

namespace {

// "hh:mm:ss[.ffffff]" of the day; the fraction's digits as they stand.
bool splitTime(QStringView text, QTime &time, QStringView &fraction)
{
    // Only the first dot splits: "12:34:56.789" gives base "12:34:56" and fraction "789", and any
    // non-digit in the fraction rejects the whole text.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QStringView base = dot < 0 ? text : text.left(dot);
    fraction = dot < 0 ? QStringView() : text.mid(dot + 1);
    for (QChar c : fraction) {
        if (!c.isDigit())
            return false;
    }
    // Exactly eight characters, so an unpadded "1:02:03" fails here rather than being parsed
    // loosely.
    if (base.size() != 8)
        return false;
    time = QTime::fromString(base.toString(), QStringLiteral("HH:mm:ss"));
    return time.isValid();
}

QString timeText(const QTime &time, QStringView fraction, const formats::FormatSettings &fs)
{
    // With a format that hides the seconds, the fraction is dropped rather than stuck onto the
    // minutes.
    QString text = formats::formatTime(fs.shortTimeFormat, time, fs);
    // Fractional seconds only where the format shows the seconds they belong to.
    if (!fraction.isEmpty() && fs.shortTimeFormat.contains(QLatin1Char('s'), Qt::CaseInsensitive))
        text += QLatin1Char('.') + fraction.toString();
    return text;
}

// A date-time as the server sent it, its date and time joined by join.
bool isJoinAt10(QByteArrayView text)
{
    // Position 10 is the character just after a ten-character date.
    return text.size() > 10 && (text[10] == ' ' || text[10] == 'T');
}

// True when fs writes numbers, dates and times exactly as the server sends them.
bool writesServerForms(const formats::FormatSettings &fs)
{
    // The probes catch unpadded parts (04:05:06), years under four digits (year 33) and a 12-hour
    // clock (16:15:14 would show as 04).
    return fs.decimalSeparator == QLatin1Char('.')
           && formats::formatDate(fs.shortDateFormat, QDate(2001, 2, 3), fs) == u"2001-02-03"
           && formats::formatDate(fs.shortDateFormat, QDate(33, 11, 25), fs) == u"0033-11-25"
           && formats::formatTime(fs.shortTimeFormat, QTime(4, 5, 6), fs) == u"04:05:06"
           && formats::formatTime(fs.shortTimeFormat, QTime(16, 15, 14), fs) == u"16:15:14";
}

} // namespace

bool isNumberField(const db::FieldDef &field)
{
    switch (field.type) {
    case db::FieldType::Boolean:
    case db::FieldType::Integer:
    case db::FieldType::LargeInt:
    case db::FieldType::Float:
    case db::FieldType::Decimal:
        return true;
    default:
        return false;
    }
}

void appendHex(QByteArray &out, QByteArrayView bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    const qsizetype start = out.size();
    // Grows the buffer once, two characters per byte, high nibble first: byte 0x3C gives "3C".
    out.resize(start + 2 * bytes.size());
    char *p = out.data() + start;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *p++ = digits[byte >> 4];
        *p++ = digits[byte & 0x0f];
    }
}

QString hexText(QByteArrayView bytes)
{
    QByteArray hex;
    appendHex(hex, bytes);
    return QString::fromLatin1(hex);
}

QString cellText(const db::FieldDef &field, QByteArrayView bytes, const formats::FormatSettings &fs,
                 QChar dateTimeJoin)
{
    // Handled before UTF-8 decoding, since blob bytes need not be valid UTF-8.
    if (field.type == db::FieldType::Blob)
        return hexText(bytes);
    const QString raw = QString::fromUtf8(bytes.data(), bytes.size());
    switch (field.type) {
    case db::FieldType::Float:
    case db::FieldType::Decimal:
        return formats::localizeNumberText(raw, false, fs);
    case db::FieldType::Date: {
        // Only an exact ten-character text is parsed; anything longer or shorter stays raw.
        const QDate date = raw.size() == 10 ? QDate::fromString(raw, Qt::ISODate) : QDate();
        return date.isValid() ? formats::formatDate(fs.shortDateFormat, date, fs) : raw;
    }
    case db::FieldType::Time: {
        QTime time;
        QStringView fraction;
        return splitTime(raw, time, fraction) ? timeText(time, fraction, fs) : raw;
    }
    case db::FieldType::DateTime: {
        const QStringView view(raw);
        QString joined = raw;
        // joined, the raw text with the join replaced, is the fallback whenever the date or the
        // time does not parse.
        if (isJoinAt10(bytes))
            joined[10] = dateTimeJoin;
        const QDate date = raw.size() >= 10 ? QDate::fromString(raw.left(10), Qt::ISODate) : QDate();
        if (!date.isValid())
            return joined;
        const QString dateText = formats::formatDate(fs.shortDateFormat, date, fs);
        // A date-time holding only a date still gets a time, midnight in the time format.
        if (raw.size() == 10)
            return dateText + dateTimeJoin + timeText(QTime(0, 0), {}, fs);
        QTime time;
        QStringView fraction;
        // The time starts at index 11, after the join character.
        if (!isJoinAt10(bytes) || !splitTime(view.mid(11), time, fraction))
            return joined;
        return dateText + dateTimeJoin + timeText(time, fraction, fs);
    }
    default:
        return raw;
    }
}

CellTexts::CellTexts(const QList<db::FieldDef> &fields, const formats::FormatSettings &fs, char dateTimeJoin)
    : m_fields(fields), m_formats(fs), m_join(dateTimeJoin)
{
    const bool serverForms = writesServerForms(fs);
    m_kinds.reserve(fields.size());
    for (const db::FieldDef &f : fields) {
        switch (f.type) {
        case db::FieldType::Blob: m_kinds.append(Kind::Binary); break;
        case db::FieldType::Float:
        case db::FieldType::Decimal:
        case db::FieldType::Date:
        // Under server forms these bytes are already the wanted text, so Own skips all parsing.
        case db::FieldType::Time: m_kinds.append(serverForms ? Kind::Own : Kind::Formatted); break;
        case db::FieldType::DateTime: m_kinds.append(serverForms ? Kind::DateTime : Kind::Formatted); break;
        default: m_kinds.append(Kind::Own); break;
        }
    }
}

QByteArrayView CellTexts::text(int column, QByteArrayView bytes, QByteArray &scratch) const
{
    switch (m_kinds[column]) {
    case Kind::Own:
        return bytes;
    case Kind::Binary:
        scratch.resize(0);
        appendHex(scratch, bytes);
        return scratch;
    case Kind::DateTime:
        // A date alone gets its midnight from the formatted path.
        if (bytes.size() == 10)
            break;
        // Bytes that already carry m_join are returned without a copy.
        if (!isJoinAt10(bytes) || bytes[10] == m_join)
            return bytes;
        scratch.resize(0);
        scratch.append(bytes);
        scratch[10] = m_join;
        return scratch;
    case Kind::Formatted:
        break;
    }
    // The full conversion, shared by Formatted columns and date-times holding only a date.
    scratch = cellText(m_fields[column], bytes, m_formats, QLatin1Char(m_join)).toUtf8();
    return scratch;
}

} // namespace dataexport
