/*
 * Measures the quoted text, comment or hint that starts at a position, so a scanner can step over
 * it whole. span() decides by the first one or two characters and hands off to a length helper; a
 * span left open runs to the text's end. Both spanAt overloads instantiate one template, so UTF-16
 * and Latin-1 text follow the same rules.
 */
#include "db/SqlLexer.h"

namespace db::sqllexer {

namespace {

template <typename Text>
QChar charAt(Text text, int pos)
{
    return QChar(text.at(pos));
}

template <typename Text>
int quotedLength(Text text, int pos, Dialect dialect)
{
    const QChar quote = charAt(text, pos);
    // Backticks never take backslash escapes, and under MySqlNoBackslashEscapes or Standard no
    // quote does.
    const bool backslashEscapes = dialect == Dialect::MySql && quote != u'`';
    const int n = int(text.size());
    int i = pos + 1;
    while (i < n) {
        const QChar c = charAt(text, i);
        if (backslashEscapes && c == u'\\') {
            // Skips the escaped character, so a backslash before the quote does not close the
            // text.
            i += 2;
            continue;
        }
        if (c == quote) {
            // A doubled quote stands for one quote: in 'it''s' the scan goes on past both.
            if (i + 1 < n && charAt(text, i + 1) == quote) {
                i += 2;
                continue;
            }
            return i + 1 - pos;
        }
        ++i;
    }
    return n - pos;
}

template <typename Text>
int lineCommentLength(Text text, int pos)
{
    int i = pos;
    // The line break stays outside the comment.
    while (i < text.size() && charAt(text, i) != u'\n' && charAt(text, i) != u'\r')
        ++i;
    return i - pos;
}

bool isTagStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isTagChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// A dollar-quoted text ($$...$$ or $tag$...$tag$) starting at pos: its length, or 0 when pos
// opens none. A '$' inside a name (RDB$DATABASE) or before a digit ($1) opens nothing.
template <typename Text>
int dollarQuoteLength(Text text, int pos)
{
    if (pos > 0 && (isTagChar(charAt(text, pos - 1)) || charAt(text, pos - 1) == u'$'))
        return 0;
    int i = pos + 1;
    if (i < text.size() && isTagStart(charAt(text, i))) {
        while (i < text.size() && isTagChar(charAt(text, i)))
            ++i;
    }
    if (i >= text.size() || charAt(text, i) != u'$')
        return 0;
    // The whole opening is also the closing text: for $a$x$a$ the tag $a$ recurs at 4, giving a
    // length of 4 + 3 = 7.
    const Text tag = text.mid(pos, i + 1 - pos);
    const qsizetype close = text.indexOf(tag, i + 1);
    return close < 0 ? int(text.size()) - pos : int(close + tag.size()) - pos;
}

template <typename Text>
Span span(Text text, int pos, Dialect dialect)
{
    const QChar c = charAt(text, pos);
    const QChar next = pos + 1 < text.size() ? charAt(text, pos + 1) : QChar();
    if (c == u'\'' || c == u'"' || c == u'`')
        return {Token::Quoted, quotedLength(text, pos, dialect)};
    if (c == u'$' && dialect == Dialect::Standard) {
        if (const int length = dollarQuoteLength(text, pos))
            return {Token::Quoted, length};
    }
    const bool mysql = dialect != Dialect::Standard;
    if (c == u'#' && mysql)
        return {Token::LineComment, lineCommentLength(text, pos)};
    if (c == u'-' && next == u'-') {
        const QChar after = pos + 2 < text.size() ? charAt(text, pos + 2) : QChar(u' ');
        // In MySQL "--" must be followed by a blank or a control character, so a--1 stays text; a
        // "--" at the very end of the text still counts as a comment.
        if (!mysql || after.isSpace() || after.unicode() < 32)
            return {Token::LineComment, lineCommentLength(text, pos)};
    }
    if (c == u'/' && next == u'*') {
        const int close = int(text.indexOf(QLatin1String("*/"), pos + 2));
        const int length = close < 0 ? int(text.size()) - pos : close + 2 - pos;
        const QChar first = pos + 2 < text.size() ? charAt(text, pos + 2) : QChar();
        const QChar second = pos + 3 < text.size() ? charAt(text, pos + 3) : QChar();
        const bool hint = first == u'!' || (first == u'M' && second == u'!');
        return {hint ? Token::Hint : Token::BlockComment, length};
    }
    return {};
}

} // namespace

Span spanAt(QStringView text, int pos, Dialect dialect)
{
    return span(text, pos, dialect);
}

Span spanAt(QLatin1StringView text, int pos, Dialect dialect)
{
    return span(text, pos, dialect);
}

} // namespace db::sqllexer
