/*
 * Moves values between Firebird's XSQLDA descriptors and the driver's own types. Descriptor holds
 * the XSQLDA in aligned storage plus one buffer and one null indicator per column; reserve sizes
 * it, allocateBuffers gives each described column a buffer to fetch into, and setData or setNull
 * place parameter values. fieldOf turns column metadata into a FieldDef, and valueText renders a
 * fetched value as text bytes.
 */
#include "db/FirebirdValues.h"

#include <QDate>

#include <charconv>
#include <cstring>

namespace db::firebird {

namespace {

constexpr int CharsetOctets = 1;
constexpr int BlobSubtypeText = 1;
constexpr qint64 TimeUnitsPerSecond = 10000; // ISC_TIME counts ten-thousandths of a second
constexpr qint64 JulianDayOfDateZero = 2400001; // ISC_DATE counts days from 1858-11-17

// The low bit of sqltype marks a nullable column; masking it off leaves the type.
int baseType(const XSQLVAR &var) { return var.sqltype & ~1; }
// The low byte of sqlsubtype holds the character set id.
int charsetOf(const XSQLVAR &var) { return var.sqlsubtype & 0xFF; }

// Bytes per character of the character sets whose characters can take more than one byte.
int bytesPerChar(int charset)
{
    switch (charset) {
    case 3: return 3;          // UNICODE_FSS
    case 4: case 69: return 4; // UTF8, GB18030
    case 5: case 6: case 44: case 56: case 57: case 67: case 68: return 2; // Asian double-byte sets
    default: return 1;
    }
}

template <typename T>
T read(const XSQLVAR &var, int offset = 0)
{
    T value;
    // memcpy reads from sqldata without relying on its alignment for T.
    std::memcpy(&value, var.sqldata + offset, sizeof value);
    return value;
}

template <typename T>
QByteArray shortest(T value)
{
    char buffer[64];
    // std::to_chars without a format gives the shortest text that reads back to the same value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, result.ptr - buffer);
}

// CHAR values come padded with blanks to the byte length of the column; a column of n
// characters in a multi-byte set keeps n characters.
QByteArray charText(const XSQLVAR &var)
{
    QByteArray bytes(var.sqldata, var.sqllen);
    const int perChar = bytesPerChar(charsetOf(var));
    if (perChar == 1)
        return bytes;
    // Characters are counted as bytes that are not UTF-8 continuation bytes (10xxxxxx). A UTF8
    // CHAR(3) has sqllen 12; "äb" plus 9 blanks counts 11, so 8 blanks are chopped, leaving "äb ".
    const int chars = var.sqllen / perChar;
    qsizetype count = 0;
    for (const char c : bytes)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    while (count > chars && bytes.endsWith(' ')) {
        bytes.chop(1);
        --count;
    }
    return bytes;
}

} // namespace

Descriptor::Block Descriptor::block(size_t bytes)
{
    // Rounds up to whole max_align_t units and adds one spare unit: with 16-byte units, 20 bytes
    // gives (20+15)/16+1 = 3 units.
    return Block((bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t) + 1);
}

Descriptor::Descriptor(int capacity) { reserve(capacity); }

void Descriptor::reserve(int n)
{
    // An XSQLDA embeds one XSQLVAR, hence at least one and n-1 extra in the size below.
    n = std::max(n, 1);
    m_storage = block(sizeof(XSQLDA) + size_t(n - 1) * sizeof(XSQLVAR));
    std::memset(static_cast<void *>(m_storage.data()), 0, m_storage.size() * sizeof(std::max_align_t));
    get()->version = SQLDA_VERSION1;
    get()->sqln = ISC_SHORT(n);
    m_buffers.clear();
    // sqlind pointers point into m_indicators, so it is resized only here and in allocateBuffers,
    // before any var is pointed at it.
    m_indicators.assign(size_t(n), 0);
}

void Descriptor::allocateBuffers()
{
    const int n = count();
    m_buffers.assign(size_t(n), Block());
    m_indicators.assign(size_t(std::max(n, 1)), 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR &v = var(i);
        // A negative sqllen counts as zero bytes.
        size_t bytes = size_t(std::max<int>(v.sqllen, 0));
        // A VARYING value is preceded by its 2-byte length.
        if (baseType(v) == SQL_VARYING)
            bytes += sizeof(ISC_SHORT);
        m_buffers[size_t(i)] = block(bytes);
        v.sqldata = reinterpret_cast<ISC_SCHAR *>(m_buffers[size_t(i)].data());
        v.sqlind = &m_indicators[size_t(i)];
    }
}

void Descriptor::setData(int i, const QByteArray &bytes)
{
    place(i, bytes, 0);
}

void Descriptor::setNull(int i)
{
    // A buffer of the described size, though the server reads only the indicator.
    place(i, QByteArray(std::max<int>(var(i).sqllen, 0) + int(sizeof(ISC_SHORT)), '\0'), -1);
}

void Descriptor::place(int i, const QByteArray &bytes, ISC_SHORT indicator)
{
    // After reserve the buffer list is empty, so it is grown to the column count before indexing.
    if (m_buffers.size() < size_t(count()))
        m_buffers.resize(size_t(count()));
    Block &b = m_buffers[size_t(i)];
    // The buffer holds exactly the given bytes, so callers pass them already laid out for the
    // column's type.
    b = block(size_t(bytes.size()));
    std::memcpy(static_cast<void *>(b.data()), bytes.constData(), size_t(bytes.size()));
    XSQLVAR &v = var(i);
    v.sqldata = reinterpret_cast<ISC_SCHAR *>(b.data());
    // Setting the nullable bit makes the server read the indicator: 0 for a value, -1 for NULL.
    v.sqltype = ISC_SHORT(v.sqltype | 1);
    m_indicators[size_t(i)] = indicator;
    v.sqlind = &m_indicators[size_t(i)];
}

FieldDef fieldOf(const XSQLVAR &var)
{
    FieldDef f;
    f.name = QString::fromUtf8(var.aliasname, var.aliasname_length);
    f.originalName = QString::fromUtf8(var.sqlname, var.sqlname_length);
    f.table = QString::fromUtf8(var.relname, var.relname_length);
    f.originalTable = f.table;
    f.nativeType = baseType(var);
    f.nullable = (var.sqltype & 1) != 0;
    // Columns without a source column or table, such as expressions, cannot be written back.
    f.readOnly = f.originalName.isEmpty() || f.originalTable.isEmpty();
    // sqlscale is negative for decimals: a NUMERIC(9,2) is an SQL_LONG with sqlscale -2, so it
    // becomes Decimal with 2 decimals.
    const int scale = -var.sqlscale;
    switch (baseType(var)) {
    case SQL_TEXT:
    case SQL_VARYING:
        if (charsetOf(var) == CharsetOctets) {
            f.type = FieldType::Blob;
            f.isBinary = true;
            f.size = var.sqllen;
        } else {
            f.type = FieldType::String;
            // Size is in characters: a UTF8 column of sqllen 40 gives 10.
            f.size = var.sqllen / bytesPerChar(charsetOf(var));
        }
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // Digits each width always holds: 16 bits reach 32767 (4 digits), 32 bits 9, 64 bits 18.
        f.size = baseType(var) == SQL_SHORT ? 4 : baseType(var) == SQL_LONG ? 9 : 18;
        if (scale > 0) {
            f.type = FieldType::Decimal;
            f.decimals = scale;
        } else {
            f.type = baseType(var) == SQL_INT64 ? FieldType::LargeInt : FieldType::Integer;
        }
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        f.type = FieldType::Float;
        break;
    case SQL_TIMESTAMP:
        f.type = FieldType::DateTime;
        break;
    case SQL_TYPE_DATE:
        f.type = FieldType::Date;
        break;
    case SQL_TYPE_TIME:
        f.type = FieldType::Time;
        break;
    case SQL_BOOLEAN:
        f.type = FieldType::Boolean;
        break;
    case SQL_BLOB:
        // Blob subtype 1 holds text and becomes Memo; any other subtype is binary.
        f.type = var.sqlsubtype == BlobSubtypeText ? FieldType::Memo : FieldType::Blob;
        f.isBinary = f.type == FieldType::Blob;
        break;
    default:
        f.type = FieldType::Unknown;
        break;
    }
    return f;
}

// A value is NULL only when the column is nullable and its indicator is negative.
bool isNull(const XSQLVAR &var) { return (var.sqltype & 1) && var.sqlind && *var.sqlind < 0; }

bool isBlob(const XSQLVAR &var) { return baseType(var) == SQL_BLOB; }

ISC_QUAD blobId(const XSQLVAR &var) { return read<ISC_QUAD>(var); }

QByteArray scaledIntegerText(qint64 value, int scale)
{
    const bool negative = value < 0;
    // The magnitude as unsigned, so the smallest value has one too.
    const quint64 magnitude = negative ? ~quint64(value) + 1 : quint64(value);
    QByteArray digits = QByteArray::number(magnitude);
    if (scale < 0) {
        const int decimals = -scale;
        if (digits.size() <= decimals)
            digits.prepend(QByteArray(decimals - digits.size() + 1, '0'));
        digits.insert(digits.size() - decimals, '.');
    } else if (scale > 0) {
        digits.append(QByteArray(scale, '0'));
    }
    if (negative)
        digits.prepend('-');
    return digits;
}

QByteArray dateText(ISC_DATE date)
{
    // The day count is shifted to a Julian day and written as ISO "YYYY-MM-DD".
    return QDate::fromJulianDay(JulianDayOfDateZero + date).toString(Qt::ISODate).toLatin1();
}

QByteArray timeText(ISC_TIME time)
{
    // 452965000 units are 45296 seconds and 5000 units, giving "12:34:56.5000"; a fraction of 50
    // is written ".0050".
    const qint64 units = time;
    const qint64 seconds = units / TimeUnitsPerSecond;
    const qint64 fraction = units % TimeUnitsPerSecond;
    QByteArray text = QByteArray::number(seconds / 3600).rightJustified(2, '0') + ':'
        + QByteArray::number(seconds / 60 % 60).rightJustified(2, '0') + ':'
        + QByteArray::number(seconds % 60).rightJustified(2, '0');
    if (fraction)
        text += '.' + QByteArray::number(fraction).rightJustified(4, '0');
    return text;
}

QByteArray valueText(const XSQLVAR &var)
{
    switch (baseType(var)) {
    case SQL_TEXT:
        return charText(var);
    case SQL_VARYING: {
        const auto length = read<ISC_SHORT>(var);
        // A negative stored length gives empty text.
        return QByteArray(var.sqldata + sizeof(ISC_SHORT), std::max<int>(length, 0));
    }
    case SQL_SHORT:
        return scaledIntegerText(read<ISC_SHORT>(var), var.sqlscale);
    case SQL_LONG:
        return scaledIntegerText(read<ISC_LONG>(var), var.sqlscale);
    case SQL_INT64:
        return scaledIntegerText(read<ISC_INT64>(var), var.sqlscale);
    case SQL_FLOAT:
        return shortest(read<float>(var));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return shortest(read<double>(var));
    case SQL_TYPE_DATE:
        return dateText(read<ISC_DATE>(var));
    case SQL_TYPE_TIME:
        return timeText(read<ISC_TIME>(var));
    case SQL_TIMESTAMP: {
        const auto stamp = read<ISC_TIMESTAMP>(var);
        return dateText(stamp.timestamp_date) + ' ' + timeText(stamp.timestamp_time);
    }
    case SQL_BOOLEAN:
        return read<FB_BOOLEAN>(var) ? QByteArray("true") : QByteArray("false");
    case SQL_ARRAY:
        // Array contents are not read; only a placeholder is returned.
        return QByteArrayLiteral("(ARRAY)");
    default:
        return {};
    }
}

} // namespace db::firebird
