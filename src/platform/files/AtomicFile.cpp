#include "files/AtomicFile.h"

#include <cerrno>

namespace files {

namespace {

QString failureText(const QString &fileName, const QString &reason)
{
    return fileName + QStringLiteral(": ") + reason;
}

} // namespace

AtomicFile::AtomicFile(const QString &path) : QSaveFile(path) {}

AtomicFile::~AtomicFile() = default;

bool AtomicFile::open(OpenMode mode)
{
    m_reason.clear();
    errno = 0;
    if (QSaveFile::open(mode | QIODevice::Unbuffered))
        return true;
    const int code = errno;
    fail(error() != NoError ? QSaveFile::errorString() : qt_error_string(code ? code : EIO));
    return false;
}

qint64 AtomicFile::writeData(const char *data, qint64 length)
{
    if (!m_reason.isEmpty())
        return -1;
    // A file system may take part of a write (a disk filling up): the rest is written again,
    // and that write fails with the cause (ENOSPC) instead of the part being lost unnoticed.
    qint64 done = 0;
    while (done < length) {
        errno = 0;
        const qint64 written = QSaveFile::writeData(data + done, length - done);
        if (written <= 0) {
            const int code = errno;
            fail(error() != NoError ? QSaveFile::errorString() : qt_error_string(code ? code : EIO));
            return -1;
        }
        done += written;
    }
    return done;
}

bool AtomicFile::commit()
{
    if (!m_reason.isEmpty()) {
        // QSaveFile refuses a file with a failed write and removes the temporary file; its
        // message for that is lost, so the first failure is set again.
        const QString reason = m_reason;
        cancelWriting();
        QSaveFile::commit();
        m_reason.clear();
        fail(reason);
        return false;
    }
    errno = 0;
    if (QSaveFile::commit())
        return true;
    const int code = errno;
    fail(error() != NoError ? QSaveFile::errorString() : qt_error_string(code ? code : EIO));
    return false;
}

void AtomicFile::fail(QString reason)
{
    if (!m_reason.isEmpty())
        return;
    m_reason = std::move(reason);
    setErrorString(failureText(fileName(), m_reason));
}

FileWriteError::FileWriteError(QString fileName, QString reason)
    : std::runtime_error(failureText(fileName, reason).toStdString()), m_fileName(std::move(fileName)),
      m_reason(std::move(reason))
{
}

QString FileWriteError::message() const
{
    return failureText(m_fileName, m_reason);
}

void writeWholeFile(const QString &path, QByteArrayView bytes)
{
    AtomicFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit())
        throw FileWriteError(path, file.failureReason());
}

} // namespace files
