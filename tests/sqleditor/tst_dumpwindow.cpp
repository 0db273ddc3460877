// The dump dialog as the user drives it against the test server: the file name asked for, the
// dump written to a file or the clipboard with the dialog staying open, an existing file
// replaced only when the user agrees, and a cancelled or failed dump leaving the file as it was,
// also when Cancel comes while a read waits on the server.
#include "support/FormChildren.h"
#include "support/RecordingDesktop.h"
#include "support/ServerWaitDriver.h"
#include "support/SettingsFixture.h"
#include "support/TestServer.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "sql/DumpStatements.h"
#include "sqleditor/DumpProgressDialog.h"
#include "sqleditor/DumpWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &name, const QByteArray &content)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QStringList boxTexts(const RecordingDesktop &desk)
{
    QStringList texts;
    for (const RecordingDesktop::Box &box : desk.boxes)
        texts += box.text;
    return texts;
}

// The closing message of a dump of the fixture's one table.
QString dumped()
{
    return languageTexts->value("ddump_c1") + QStringLiteral("\nWritten: 1 tables with 200000 rows, 0 views, 0 routines, 0 triggers, 0 events.");
}

// Clicks Cancel in the progress window as soon as the dump's wait handles events.
void cancelWhenShown()
{
    testsupport::postToMainThread([] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *progress = qobject_cast<DumpProgressDialog *>(w))
                child<QPushButton>(*progress, "cancelButton")->click();
        }
    });
}

} // namespace

class TestDumpWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void runsToAFileAndStaysOpen();
    void replacesAnExistingFileOnlyWhenTheUserAgrees();
    void clipboardGetsTheWholeScript();
    void cancelOrFailureLeavesTheFileAsItWas();
    void cancelEndsAReadThatWaitsOnTheServer();

private:
    QTemporaryDir m_home;
    QTemporaryDir m_out;
    std::unique_ptr<db::Connection> m_admin;
    std::unique_ptr<testserver::ScratchDatabase> m_scratch;
};

void TestDumpWindow::initTestCase()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    qputenv("HOME", QFile::encodeName(m_home.path()));
    ProcessState::start();
    QVERIFY(languageTexts->loadFromFile(fixture::runtimeDir() + QStringLiteral("/linguagens/ingles.dat")));
    m_admin = testserver::connect(testserver::admin());
    m_scratch = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_dump_dialog"));
    {
        auto fixture = testserver::connect(testserver::admin(), m_scratch->name());
        fixture->executeDirect(QStringLiteral("CREATE TABLE big (id INT PRIMARY KEY, t VARCHAR(100))"));
        fixture->executeDirect(QStringLiteral("INSERT INTO big SELECT seq, REPEAT('x', 100) FROM seq_1_to_200000"));
    }

    testserver::configure(*serverConnection, testserver::admin(), m_scratch->name());
    serverConnection->connect();
}

void TestDumpWindow::cleanupTestCase()
{
    m_scratch.reset();
    m_admin.reset();
    if (ProcessState::started())
        ProcessState::finish();
}

void TestDumpWindow::init()
{
    // The main window's lists, out of date: the dump reads the server's.
    tableNameList = QStringLiteral("\"gone\"");
    viewNameList = procedureNameList = functionNameList = eventNameList = triggerNameList = QString();
}

void TestDumpWindow::runsToAFileAndStaysOpen()
{
    RecordingDesktop desk;
    DumpWindow dialog;
    dialog.show();
    auto *run = child<QPushButton>(dialog, "dumpButton");

    run->click();
    QCOMPARE(boxTexts(desk), QStringList{languageTexts->value("ddump_c3")});

    const QString file = m_out.filePath(QStringLiteral("dump.sql"));
    child<QLineEdit>(dialog, "fileEdit")->setText(QStringLiteral("  ") + file + QStringLiteral(" "));
    run->click();
    run->click(); // the file written by the first run is replaced without asking
    QCOMPARE(boxTexts(desk), (QStringList{languageTexts->value("ddump_c3"), dumped(), dumped()}));
    QVERIFY(dialog.isVisible());
    const QByteArray script = readFile(file);
    QCOMPARE(script.count("INSERT INTO `big` VALUES (") + script.count("),\r\n("), 200000);
    QVERIFY(script.startsWith("-- ---"));
    QVERIFY(script.endsWith(sql::dumpFooter().toUtf8()));
}

void TestDumpWindow::replacesAnExistingFileOnlyWhenTheUserAgrees()
{
    RecordingDesktop desk;
    desk.answers = {desktop::Answer::No, desktop::Answer::Yes};
    const QString file = m_out.filePath(QStringLiteral("existing.sql"));
    writeFile(file, "old");
    DumpWindow dialog;
    child<QLineEdit>(dialog, "fileEdit")->setText(file);
    auto *run = child<QPushButton>(dialog, "dumpButton");

    run->click();
    QCOMPARE(readFile(file), QByteArray("old"));
    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Question);

    run->click();
    QCOMPARE(boxTexts(desk).last(), dumped());
    QVERIFY(readFile(file).contains("),\r\n(200000, "));
}

void TestDumpWindow::clipboardGetsTheWholeScript()
{
    RecordingDesktop desk;
    DumpWindow dialog;
    child<QComboBox>(dialog, "destinationCombo")->setCurrentIndex(1);
    child<QPushButton>(dialog, "dumpButton")->click();
    QCOMPARE(boxTexts(desk), QStringList{dumped()});
    QCOMPARE(desk.clipboard.count(QStringLiteral("INSERT INTO `big` VALUES (")) + desk.clipboard.count(QStringLiteral("),\r\n(")),
             200000);
    QVERIFY(desk.clipboard.contains(QStringLiteral("SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS;")));
}

void TestDumpWindow::cancelOrFailureLeavesTheFileAsItWas()
{
    RecordingDesktop desk;
    desk.answers = {desktop::Answer::Yes};
    const QString file = m_out.filePath(QStringLiteral("kept.sql"));
    writeFile(file, "old");
    DumpWindow dialog;
    child<QLineEdit>(dialog, "fileEdit")->setText(file);
    auto *run = child<QPushButton>(dialog, "dumpButton");

    cancelWhenShown();
    run->click();
    QCOMPARE(boxTexts(desk).last(), languageTexts->value("ddump_c5"));
    QCOMPARE(readFile(file), QByteArray("old"));

    // The connection is ready for the next statement; a table the server cannot read (a merge
    // table whose part is gone) fails the dump, and the box gives the server's reason.
    auto other = testserver::connect(testserver::admin(), m_scratch->name());
    other->executeDirect(QStringLiteral("CREATE TABLE part (id INT) ENGINE=MyISAM"));
    other->executeDirect(QStringLiteral("CREATE TABLE merged (id INT) ENGINE=MRG_MyISAM UNION=(part)"));
    other->executeDirect(QStringLiteral("DROP TABLE part"));
    const auto dropMerged = qScopeGuard([&] { other->executeDirect(QStringLiteral("DROP TABLE merged")); });
    run->click();
    QCOMPARE(desk.boxes.last().kind, desktop::BoxKind::Error);
    QVERIFY2(desk.boxes.last().text.contains(QStringLiteral("underlying table")), qPrintable(desk.boxes.last().text));
    QCOMPARE(readFile(file), QByteArray("old"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestDumpWindow::cancelEndsAReadThatWaitsOnTheServer()
{
    RecordingDesktop desk;
    const QString file = m_out.filePath(QStringLiteral("waiting.sql"));
    DumpWindow dialog;
    child<QLineEdit>(dialog, "fileEdit")->setText(file);
    // Another session holds the table: the dump's read waits for it, with no row to stop at.
    auto locker = testserver::connect(testserver::admin(), m_scratch->name());
    locker->executeDirect(QStringLiteral("LOCK TABLES big WRITE"));
    {
        PressAfter cancel(std::chrono::milliseconds(1500), [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *progress = qobject_cast<DumpProgressDialog *>(w))
                    child<QPushButton>(*progress, "cancelButton")->click();
        });
        child<QPushButton>(dialog, "dumpButton")->click();
        QVERIFY(cancel.pressed());
        QVERIFY2(cancel.sincePress() < 1000, qPrintable(QString::number(cancel.sincePress())));
    }
    locker->executeDirect(QStringLiteral("UNLOCK TABLES"));
    QCOMPARE(boxTexts(desk), QStringList{languageTexts->value("ddump_c5")});
    QVERIFY(!QFile::exists(file));
    QVERIFY(serverConnection->connected());
}

QTEST_MAIN(TestDumpWindow)
#include "tst_dumpwindow.moc"
