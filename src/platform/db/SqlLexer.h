#pragma once
// The pieces of SQL text that a scanner must step over as a whole: quoted literals and
// identifiers, and comments. Shared by the script splitter and the placeholder substitution.
#include <QString>

namespace db::sqllexer {

// MySql: backslash escapes inside quotes, '#' comments, "--" is a comment only before a blank.
// MySqlNoBackslashEscapes: the same under the NO_BACKSLASH_ESCAPES sql_mode, where a
// backslash inside quotes is an ordinary character.
// Standard: no backslash escapes, no '#' comments, "--" always starts a comment, and
// PostgreSQL's dollar quotes ($$ ... $$, $tag$ ... $tag$) are quoted texts.
enum class Dialect { MySql, MySqlNoBackslashEscapes, Standard };

enum class Token {
    None,
    Quoted,       // '...', "..." or `...` (doubled quotes and, in MySQL, backslashes escape); $$...$$
    LineComment,  // -- or #, up to but not including the line break
    BlockComment, // /* ... */
    Hint,         // /*! ... */ or /*M! ... */ : executable text for MySQL / MariaDB, never dropped
};

struct Span {
    Token token = Token::None;
    int length = 0; // runs to the end of the text when unterminated
};

// What starts at pos, if anything. The Latin-1 form reads a script's bytes one by one, which
// finds the same spans in UTF-8 or any single-byte set since every sign it looks for is ASCII.
Span spanAt(QStringView text, int pos, Dialect dialect);
Span spanAt(QLatin1StringView text, int pos, Dialect dialect);

// Replaces each placeholder outside quotes and comments: '?' (marker == '?') or ":name"
// (marker == ':', the name made of letters, digits and '_'), calling literalFor(index, name)
// for its text. "::" and ":=" are left alone.
template <typename F>
QString replacePlaceholders(const QString &sql, QChar marker, Dialect dialect, F literalFor)
{
    QString out;
    out.reserve(sql.size());
    int index = 0;
    for (int i = 0; i < sql.size();) {
        const Span s = spanAt(sql, i, dialect);
        if (s.token != Token::None) {
            out += QStringView(sql).mid(i, s.length);
            i += s.length;
            continue;
        }
        const QChar c = sql.at(i);
        if (c == marker && marker == u'?') {
            out += literalFor(index++, QString());
            ++i;
            continue;
        }
        if (c == marker && marker == u':' && i + 1 < sql.size()
            && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')
            && (i == 0 || sql.at(i - 1) != u':')) {
            int end = i + 1;
            while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == u'_'))
                ++end;
            out += literalFor(index++, sql.mid(i + 1, end - i - 1));
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace db::sqllexer
