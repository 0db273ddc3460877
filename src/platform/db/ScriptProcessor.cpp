#include "db/ScriptProcessor.h"

#include "db/SqlLexer.h"

#include <QRegularExpression>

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

// "DELIMITER xx" at pos (the start of a line): the new delimiter, or an empty text when the
// line holds no argument. lineEnd receives the end of the line. Returns false when the line
// is no DELIMITER command.
bool delimiterCommandAt(const QString &text, int pos, QString *newDelimiter, int *lineEnd)
{
    static const QLatin1String word("delimiter");
    if (text.size() - pos < word.size() || QStringView(text).mid(pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    int i = pos + int(word.size());
    if (i < text.size() && !isBlank(text.at(i)) && text.at(i) != u'\n' && text.at(i) != u'\r')
        return false;
    int end = i;
    while (end < text.size() && text.at(end) != u'\n' && text.at(end) != u'\r')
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

} // namespace

QList<ScriptStatement> splitScript(const QString &script, DelimiterType type, const QString &delimiter)
{
    const Dialect dialect = type == DelimiterType::SetTerm ? Dialect::Standard : Dialect::MySql;
    QString delim = delimiter.isEmpty() ? QStringLiteral(";") : delimiter;
    QList<ScriptStatement> statements;
    LineCounter lines(script);

    int start = -1;          // first character of the statement being read
    bool atLineStart = true; // only blanks since the last line break
    const int n = int(script.size());

    auto finish = [&](int end) {
        if (start >= 0) {
            const QString text = script.mid(start, end - start).trimmed();
            if (!text.isEmpty())
                statements.append({text, lines.lineAt(start)});
        }
        start = -1;
    };

    QRegularExpression setTerm;
    auto buildSetTerm = [&] {
        setTerm = QRegularExpression(
            QStringLiteral("SET\\s+TERM\\s+(?:(\\S+)\\s+|(\\S+?)\\s*)") + QRegularExpression::escape(delim),
            QRegularExpression::CaseInsensitiveOption);
    };
    if (type == DelimiterType::SetTerm)
        buildSetTerm();

    int pos = 0;
    while (pos < n) {
        if (type == DelimiterType::Delimiter && atLineStart) {
            QString newDelimiter;
            int lineEnd = 0;
            if (delimiterCommandAt(script, pos, &newDelimiter, &lineEnd)) {
                finish(pos);
                if (!newDelimiter.isEmpty())
                    delim = newDelimiter;
                pos = lineEnd;
                atLineStart = false;
                continue;
            }
        }
        const QChar c = script.at(pos);
        if (type == DelimiterType::SetTerm && start < 0 && (c == u's' || c == u'S')) {
            const auto m = setTerm.match(script, pos, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                delim = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
                buildSetTerm();
                pos = int(m.capturedEnd());
                atLineStart = false;
                continue;
            }
        }
        const sqllexer::Span span = sqllexer::spanAt(script, pos, dialect);
        if (span.token != Token::None) {
            // Comments before a statement are dropped; inside one they stay with its text.
            if (start < 0 && (span.token == Token::Quoted || span.token == Token::Hint))
                start = pos;
            pos += span.length;
            atLineStart = false;
            continue;
        }
        if (QStringView(script).mid(pos).startsWith(delim)) {
            finish(pos);
            pos += int(delim.size());
            atLineStart = false;
            continue;
        }
        if (c == u'\n' || c == u'\r')
            atLineStart = true;
        else if (!(atLineStart && isBlank(c)))
            atLineStart = false;
        if (start < 0 && !c.isSpace())
            start = pos;
        ++pos;
    }
    finish(n);
    return statements;
}

ScriptProcessor::ScriptProcessor(Connection *connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
}

void ScriptProcessor::setConnection(Connection *connection) { m_connection = connection; }
Connection *ScriptProcessor::connection() const { return m_connection; }

void ScriptProcessor::setScript(const QString &script)
{
    m_script = script;
    m_parsed = false;
}

QString ScriptProcessor::script() const { return m_script; }

void ScriptProcessor::clear()
{
    m_script.clear();
    m_statements.clear();
    m_parsed = false;
}

void ScriptProcessor::setDelimiterType(DelimiterType type)
{
    m_type = type;
    m_parsed = false;
}

DelimiterType ScriptProcessor::delimiterType() const { return m_type; }

void ScriptProcessor::setDelimiter(const QString &delimiter)
{
    m_delimiter = delimiter;
    m_parsed = false;
}

QString ScriptProcessor::delimiter() const { return m_delimiter; }
void ScriptProcessor::setParamCheck(bool on) { m_paramCheck = on; }
bool ScriptProcessor::paramCheck() const { return m_paramCheck; }

void ScriptProcessor::parse()
{
    m_statements = splitScript(m_script, m_type, m_delimiter);
    m_parsed = true;
}

int ScriptProcessor::statementCount()
{
    if (!m_parsed)
        parse();
    return int(m_statements.size());
}

QString ScriptProcessor::statement(int index)
{
    if (!m_parsed)
        parse();
    return index >= 0 && index < m_statements.size() ? m_statements.at(index).text : QString();
}

void ScriptProcessor::execute()
{
    if (!m_connection)
        throw SqlException(QStringLiteral("The script processor has no connection"));
    if (!m_parsed)
        parse();
    const Dialect dialect = m_type == DelimiterType::SetTerm ? Dialect::Standard : Dialect::MySql;
    // The statements are copied: a hook may change the processor's script while it runs.
    const QList<ScriptStatement> statements = m_statements;
    for (int i = 0; i < statements.size(); ++i) {
        const QString &text = statements.at(i).text;
        if (m_before)
            m_before(i, text);
        try {
            // Parameters have no values to take here, so each one is sent as NULL.
            m_connection->executeDirect(
                m_paramCheck ? sqllexer::replacePlaceholders(text, u':', dialect,
                                                             [](int, const QString &) { return QStringLiteral("NULL"); })
                             : text);
        } catch (const SqlException &error) {
            const ErrorAction action = m_onError ? m_onError(i, text, error) : ErrorAction::Fail;
            if (action == ErrorAction::Fail)
                throw;
            if (action == ErrorAction::Stop)
                return;
            continue;
        }
        if (m_after)
            m_after(i, text);
    }
}

void ScriptProcessor::setErrorHandler(ErrorHandler handler) { m_onError = std::move(handler); }
void ScriptProcessor::setBeforeExecute(StatementHook hook) { m_before = std::move(hook); }
void ScriptProcessor::setAfterExecute(StatementHook hook) { m_after = std::move(hook); }

} // namespace db
