/*
 * Follows, without a server, whether backslashes escape in the session's quoted texts, by reading
 * the SET statements a script runs. apply() filters cheaply, tokenizes under the current mode,
 * splits the SET list at top-level commas into target = value pairs and judges each value as yes,
 * no or unknown. User-variable results are kept in m_variables, so a later SET sql_mode = @saved
 * can be read. The session mode changes only after the whole statement, and DEFAULT returns to the
 * constructor's mode.
 */
#include "db/SqlModeTracker.h"

#include "db/SqlLexer.h"

#include <QList>
#include <optional>

namespace db {

namespace {

struct Token {
    enum class Type { Word, SystemVariable, UserVariable, Text, Number, Punct };
    Type type = Type::Punct;
    QString text; // words and variable names in lower case, texts without their quotes
};

bool isNameChar(QChar c)
{
    // '$' counts as part of a name, so a word such as RDB$DATABASE stays one token.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The contents of a quoted span, quotes removed; doubled quotes and escapes are left as they
// are, which is enough to read the names in a mode list.
QString quotedContents(QStringView span)
{
    return span.size() >= 2 ? span.mid(1, span.size() - 2).toString() : QString();
}

// The words, variables, texts and signs of a statement; comments are skipped and executable
// comments read as the text they hold.
QList<Token> tokenize(const QString &text, sqllexer::Dialect dialect)
{
    QList<Token> tokens;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        const sqllexer::Span span = sqllexer::spanAt(text, i, dialect);
        if (span.token == sqllexer::Token::Hint) {
            i += text.at(i + 2) == u'M' ? 4 : 3;
            while (i < n && text.at(i).isDigit())
                ++i;
            continue;
        }
        if (span.token == sqllexer::Token::Quoted) {
            const QStringView quoted = QStringView(text).mid(i, span.length);
            // A backticked name becomes a word, so `sql_mode` matches sql_mode; other quotes give
            // texts, such as a mode list.
            if (c == u'`')
                tokens.append({Token::Type::Word, quotedContents(quoted).toLower()});
            else
                tokens.append({Token::Type::Text, quotedContents(quoted)});
            i += span.length;
            continue;
        }
        if (span.token != sqllexer::Token::None) {
            i += span.length;
            continue;
        }
        if (c.isSpace() || (c == u'*' && i + 1 < n && text.at(i + 1) == u'/')) {
            i += c.isSpace() ? 1 : 2; // "*/" closes an executable comment
            continue;
        }
        if (c == u'@') {
            const bool system = i + 1 < n && text.at(i + 1) == u'@';
            int j = i + (system ? 2 : 1);
            if (!system && j < n && sqllexer::spanAt(text, j, dialect).token == sqllexer::Token::Quoted) {
                const int length = sqllexer::spanAt(text, j, dialect).length;
                tokens.append({Token::Type::UserVariable, quotedContents(QStringView(text).mid(j, length)).toLower()});
                i = j + length;
                continue;
            }
            const int begin = j;
            while (j < n && (isNameChar(text.at(j)) || (system && text.at(j) == u'.')))
                ++j;
            tokens.append({system ? Token::Type::SystemVariable : Token::Type::UserVariable,
                           text.mid(begin, j - begin).toLower()});
            i = j;
            continue;
        }
        if (isNameChar(c)) {
            int j = i + 1;
            while (j < n && isNameChar(text.at(j)))
                ++j;
            const QString word = text.mid(i, j - i);
            bool number = false;
            word.toULongLong(&number);
            tokens.append({number ? Token::Type::Number : Token::Type::Word, number ? word : word.toLower()});
            i = j;
            continue;
        }
        // ":=" is read as "=", so SET @m := @@sql_mode splits into a target and a value just as
        // with "=".
        if (c == u':' && i + 1 < n && text.at(i + 1) == u'=') {
            tokens.append({Token::Type::Punct, QStringLiteral("=")});
            i += 2;
            continue;
        }
        tokens.append({Token::Type::Punct, QString(c)});
        ++i;
    }
    return tokens;
}

bool isPunct(const Token &t, char16_t c)
{
    return t.type == Token::Type::Punct && t.text.size() == 1 && t.text.at(0) == c;
}

bool modeListHasNoBackslashEscapes(const QString &modes)
{
    // Each comma-separated name is compared whole and case-insensitively:
    // 'ANSI,NO_BACKSLASH_ESCAPES' matches, while 'NO_BACKSLASH_ESCAPES_X' does not.
    for (const QStringView mode : QStringView(modes).split(u','))
        if (mode.compare(u"NO_BACKSLASH_ESCAPES", Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The system variable a name such as "session.sql_mode" names, when it is the session's.
std::optional<QString> sessionVariable(const QString &name)
{
    const qsizetype dot = name.indexOf(u'.');
    // A bare name such as sql_mode is taken as the session's; global.sql_mode gives nullopt and is
    // not followed.
    if (dot < 0)
        return name;
    const QString scope = name.left(dot);
    if (scope == u"session" || scope == u"local")
        return name.mid(dot + 1);
    return std::nullopt;
}

} // namespace

SqlModeTracker::SqlModeTracker(bool backslashEscapes) : m_start(backslashEscapes), m_current(backslashEscapes) {}

void SqlModeTracker::apply(const QString &statement)
{
    // Most statements name no mode and set no variable that holds one: not worth reading.
    if (!statement.contains(QLatin1String("sql_mode"), Qt::CaseInsensitive)
        && (m_variables.isEmpty() || !statement.contains(u'@')))
        return;
    // Tokenizes under the mode in force before this statement, since the statement's own quotes
    // follow it. A statement that only mentions a remembered user variable also reaches this
    // point, because SET @x = ... may change what that variable holds.
    const QList<Token> tokens = tokenize(statement, m_current ? sqllexer::Dialect::MySql
                                                              : sqllexer::Dialect::MySqlNoBackslashEscapes);
    if (tokens.isEmpty() || tokens.first().type != Token::Type::Word || tokens.first().text != u"set")
        return;
    // SET STATEMENT ... FOR changes the mode of one statement only.
    if (tokens.size() > 1 && tokens.at(1).type == Token::Type::Word && tokens.at(1).text == u"statement")
        return;

    // The value of one assignment as "backslashes escape", when it can be read here.
    const auto evaluate = [this](const QList<Token> &value) -> std::optional<bool> {
        // Only a single-token value can be judged, so an expression such as CONCAT(@@sql_mode,
        // ',ANSI') is unknown.
        if (value.size() != 1)
            return std::nullopt;
        const Token &t = value.first();
        switch (t.type) {
        case Token::Type::Text:
            return !modeListHasNoBackslashEscapes(t.text);
        case Token::Type::Number:
            return (t.text.toULongLong() & (1ULL << 20)) == 0; // the NO_BACKSLASH_ESCAPES bit
        case Token::Type::Word:
            if (t.text == u"default")
                return m_start;
            return std::nullopt;
        case Token::Type::SystemVariable:
            if (sessionVariable(t.text) == QStringLiteral("sql_mode"))
                return m_current;
            return std::nullopt;
        case Token::Type::UserVariable:
            if (const auto it = m_variables.constFind(t.text); it != m_variables.constEnd())
                return *it;
            return std::nullopt;
        case Token::Type::Punct:
            break;
        }
        return std::nullopt;
    };

    // All assignments read the session as it was before the statement.
    std::optional<bool> newMode;
    bool global = false; // a GLOBAL keyword holds for the assignments after it
    qsizetype i = 1;
    while (i < tokens.size()) {
        QList<Token> target;
        QList<Token> value;
        // depth keeps commas inside parentheses, such as a function's arguments, from ending the
        // assignment.
        int depth = 0;
        bool inValue = false;
        for (; i < tokens.size(); ++i) {
            const Token &t = tokens.at(i);
            if (isPunct(t, u'('))
                ++depth;
            else if (isPunct(t, u')'))
                --depth;
            else if (depth == 0 && isPunct(t, u','))
                break;
            else if (depth == 0 && !inValue && isPunct(t, u'=')) {
                // Only the first top-level '=' separates target from value; any later one belongs
                // to the value.
                inValue = true;
                continue;
            }
            (inValue ? value : target).append(t);
        }
        ++i; // past the comma

        if (!target.isEmpty() && target.first().type == Token::Type::Word) {
            const QString &scope = target.first().text;
            // A leading scope word is removed. GLOBAL also marks the later bare sql_mode targets,
            // which then leave the session mode alone, until SESSION or LOCAL clears the mark.
            if (scope == u"global" || scope == u"session" || scope == u"local") {
                global = scope == u"global";
                target.removeFirst();
            }
        }
        if (!inValue || target.size() != 1)
            continue;
        const Token &name = target.first();
        if (name.type == Token::Type::UserVariable) {
            // A value that cannot be read removes the variable, so a later SET sql_mode = @v stays
            // unknown instead of using an old value.
            if (const std::optional<bool> mode = evaluate(value))
                m_variables.insert(name.text, *mode);
            else
                m_variables.remove(name.text);
        } else if ((name.type == Token::Type::Word && !global && name.text == u"sql_mode")
                   || (name.type == Token::Type::SystemVariable && sessionVariable(name.text) == QStringLiteral("sql_mode"))) {
            // An unreadable value leaves newMode as it was, so the last readable assignment wins;
            // if there is none, the session mode is unchanged.
            if (const std::optional<bool> mode = evaluate(value))
                newMode = *mode;
        }
    }
    // Applied after the loop, so SET sql_mode = 'NO_BACKSLASH_ESCAPES', @m = @@sql_mode stores
    // true in @m.
    if (newMode)
        m_current = *newMode;
}

} // namespace db
