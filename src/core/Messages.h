#pragma once
// The message-box convention of every window: captions from the language file.
//   error: error icon, caption languageTexts["erro"]; warning: languageTexts["atencao"];
//   information: languageTexts["mensagem"]; questions: Yes/No (/Cancel), caption languageTexts["confirmacao"].
#include "desktop/Desktop.h"

#include <QString>
#include <QStringList>
#include <exception>

void showError(const QString &text);
void showWarning(const QString &text);
void showInformation(const QString &text);
bool askYesNo(const QString &text);                     // true for Yes
desktop::Answer askYesNoCancel(const QString &text);

// The text shown for a failure: a db::SqlException's message ("SQL Error: " and the server's
// text), a std::exception's what(), "" for anything else. Never the statement.
//
//   catch (...) { showConnectFailure(currentFailureMessage()); }
QString failureMessage(const std::exception_ptr &error);
// failureMessage of the exception being handled; call it inside a catch block.
QString currentFailureMessage();

// Replaces each "%s" of pattern, in order, with the next argument; missing arguments give "".
QString formatPercentS(const QString &pattern, const QStringList &args);
// languageTexts[key] with the two arguments CR LF CR LF and CR LF + message: the text of a failure.
QString failureText(const QString &key, const QString &exceptionMessage);
// languageTexts["men_sistema"] with specific + CR LF CR LF and the exception's message.
QString systemFailureText(const QString &specific, const QString &exceptionMessage);
