#include "export/Escaping.h"

namespace dataexport {

namespace {

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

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

QString encodedChar(char32_t c)
{
    const QString hex = QString::number(static_cast<uint>(c), 16).toUpper();
    return QLatin1String("_x") + hex.rightJustified(c > 0xFFFF ? 6 : 4, QLatin1Char('0')) + QLatin1Char('_');
}

} // namespace

QString csvField(const QString &text, QChar separator, QChar quote)
{
    const bool quoted = text.isEmpty() || text.contains(separator) || text.contains(quote)
                        || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

QString xmlEscaped(const QString &text, bool attribute)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        char32_t c = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += ch;
            out += text.at(++i);
            continue;
        }
        if (ch.isSurrogate() || !isXmlChar(c)) {
            out += QChar(0xFFFD);
            continue;
        }
        switch (c) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        case '"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case '\n':
            out += attribute ? QLatin1String("&#10;") : QLatin1String("\n");
            break;
        case '\t':
            out += attribute ? QLatin1String("&#9;") : QLatin1String("\t");
            break;
        default: out += ch; break;
        }
    }
    return out;
}

QString xmlName(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("_");
    QString out;
    const QList<uint> points = name.toUcs4();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        const bool startsXml = i == 0 && name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
        const bool underscoreX = c == '_' && i + 1 < points.size() && points[i + 1] == 'x';
        const bool valid = i == 0 ? isNameStartChar(c) : isNameChar(c);
        if (!valid || startsXml || underscoreX)
            out += encodedChar(c);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString jsonString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\b': out += QLatin1String("\\b"); break;
        case '\f': out += QLatin1String("\\f"); break;
        default:
            if (ch.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += ch;
            break;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString texEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        switch (ch.unicode()) {
        case '\\': out += QLatin1String("\\textbackslash{}"); break;
        case '{': out += QLatin1String("\\{"); break;
        case '}': out += QLatin1String("\\}"); break;
        case '$': out += QLatin1String("\\$"); break;
        case '&': out += QLatin1String("\\&"); break;
        case '#': out += QLatin1String("\\#"); break;
        case '_': out += QLatin1String("\\_"); break;
        case '%': out += QLatin1String("\\%"); break;
        case '^': out += QLatin1String("\\textasciicircum{}"); break;
        case '~': out += QLatin1String("\\textasciitilde{}"); break;
        case '<': out += QLatin1String("\\textless{}"); break;
        case '>': out += QLatin1String("\\textgreater{}"); break;
        case '|': out += QLatin1String("\\textbar{}"); break;
        case '\r':
            // CR LF is one line break.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1Char(' ');
            break;
        default:
            out += ch.unicode() < 0x20 || ch.unicode() == 0x7F ? QChar(QLatin1Char(' ')) : ch;
            break;
        }
    }
    return out;
}

} // namespace dataexport
