// Writing to a full disk: the shared atomic writer that every save, the dump and the export go
// through names the file and the system's cause (no "Unknown error"), keeps the file that was
// there before and leaves no temporary file, also when the disk takes a write only in part.
#include "support/SmallFilesystem.h"
#include "db/Dataset.h"
#include "export/ExportJob.h"
#include "files/AtomicFile.h"

#include <QDir>
#include <QtTest>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Rows of about 200 KiB as CSV.
void fillRows(db::Dataset &d)
{
    db::FieldDef n;
    n.name = QStringLiteral("n");
    n.type = db::FieldType::Integer;
    db::FieldDef t;
    t.name = QStringLiteral("texto");
    t.type = db::FieldType::Memo;
    d.setFields({n, t});
    d.beginLoad();
    for (int i = 0; i < 2000; ++i)
        d.appendRow({i, QString(100, QLatin1Char('x'))});
    d.endLoad();
    d.setActive(true);
}

} // namespace

class TestFullFilesystem : public QObject {
    Q_OBJECT
private slots:
    void failureNamesTheFileAndTheCause_data();
    void failureNamesTheFileAndTheCause();
};

void TestFullFilesystem::failureNamesTheFileAndTheCause_data()
{
    QTest::addColumn<QString>("writer");
    QTest::newRow("a save (the whole text at once)") << "whole";
    QTest::newRow("the dump (block after block on the device)") << "device";
    QTest::newRow("an export") << "export";
}

void TestFullFilesystem::failureNamesTheFileAndTheCause()
{
    QFETCH(QString, writer);
    SmallFilesystem disk(64 * 1024);
    if (!disk.ready())
        QSKIP(qPrintable(disk.whyNot()));
    const QString file = disk.path() + QStringLiteral("/saida.txt");
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("what was there");
    }
    const QByteArray bytes(200 * 1024, 'y');
    QString message;
    if (writer == u"whole") {
        try {
            files::writeWholeFile(file, bytes);
        } catch (const files::FileWriteError &e) {
            QCOMPARE(e.fileName(), file);
            message = e.message();
        }
    } else if (writer == u"device") {
        // As the dump writes: blocks through QIODevice::write, the device's message on failure.
        files::AtomicFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        bool failed = false;
        for (int i = 0; i < 8 && !failed; ++i)
            failed = out.write(bytes.left(40 * 1024)) != 40 * 1024;
        QVERIFY(failed);
        message = out.errorString();
        QVERIFY(!out.commit());
        QCOMPARE(out.errorString(), message);
    } else {
        db::Dataset d;
        fillRows(d);
        dataexport::DatasetRowSource rows(d);
        dataexport::ExportSettings s;
        s.fileName = file;
        try {
            dataexport::ExportJob(s, formats::FormatSettings()).run(rows);
        } catch (const dataexport::ExportFileError &e) {
            QCOMPARE(e.fileName(), file);
            message = e.fileName() + QStringLiteral(": ") + e.reason();
        }
    }
    QCOMPARE(message, file + QStringLiteral(": ") + qt_error_string(ENOSPC));
    QCOMPARE(readFile(file), QByteArray("what was there"));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"saida.txt"});
}

QTEST_GUILESS_MAIN(TestFullFilesystem)
#include "tst_fullfilesystem.moc"
