#pragma once
// A file system of a few KiB that fills up as a full disk does (writes fail with ENOSPC): a
// tmpfs mounted over a temporary folder in a mount namespace of the calling thread's own, so
// nothing outside the test sees it. Needs root (the test runs as root under scripts/test and
// CI); elsewhere ready() is false and the test skips.
//
//   SmallFilesystem disk(64 * 1024);
//   if (!disk.ready()) QSKIP(qPrintable(disk.whyNot()));
//   files::writeWholeFile(disk.path() + "/x.csv", bytes);     // throws: no space left
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

class SmallFilesystem {
public:
    explicit SmallFilesystem(qint64 bytes)
    {
        const QByteArray folder = QFile::encodeName(m_dir.path());
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", folder.constData(), "tmpfs", 0, options.constData()) != 0) {
            m_whyNot = QStringLiteral("cannot mount a small tmpfs here: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallFilesystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool ready() const { return m_mounted; }
    const QString &whyNot() const { return m_whyNot; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};
