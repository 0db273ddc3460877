/*
 * Loads a language file into a list of lines and builds a lookup index from it; value and contains
 * fold the key to ASCII lower case before looking it up. An open, read or UTF-8 decoding error
 * fails the load and leaves the stored lines untouched.
 */
#include "core/LanguageTexts.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// ASCII-only case folding: the lookup ignores the case of A-Z and a-z and nothing else.
QString asciiLower(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(u + (u'a' - u'A'));
    }
    return out;
}

} // namespace

bool LanguageTexts::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // The UTF-8 byte order mark is dropped so it does not become part of the first line's name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    // Windows and old Mac line ends both become "\n" before splitting.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end would otherwise leave an empty last line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    setLines(lines);
    return true;
}

void LanguageTexts::setLines(const QStringList &lines)
{
    m_lines = lines;
    m_index.clear();
    m_index.reserve(lines.size());
    for (const QString &line : lines) {
        // Lines without '=' stay in lines() but are not indexed; the name ends at the first '=',
        // so "a=b=c" maps "a" to "b=c".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = asciiLower(line.left(eq));
        // The first line of a name wins; later duplicates, in any letter case, are ignored.
        if (!m_index.contains(name))
            m_index.insert(name, line.mid(eq + 1));
    }
}

void LanguageTexts::clear()
{
    m_lines.clear();
    m_index.clear();
}

QString LanguageTexts::value(const QString &key) const
{
    return m_index.value(asciiLower(key));
}

bool LanguageTexts::contains(const QString &key) const
{
    return m_index.contains(asciiLower(key));
}
