// Which page of the user manual opens for a language: its own, else the English one, else none;
// the language word never leaves the manual's folder.
#include "core/UserManual.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks userManualPage, which picks the manual page for a language word inside the folder that
// userManualFolder derives from a base path. Each data row names the .html files to create in a
// fresh manual folder, the word to look up and the file expected, an empty one meaning a null
// result. The rows cover a language's own page, the fallback to ingles.html, no fallback page, no
// pages at all, a word holding a relative path and an empty word.
class TestUserManual : public QObject {
    Q_OBJECT
private slots:
    void testPageOfLanguage_data();
    void testPageOfLanguage();
};

void TestUserManual::testPageOfLanguage_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");
    const QStringList both{"ingles.html", "portugues.html"};
    QTest::newRow("its own") << both << "portugues" << "portugues.html";
    QTest::newRow("English") << both << "ingles" << "ingles.html";
    QTest::newRow("none of its own: English") << both << "russo" << "ingles.html";
    QTest::newRow("no English either") << QStringList{"portugues.html"} << "russo" << "";
    QTest::newRow("no manual at all") << QStringList{} << "ingles" << "";
    // x.html exists, yet "../manual/x" still gets the English page: the word is not followed as a
    // path.
    QTest::newRow("a path for a word") << QStringList{"ingles.html", "x.html"} << "../manual/x" << "ingles.html";
    QTest::newRow("empty word") << both << "" << "ingles.html";
}

void TestUserManual::testPageOfLanguage()
{
    QFETCH(QStringList, pages);
    QFETCH(QString, word);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The base path ends in a slash, and pages are appended to userManualFolder's result by plain
    // concatenation.
    const QString folder = dir.path() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(userManualFolder(folder)));
    for (const QString &page : pages) {
        QFile file(userManualFolder(folder) + page);
        // Only the file's existence matters; opening it for writing creates it empty.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(userManualPage(folder, word), expected.isEmpty() ? QString() : userManualFolder(folder) + expected);
}

QTEST_MAIN(TestUserManual)
#include "tst_usermanual.moc"
