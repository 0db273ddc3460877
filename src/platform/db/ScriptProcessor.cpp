#include "db/ScriptProcessor.h"

#include "db/Driver.h"
#include "db/SqlLexer.h"

#include <optional>

namespace db {

namespace {

// Whether backslashes escape in the connection's session, when it is a live MySQL one.
std::optional<bool> sessionBackslashEscapes(const Connection *connection, DelimiterType type)
{
    if (type == DelimiterType::SetTerm || !connection || !connection->connected()
        || connection->family() != Family::MySQL)
        return std::nullopt;
    return connection->driver()->backslashEscapes();
}

} // namespace

ScriptProcessor::ScriptProcessor(Connection *connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
}

void ScriptProcessor::setConnection(Connection *connection) { m_connection = connection; }
Connection *ScriptProcessor::connection() const { return m_connection; }

void ScriptProcessor::setScript(const QString &script)
{
    m_script = script;
    m_bytes.clear();
    m_raw = false;
    m_parsed = false;
}

QString ScriptProcessor::script() const { return m_script; }

void ScriptProcessor::setScriptBytes(const QByteArray &bytes, bool raw)
{
    m_script.clear();
    m_bytes = bytes;
    m_raw = raw;
    m_parsed = false;
}

const QByteArray &ScriptProcessor::scriptBytes() const { return m_bytes; }
bool ScriptProcessor::scriptBytesRaw() const { return m_raw; }

void ScriptProcessor::clear()
{
    m_script.clear();
    m_bytes.clear();
    m_raw = false;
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
    m_statements = splitScript(m_script, m_type, m_delimiter,
                               sessionBackslashEscapes(m_connection, m_type).value_or(true));
    m_parsed = true;
}

void ScriptProcessor::followSession(ScriptSplitter &splitter) const
{
    if (const std::optional<bool> escapes = sessionBackslashEscapes(m_connection, m_type))
        splitter.setBackslashEscapes(*escapes);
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
    // The splitter keeps its own copy of the script: a hook may change the processor's script
    // while it runs. Each statement is split as the session stands after the one before, as
    // the mysql client does (a script may turn NO_BACKSLASH_ESCAPES on or off).
    ScriptSplitter splitter(m_script, m_type, m_delimiter,
                            sessionBackslashEscapes(m_connection, m_type).value_or(true));
    ScriptStatement statement;
    for (int i = 0;; ++i) {
        // The statement is read, and its parameters found, under the mode before it.
        const auto dialect = m_type == DelimiterType::SetTerm ? sqllexer::Dialect::Standard
                             : splitter.backslashEscapes()    ? sqllexer::Dialect::MySql
                                                              : sqllexer::Dialect::MySqlNoBackslashEscapes;
        if (!splitter.next(&statement))
            return;
        const QString &text = statement.text;
        if (m_before)
            m_before(i, text);
        bool failed = false;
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
            failed = true;
        }
        followSession(splitter);
        if (!failed && m_after)
            m_after(i, text);
    }
}

void ScriptProcessor::setErrorHandler(ErrorHandler handler) { m_onError = std::move(handler); }
void ScriptProcessor::setBeforeExecute(StatementHook hook) { m_before = std::move(hook); }
void ScriptProcessor::setAfterExecute(StatementHook hook) { m_after = std::move(hook); }

} // namespace db
