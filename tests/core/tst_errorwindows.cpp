// The unexpected-error window and the About box on their own: buttons and results, the
// window's size following its text, the version line from the build, the ways to close.
#include "support/ModalDriver.h"
#include "DataModuleFixture.h"
#include "core/ProcessState.h"
#include "core/AboutWindow.h"
#include "core/DataModule.h"
#include "core/ErrorWindow.h"
#include "ui_AboutWindow.h"
#include "ui_ErrorWindow.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The project version in the top CMakeLists.txt, as four numbers.
QString projectVersion()
{
    // The path comes from the QOVA_SOURCE_DIR environment variable; if the file cannot be opened,
    // the empty result fails the four-number check in testAboutShowsTheBuildVersion.
    QFile file(qEnvironmentVariable("QOVA_SOURCE_DIR") + QStringLiteral("/CMakeLists.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Captures the dotted number after VERSION in the first project(name VERSION ...) call, so
    // "project(x VERSION 2.1.3" gives 2.1.3.
    const QRegularExpression project(QStringLiteral(R"(project\(\S+\s+VERSION\s+([0-9.]+))"));
    const QRegularExpressionMatch match = project.match(QString::fromUtf8(file.readAll()));
    QStringList numbers = match.captured(1).split(QLatin1Char('.'));
    while (numbers.size() < 4)
        numbers << QStringLiteral("0");
    return numbers.join(QLatin1Char('.'));
}

} // namespace

class TestErrorWindows : public QObject {
    Q_OBJECT

private:
    // Temporary home for the whole test case; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // HOME is pointed at the temporary directory before the user database is created in it, so
        // code that looks under HOME finds the test directory rather than the user's own.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QVERIFY(fixture::createDataModuleOn(m_home.filePath(QStringLiteral("qovauser.db"))));
        // These texts supply the title that the size test puts on the window.
        QVERIFY(languageTexts->loadFromFile(fixture::runtimeDir() + QStringLiteral("/linguagens/ingles.dat")));
        // The error window is expected to take this name as its title, as testErrorWindowButtons
        // checks.
        QCoreApplication::setApplicationName(QStringLiteral("QOVA Admin for MariaDB [Linux]"));
    }

    void cleanupTestCase() { ProcessState::finish(); }

    void testErrorWindowButtons_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::addColumn<int>("result");
        // Continue ends exec() with QDialog::Accepted, and leave ends it with ErrorWindow::Leave.
        QTest::newRow("continue") << false << int(QDialog::Accepted);
        QTest::newRow("leave the program") << true << int(ErrorWindow::Leave);
    }

    void testErrorWindowButtons()
    {
        QFETCH(bool, leave);
        QFETCH(int, result);
        // These values are read inside the block but checked after it, so the window is already
        // destroyed when its registration is tested.
        bool secondHiddenAtFirst = false;
        int shown = 0;
        {
            ErrorWindow window;
            // Constructing the window is expected to register it in activeErrorWindow, and
            // destroying it at the end of the block is expected to clear that again.
            QCOMPARE(activeErrorWindow, &window);
            QCOMPARE(window.windowTitle(), QStringLiteral("QOVA Admin for MariaDB [Linux]"));
            // The leave button starts hidden; it is made visible here so the leave row can click
            // it.
            secondHiddenAtFirst = window.ui->leaveButton->isHidden();
            window.ui->leaveButton->setVisible(true);
            // The callback returns false until exec() has shown the window, so the click happens
            // only on the open window; returning true marks it handled, and exactly one handling
            // is expected.
            ModalDriver driver([&] {
                if (!window.isVisible())
                    return false;
                (leave ? window.ui->leaveButton : window.ui->continueButton)->click();
                return true;
            });
            QCOMPARE(window.exec(), result);
            shown = driver.handled;
        }
        QVERIFY(secondHiddenAtFirst);
        QCOMPARE(shown, 1);
        QVERIFY(!activeErrorWindow);
    }

    // At least 500 x 134 and at most 700 x 500, whatever the text.
    void testErrorWindowSizesToItsText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QSize>("expected"); // 0: anything between the bounds
        // "stoi" keeps the floor of 500 x 134, 400 x characters hit the width cap of 700, 80 CRLF
        // lines hit the height cap of 500, and 70 w characters only have to fall inside the
        // bounds.
        QTest::newRow("short") << QStringLiteral("stoi") << QSize(500, 134);
        QTest::newRow("one long line") << QString(400, QLatin1Char('x')) << QSize(700, 0);
        QTest::newRow("many lines") << QStringLiteral("line\r\n").repeated(80) << QSize(0, 500);
        QTest::newRow("medium line") << QStringLiteral("w").repeated(70) << QSize(0, 0);
    }

    void testErrorWindowSizesToItsText()
    {
        QFETCH(QString, message);
        QFETCH(QSize, expected);
        ErrorWindow window;
        window.ui->titleLabel->setText(languageTexts->value("erro_inesperado"));
        window.ui->messageLabel->setText(message);
        // The size is read after show(), when the window is expected to have fitted itself to both
        // labels, and before close().
        window.show();
        const QSize size = window.size();
        window.close();
        // The bounds are checked for every row, and on failure the measured size is printed as
        // width x height.
        QVERIFY2(size.width() >= 500 && size.width() <= 700 && size.height() >= 134 && size.height() <= 500,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        // A zero component in the expected size leaves that dimension unchecked.
        if (expected.width())
            QCOMPARE(size.width(), expected.width());
        if (expected.height())
            QCOMPARE(size.height(), expected.height());
    }

    void testAboutShowsTheBuildVersion()
    {
        const QString version = projectVersion();
        // Checked first, so a missing or unreadable CMakeLists.txt fails here rather than in the
        // label comparison.
        QVERIFY(QRegularExpression(QStringLiteral(R"(^\d+\.\d+\.\d+\.\d+$)")).match(version).hasMatch());
        AboutWindow about;
        QCOMPARE(activeAboutWindow, &about);
        QCOMPARE(about.ui->versionLabel->text(), QStringLiteral("Version ") + version);
        QVERIFY(about.ui->aboutTabs->count() >= 2);
    }

    void testAboutCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("button") << QStringLiteral("button");
        QTest::newRow("picture") << QStringLiteral("picture");
        QTest::newRow("version line") << QStringLiteral("label");
    }

    void testAboutCloses()
    {
        QFETCH(QString, how);
        {
            AboutWindow about;
            // Once exec() has shown the window, the callback closes it in the row's way: Escape,
            // the close button, or a left click on the picture or on the version label.
            ModalDriver driver([&] {
                if (!about.isVisible())
                    return false;
                if (how == QLatin1String("escape"))
                    QTest::keyClick(&about, Qt::Key_Escape);
                else if (how == QLatin1String("button"))
                    about.ui->closeButton->click();
                else
                    QTest::mouseClick(how == QLatin1String("picture") ? about.ui->pictureLabel : about.ui->versionLabel,
                                      Qt::LeftButton);
                return true;
            });
            // A five-second single-shot guard rejects the dialog if the row's action did not close
            // it, so a failing row ends instead of hanging.
            QTimer guard;
            guard.setSingleShot(true);
            connect(&guard, &QTimer::timeout, &about, &QDialog::reject);
            guard.start(5000);
            about.exec();
            // A guard that had fired would no longer be active, so a guard that is still active
            // proves the row's action closed the window.
            QVERIFY2(guard.isActive(), "closed by the guard, not by the user's action");
            QCOMPARE(driver.handled, 1);
        }
        // Checked after the block, when the About box has been destroyed and is expected to have
        // cleared its registration.
        QVERIFY(!activeAboutWindow);
    }
};

QTEST_MAIN(TestErrorWindows)
#include "tst_errorwindows.moc"
