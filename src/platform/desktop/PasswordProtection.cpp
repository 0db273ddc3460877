#include "desktop/PasswordProtection.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

namespace {

const QString kPrefix = QStringLiteral("qpw1:");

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

} // namespace

PasswordProtection::PasswordProtection(QString keyFile) : m_keyFile(std::move(keyFile)) {}

bool PasswordProtection::isProtected(const QString &stored)
{
    return stored.startsWith(kPrefix);
}

QString PasswordProtection::protect(const QString &plain) const
{
    ensureSodium();
    Key key;
    loadOrCreateKey(m_keyFile, key);

    QByteArray message = plain.toUtf8();
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto *out = reinterpret_cast<unsigned char *>(sealed.data());
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          static_cast<unsigned long long>(message.size()), out, key.bytes);
    sodium_memzero(message.data(), static_cast<size_t>(message.size()));
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

QString PasswordProtection::unprotect(const QString &stored, bool *ok) const
{
    if (ok)
        *ok = true;
    if (!isProtected(stored))
        return stored;
    if (ok)
        *ok = false;

    const auto result = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &decoded = result.decoded;
    if (!result || decoded.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return {};
    if (sodium_init() < 0)
        return {};
    Key key;
    if (!readKey(m_keyFile, key))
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
