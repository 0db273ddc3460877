#pragma once
// Splits a script into statements and runs them one after the other on a connection.
//
//   db::ScriptProcessor p(&conn);
//   p.setDelimiterType(db::DelimiterType::Delimiter);  // DELIMITER lines as the mysql client
//   p.setScript(text);
//   p.execute();   // throws the first failure unless onError says otherwise
#include "db/Connection.h"
#include "db/ScriptSplitter.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace db {

class ScriptProcessor : public QObject {
    Q_OBJECT
public:
    enum class ErrorAction { Fail,
                             Stop,
                             Continue };
    // index: 0-based statement number. Default (no handler): Fail, i.e. rethrow.
    using ErrorHandler = std::function<ErrorAction(int index, const QString &statement,
                                                   const SqlException &error)>;
    using StatementHook = std::function<void(int index, const QString &statement)>;

    explicit ScriptProcessor(Connection *connection = nullptr, QObject *parent = nullptr);

    void setConnection(Connection *connection);
    Connection *connection() const;
    void setScript(const QString &script);
    QString script() const;
    // The script as bytes instead (an editor's document, a file's): UTF-8 text, or raw bytes
    // that a run sends as they stand. A QByteArray::fromRawData() is not copied; its owner keeps
    // it unchanged until clear(). Setting either form clears the other.
    void setScriptBytes(const QByteArray &bytes, bool raw);
    const QByteArray &scriptBytes() const;
    bool scriptBytesRaw() const;
    void clear();
    void setDelimiterType(DelimiterType type);
    DelimiterType delimiterType() const;
    void setDelimiter(const QString &delimiter);
    QString delimiter() const;
    void setParamCheck(bool on);
    bool paramCheck() const;

    // Splits the script; on a MySQL connection, from the session's current sql_mode.
    void parse();
    // After a statement the splitter gave ran: the rest of the script is split as the session
    // now stands (on MySQL, whether a backslash escapes), which a statement may have changed in
    // a way its text does not show.
    void followSession(ScriptSplitter &splitter) const;
    int statementCount();
    QString statement(int index);

    // Parses when needed and runs every statement. Every result of each is read to its end and
    // an error the server sends after the first rows fails the statement. On a MySQL
    // connection the script is split as the session's sql_mode says, statement by statement.
    void execute();

    void setErrorHandler(ErrorHandler handler);
    void setBeforeExecute(StatementHook hook);
    void setAfterExecute(StatementHook hook);

private:
    Connection *m_connection = nullptr;
    QString m_script;
    QByteArray m_bytes;
    bool m_raw = false;
    DelimiterType m_type = DelimiterType::Default;
    QString m_delimiter = QStringLiteral(";");
    bool m_paramCheck = true;
    bool m_parsed = false;
    QList<ScriptStatement> m_statements;
    ErrorHandler m_onError;
    StatementHook m_before;
    StatementHook m_after;
};

} // namespace db
