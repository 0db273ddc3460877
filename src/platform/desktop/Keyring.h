#pragma once
// One secret of the current user kept in the desktop keyring (Secret Service, KWallet) through
// QtKeychain.
//
//   QByteArray key;
//   switch (desktop::Keyring().read(key)) { case desktop::Keyring::Answer::Found: ... }
//
// QtKeychain answers asynchronously; each call here waits for the answer in a local event loop
// that takes no user input and ends with the job, for at most the timeout. A keyring that fails,
// refuses or does not answer in time counts as absent (NoKeyring). While a job that timed out is
// still pending, later calls count the keyring as absent at once instead of queueing behind it.
// Only the application's main thread talks to the keyring; anywhere else it is absent.
#include <QByteArray>
#include <QString>

#include <chrono>

namespace desktop {

class Keyring {
public:
    enum class Answer {
        Found,     // the keyring holds the secret
        NotFound,  // the keyring answered and holds no such secret
        NoKeyring, // no keyring answered
    };

    static constexpr std::chrono::milliseconds defaultTimeout{10000};

    // entry: the name of the secret under this program's service.
    explicit Keyring(QString entry = QStringLiteral("stored-password-key"),
                     std::chrono::milliseconds timeout = defaultTimeout);

    Answer read(QByteArray &secret) const;
    // True when the keyring took the secret.
    bool write(const QByteArray &secret) const;

private:
    QString m_entry;
    std::chrono::milliseconds m_timeout;
};

} // namespace desktop
