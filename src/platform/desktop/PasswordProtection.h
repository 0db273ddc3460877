#pragma once
// Per-user protection of a stored password: an authenticated cipher (libsodium secretbox)
// with a random key made for the user on first use. The key lives in the user's desktop
// keyring when one answers (desktop::Keyring), else in a key file readable only by that user.
// A protected value is a prefix that says which key sealed it, followed by base64 of nonce and
// cipher text: "qpw2:" for the keyring's key, "qpw1:" for the key file's.
//
// A new value is sealed with the keyring's key whenever a keyring answers, even when a key file
// exists; values sealed with the key file stay readable through the file, which is never
// removed. No key file is made while a keyring answers.
#include "desktop/Keyring.h"

#include <QString>

namespace desktop {

class PasswordProtection {
public:
    // keyFile: where the user's key lives when no keyring answers (created with mode 0600 when
    // missing).
    explicit PasswordProtection(QString keyFile, Keyring keyring = Keyring());

    static bool isProtected(const QString &stored);
    // Throws std::runtime_error when no key can be read or made.
    QString protect(const QString &plain) const;
    // A value without a prefix is returned as it is (a password stored before protection).
    // A protected value that does not decrypt (or whose key is not there) gives ok = false and
    // an empty text.
    QString unprotect(const QString &stored, bool *ok = nullptr) const;

private:
    QString m_keyFile;
    Keyring m_keyring;
};

} // namespace desktop
