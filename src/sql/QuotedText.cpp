/*
 * Tracks MySQL quoting with a small state machine, QuoteScanner, and uses it so that SQL text is
 * edited or broken only outside quotes. outsideQuotesMask runs the scanner over the whole text
 * once; replaceOutsideQuotes and wrapWithinColumn then read that mask. wrapOutsideQuotes feeds the
 * scanner as it goes, because it must also feed the breakString characters it copies.
 */
#include "sql/QuotedText.h"

#include <QList>

namespace sql {

namespace {

// Follows MySQL quoting character by character.
class QuoteScanner {
public:
    // True when c stands outside quotes; quote characters themselves count as inside.
    bool feed(QChar c)
    {
        // An empty m_quote means outside: an opening quote character is counted as inside.
        if (m_quote.isNull()) {
            if (c == u'\'' || c == u'"' || c == u'`') {
                m_quote = c;
                return false;
            }
            return true;
        }
        // In '...' and "..." a backslash protects the next character, so \' does not close the
        // string. In `...` there is no escape: a doubled backquote closes and at once reopens, and
        // both characters still count as inside, so `a``b` stays one quoted span. The same holds
        // for 'it''s'.
        if (m_escaped) {
            m_escaped = false;
        } else if (c == u'\\' && m_quote != u'`') {
            m_escaped = true;
        } else if (c == m_quote) {
            m_quote = QChar();
        }
        return false;
    }

private:
    // The quote character now open, or null when outside.
    QChar m_quote;
    bool m_escaped = false;
};

} // namespace

std::vector<bool> outsideQuotesMask(const QString &text)
{
    std::vector<bool> mask(size_t(text.size()));
    QuoteScanner scanner;
    for (qsizetype i = 0; i < text.size(); ++i)
        mask[size_t(i)] = scanner.feed(text.at(i));
    return mask;
}

QString replaceOutsideQuotes(const QString &text, const QString &find, const QString &replacement,
                             bool all)
{
    const std::vector<bool> outside = outsideQuotesMask(text);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype i = 0;
    bool replaced = false;
    while (i < text.size()) {
        // Only the first character of a match is checked against the mask; find holds no quote
        // character, so the rest lies outside too. Near the end, mid() gives fewer characters than
        // find, so the compare fails. Example: "a 'a' a" with find "a", replacement "b" and all
        // gives "b 'a' b".
        if ((all || !replaced) && outside[size_t(i)]
            && QStringView(text).mid(i, find.size()).compare(find, Qt::CaseInsensitive) == 0) {
            out += replacement;
            i += find.size();
            replaced = true;
        } else {
            out += text.at(i++);
        }
    }
    return out;
}

QString wrapOutsideQuotes(const QString &text, int maxColumn, const QString &breakChars,
                          const QString &breakString)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    QuoteScanner scanner;
    qsizetype segmentStart = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // A breakString already in the text is copied, its characters are fed so the quote state
        // stays in step, and a new segment starts.
        if (!breakString.isEmpty() && QStringView(text).mid(i).startsWith(breakString)) {
            for (const QChar c : breakString)
                scanner.feed(c);
            i += breakString.size();
            out += QStringView(text).mid(segmentStart, i - segmentStart);
            segmentStart = i;
            continue;
        }
        const QChar c = text.at(i);
        const bool outside = scanner.feed(c);
        ++i;
        // The length includes c, and the cut comes only once it exceeds maxColumn. With maxColumn
        // 3 and "ab,cdef,g", the first comma leaves length 3 (no cut); the second leaves 8, so
        // "ab,cdef," gets the breakString.
        if (outside && breakChars.contains(c) && i - segmentStart > maxColumn) {
            out += QStringView(text).mid(segmentStart, i - segmentStart);
            out += breakString;
            segmentStart = i;
        }
    }
    // The tail gets breakString too; text that ends right at a cut gets none extra.
    if (segmentStart < text.size()) {
        out += QStringView(text).mid(segmentStart);
        out += breakString;
    }
    return out;
}

QString wrapWithinColumn(const QString &text, int maxColumn, const QString &breakChars,
                         const QString &breakString)
{
    // Where a line may end: right after a break character that stands outside quotes.
    const std::vector<bool> outside = outsideQuotesMask(text);
    // Each entry is the index just after a break character outside quotes, meaning a line may end
    // there.
    QList<qsizetype> ends;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (outside[size_t(i)] && breakChars.contains(text.at(i)))
            ends.append(i + 1);

    QString out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype start = 0;
    qsizetype next = 0; // the first candidate end beyond start
    // With maxColumn 5 and "ab,cd,efgh", the ends are {3,6}. From start 0, end 3 is the last one
    // within 5, giving "ab,". From start 3, end 6 gives "cd,". The remaining "efgh" is 4
    // characters, which stops the loop.
    while (text.size() - start > maxColumn) {
        while (next < ends.size() && ends.at(next) <= start)
            ++next;
        // With no end beyond start, the rest stays one long line.
        if (next == ends.size())
            break;
        qsizetype end = ends.at(next);
        // The last end that keeps the line within maxColumn, else the first one beyond it.
        for (qsizetype k = next; k < ends.size() && ends.at(k) - start <= maxColumn; ++k)
            end = ends.at(k);
        // An end at the very end of the text would leave an empty last line, so the rest is
        // written whole instead.
        if (end >= text.size())
            break;
        out += QStringView(text).mid(start, end - start);
        out += breakString;
        start = end;
    }
    out += QStringView(text).mid(start);
    return out;
}

} // namespace sql
