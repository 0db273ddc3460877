/*
 * Converts typed passwords into what the hosts table's password column stores, and back, through
 * desktop::PasswordProtection with the user's key file. Reading accepts plain, protected and
 * undecryptable values alike.
 */
#include "connections/StoredPassword.h"

#include "core/DataModule.h"
#include "desktop/PasswordProtection.h"

#include <stdexcept>

QString storedPasswordKeyFile()
{
    return userFolder + settingsFolderName + QStringLiteral("/chave.key");
}

QString protectStoredPassword(const QString &plain)
{
    // An empty password returns before any key is read or made, so saving a row without one cannot
    // throw.
    if (plain.isEmpty())
        return QString();
    return desktop::PasswordProtection(storedPasswordKeyFile()).protect(plain);
}

QString readStoredPassword(const QString &stored)
{
    // A value that is not protected is taken to be a plain password from an older row and returned
    // unchanged.
    if (!desktop::PasswordProtection::isProtected(stored))
        return stored;
    try {
        bool ok = false;
        const QString plain = desktop::PasswordProtection(storedPasswordKeyFile()).unprotect(stored, &ok);
        return ok ? plain : QString();
    } catch (const std::exception &) {
        return QString();
    }
}

bool isPlainStoredPassword(const QString &stored)
{
    return !stored.isEmpty() && !desktop::PasswordProtection::isProtected(stored);
}
