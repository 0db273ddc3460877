/*
 * Implements the escaping declared in Escaping.h on UTF-8 bytes. The XML and JSON append functions
 * first make sure the bytes are well-formed UTF-8 (wellFormed, built on checkUtf8). Each append
 * function then hands the text to appendReplacing, which copies unchanged runs whole and
 * substitutes the bytes its lambda picks. The QString forms go through throughUtf8, which converts
 * to UTF-8, runs the append function and decodes the result. xmlName works on code points instead,
 * testing each against the XML name ranges and encoding the ones that fail with encodedChar.
 */
#include "export/Escaping.h"

#include <cstring>

namespace dataexport {

namespace {

// Code points allowed as the first character of an XML name; isNameChar widens this set for the
// later positions.
bool isNameStartChar(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6)
           || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
           || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
           || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
           || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c)
{
    return isNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
           || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Builds the SQL/XML escape for one code point: upper-case hex padded to four digits, or to six
// above U+FFFF, so '-' (0x2D) gives "_x002D_".
QString encodedChar(char32_t c)
{
    const QString hex = QString::number(static_cast<uint>(c), 16).toUpper();
    return QLatin1String("_x") + hex.rightJustified(c > 0xFFFF ? 6 : 4, QLatin1Char('0')) + QLatin1Char('_');
}

constexpr char Replacement[] = "\xEF\xBF\xBD"; // U+FFFD

// How JSON writes each control character: \b \t \n \f \r, the others as \u00XX.
struct JsonControlTable {
    // Each entry holds up to six characters and a terminator; zero initialisation ends the
    // two-character short forms right after their letter.
    char text[32][7] = {};
    constexpr JsonControlTable()
    {
        const char *hex = "0123456789abcdef";
        for (int c = 0; c < 32; ++c) {
            const char shortForm = c == '\b' ? 'b' : c == '\t' ? 't'
                                                 : c == '\n'   ? 'n'
                                                 : c == '\f'   ? 'f'
                                                 : c == '\r'   ? 'r'
                                                               : 0;
            text[c][0] = '\\';
            if (shortForm) {
                text[c][1] = shortForm;
                continue;
            }
            text[c][1] = 'u';
            text[c][2] = '0';
            text[c][3] = '0';
            text[c][4] = hex[c >> 4];
            text[c][5] = hex[c & 0xf];
        }
    }
};
constexpr JsonControlTable JsonControls;

bool checkUtf8(QByteArrayView text, bool refuseNonCharacters);

// text as well-formed UTF-8 (for XML also without U+FFFE and U+FFFF): text itself, or its
// bytes decoded with U+FFFD for what is not UTF-8 (as QString does) and encoded again into
// scratch.
QByteArrayView wellFormed(QByteArrayView text, QByteArray &scratch, bool forXml)
{
    // Valid input comes back as a view on the caller's bytes with no copy; scratch is filled only
    // when decoding is needed, and the returned view is then valid only while scratch is.
    if (checkUtf8(text, forXml))
        return text;
    QString decoded = QString::fromUtf8(text);
    if (forXml) {
        decoded.replace(QChar(0xFFFE), QChar(QChar::ReplacementCharacter));
        decoded.replace(QChar(0xFFFF), QChar(QChar::ReplacementCharacter));
    }
    scratch = decoded.toUtf8();
    return scratch;
}

// Appends text with each byte for which replace gives a text written as that text; runs of
// the other bytes are copied whole.
template <typename Replace>
void appendReplacing(QByteArray &out, QByteArrayView text, Replace replace)
{
    const char *data = text.data();
    const qsizetype size = text.size();
    qsizetype run = 0;
    for (qsizetype i = 0; i < size; ++i) {
        // replace gets the whole buffer and its size so it can look ahead, as the TeX CR LF case
        // does; a non-null empty string drops the byte.
        const char *with = replace(data, i, size);
        if (!with)
            continue;
        out.append(data + run, i - run);
        out.append(with);
        run = i + 1;
    }
    out.append(data + run, size - run);
}

// The QString forms: the text as UTF-8 (a lone surrogate, which UTF-8 cannot hold, as U+FFFD),
// through the append function, back.
template <typename Append>
QString throughUtf8(const QString &text, Append append)
{
    QString whole = text;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A valid pair is stepped over as one character; only unpaired surrogates are replaced, so
        // they come out as U+FFFD.
        if (whole[i].isHighSurrogate() && i + 1 < whole.size() && whole[i + 1].isLowSurrogate())
            ++i;
        else if (whole[i].isSurrogate())
            whole[i] = QChar(QChar::ReplacementCharacter);
    }
    QByteArray out;
    append(out, whole.toUtf8());
    return QString::fromUtf8(out);
}

bool checkUtf8(QByteArrayView text, bool refuseNonCharacters)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const unsigned char *end = p + text.size();
    while (p < end) {
        // Eight ASCII bytes at a time.
        if (end - p >= 8) {
            quint64 block;
            std::memcpy(&block, p, 8);
            // No byte of the eight has its high bit set, so all are ASCII and need no decoding.
            if (!(block & 0x8080808080808080ULL)) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        char32_t min = 0;
        char32_t point = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1, min = 0x80, point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, min = 0x800, point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, min = 0x10000, point = c & 0x07;
        } else {
            return false;
        }
        // A lead byte needs `more` continuation bytes after it; when fewer than more+1 bytes
        // remain, the sequence is cut off.
        if (end - p <= more)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (p[k] & 0x3F);
        }
        // Rejects overlong forms (C0 80 decodes to 0, below min 0x80), values past U+10FFFF and
        // encoded surrogates; C3 A9 decodes to 0xE9 and passes.
        if (point < min || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        if (refuseNonCharacters && (point == 0xFFFE || point == 0xFFFF))
            return false;
        p += more + 1;
    }
    return true;
}

} // namespace

void appendCsvField(QByteArray &out, QByteArrayView text, char separator, char quote)
{
    // An empty text is always quoted so that it differs from NULL, which the writers emit as
    // nothing; the scan stops at the first byte that forces quotes.
    bool quoted = text.isEmpty();
    for (qsizetype i = 0; i < text.size() && !quoted; ++i) {
        const char c = text[i];
        quoted = c == separator || c == quote || c == '\n' || c == '\r';
    }
    if (!quoted) {
        out.append(text);
        return;
    }
    // Null-terminated because it is appended as a C string.
    const char doubled[] = {quote, quote, 0};
    out.append(quote);
    appendReplacing(out, text, [&](const char *data, qsizetype i, qsizetype) {
        return data[i] == quote ? doubled : nullptr;
    });
    out.append(quote);
}

QString csvField(const QString &text, QChar separator, QChar quote)
{
    return throughUtf8(text, [&](QByteArray &out, const QByteArray &utf8) {
        appendCsvField(out, utf8, separator.toLatin1(), quote.toLatin1());
    });
}

void appendXmlEscaped(QByteArray &out, QByteArrayView text, bool attribute)
{
    QByteArray scratch;
    // scratch lives until this call returns, which covers every use of the view wellFormed
    // returns.
    appendReplacing(out, wellFormed(text, scratch, true), [attribute](const char *data, qsizetype i, qsizetype) -> const char * {
        const auto c = static_cast<unsigned char>(data[i]);
        switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '\r': return "&#13;";
        case '"': return attribute ? "&quot;" : nullptr;
        case '\n': return attribute ? "&#10;" : nullptr;
        case '\t': return attribute ? "&#9;" : nullptr;
        // Bytes from 0x80 up are parts of UTF-8 sequences and pass; only the remaining C0 controls
        // are replaced.
        default: return c < 0x20 ? Replacement : nullptr;
        }
    });
}

QString xmlEscaped(const QString &text, bool attribute)
{
    return throughUtf8(text, [attribute](QByteArray &out, const QByteArray &utf8) { appendXmlEscaped(out, utf8, attribute); });
}

QString xmlName(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("_");
    QString out;
    // Works on UCS-4 so that a character beyond U+FFFF is tested and encoded as one code point,
    // not as two surrogates.
    const QList<uint> points = name.toUcs4();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        // Only the first character is encoded for a leading "xml" in any case: "xmlData" becomes
        // "_x0078_mlData".
        const bool startsXml = i == 0 && name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
        // An underscore before x is escaped so that the output cannot be read as an escape: "_x1"
        // gives "_x005F_x1".
        const bool underscoreX = c == '_' && i + 1 < points.size() && points[i + 1] == 'x';
        const bool valid = i == 0 ? isNameStartChar(c) : isNameChar(c);
        if (!valid || startsXml || underscoreX)
            out += encodedChar(c);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

void appendJsonString(QByteArray &out, QByteArrayView text)
{
    QByteArray scratch;
    out.append('"');
    appendReplacing(out, wellFormed(text, scratch, false), [](const char *data, qsizetype i, qsizetype) -> const char * {
        const auto c = static_cast<unsigned char>(data[i]);
        // Control bytes index the table directly; every byte of a multi-byte UTF-8 sequence is
        // 0x80 or above and passes unchanged.
        if (c < 0x20)
            return JsonControls.text[c];
        return c == '"' ? "\\\"" : c == '\\' ? "\\\\"
                                             : nullptr;
    });
    out.append('"');
}

QString jsonString(const QString &text)
{
    return throughUtf8(text, [](QByteArray &out, const QByteArray &utf8) { appendJsonString(out, utf8); });
}

void appendTexEscaped(QByteArray &out, QByteArrayView text)
{
    // There is no wellFormed pass here: bytes that are not UTF-8 are copied through as they are.
    appendReplacing(out, text, [](const char *data, qsizetype i, qsizetype size) -> const char * {
        const auto c = static_cast<unsigned char>(data[i]);
        switch (c) {
        case '\\': return "\\textbackslash{}";
        case '{': return "\\{";
        case '}': return "\\}";
        case '$': return "\\$";
        case '&': return "\\&";
        case '#': return "\\#";
        case '_': return "\\_";
        case '%': return "\\%";
        case '^': return "\\textasciicircum{}";
        case '~': return "\\textasciitilde{}";
        case '<': return "\\textless{}";
        case '>': return "\\textgreater{}";
        case '|': return "\\textbar{}";
        // CR LF is one line break: the CR is dropped, the LF becomes the space.
        case '\r': return i + 1 < size && data[i + 1] == '\n' ? "" : " ";
        // A lone LF lands here, as does a CR not followed by LF; each becomes one space.
        default: return c < 0x20 || c == 0x7F ? " " : nullptr;
        }
    });
}

QString texEscaped(const QString &text)
{
    return throughUtf8(text, [](QByteArray &out, const QByteArray &utf8) { appendTexEscaped(out, utf8); });
}

} // namespace dataexport
