#include "export/CellText.h"

#include <QDate>
#include <QTime>

namespace dataexport {

namespace {

// "hh:mm:ss[.ffffff]" of the day; the fraction's digits as they stand.
bool splitTime(QStringView text, QTime &time, QStringView &fraction)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QStringView base = dot < 0 ? text : text.left(dot);
    fraction = dot < 0 ? QStringView() : text.mid(dot + 1);
    for (QChar c : fraction) {
        if (!c.isDigit())
            return false;
    }
    if (base.size() != 8)
        return false;
    time = QTime::fromString(base.toString(), QStringLiteral("HH:mm:ss"));
    return time.isValid();
}

QString timeText(const QTime &time, QStringView fraction, const formats::FormatSettings &fs)
{
    QString text = formats::formatTime(fs.shortTimeFormat, time, fs);
    // Fractional seconds only where the format shows the seconds they belong to.
    if (!fraction.isEmpty() && fs.shortTimeFormat.contains(QLatin1Char('s'), Qt::CaseInsensitive))
        text += QLatin1Char('.') + fraction.toString();
    return text;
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

QString hexText(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex().toUpper());
}

QString cellText(const db::FieldDef &field, QByteArrayView bytes, const formats::FormatSettings &fs,
                 QChar dateTimeJoin)
{
    if (field.type == db::FieldType::Blob)
        return hexText(bytes);
    const QString raw = QString::fromUtf8(bytes.data(), bytes.size());
    switch (field.type) {
    case db::FieldType::Float:
    case db::FieldType::Decimal:
        return formats::localizeNumberText(raw, false, fs);
    case db::FieldType::Date: {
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
        const QDate date = raw.size() >= 10 ? QDate::fromString(raw.left(10), Qt::ISODate) : QDate();
        if (!date.isValid())
            return raw;
        const QString dateText = formats::formatDate(fs.shortDateFormat, date, fs);
        if (raw.size() == 10)
            return dateText + dateTimeJoin + timeText(QTime(0, 0), {}, fs);
        QTime time;
        QStringView fraction;
        if ((raw.at(10) != QLatin1Char(' ') && raw.at(10) != QLatin1Char('T'))
            || !splitTime(view.mid(11), time, fraction))
            return raw;
        return dateText + dateTimeJoin + timeText(time, fraction, fs);
    }
    default:
        return raw;
    }
}

} // namespace dataexport
