// Files holding secrets made readable by their owner alone.
#include "files/OwnerOnly.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using files::OwnerOnly;

// Checks what restrictToOwner returns and which permission bits are left on a file or folder.
class TestOwnerOnly : public QObject {
    Q_OBJECT
private slots:
    void tightensWhatOthersCanRead();
};

void TestOwnerOnly::tightensWhatOthersCanRead()
{
    QTemporaryDir dir;
    const struct {
        const char *name;
        bool folder;
        mode_t before;
        OwnerOnly answer;
        mode_t after;
    } cases[] = {
        {"restored-file", false, 0644, OwnerOnly::Tightened, 0600},
        {"group-writable", false, 0660, OwnerOnly::Tightened, 0600},
        {"private-file", false, 0600, OwnerOnly::Already, 0600},
        {"owner-read-only", false, 0400, OwnerOnly::Already, 0400},
        {"restored-folder", true, 0705, OwnerOnly::Tightened, 0700},
        {"private-folder", true, 0700, OwnerOnly::Already, 0700},
    };
    // Group and other bits are removed and owner bits kept: 0705 becomes 0700, and 0400 stays 0400
    // as Already.
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        const QByteArray name = QFile::encodeName(path);
        if (c.folder)
            QVERIFY(::mkdir(name.constData(), 0700) == 0);
        else
            QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        // An explicit chmod sets the starting mode exactly, since file creation and mkdir are
        // subject to the umask.
        QVERIFY(::chmod(name.constData(), c.before) == 0);
        QCOMPARE(files::restrictToOwner(path), c.answer);
        struct stat info {};
        QCOMPARE(::stat(name.constData(), &info), 0);
        // Masking with 0777 keeps only the permission bits and drops the file-type bits of
        // st_mode.
        QCOMPARE(info.st_mode & 0777, c.after);
    }
    // A path that does not exist is reported as Missing.
    QCOMPARE(files::restrictToOwner(dir.filePath(QStringLiteral("missing"))), OwnerOnly::Missing);
}

QTEST_GUILESS_MAIN(TestOwnerOnly)
#include "tst_owneronly.moc"
