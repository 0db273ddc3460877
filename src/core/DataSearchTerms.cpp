/*
 * Turns one search text into a list of column terms, one for each column whose type can take that
 * text. Each field type picks its own conversion. Integers and booleans are read as numbers or
 * truth words. Floats are delocalized through the format settings and must then look like a plain
 * number. Dates and times are parsed and rewritten as ISO text. Blobs are skipped, and every other
 * type matches the raw text by containment. When a conversion fails, that column gives no term, so
 * the list can be shorter than the fields or empty.
 */
#include "core/DataSearchTerms.h"

#include <QRegularExpression>
#include <optional>

namespace {

// Only a plain number ever goes into the statement unquoted.
bool isPlainNumber(const QString &text)
{
    // Accepts forms like "12", "1.", ".5" and "-3e10"; rejects "1e", "0x10" and any thousands
    // separators.
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return plain.match(text).hasMatch();
}

std::optional<QString> integerValue(const QString &text)
{
    bool ok = false;
    // Surrounding blanks are ignored, values outside int range fail, and the number is rewritten
    // canonically, so " 007 " gives "7".
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return QString::number(value);
}

std::optional<QString> booleanValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Matched without regard to case; anything else falls back to integerValue, so "1" gives "1".
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("TRUE");
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("FALSE");
    return integerValue(trimmed);
}

std::optional<QString> floatValue(const QString &text, const formats::FormatSettings &fs)
{
    QString plain;
    // Delocalizing alone is not enough; the result must still look like a plain number.
    if (!formats::delocalizeNumberText(text, plain, fs) || !isPlainNumber(plain))
        return std::nullopt;
    return plain;
}

} // namespace

QList<sql::SearchTerm> searchTermsFor(const QList<db::FieldDef> &fields, const QString &text,
                                      const formats::FormatSettings &fs)
{
    using Kind = sql::SearchTerm::Kind;
    QList<sql::SearchTerm> terms;
    for (const db::FieldDef &field : fields) {
        std::optional<QString> value;
        Kind kind = Kind::Equals;
        switch (field.type) {
        case db::FieldType::Integer:
            value = integerValue(text);
            break;
        case db::FieldType::Boolean:
            value = booleanValue(text);
            break;
        case db::FieldType::Float:
            value = floatValue(text, fs);
            break;
        case db::FieldType::Date:
        case db::FieldType::DateTime:
            // DateTime columns are compared by date only, as text. A parsed date becomes for
            // example "2001-02-03".
            if (QDate date; formats::parseDate(text, date, fs))
                value = date.toString(QStringLiteral("yyyy-MM-dd"));
            kind = Kind::EqualsText;
            break;
        case db::FieldType::Time:
            if (QTime time; formats::parseTime(text, time, fs))
                value = time.toString(time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
            kind = Kind::EqualsText;
            break;
        // Blob columns never get a term.
        case db::FieldType::Blob:
            break;
        default:
            // Text and any other type search for the raw, unconverted text.
            value = text;
            kind = Kind::Contains;
            break;
        }
        if (value)
            terms.append({field.name, kind, *value});
    }
    return terms;
}
