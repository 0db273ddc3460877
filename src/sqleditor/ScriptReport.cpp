/*
 * Builds the run report as SQL comments with CRLF breaks. scriptErrorBlock wraps a failure message
 * through wrapReportText, and scriptSummary frames the closing line in asterisks.
 */
#include "sqleditor/ScriptReport.h"

namespace {

const QString kBreak = QStringLiteral("\r\n");

bool isBreakChar(QChar c)
{
    return c == u' ' || c == u',';
}

} // namespace

QString wrapReportText(const QString &text, int maxColumn)
{
    QString result;
    QString rest = text;
    while (!rest.isEmpty()) {
        // Positions are 1-based as the column count is.
        qsizetype p = 1;
        QChar quote;
        bool hitBreak = false;
        bool atBreakChar = false;
        // The scan ends at the end of the text, at a CRLF outside quotes, or at the first step
        // past maxColumn after a space or comma at or beyond it. With maxColumn 5, "abc de,f" runs
        // up to the comma at 7 and gives "abc de," and then a break.
        while (p <= rest.size() && (p <= maxColumn || !atBreakChar) && (!quote.isNull() || !hitBreak)) {
            const QChar c = rest.at(p - 1);
            // The closing quote clears the quote before the checks below, so it is treated like
            // any other character.
            if (c == quote)
                quote = QChar();
            else if (c == u'\'' || c == u'"')
                quote = c;
            if (!quote.isNull()) {
                ++p;
                continue;
            }
            hitBreak = rest.mid(p - 1, kBreak.size()) == kBreak;
            if (hitBreak) {
                p += kBreak.size();
                continue;
            }
            if (p >= maxColumn)
                atBreakChar = isBreakChar(c);
            ++p;
        }
        result += rest.left(p - 1);
        rest.remove(0, p - 1);
        // A piece that ended on the text's own CRLF already carries it, so no second break is
        // added.
        if (!rest.isEmpty() && !hitBreak)
            result += kBreak;
    }
    return result;
}

QString scriptErrorBlock(const ScriptReportTexts &texts, int n, const QString &statement, const QString &message)
{
    QString text = message;
    // Drops the message's echo of the statement, case-insensitively, since the block shows the
    // statement above it.
    text.remove(QStringLiteral("The SQL: ") + statement + QLatin1Char(';'), Qt::CaseInsensitive);
    const QString number = QString::number(n);
    // The row of 160 asterisks follows the wrapped text directly and closes the error comment.
    return QStringLiteral("/* ") + texts.statementWithError + QStringLiteral(" # ") + number + QStringLiteral(" */")
           + kBreak + statement + kBreak + QStringLiteral("/* ") + texts.error + QStringLiteral(" # ") + number
           + kBreak + wrapReportText(text.trimmed(), 50) + QString(160, u'*') + QStringLiteral("*/") + kBreak;
}

QString scriptSummary(const ScriptReportTexts &texts, ScriptOutcome outcome)
{
    const QString &said = outcome == ScriptOutcome::Stopped    ? texts.stopped
                          : outcome == ScriptOutcome::Failed   ? texts.withErrors
                          : outcome == ScriptOutcome::NothingRun ? texts.nothingRun
                                                                 : texts.withoutErrors;
    const QString m = QLatin1Char(' ') + said + QLatin1Char(' ');
    // The frame is as wide as the middle line: for "OK", m is " OK " and both lines are 8
    // characters.
    const QString frame = QStringLiteral("/*") + QString(m.size(), u'*') + QStringLiteral("*/") + kBreak;
    return kBreak + frame + QStringLiteral("/*") + m + QStringLiteral("*/") + kBreak + frame;
}
