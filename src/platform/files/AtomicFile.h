#pragma once
// A file written under a temporary name beside it and put in place whole by commit(), so a
// failed or abandoned write leaves the file that was there before. Every failure names the
// file and the system's cause ("/home/ana/clientes.csv: No space left on device"): a write
// the disk takes only in part is carried on until it is whole or fails with its cause, and the
// first failure is what commit() and errorString() report.
//
//   files::AtomicFile file(path);
//   if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
//       showError(file.errorString());
//   files::writeWholeFile(path, bytes);          // the same, throwing files::FileWriteError
//
// It is a QIODevice, so writers that take one (the dump) get the same messages. One thread.
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <stdexcept>

namespace files {

class AtomicFile : public QSaveFile {
public:
    explicit AtomicFile(const QString &path);
    ~AtomicFile() override;

    // Opens unbuffered: each write reaches the file, or fails, before it returns.
    bool open(OpenMode mode) override;
    // Puts the file in place; false, with the first failure in errorString(), when any write
    // failed or the file could not be completed.
    bool commit();
    // The system's cause of the first failure, without the file name ("" while none).
    const QString &failureReason() const { return m_reason; }

protected:
    qint64 writeData(const char *data, qint64 length) override;

private:
    void fail(QString reason);

    QString m_reason;
};

// A file that could not be written: its name and the system's cause.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(QString fileName, QString reason);
    const QString &fileName() const { return m_fileName; }
    const QString &reason() const { return m_reason; }
    // "<file>: <cause>"
    QString message() const;

private:
    QString m_fileName;
    QString m_reason;
};

// Writes bytes as the whole new content of path through an AtomicFile. Throws FileWriteError.
void writeWholeFile(const QString &path, QByteArrayView bytes);

} // namespace files
