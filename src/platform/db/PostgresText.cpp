/*
 * Turns libpq's text form of bytea into raw bytes, and unpacks a column's type modifier into its
 * size and decimals.
 */
#include "db/PostgresText.h"

namespace db::postgres {

namespace {

constexpr int VarHeader = 4; // the length word the server counts into a type modifier

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // -1 marks a character that is not a hex digit and makes decodeBytea give up.
    return -1;
}

bool isOctal(char c) { return c >= '0' && c <= '7'; }

} // namespace

QByteArray decodeBytea(QByteArrayView text)
{
    // The hex form has two digits per byte, e.g. "\x4142" gives 0x41 0x42. A trailing odd digit is
    // skipped by the loop bound.
    if (text.startsWith("\\x")) {
        QByteArray bytes;
        bytes.reserve((text.size() - 2) / 2);
        for (qsizetype i = 2; i + 1 < text.size(); i += 2) {
            const int high = hexValue(text[i]), low = hexValue(text[i + 1]);
            // Any pair that is not hex returns the input unchanged.
            if (high < 0 || low < 0)
                return text.toByteArray();
            bytes.append(char(high * 16 + low));
        }
        return bytes;
    }
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            bytes.append(c);
        } else if (i + 1 < text.size() && text[i + 1] == '\\') {
            bytes.append('\\');
            ++i;
        } else if (i + 3 < text.size() && isOctal(text[i + 1]) && isOctal(text[i + 2]) && isOctal(text[i + 3])) {
            bytes.append(char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0')));
            i += 3;
        } else {
            // A backslash followed by anything else returns the input unchanged.
            return text.toByteArray();
        }
    }
    return bytes;
}

void applyTypeModifier(FieldDef &field, unsigned oid, int modifier)
{
    // A negative modifier means there is none, and the field keeps its size and decimals.
    if (modifier < 0)
        return;
    switch (oid) {
    case 1042: // bpchar
    case 1043: // varchar
        // varchar(20) has modifier 24, so the size becomes 24-4 = 20.
        field.size = modifier - VarHeader;
        break;
    case 1700: // numeric
        // numeric(10,2) has modifier (10<<16 | 2) + 4; subtracting 4 gives precision 10 in the
        // high half and scale 2 in the low half.
        field.size = ((modifier - VarHeader) >> 16) & 0xFFFF;
        field.decimals = (modifier - VarHeader) & 0xFFFF;
        break;
    case 1083: case 1114: case 1184: case 1266: // time, timestamp, with and without zone
        field.decimals = modifier;
        break;
    default:
        break;
    }
}

} // namespace db::postgres
