#include "db/SqlLexer.h"

namespace db::sqllexer {

namespace {

int quotedLength(const QString &text, int pos, Dialect dialect)
{
    const QChar quote = text.at(pos);
    const bool backslashEscapes = dialect == Dialect::MySql && quote != u'`';
    int i = pos + 1;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (backslashEscapes && c == u'\\') {
            i += 2;
            continue;
        }
        if (c == quote) {
            if (i + 1 < text.size() && text.at(i + 1) == quote) {
                i += 2;
                continue;
            }
            return i + 1 - pos;
        }
        ++i;
    }
    return int(text.size()) - pos;
}

int lineCommentLength(const QString &text, int pos)
{
    int i = pos;
    while (i < text.size() && text.at(i) != u'\n' && text.at(i) != u'\r')
        ++i;
    return i - pos;
}

bool isTagStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isTagChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// A dollar-quoted text ($$...$$ or $tag$...$tag$) starting at pos: its length, or 0 when pos
// opens none. A '$' inside a name (RDB$DATABASE) or before a digit ($1) opens nothing.
int dollarQuoteLength(const QString &text, int pos)
{
    if (pos > 0 && (isTagChar(text.at(pos - 1)) || text.at(pos - 1) == u'$'))
        return 0;
    int i = pos + 1;
    if (i < text.size() && isTagStart(text.at(i))) {
        while (i < text.size() && isTagChar(text.at(i)))
            ++i;
    }
    if (i >= text.size() || text.at(i) != u'$')
        return 0;
    const QStringView tag = QStringView(text).mid(pos, i + 1 - pos);
    const qsizetype close = QStringView(text).indexOf(tag, i + 1);
    return close < 0 ? int(text.size()) - pos : int(close + tag.size()) - pos;
}

} // namespace

Span spanAt(const QString &text, int pos, Dialect dialect)
{
    const QChar c = text.at(pos);
    const QChar next = pos + 1 < text.size() ? text.at(pos + 1) : QChar();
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
        const QChar after = pos + 2 < text.size() ? text.at(pos + 2) : QChar(u' ');
        if (!mysql || after.isSpace() || after.unicode() < 32)
            return {Token::LineComment, lineCommentLength(text, pos)};
    }
    if (c == u'/' && next == u'*') {
        const int close = int(text.indexOf(QLatin1String("*/"), pos + 2));
        const int length = close < 0 ? int(text.size()) - pos : close + 2 - pos;
        const QStringView opening = QStringView(text).mid(pos + 2, 2);
        const bool hint = opening.startsWith(u'!') || opening == u"M!";
        return {hint ? Token::Hint : Token::BlockComment, length};
    }
    return {};
}

} // namespace db::sqllexer
