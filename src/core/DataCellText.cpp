/*
 * Turns a cell's stored bytes into grid text by switching on the field type. Numbers, dates and
 * times go through the formats helpers with fs. Text that does not parse as a date or time comes
 * back exactly as stored. The fraction digits of a time are copied from the stored text rather
 * than read into QTime.
 */
#include "core/DataCellText.h"

#include "db/DatasetModel.h"

namespace {

// "hh:mm:ss[.fraction]" of a time of day: the regional long time and the stored fraction digits.
QString timeOfDayText(QStringView stored, const formats::FormatSettings &fs, bool *ok)
{
    const qsizetype dot = stored.indexOf(QLatin1Char('.'));
    // Only two-digit hours 00 to 23 parse, so a TIME like "-838:59:59" sets ok false and the
    // caller shows it as stored.
    const QTime time = QTime::fromString((dot < 0 ? stored : stored.left(dot)).toString(), QStringLiteral("HH:mm:ss"));
    *ok = time.isValid();
    if (!time.isValid())
        return {};
    QString text = formats::timeToText(time, fs);
    // "10:20:30.123456" gives the regional form of 10:20:30 followed by ".123456".
    if (dot >= 0)
        text += stored.mid(dot);
    return text;
}

} // namespace

QString dataCellText(const db::FieldDef &field, const QByteArray &stored, const formats::FormatSettings &fs)
{
    switch (field.type) {
    case db::FieldType::Blob:
        return db::DatasetModel::blobPlaceholder();
    case db::FieldType::Integer:
    case db::FieldType::LargeInt:
    case db::FieldType::Boolean:
        // Integers and booleans are shown as the server's text, unchanged.
        return QString::fromLatin1(stored);
    case db::FieldType::Float:
    case db::FieldType::Decimal:
        return formats::localizeNumberText(QString::fromLatin1(stored), false, fs);
    case db::FieldType::Date: {
        const QDate date = QDate::fromString(QString::fromLatin1(stored), Qt::ISODate);
        // "0000-00-00" is not a valid QDate, so it is shown as stored.
        return date.isValid() ? formats::dateToText(date, fs) : QString::fromLatin1(stored);
    }
    case db::FieldType::DateTime: {
        const QString text = QString::fromLatin1(stored);
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        // Splits at the first blank: the part before it is the date, the rest is the time.
        const QDate date = QDate::fromString(blank < 0 ? text : text.left(blank), Qt::ISODate);
        if (!date.isValid())
            return text;
        if (blank < 0)
            return formats::dateToText(date, fs);
        const QStringView time = QStringView(text).mid(blank + 1);
        bool ok = false;
        const QString timeText = timeOfDayText(time, fs, &ok);
        if (!ok)
            return text;
        // Without a fraction the regional rule applies (midnight shows the date alone); a
        // fraction is always shown, with its time.
        if (!time.contains(QLatin1Char('.')))
            return formats::dateTimeToText(QDateTime(date, QTime::fromString(time.toString(), QStringLiteral("HH:mm:ss"))), fs);
        return formats::dateToText(date, fs) + QLatin1Char(' ') + timeText;
    }
    case db::FieldType::Time: {
        const QString text = QString::fromLatin1(stored);
        bool ok = false;
        const QString timeText = timeOfDayText(text, fs, &ok);
        return ok ? timeText : text;
    }
    default:
        // Every other type is decoded as UTF-8.
        return QString::fromUtf8(stored);
    }
}
