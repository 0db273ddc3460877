#pragma once
// The password column "senha" of the settings table "hosts": what is stored and what is read
// back. A saved password is kept protected for the current user (desktop::PasswordProtection:
// the key in the user's keyring, or in a key file in the settings folder where no keyring
// answers); rows stored before protection hold it plain.
//
//   row.setFieldValue("senha", protectStoredPassword(passwordEdit->text()));
//   passwordEdit->setText(readStoredPassword(row.fieldText("senha")));
#include <QString>

// The user's key file, used where no keyring answers: userFolder + settingsFolderName + "/chave.key".
QString storedPasswordKeyFile();

// The value to store for a typed password; an empty password stays empty.
// Throws std::runtime_error when the user's key cannot be read or made.
QString protectStoredPassword(const QString &plain);

// The password a stored value stands for: a protected value decrypted, a plain value as it
// is, and a protected value that does not decrypt (or whose key is gone) the empty text.
QString readStoredPassword(const QString &stored);

// True for a non-empty value stored without protection.
bool isPlainStoredPassword(const QString &stored);
