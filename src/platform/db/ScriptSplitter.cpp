#include "db/ScriptSplitter.h"

#include "db/SqlLexer.h"
#include "db/SqlModeTracker.h"

namespace db {

namespace {

using sqllexer::Dialect;
using sqllexer::Token;

template <typename Text>
QChar charAt(Text text, qsizetype pos)
{
    return QChar(text.at(pos));
}

// Counts line breaks as the scan moves forward, so a statement knows its first line.
template <typename Text>
class LineCounter {
public:
    explicit LineCounter(Text text) : m_text(text) {}
    int lineAt(qsizetype pos)
    {
        for (; m_pos < pos; ++m_pos) {
            const QChar c = charAt(m_text, m_pos);
            if (c == u'\n' || (c == u'\r' && (m_pos + 1 >= m_text.size() || charAt(m_text, m_pos + 1) != u'\n')))
                ++m_line;
        }
        return m_line;
    }

private:
    const Text m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

template <typename Text>
bool wordAt(Text text, qsizetype pos, QLatin1String word)
{
    return text.size() - pos >= word.size() && text.mid(pos, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// "DELIMITER xx" at pos (the start of a line): the new delimiter, or an empty text when the
// line holds no argument. lineEnd receives the end of the line. Returns false when the line
// is no DELIMITER command.
template <typename Text>
bool delimiterCommandAt(Text text, qsizetype pos, QString *newDelimiter, qsizetype *lineEnd)
{
    static const QLatin1String word("delimiter");
    if (!wordAt(text, pos, word))
        return false;
    qsizetype i = pos + word.size();
    if (i < text.size() && !isBlank(charAt(text, i)) && !isLineBreak(charAt(text, i)))
        return false;
    qsizetype end = i;
    while (end < text.size() && !isLineBreak(charAt(text, end)))
        ++end;
    *lineEnd = end;
    while (i < end && isBlank(charAt(text, i)))
        ++i;
    QString argument;
    const QChar first = i < end ? charAt(text, i) : QChar();
    if (first == u'\'' || first == u'"' || first == u'`') {
        const qsizetype close = text.indexOf(first, i + 1);
        argument = text.mid(i + 1, (close < 0 || close > end ? end : close) - i - 1).toString();
    } else {
        qsizetype j = i;
        while (j < end && !charAt(text, j).isSpace())
            ++j;
        argument = text.mid(i, j - i).toString();
    }
    *newDelimiter = argument;
    return true;
}

// "SET TERM new old" at pos, where old is the delimiter in force and the blanks between new and
// old may be left out ("SET TERM ^;"). Reads only the command itself, so splitting stays
// linear in the script's length. Returns the end of the command, or -1.
template <typename Text>
qsizetype setTermCommandAt(Text text, qsizetype pos, const QString &delimiter, QString *newDelimiter)
{
    const qsizetype n = text.size();
    const auto skipSpace = [&](qsizetype i) {
        while (i < n && charAt(text, i).isSpace())
            ++i;
        return i;
    };
    const auto delimiterAt = [&](qsizetype i) { return text.mid(i).startsWith(delimiter); };
    if (!wordAt(text, pos, QLatin1String("set")))
        return -1;
    const qsizetype i = skipSpace(pos + 3);
    if (i == pos + 3 || !wordAt(text, i, QLatin1String("term")))
        return -1;
    const qsizetype termEnd = i + 4;
    const qsizetype first = skipSpace(termEnd);
    if (first == termEnd || first >= n)
        return -1;
    qsizetype runEnd = first;
    while (runEnd < n && !charAt(text, runEnd).isSpace())
        ++runEnd;
    // "SET TERM ^ ;": the whole run, blanks, then the delimiter in force.
    const qsizetype afterBlanks = skipSpace(runEnd);
    if (afterBlanks > runEnd && delimiterAt(afterBlanks)) {
        *newDelimiter = text.mid(first, runEnd - first).toString();
        return afterBlanks + delimiter.size();
    }
    // "SET TERM ^;": the shortest start of the run that the delimiter in force follows.
    for (qsizetype end = first + 1; end <= runEnd; ++end) {
        if (delimiterAt(end)) {
            *newDelimiter = text.mid(first, end - first).toString();
            return end + delimiter.size();
        }
    }
    return -1;
}

// Characters that may start a quote, a comment or a command: everything else is stepped over
// without asking the lexer.
bool mayStartSpan(QChar c)
{
    switch (c.unicode()) {
    case u'\'':
    case u'"':
    case u'`':
    case u'$':
    case u'#':
    case u'-':
    case u'/':
        return true;
    default:
        return false;
    }
}

// The splitting rule over a text read one character (Latin-1: one byte) at a time; it hands out
// where each statement starts and ends, and leaves trimming and copying to its owner.
template <typename Text>
class SplitScanner {
public:
    SplitScanner(Text script, DelimiterType type, const QString &delimiter, bool backslashEscapes)
        : m_script(script), m_type(type), m_delimiter(delimiter.isEmpty() ? QStringLiteral(";") : delimiter),
          m_lines(script), m_mode(backslashEscapes)
    {
    }

    SqlModeTracker &mode() { return m_mode; }
    qsizetype position() const { return m_pos; }
    int lineAt(qsizetype pos) { return m_lines.lineAt(pos); }

    // The next statement's [begin, end), untrimmed; false when the script is used up.
    bool next(qsizetype *begin, qsizetype *end)
    {
        const Text script = m_script;
        const qsizetype n = script.size();
        qsizetype &pos = m_pos;
        while (pos < n) {
            // As in the mysql client, DELIMITER is a command only on a line of its own at a
            // statement's start; inside a statement it is text.
            if (m_type == DelimiterType::Delimiter && m_atLineStart && m_start < 0) {
                QString newDelimiter;
                qsizetype lineEnd = 0;
                if (delimiterCommandAt(script, pos, &newDelimiter, &lineEnd)) {
                    if (!newDelimiter.isEmpty())
                        m_delimiter = newDelimiter;
                    pos = lineEnd;
                    m_atLineStart = false;
                    continue;
                }
            }
            const QChar c = charAt(script, pos);
            if (m_type == DelimiterType::SetTerm && m_start < 0 && (c == u's' || c == u'S')) {
                QString newDelimiter;
                if (const qsizetype end = setTermCommandAt(script, pos, m_delimiter, &newDelimiter); end >= 0) {
                    m_delimiter = newDelimiter;
                    pos = end;
                    m_atLineStart = false;
                    continue;
                }
            }
            const bool atDelimiter = c == m_delimiter.front() && script.mid(pos).startsWith(m_delimiter);
            // A delimiter chosen by SET TERM, such as "$$", ends the statement: it opens no
            // dollar-quoted text.
            const sqllexer::Span span = !mayStartSpan(c) || (atDelimiter && c == u'$')
                                            ? sqllexer::Span{}
                                            : sqllexer::spanAt(script, int(pos), dialect());
            if (span.token != Token::None) {
                // Comments before a statement are dropped; inside one they stay with its text.
                if (m_start < 0 && (span.token == Token::Quoted || span.token == Token::Hint))
                    m_start = pos;
                pos += span.length;
                m_atLineStart = false;
                continue;
            }
            if (atDelimiter) {
                const qsizetype found = pos;
                pos += m_delimiter.size();
                m_atLineStart = false;
                if (take(found, begin, end))
                    return true;
                continue;
            }
            if (isLineBreak(c))
                m_atLineStart = true;
            else if (!(m_atLineStart && isBlank(c)))
                m_atLineStart = false;
            if (m_start < 0 && !c.isSpace())
                m_start = pos;
            ++pos;
        }
        if (m_done)
            return false;
        m_done = true;
        return take(n, begin, end);
    }

private:
    Dialect dialect() const
    {
        if (m_type == DelimiterType::SetTerm)
            return Dialect::Standard;
        return m_mode.backslashEscapes() ? Dialect::MySql : Dialect::MySqlNoBackslashEscapes;
    }

    // Ends the statement being read at found; false when none was open.
    bool take(qsizetype found, qsizetype *begin, qsizetype *end)
    {
        *begin = m_start;
        *end = found;
        m_start = -1;
        return *begin >= 0;
    }

    const Text m_script;
    const DelimiterType m_type;
    QString m_delimiter;
    LineCounter<Text> m_lines;
    SqlModeTracker m_mode;
    qsizetype m_pos = 0;
    qsizetype m_start = -1;    // first character of the statement being read
    bool m_atLineStart = true; // only blanks since the last line break
    bool m_done = false;
};

} // namespace

struct ScriptSplitter::Private {
    Private(const QString &s, DelimiterType t, const QString &delimiter, bool backslashEscapes)
        : script(s), type(t), scanner(script, t, delimiter, backslashEscapes)
    {
    }
    const QString script;
    const DelimiterType type;
    SplitScanner<QStringView> scanner;
};

ScriptSplitter::ScriptSplitter(const QString &script, DelimiterType type, const QString &delimiter,
                               bool backslashEscapes)
    : d(std::make_unique<Private>(script, type, delimiter, backslashEscapes))
{
}

ScriptSplitter::~ScriptSplitter() = default;

void ScriptSplitter::setBackslashEscapes(bool on) { d->scanner.mode().setBackslashEscapes(on); }
bool ScriptSplitter::backslashEscapes() const { return d->scanner.mode().backslashEscapes(); }

bool ScriptSplitter::next(ScriptStatement *statement)
{
    qsizetype begin = 0, end = 0;
    while (d->scanner.next(&begin, &end)) {
        QString text = d->script.mid(begin, end - begin).trimmed();
        if (text.isEmpty())
            continue;
        if (d->type != DelimiterType::SetTerm)
            d->scanner.mode().apply(text);
        *statement = {std::move(text), d->scanner.lineAt(begin)};
        return true;
    }
    return false;
}

namespace {

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

struct ScriptByteSplitter::Private {
    Private(QByteArrayView s, DelimiterType t, const QString &delimiter, bool backslashEscapes)
        : script(s), scanner(QLatin1StringView(s.data(), s.size()), t, delimiter, backslashEscapes)
    {
    }
    const QByteArrayView script;
    SplitScanner<QLatin1StringView> scanner;
};

ScriptByteSplitter::ScriptByteSplitter(QByteArrayView script, DelimiterType type, const QString &delimiter,
                                       bool backslashEscapes)
    : d(std::make_unique<Private>(script, type, delimiter, backslashEscapes))
{
}

ScriptByteSplitter::~ScriptByteSplitter() = default;

void ScriptByteSplitter::setBackslashEscapes(bool on) { d->scanner.mode().setBackslashEscapes(on); }
bool ScriptByteSplitter::backslashEscapes() const { return d->scanner.mode().backslashEscapes(); }
qsizetype ScriptByteSplitter::position() const { return d->scanner.position(); }

bool ScriptByteSplitter::next(ScriptByteStatement *statement)
{
    qsizetype begin = 0, end = 0;
    while (d->scanner.next(&begin, &end)) {
        // Only ASCII blanks are cut: a byte above 127 may be part of a character.
        while (begin < end && isAsciiSpace(d->script[begin]))
            ++begin;
        while (end > begin && isAsciiSpace(d->script[end - 1]))
            --end;
        if (begin == end)
            continue;
        *statement = {d->script.sliced(begin, end - begin), d->scanner.lineAt(begin)};
        return true;
    }
    return false;
}

QList<ScriptStatement> splitScript(const QString &script, DelimiterType type, const QString &delimiter,
                                   bool backslashEscapes)
{
    QList<ScriptStatement> statements;
    ScriptSplitter splitter(script, type, delimiter, backslashEscapes);
    ScriptStatement statement;
    while (splitter.next(&statement))
        statements.append(statement);
    return statements;
}

} // namespace db
