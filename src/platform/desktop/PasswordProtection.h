#pragma once
// Per-user protection of a stored password: an authenticated cipher (libsodium secretbox)
// with a random key made for the user on first use and kept in a file readable only by that
// user. A protected value is "qpw1:" followed by base64 of nonce and cipher text.
#include <QString>

namespace desktop {

class PasswordProtection {
public:
    // keyFile: where the user's key lives (created with mode 0600 when missing).
    explicit PasswordProtection(QString keyFile);

    static bool isProtected(const QString &stored);
    // Throws std::runtime_error when the key cannot be read or made.
    QString protect(const QString &plain) const;
    // A value without the prefix is returned as it is (a password stored before protection).
    // A protected value that does not decrypt gives ok = false and an empty text.
    QString unprotect(const QString &stored, bool *ok = nullptr) const;

private:
    QString m_keyFile;
};

} // namespace desktop
