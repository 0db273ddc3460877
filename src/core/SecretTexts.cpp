/*
 * Holds the secrets of all live scopes in one function-local list. Each scope saves the list on
 * entry, appends its non-empty secrets and restores the saved copy on exit, so nested scopes
 * unwind in order. withoutSecrets masks them in a copy of the text.
 */
#include "core/SecretTexts.h"

#include "core/DataModule.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

QStringList &liveSecrets()
{
    static QStringList secrets;
    return secrets;
}

} // namespace

SecretStatementScope::SecretStatementScope(const QStringList &secrets) : m_previous(liveSecrets())
{
    for (const QString &secret : secrets)
        if (!secret.isEmpty())
            liveSecrets() << secret;
    // Only a scope that added something turns the log off; it records whether the log was on, so
    // its destructor turns it back on only in that case.
    if (serverConnection && liveSecrets().size() > m_previous.size()) {
        m_logWasOn = serverConnection->log().enabled();
        serverConnection->log().setEnabled(false);
    }
}

SecretStatementScope::~SecretStatementScope()
{
    liveSecrets() = m_previous;
    if (serverConnection && m_logWasOn)
        serverConnection->log().setEnabled(true);
}

QString withoutSecrets(const QString &text)
{
    if (liveSecrets().isEmpty())
        return text;
    QString result = text;
    // Longest first, so a literal is replaced whole before the password inside it.
    QStringList secrets = liveSecrets();
    std::sort(secrets.begin(), secrets.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &secret : secrets)
        result.replace(secret, QStringLiteral("***"));
    // The greedy .* with dot-matching spans from the first "near '" to the last "' at line", so
    // several excerpts in one text collapse into one.
    static const QRegularExpression excerpt(QStringLiteral("near '.*' at line"),
                                            QRegularExpression::DotMatchesEverythingOption);
    result.replace(excerpt, QStringLiteral("near '...' at line"));
    return result;
}
