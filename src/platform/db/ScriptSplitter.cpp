#include "db/ScriptSplitter.h"

#include "db/SqlLexer.h"
#include "db/SqlModeTracker.h"

namespace db {

namespace {

using sqllexer::Dialect;
using sqllexer::Token;

// Counts line breaks as the scan moves forward, so a statement knows its first line.
class LineCounter {
public:
    explicit LineCounter(const QString &text) : m_text(text) {}
    int lineAt(int pos)
    {
        for (; m_pos < pos; ++m_pos) {
            const QChar c = m_text.at(m_pos);
            if (c == u'\n' || (c == u'\r' && (m_pos + 1 >= m_text.size() || m_text.at(m_pos + 1) != u'\n')))
                ++m_line;
        }
        return m_line;
    }

private:
    const QString &m_text;
    int m_pos = 0;
    int m_line = 1;
};

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

bool wordAt(const QString &text, int pos, QLatin1String word)
{
    return text.size() - pos >= word.size()
        && QStringView(text).mid(pos, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// "DELIMITER xx" at pos (the start of a line): the new delimiter, or an empty text when the
// line holds no argument. lineEnd receives the end of the line. Returns false when the line
// is no DELIMITER command.
bool delimiterCommandAt(const QString &text, int pos, QString *newDelimiter, int *lineEnd)
{
    static const QLatin1String word("delimiter");
    if (!wordAt(text, pos, word))
        return false;
    int i = pos + int(word.size());
    if (i < text.size() && !isBlank(text.at(i)) && !isLineBreak(text.at(i)))
        return false;
    int end = i;
    while (end < text.size() && !isLineBreak(text.at(end)))
        ++end;
    *lineEnd = end;
    while (i < end && isBlank(text.at(i)))
        ++i;
    QString argument;
    const QChar first = i < end ? text.at(i) : QChar();
    if (first == u'\'' || first == u'"' || first == u'`') {
        const int close = int(text.indexOf(first, i + 1));
        argument = text.mid(i + 1, (close < 0 || close > end ? end : close) - i - 1);
    } else {
        int j = i;
        while (j < end && !text.at(j).isSpace())
            ++j;
        argument = text.mid(i, j - i);
    }
    *newDelimiter = argument;
    return true;
}

// "SET TERM new old" at pos, where old is the delimiter in force and the blanks between new and
// old may be left out ("SET TERM ^;"). Reads only the command itself, so splitting stays
// linear in the script's length. Returns the end of the command, or -1.
int setTermCommandAt(const QString &text, int pos, const QString &delimiter, QString *newDelimiter)
{
    const int n = int(text.size());
    const auto skipSpace = [&](int i) {
        while (i < n && text.at(i).isSpace())
            ++i;
        return i;
    };
    const auto delimiterAt = [&](int i) { return QStringView(text).mid(i).startsWith(delimiter); };
    if (!wordAt(text, pos, QLatin1String("set")))
        return -1;
    int i = skipSpace(pos + 3);
    if (i == pos + 3 || !wordAt(text, i, QLatin1String("term")))
        return -1;
    const int termEnd = i + 4;
    const int first = skipSpace(termEnd);
    if (first == termEnd || first >= n)
        return -1;
    int runEnd = first;
    while (runEnd < n && !text.at(runEnd).isSpace())
        ++runEnd;
    // "SET TERM ^ ;": the whole run, blanks, then the delimiter in force.
    const int afterBlanks = skipSpace(runEnd);
    if (afterBlanks > runEnd && delimiterAt(afterBlanks)) {
        *newDelimiter = text.mid(first, runEnd - first);
        return afterBlanks + int(delimiter.size());
    }
    // "SET TERM ^;": the shortest start of the run that the delimiter in force follows.
    for (int end = first + 1; end <= runEnd; ++end) {
        if (delimiterAt(end)) {
            *newDelimiter = text.mid(first, end - first);
            return end + int(delimiter.size());
        }
    }
    return -1;
}

} // namespace

struct ScriptSplitter::Private {
    Private(const QString &s, DelimiterType t, const QString &delim, bool backslashEscapes)
        : script(s), type(t), delimiter(delim.isEmpty() ? QStringLiteral(";") : delim), lines(script),
          mode(backslashEscapes)
    {
    }

    Dialect dialect() const
    {
        if (type == DelimiterType::SetTerm)
            return Dialect::Standard;
        return mode.backslashEscapes() ? Dialect::MySql : Dialect::MySqlNoBackslashEscapes;
    }

    // Ends the statement being read at end; true when it holds more than blanks.
    bool finish(int end, ScriptStatement *out)
    {
        const int begin = start;
        start = -1;
        if (begin < 0)
            return false;
        QString text = script.mid(begin, end - begin).trimmed();
        if (text.isEmpty())
            return false;
        if (type != DelimiterType::SetTerm)
            mode.apply(text);
        *out = {std::move(text), lines.lineAt(begin)};
        return true;
    }

    const QString script;
    const DelimiterType type;
    QString delimiter;
    LineCounter lines;
    SqlModeTracker mode;
    int pos = 0;
    int start = -1;          // first character of the statement being read
    bool atLineStart = true; // only blanks since the last line break
    bool done = false;
};

ScriptSplitter::ScriptSplitter(const QString &script, DelimiterType type, const QString &delimiter,
                               bool backslashEscapes)
    : d(std::make_unique<Private>(script, type, delimiter, backslashEscapes))
{
}

ScriptSplitter::~ScriptSplitter() = default;

void ScriptSplitter::setBackslashEscapes(bool on) { d->mode.setBackslashEscapes(on); }
bool ScriptSplitter::backslashEscapes() const { return d->mode.backslashEscapes(); }

bool ScriptSplitter::next(ScriptStatement *statement)
{
    const QString &script = d->script;
    const int n = int(script.size());
    while (d->pos < n) {
        int &pos = d->pos;
        // As in the mysql client, DELIMITER is a command only on a line of its own at a
        // statement's start; inside a statement it is text.
        if (d->type == DelimiterType::Delimiter && d->atLineStart && d->start < 0) {
            QString newDelimiter;
            int lineEnd = 0;
            if (delimiterCommandAt(script, pos, &newDelimiter, &lineEnd)) {
                if (!newDelimiter.isEmpty())
                    d->delimiter = newDelimiter;
                pos = lineEnd;
                d->atLineStart = false;
                continue;
            }
        }
        const QChar c = script.at(pos);
        if (d->type == DelimiterType::SetTerm && d->start < 0 && (c == u's' || c == u'S')) {
            QString newDelimiter;
            if (const int end = setTermCommandAt(script, pos, d->delimiter, &newDelimiter); end >= 0) {
                d->delimiter = newDelimiter;
                pos = end;
                d->atLineStart = false;
                continue;
            }
        }
        const bool atDelimiter = QStringView(script).mid(pos).startsWith(d->delimiter);
        // A delimiter chosen by SET TERM, such as "$$", ends the statement: it opens no
        // dollar-quoted text.
        const sqllexer::Span span = atDelimiter && c == u'$' ? sqllexer::Span{}
                                                             : sqllexer::spanAt(script, pos, d->dialect());
        if (span.token != Token::None) {
            // Comments before a statement are dropped; inside one they stay with its text.
            if (d->start < 0 && (span.token == Token::Quoted || span.token == Token::Hint))
                d->start = pos;
            pos += span.length;
            d->atLineStart = false;
            continue;
        }
        if (atDelimiter) {
            const int end = pos;
            pos += int(d->delimiter.size());
            d->atLineStart = false;
            if (d->finish(end, statement))
                return true;
            continue;
        }
        if (isLineBreak(c))
            d->atLineStart = true;
        else if (!(d->atLineStart && isBlank(c)))
            d->atLineStart = false;
        if (d->start < 0 && !c.isSpace())
            d->start = pos;
        ++pos;
    }
    if (d->done)
        return false;
    d->done = true;
    return d->finish(n, statement);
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
