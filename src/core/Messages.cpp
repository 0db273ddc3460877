/*
 * Shows message boxes whose captions come from languageTexts, or an empty caption while
 * languageTexts is null. Also turns a caught exception into display text and fills the "%s"
 * failure patterns of the language table with CR LF pairs and the failure message.
 */
#include "core/Messages.h"

#include "core/DataModule.h"
#include "db/SqlException.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

void showError(const QString &text)
{
    desktop::messageBox(text, languageTexts ? languageTexts->value("erro") : QString(), desktop::BoxKind::Error);
}

void showWarning(const QString &text)
{
    desktop::messageBox(text, languageTexts ? languageTexts->value("atencao") : QString(), desktop::BoxKind::Warning);
}

void showInformation(const QString &text)
{
    desktop::messageBox(text, languageTexts ? languageTexts->value("mensagem") : QString(),
                        desktop::BoxKind::Information);
}

bool askYesNo(const QString &text)
{
    // Any answer other than Yes gives false.
    return desktop::messageBox(text, languageTexts ? languageTexts->value("confirmacao") : QString(),
                               desktop::BoxKind::Question)
        == desktop::Answer::Yes;
}

desktop::Answer askYesNoCancel(const QString &text)
{
    return desktop::messageBox(text, languageTexts ? languageTexts->value("confirmacao") : QString(),
                               desktop::BoxKind::QuestionCancel);
}

QString failureMessage(const std::exception_ptr &error)
{
    if (!error)
        return QString();
    try {
        // Rethrowing recovers the exception's type. db::SqlException is caught first, so its
        // message wins even if it also derives from std::exception.
        std::rethrow_exception(error);
    } catch (const db::SqlException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return QString();
}

QString currentFailureMessage()
{
    return failureMessage(std::current_exception());
}

QString formatPercentS(const QString &pattern, const QStringList &args)
{
    QString out;
    out.reserve(pattern.size() + 64);
    qsizetype next = 0;
    qsizetype pos = 0;
    while (true) {
        // Example: pattern "a%sb%sc%s" with args {"X","Y"} gives "aXbYc". The third %s finds no
        // argument and is dropped, and the text after the last %s is appended after the loop.
        const qsizetype hit = pattern.indexOf(QLatin1String("%s"), pos);
        if (hit < 0)
            break;
        out += QStringView(pattern).mid(pos, hit - pos);
        if (next < args.size())
            out += args.at(next);
        ++next;
        // Scanning resumes past the replaced "%s" in pattern, and arguments go only to out, so a
        // "%s" inside an argument is never expanded.
        pos = hit + 2;
    }
    out += QStringView(pattern).mid(pos);
    return out;
}

QString failureText(const QString &key, const QString &exceptionMessage)
{
    const QString pattern = languageTexts ? languageTexts->value(key) : QString();
    // The pattern's first %s gets a blank line and its second the message on a line of its own.
    return formatPercentS(pattern, {kCrLf + kCrLf, kCrLf + exceptionMessage});
}

QString systemFailureText(const QString &specific, const QString &exceptionMessage)
{
    const QString frame = languageTexts ? languageTexts->value("men_sistema") : QString();
    // Here the first %s gets the specific text followed by a blank line.
    return formatPercentS(frame, {specific + kCrLf + kCrLf, kCrLf + exceptionMessage});
}
