// The real desktop's message box: buttons, icon and the answer for each kind.
#include "desktop/Desktop.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// QFETCH needs these enums declared as metatypes to use them as data columns.
Q_DECLARE_METATYPE(desktop::BoxKind)
Q_DECLARE_METATYPE(desktop::Answer)

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void testMessageBox_data();
    void testMessageBox();
    void testInstalledSeamReplacesDesktop();
};

namespace {

// Counts its calls and answers Yes without showing any window, so the test can see that messageBox
// went to the installed seam.
class CountingSeam : public desktop::Seam {
public:
    int boxes = 0;
    desktop::Answer messageBox(const QString &, const QString &, desktop::BoxKind) override
    {
        ++boxes;
        return desktop::Answer::Yes;
    }
};

} // namespace

// In each row, press is the button to click, or 0 for Escape. icon and buttons are what the shown
// box must have, and answer is what messageBox must return. Escape on a Yes/No question gives No;
// when Cancel is also offered, Escape gives Cancel.
void TestDesktop::testMessageBox_data()
{
    QTest::addColumn<desktop::BoxKind>("kind");
    QTest::addColumn<int>("press"); // a QMessageBox::StandardButton, or 0 for Escape
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<desktop::Answer>("answer");
    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    QTest::newRow("error") << desktop::BoxKind::Error << int(QMessageBox::Ok)
                           << int(QMessageBox::Critical) << int(QMessageBox::Ok) << desktop::Answer::Ok;
    QTest::newRow("warning") << desktop::BoxKind::Warning << int(QMessageBox::Ok)
                             << int(QMessageBox::Warning) << int(QMessageBox::Ok) << desktop::Answer::Ok;
    QTest::newRow("information") << desktop::BoxKind::Information << 0 << int(QMessageBox::Information)
                                 << int(QMessageBox::Ok) << desktop::Answer::Ok;
    QTest::newRow("question yes") << desktop::BoxKind::Question << int(QMessageBox::Yes)
                                  << int(QMessageBox::Question) << yesNo << desktop::Answer::Yes;
    QTest::newRow("question escape is no") << desktop::BoxKind::Question << 0
                                           << int(QMessageBox::Question) << yesNo << desktop::Answer::No;
    QTest::newRow("three buttons, no") << desktop::BoxKind::QuestionCancel << int(QMessageBox::No)
                                       << int(QMessageBox::Question)
                                       << int(yesNo | QMessageBox::Cancel) << desktop::Answer::No;
    QTest::newRow("three buttons, escape cancels")
        << desktop::BoxKind::QuestionCancel << 0 << int(QMessageBox::Question)
        << int(yesNo | QMessageBox::Cancel) << desktop::Answer::Cancel;
}

void TestDesktop::testMessageBox()
{
    QFETCH(desktop::BoxKind, kind);
    QFETCH(int, press);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(desktop::Answer, answer);

    // These start at -1 so that, if no box ever appears, the comparisons below fail.
    int seenIcon = -1;
    int seenButtons = -1;
    QString seenText, seenTitle;
    // Answers the box once it is on screen.
    QTimer timer;
    // messageBox blocks in the modal box's own event loop, so only this timer, polled every 10 ms,
    // can answer it. It stops at the first box it finds, so the box is answered once.
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer.stop();
        seenIcon = box->icon();
        seenButtons = int(box->standardButtons());
        seenText = box->text();
        seenTitle = box->windowTitle();
        if (press == 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::StandardButton(press))->click();
    });
    timer.start();
    // With no seam installed, the real desktop box is shown.
    desktop::setSeam(nullptr);
    QCOMPARE(desktop::messageBox(QStringLiteral("the text"), QStringLiteral("the caption"), kind), answer);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(seenButtons, buttons);
    QCOMPARE(seenText, QStringLiteral("the text"));
    QCOMPARE(seenTitle, QStringLiteral("the caption"));
}

void TestDesktop::testInstalledSeamReplacesDesktop()
{
    CountingSeam counting;
    desktop::setSeam(&counting);
    QCOMPARE(desktop::messageBox(QStringLiteral("t"), QStringLiteral("c"), desktop::BoxKind::Question),
             desktop::Answer::Yes);
    QCOMPARE(counting.boxes, 1);
    desktop::setSeam(nullptr);
    // Removing the seam falls back to some other seam, not the one just removed.
    QVERIFY(&desktop::seam() != &counting);
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
