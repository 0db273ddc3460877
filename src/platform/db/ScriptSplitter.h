#pragma once
// Splitting a script into statements as the mysql client does.
//
//   for (const db::ScriptStatement &s : db::splitScript(text, db::DelimiterType::Delimiter)) ...
//
//   db::ScriptSplitter splitter(text, db::DelimiterType::Delimiter);   // one at a time
//   db::ScriptStatement s;
//   while (splitter.next(&s)) { run(s.text); splitter.setBackslashEscapes(serverSays); }
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <memory>

namespace db {

enum class DelimiterType {
    Default,   // the delimiter (";" by default) ends a statement
    Delimiter, // as Default, and a line "DELIMITER xx" at a statement's start changes the delimiter
    SetTerm,   // as Default, and "SET TERM xx <old>" changes it (Firebird)
};

struct ScriptStatement {
    QString text; // without its delimiter, trimmed
    int line = 0; // 1-based line of its first character in the script
};

// The splitting rule. Knows '...', "..." and `...` with doubled quotes, -- and # line comments
// and /* */ comments (a /*! ... */ or /*M! ... */ comment is executable and kept as text).
// Empty statements are skipped; a last statement without a delimiter is kept. ":name" is text.
//
// Except under SetTerm, a backslash escapes inside quotes unless the session's sql_mode holds
// NO_BACKSLASH_ESCAPES: the splitter starts from backslashEscapes and follows the script's own
// SET [SESSION] sql_mode / SET @@sql_mode statements (literal modes, DEFAULT, and user variables
// that saved @@sql_mode), as far as they can be read without a server.
class ScriptSplitter {
public:
    ScriptSplitter(const QString &script, DelimiterType type, const QString &delimiter = QStringLiteral(";"),
                   bool backslashEscapes = true);
    ~ScriptSplitter();
    ScriptSplitter(const ScriptSplitter &) = delete;
    ScriptSplitter &operator=(const ScriptSplitter &) = delete;

    // The next statement; false when the script is used up.
    bool next(ScriptStatement *statement);
    // What the session says after a statement ran, which outranks what the script seemed to say.
    void setBackslashEscapes(bool on);
    bool backslashEscapes() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The same rule over a script's bytes, read one by one without converting them: a statement is
// the script's own bytes, whatever their character set. The splitter follows no SET sql_mode of
// the script: the caller says what the session says after each statement.
struct ScriptByteStatement {
    QByteArrayView bytes; // into the script, without its delimiter and ASCII blanks around it
    int line = 0;
};

class ScriptByteSplitter {
public:
    // script must outlive the splitter.
    ScriptByteSplitter(QByteArrayView script, DelimiterType type, const QString &delimiter = QStringLiteral(";"),
                       bool backslashEscapes = true);
    ~ScriptByteSplitter();
    ScriptByteSplitter(const ScriptByteSplitter &) = delete;
    ScriptByteSplitter &operator=(const ScriptByteSplitter &) = delete;

    bool next(ScriptByteStatement *statement);
    void setBackslashEscapes(bool on);
    bool backslashEscapes() const;
    // Bytes of the script read so far.
    qsizetype position() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QList<ScriptStatement> splitScript(const QString &script, DelimiterType type,
                                   const QString &delimiter = QStringLiteral(";"), bool backslashEscapes = true);

} // namespace db
