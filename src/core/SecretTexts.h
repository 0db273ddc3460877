#pragma once
// Secrets (passwords) inside a statement being run: while a scope is alive, the failure
// texts that runStatementScript shows leave them out, and the shared connection's statement log
// records nothing (a scope without a secret changes neither).
//
//   {
//       SecretStatementScope secret({password, mysqlLiteral(password)});
//       runStatementScript(script, false, true);
//   }
//
// Main thread only.
#include <QString>
#include <QStringList>

class SecretStatementScope {
public:
    explicit SecretStatementScope(const QStringList &secrets);
    ~SecretStatementScope();
    SecretStatementScope(const SecretStatementScope &) = delete;
    SecretStatementScope &operator=(const SecretStatementScope &) = delete;

private:
    QStringList m_previous;
    bool m_logWasOn = false;
};

// `text` with every secret of the live scope replaced by "***" and the server's excerpt of
// the statement ("near '...' at line N", which may cut a secret short) left out; unchanged
// when no scope is alive.
QString withoutSecrets(const QString &text);
