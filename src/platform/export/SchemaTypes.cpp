/*
 * Maps a field's database type to an XML Schema built-in type and checks by hand whether a value's
 * text fits that type. Date and time parts are read as fixed-width digit groups. Integers are
 * compared digit by digit against the type's largest value. Doubles and decimals use the
 * plain-number scanner, and String and HexBinary accept any text.
 */
#include "export/SchemaTypes.h"

#include "export/NumberText.h"

#include <QDate>

namespace dataexport {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads count digits at i as a number; false when they are not all digits.
bool number(QByteArrayView t, qsizetype i, int count, int &value)
{
    // The bounds check comes first, so a short text fails instead of being read past its end.
    if (i + count > t.size())
        return false;
    value = 0;
    for (int k = 0; k < count; ++k) {
        if (!isDigit(t[i + k]))
            return false;
        value = value * 10 + (t[i + k] - '0');
    }
    return true;
}

qsizetype digitsFrom(QByteArrayView t, qsizetype i)
{
    qsizetype j = i;
    while (j < t.size() && isDigit(t[j]))
        ++j;
    return j - i;
}

// yyyy-mm-dd of the proleptic Gregorian calendar, years 0001 to 9999 (XML Schema 1.0 has no
// year 0000, and a server writes four digits).
bool isDate(QByteArrayView t)
{
    // The size test guards t[4] and t[7]. For example, 2024-02-30 passes the digit checks but
    // fails QDate::isValid, and 0000-01-01 fails year > 0.
    int year = 0, month = 0, day = 0;
    return t.size() == 10 && number(t, 0, 4, year) && t[4] == '-' && number(t, 5, 2, month) && t[7] == '-'
           && number(t, 8, 2, day) && year > 0 && QDate::isValid(year, month, day);
}

// hh:mm:ss with an optional fraction, within one day.
bool isTime(QByteArrayView t)
{
    int hour = 0, minute = 0, second = 0;
    // Rejects 24:00:00 and 23:59:60, and a negative or three-digit hour such as 838:59:59.
    if (!(t.size() >= 8 && number(t, 0, 2, hour) && t[2] == ':' && number(t, 3, 2, minute) && t[5] == ':'
          && number(t, 6, 2, second) && hour < 24 && minute < 60 && second < 60))
        return false;
    if (t.size() == 8)
        return true;
    // The fraction needs a dot and at least one digit that reach the end, so 12:00:00.5 passes and
    // 12:00:00. fails.
    return t[8] == '.' && digitsFrom(t, 9) > 0 && 9 + digitsFrom(t, 9) == t.size();
}

// [+-]?digits with at most maxDigits significant digits or exactly the limit's digits.
bool isInteger(QByteArrayView t, bool allowMinus, QByteArrayView limit)
{
    qsizetype i = 0;
    if (i < t.size() && (t[i] == '+' || (allowMinus && t[i] == '-')))
        ++i;
    const bool negative = i > 0 && t[0] == '-';
    // Leading zeros are skipped but the last character is kept, so +00042 leaves 42 and -0 leaves
    // 0.
    while (i + 1 < t.size() && t[i] == '0')
        ++i;
    const QByteArrayView digits = t.sliced(i);
    if (digits.isEmpty() || digitsFrom(digits, 0) != digits.size())
        return false;
    // A shorter digit string always fits and a longer one never does; only equal lengths go on to
    // the comparison.
    if (digits.size() != limit.size())
        return digits.size() < limit.size();
    // Same length: compared digit by digit; a negative long reaches one further.
    const QByteArrayView bound = negative ? QByteArrayView("9223372036854775808") : limit;
    // Equal-length digit strings order like their numbers, so -9223372036854775808 passes and
    // -9223372036854775809 fails.
    return digits.compare(bound) <= 0;
}

} // namespace

SchemaType schemaTypeOf(const db::FieldDef &field)
{
    switch (field.type) {
    case db::FieldType::Integer:
    case db::FieldType::LargeInt: return field.isUnsigned ? SchemaType::UnsignedLong : SchemaType::Long;
    case db::FieldType::Float: return SchemaType::Double;
    case db::FieldType::Decimal: return SchemaType::Decimal;
    case db::FieldType::Date: return SchemaType::Date;
    case db::FieldType::Time: return SchemaType::Time;
    case db::FieldType::DateTime: return SchemaType::DateTime;
    case db::FieldType::Blob: return SchemaType::HexBinary;
    default: return SchemaType::String;
    }
}

const char *schemaTypeName(SchemaType type)
{
    switch (type) {
    case SchemaType::String: return "xs:string";
    case SchemaType::Long: return "xs:long";
    case SchemaType::UnsignedLong: return "xs:unsignedLong";
    case SchemaType::Double: return "xs:double";
    case SchemaType::Decimal: return "xs:decimal";
    case SchemaType::Date: return "xs:date";
    case SchemaType::Time: return "xs:time";
    case SchemaType::DateTime: return "xs:dateTime";
    case SchemaType::HexBinary: return "xs:hexBinary";
    }
    return "xs:string";
}

bool inLexicalSpace(SchemaType type, QByteArrayView text)
{
    switch (type) {
    case SchemaType::String:
    case SchemaType::HexBinary: return true; // the export writes nothing else
    case SchemaType::Long: return isInteger(text, true, "9223372036854775807");
    case SchemaType::UnsignedLong: return isInteger(text, false, "18446744073709551615");
    // Besides plain numbers with an optional exponent, only the exact spellings INF, -INF and NaN
    // are accepted.
    case SchemaType::Double: return isPlainNumber(text) || text == "INF" || text == "-INF" || text == "NaN";
    // No exponent is allowed: 1e5 fails, while 1.50 and .5 pass.
    case SchemaType::Decimal: return isPlainNumber(text, false);
    case SchemaType::Date: return isDate(text);
    case SchemaType::Time: return isTime(text);
    // The size guard makes t[10] safe. A time zone or a space in place of T fails, because isTime
    // needs the text to end after the time.
    case SchemaType::DateTime: return text.size() >= 19 && isDate(text.first(10)) && text[10] == 'T' && isTime(text.sliced(11));
    }
    return false;
}

} // namespace dataexport
