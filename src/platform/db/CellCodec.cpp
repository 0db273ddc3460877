/*
 * Converts table cells between the text bytes the server sends and typed QVariant values.
 * decodeCell reads bytes into numbers, dates and times, falling back to text when parsing fails.
 * encodeCell does the reverse for edited values: it accepts native variants, ISO or C-locale text,
 * and text in the user's locale, and throws SqlException when none of these fit. bindValue turns
 * stored bytes into the value bound when a row is written back. Dates, times and decimals stay as
 * the exact text that was read.
 */
#include "db/CellCodec.h"

#include "db/SqlException.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace db {

namespace {

// fromRawData does not copy. The result borrows the caller's buffer and is valid only while that
// buffer lives. For that reason decodeCell builds a real copy for blobs.
QByteArray rawBytes(QByteArrayView bytes)
{
    return QByteArray::fromRawData(bytes.data(), bytes.size());
}

// "hh:mm:ss" with an optional fraction of any length (the server sends up to six digits).
QTime parseTime(QStringView text)
{
    // Example: "12:34:56.789123" has base "12:34:56" and fraction "789", giving 789 ms, so digits
    // past the third are cut, not rounded. "1:05:07.5" pads to "500". A base without seconds is
    // also accepted, and hours of 24 or more give an invalid time.
    const auto dot = text.indexOf(QLatin1Char('.'));
    QString base = (dot < 0 ? text : text.left(dot)).toString();
    QTime t = QTime::fromString(base, QStringLiteral("H:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(base, QStringLiteral("H:mm"));
    if (t.isValid() && dot >= 0) {
        QString fraction = text.mid(dot + 1).left(3).toString();
        while (fraction.size() < 3)
            fraction += QLatin1Char('0');
        bool ok = false;
        const int ms = fraction.toInt(&ok);
        if (!ok)
            return {};
        t = t.addMSecs(ms);
    }
    return t;
}

QDateTime parseDateTime(const QString &text)
{
    // The date and time may be split by a space or a 'T'. A date with no time part becomes
    // midnight.
    const auto sep = text.indexOf(QRegularExpression(QStringLiteral("[ T]")));
    const QDate date = QDate::fromString(sep < 0 ? text : text.left(sep), Qt::ISODate);
    if (!date.isValid())
        return {};
    if (sep < 0)
        return QDateTime(date, QTime(0, 0));
    const QTime time = parseTime(QStringView(text).mid(sep + 1));
    if (!time.isValid())
        return {};
    return QDateTime(date, time);
}

QString timeText(const QTime &t)
{
    // Milliseconds appear only when non-zero, always as three digits, so half a second is written
    // ".500".
    return t.toString(t.msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss"));
}

QString dateTimeText(const QDateTime &dt)
{
    return dt.date().toString(Qt::ISODate) + QLatin1Char(' ') + timeText(dt.time());
}

// [[noreturn]] lets each encoder end with this call and no return statement.
[[noreturn]] void notConvertible(const FieldDef &field, const QVariant &value, const char *kind)
{
    throw SqlException(QStringLiteral("\"%1\" is not a valid %2 value for field %3")
                           .arg(value.toString(), QLatin1String(kind), field.name));
}

// Bool counts as a number here, so true encodes as 1 in integer, float and decimal fields.
bool isNumberVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QByteArray encodeInteger(const FieldDef &field, const QVariant &value)
{
    // ULongLong is handled before the generic number path, because toLongLong would wrap values
    // above 2^63 - 1.
    if (value.typeId() == QMetaType::ULongLong)
        return QByteArray::number(value.toULongLong());
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        // The range is checked before converting: converting a double outside it (or NaN) to
        // an integer is undefined. 2^63 itself is a double but no qint64.
        const double d = value.toDouble();
        constexpr double Limit = 9223372036854775808.0; // 2^63
        // NaN fails both comparisons and is rejected. For example 3.0 gives "3", while 3.5 and
        // 1e19 throw.
        if (!(d >= -Limit && d < Limit) || d != std::trunc(d))
            notConvertible(field, value, "integer");
        return QByteArray::number(static_cast<qint64>(d));
    }
    if (isNumberVariant(value))
        return QByteArray::number(value.toLongLong());
    const QString text = value.toString().trimmed();
    bool ok = false;
    // The C-locale parses come first, signed then unsigned, so 18446744073709551615 still fits.
    // After that the user's locale is tried, which accepts its group separators.
    if (const qint64 n = text.toLongLong(&ok); ok)
        return QByteArray::number(n);
    if (const quint64 n = text.toULongLong(&ok); ok)
        return QByteArray::number(n);
    if (const qint64 n = QLocale().toLongLong(text, &ok); ok)
        return QByteArray::number(n);
    notConvertible(field, value, "integer");
}

QByteArray encodeFloat(const FieldDef &field, const QVariant &value)
{
    bool ok = false;
    double d = 0;
    if (isNumberVariant(value)) {
        d = value.toDouble(&ok);
    } else {
        const QString text = value.toString().trimmed();
        d = text.toDouble(&ok);
        if (!ok)
            d = QLocale().toDouble(text, &ok);
    }
    if (!ok)
        notConvertible(field, value, "floating point");
    // FloatingPointShortest gives the shortest text that reads back as the same double, so 0.1 is
    // written "0.1" and not "0.10000000000000001".
    return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

QByteArray encodeDecimal(const FieldDef &field, const QVariant &value)
{
    if (isNumberVariant(value)) {
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return QByteArray::number(value.toDouble(), 'f', field.decimals > 0 ? field.decimals : 6);
        return QByteArray::number(value.toLongLong());
    }
    // Text that is already a plain number, with an optional exponent, is sent unchanged, so no
    // digits are lost through a double.
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    QString text = value.toString().trimmed();
    if (plain.match(text).hasMatch())
        return text.toLatin1();
    // Typed with the user's separators: "1.234,50" in a comma locale.
    const QLocale locale;
    QString normal = text;
    // The group separator is removed before the decimal point is replaced. In a comma locale
    // "1.234,50" becomes "1234,50" and then "1234.50". In the other order, every dot would be
    // removed.
    normal.remove(locale.groupSeparator());
    normal.replace(locale.decimalPoint(), QLatin1String("."));
    if (plain.match(normal).hasMatch())
        return normal.toLatin1();
    notConvertible(field, value, "decimal");
}

QByteArray encodeBoolean(const FieldDef &field, const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool || isNumberVariant(value))
        return value.toBool() ? "1" : "0";
    // Encoding accepts 1/true/t and 0/false/f in any case. Unlike decodeCell, y, yes, n and no
    // throw here.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("1") || text == QLatin1String("true") || text == QLatin1String("t"))
        return "1";
    if (text == QLatin1String("0") || text == QLatin1String("false") || text == QLatin1String("f"))
        return "0";
    notConvertible(field, value, "boolean");
}

QByteArray encodeDate(const FieldDef &field, const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate).toLatin1();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(Qt::ISODate).toLatin1();
    const QString text = value.toString().trimmed();
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (iso.match(text).hasMatch())
        return text.toLatin1(); // the server decides on zero dates
    const QDate local = QLocale().toDate(text, QLocale::ShortFormat);
    if (local.isValid())
        return local.toString(Qt::ISODate).toLatin1();
    notConvertible(field, value, "date");
}

QByteArray encodeTime(const FieldDef &field, const QVariant &value)
{
    if (value.typeId() == QMetaType::QTime)
        return timeText(value.toTime()).toLatin1();
    if (value.typeId() == QMetaType::QDateTime)
        return timeText(value.toDateTime().time()).toLatin1();
    const QString text = value.toString().trimmed();
    // This allows a sign and hours past 23, for example "-838:59:59" or "100:00", which a QTime
    // cannot hold. Such text is sent as typed.
    static const QRegularExpression span(QStringLiteral("^-?\\d+:\\d{2}(:\\d{2}(\\.\\d+)?)?$"));
    if (span.match(text).hasMatch())
        return text.toLatin1();
    const QTime local = QLocale().toTime(text, QLocale::ShortFormat);
    if (local.isValid())
        return timeText(local).toLatin1();
    notConvertible(field, value, "time");
}

QByteArray encodeDateTime(const FieldDef &field, const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return dateTimeText(value.toDateTime()).toLatin1();
    if (value.typeId() == QMetaType::QDate)
        return (value.toDate().toString(Qt::ISODate) + QLatin1String(" 00:00:00")).toLatin1();
    QString text = value.toString().trimmed();
    static const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{1,2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    if (iso.match(text).hasMatch()) {
        // The 'T' after the ten-character date becomes a space. Text that is a date alone is sent
        // unchanged.
        if (text.size() > 10)
            text[10] = QLatin1Char(' ');
        return text.toLatin1();
    }
    const QDateTime local = QLocale().toDateTime(text, QLocale::ShortFormat);
    if (local.isValid())
        return dateTimeText(local).toLatin1();
    notConvertible(field, value, "date and time");
}

} // namespace

bool isNumericType(FieldType type)
{
    // Boolean is not counted as numeric here, even though isNumberVariant treats a Bool variant as
    // a number.
    return type == FieldType::Integer || type == FieldType::LargeInt || type == FieldType::Float
        || type == FieldType::Decimal;
}

QVariant decodeCell(const FieldDef &field, QByteArrayView bytes)
{
    const QByteArray raw = rawBytes(bytes);
    bool ok = false;
    switch (field.type) {
    case FieldType::Boolean: {
        const QByteArray t = raw.trimmed().toLower();
        // The bytes are trimmed and lowercased first. Other text that parses as a number maps
        // non-zero to true, so "2" is true, while "abc" stays text.
        if (t == "t" || t == "true" || t == "y" || t == "yes")
            return true;
        if (t == "f" || t == "false" || t == "n" || t == "no")
            return false;
        const double d = t.toDouble(&ok);
        return ok ? QVariant(d != 0) : QVariant(QString::fromUtf8(raw));
    }
    case FieldType::Integer: {
        // toInt fails on values beyond int's range. The case then falls through to the 64-bit
        // parses, so "3000000000" comes back as a qint64.
        const int n = raw.toInt(&ok);
        if (ok)
            return n;
        [[fallthrough]];
    }
    case FieldType::LargeInt: {
        // For unsigned fields the unsigned parse comes first. For any field, a value above the
        // qint64 maximum is still tried as unsigned before falling back to text.
        if (field.isUnsigned) {
            const quint64 u = raw.toULongLong(&ok);
            if (ok)
                return u;
        }
        const qint64 n = raw.toLongLong(&ok);
        if (ok)
            return n;
        const quint64 u = raw.toULongLong(&ok);
        return ok ? QVariant(u) : QVariant(QString::fromUtf8(raw));
    }
    case FieldType::Float: {
        const double d = raw.toDouble(&ok);
        return ok ? QVariant(d) : QVariant(QString::fromUtf8(raw));
    }
    case FieldType::Decimal:
        // DECIMAL stays text so no digits are lost to a double.
        return QString::fromLatin1(raw);
    case FieldType::Blob:
        // This is a real copy: raw only borrows the caller's buffer.
        return QByteArray(bytes.data(), bytes.size());
    case FieldType::Date: {
        const QString text = QString::fromLatin1(raw);
        const QDate d = QDate::fromString(text, Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(text);
    }
    case FieldType::Time: {
        const QString text = QString::fromLatin1(raw);
        const QTime t = parseTime(text);
        return t.isValid() ? QVariant(t) : QVariant(text);
    }
    case FieldType::DateTime: {
        const QString text = QString::fromLatin1(raw);
        const QDateTime dt = parseDateTime(text);
        return dt.isValid() ? QVariant(dt) : QVariant(text);
    }
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Unknown:
        break;
    }
    return QString::fromUtf8(raw);
}

CellBytes encodeCell(const FieldDef &field, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const bool text = field.type == FieldType::String || field.type == FieldType::Memo
        || field.type == FieldType::Unknown || field.type == FieldType::Blob;
    // A blank string in a non-text field means NULL, so clearing a number or date cell stores NULL
    // instead of failing to convert. Text and blob fields keep the empty string.
    if (!text && value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return std::nullopt;
    switch (field.type) {
    case FieldType::Boolean:
        return encodeBoolean(field, value);
    case FieldType::Integer:
    case FieldType::LargeInt:
        return encodeInteger(field, value);
    case FieldType::Float:
        return encodeFloat(field, value);
    case FieldType::Decimal:
        return encodeDecimal(field, value);
    case FieldType::Blob:
        // A byte array is stored as is. Any other value is stored as its text in UTF-8.
        if (value.typeId() == QMetaType::QByteArray)
            return value.toByteArray();
        return value.toString().toUtf8();
    case FieldType::Date:
        return encodeDate(field, value);
    case FieldType::Time:
        return encodeTime(field, value);
    case FieldType::DateTime:
        return encodeDateTime(field, value);
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Unknown:
        break;
    }
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return value.toString().toUtf8();
}

QVariant bindValue(const FieldDef &field, const CellBytes &bytes)
{
    // nullopt gives an invalid QVariant, which binds as NULL.
    if (!bytes)
        return {};
    switch (field.type) {
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
    case FieldType::Decimal:
        // Latin1 matches how decodeCell read these types, so the bound text equals the stored
        // bytes.
        return QString::fromLatin1(*bytes);
    case FieldType::Blob:
        return *bytes;
    default:
        break;
    }
    // The other types go through decodeCell, so integers and floats bind as numbers, and text that
    // failed to parse binds as text.
    const QVariant v = decodeCell(field, *bytes);
    // A Boolean is written as the number it was read as.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    return v;
}

} // namespace db
