#include "desktop/PasswordProtection.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

namespace {

const QString kFileKeyPrefix = QStringLiteral("qpw1:");
const QString kKeyringKeyPrefix = QStringLiteral("qpw2:");

// Wipes the key from memory when it goes out of scope.
struct Key {
    unsigned char bytes[crypto_secretbox_KEYBYTES];
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
};

void ensureSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("the cipher library could not be initialised");
}

bool readAll(int fd, unsigned char *buffer, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    // The file must hold exactly one key.
    unsigned char extra;
    return ::read(fd, &extra, 1) == 0;
}

bool writeAll(int fd, const unsigned char *buffer, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool readKey(const QString &path, Key &key)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A key file others can read (restored from a backup) is made the user's alone.
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    const bool ok = readAll(fd, key.bytes, sizeof key.bytes);
    ::close(fd);
    return ok;
}

// Reads the user's key, making a new random one (mode 0600) when there is none yet.
void loadOrCreateKey(const QString &path, Key &key)
{
    if (readKey(path, key))
        return;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        // Another process may have made it in the meantime.
        if (errno == EEXIST && readKey(path, key))
            return;
        throw std::runtime_error("the password key file could not be created");
    }
    randombytes_buf(key.bytes, sizeof key.bytes);
    const bool written = writeAll(fd, key.bytes, sizeof key.bytes) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(name.constData());
        throw std::runtime_error("the password key file could not be written");
    }
}

// Reads the key the keyring keeps: false when no keyring answers, it holds none, or what it
// holds is no key (answer says which).
bool readKeyringKey(const Keyring &keyring, Key &key, Keyring::Answer *answer = nullptr)
{
    QByteArray secret;
    const Keyring::Answer got = keyring.read(secret);
    if (answer)
        *answer = got;
    const bool valid = got == Keyring::Answer::Found && secret.size() == qsizetype(sizeof key.bytes);
    if (valid)
        std::memcpy(key.bytes, secret.constData(), sizeof key.bytes);
    sodium_memzero(secret.data(), static_cast<size_t>(secret.size()));
    return valid;
}

// The keyring's key, made there (random) when the keyring answers without one. False when no
// keyring answers or it does not keep the new key.
bool loadOrCreateKeyringKey(const Keyring &keyring, Key &key)
{
    Keyring::Answer answer = Keyring::Answer::NoKeyring;
    if (readKeyringKey(keyring, key, &answer))
        return true;
    if (answer == Keyring::Answer::Found)
        throw std::runtime_error("the password key in the keyring is not valid");
    if (answer == Keyring::Answer::NoKeyring)
        return false;
    QByteArray fresh(qsizetype(sizeof key.bytes), '\0');
    randombytes_buf(fresh.data(), sizeof key.bytes);
    const bool kept = keyring.write(fresh);
    sodium_memzero(fresh.data(), sizeof key.bytes);
    // Read back what the keyring kept: another program may have made the key at the same time.
    return kept && readKeyringKey(keyring, key);
}

} // namespace

PasswordProtection::PasswordProtection(QString keyFile, Keyring keyring)
    : m_keyFile(std::move(keyFile)), m_keyring(std::move(keyring))
{
}

bool PasswordProtection::isProtected(const QString &stored)
{
    return stored.startsWith(kFileKeyPrefix) || stored.startsWith(kKeyringKeyPrefix);
}

QString PasswordProtection::protect(const QString &plain) const
{
    ensureSodium();
    Key key;
    QString prefix = kKeyringKeyPrefix;
    if (!loadOrCreateKeyringKey(m_keyring, key)) {
        prefix = kFileKeyPrefix;
        loadOrCreateKey(m_keyFile, key);
    }

    QByteArray message = plain.toUtf8();
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto *out = reinterpret_cast<unsigned char *>(sealed.data());
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          static_cast<unsigned long long>(message.size()), out, key.bytes);
    sodium_memzero(message.data(), static_cast<size_t>(message.size()));
    return prefix + QString::fromLatin1(sealed.toBase64());
}

QString PasswordProtection::unprotect(const QString &stored, bool *ok) const
{
    if (ok)
        *ok = true;
    if (!isProtected(stored))
        return stored;
    if (ok)
        *ok = false;

    // The prefix tells which key sealed the value.
    const bool keyringKey = stored.startsWith(kKeyringKeyPrefix);
    const qsizetype prefixSize = (keyringKey ? kKeyringKeyPrefix : kFileKeyPrefix).size();
    const auto result = QByteArray::fromBase64Encoding(stored.mid(prefixSize).toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &decoded = result.decoded;
    if (!result || decoded.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return {};
    if (sodium_init() < 0)
        return {};
    Key key;
    if (!(keyringKey ? readKeyringKey(m_keyring, key) : readKey(m_keyFile, key)))
        return {};

    const auto *in = reinterpret_cast<const unsigned char *>(decoded.constData());
    const qsizetype cipherSize = decoded.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray plain(cipherSize - qsizetype(crypto_secretbox_MACBYTES), '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()),
                                   in + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(cipherSize), in, key.bytes)
        != 0)
        return {};
    const QString text = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    if (ok)
        *ok = true;
    return text;
}

} // namespace desktop
