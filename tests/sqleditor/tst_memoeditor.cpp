// The memo editor and the notes window as a user drives them: the line ending detected and
// converted on OK, Cancel and Escape keeping the caller's text, the case buttons on the
// selection (ASCII-only upper/lower, swap of every letter, blanks left alone), a text file
// opened and saved, and notes windows that live and close independently.
#include "support/RecordingDesktop.h"
#include "support/SettingsFixture.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "sqleditor/MemoEditor.h"
#include "sqleditor/NotesWindow.h"
#include "ui_MemoEditor.h"
#include "ui_NotesWindow.h"

#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The dialog tests go through runEditor, so each user action runs inside the dialog's own event
// loop. The notes test instead shows its windows directly and waits for them to be deleted.
class TestMemoEditor : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    // Runs the dialog over `memoInput`; `act` acts on it once it shows and closes it.
    static std::pair<int, QString> runEditor(const QString &memoInput, const std::function<void(MemoEditor &)> &act)
    {
        // A MemoEditor on the stack, so the dialog is destroyed when this helper returns.
        MemoEditor editor;
        editor.memoText = memoInput;
        // The zero-delay timer fires only once exec() has started its loop and shown the dialog.
        // act must close the dialog, or exec() never returns.
        QTimer::singleShot(0, &editor, [&] { act(editor); });
        const int dialogResult = editor.exec();
        // memoText is read after exec() returns. On OK it holds the edited, converted text; on
        // Cancel or Escape it still holds memoInput.
        return {dialogResult, editor.memoText};
    }

    // Offsets count characters from the start of the text. setTextCursor is needed because
    // textCursor() returns a copy.
    static void selectRange(MemoEditor &editor, int selectionStart, int selectionEnd)
    {
        QTextCursor cursor = editor.ui->textEdit->textCursor();
        cursor.setPosition(selectionStart);
        // KeepAnchor leaves the anchor at selectionStart, so equal offsets give an empty
        // selection.
        cursor.setPosition(selectionEnd, QTextCursor::KeepAnchor);
        editor.ui->textEdit->setTextCursor(cursor);
    }

private slots:
    void initTestCase()
    {
        // HOME goes to an empty temporary folder before ProcessState::start, so whatever start
        // reads from home is found there.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        ProcessState::start();
        // The assertions compare against texts looked up by key, so a failed load fails the whole
        // case.
        QVERIFY(languageTexts->loadFromFile(fixture::runtimeDir() + QStringLiteral("/linguagens/ingles.dat")));
    }

    void cleanupTestCase()
    {
        ProcessState::finish();
    }

    void lineEndingIsDetectedAndConvertedOnOk_data()
    {
        QTest::addColumn<QString>("memoInput");
        // 1, 2 and 3 index endingItems below, giving the CR LF, LF and CR actions.
        QTest::addColumn<int>("detectedEnding");
        QTest::addColumn<int>("chosenEnding"); // -1: keep the detected one
        QTest::addColumn<QString>("expected");
        // The trailing break is kept as it stands, not dropped.
        QTest::newRow("unix kept") << "a\nb\n"
                                   << 2 << -1 << "a\nb\n";
        QTest::newRow("unix to windows") << "a\nb" << 2 << 1 << "a\r\nb";
        QTest::newRow("windows kept") << "a\r\nb" << 1 << -1 << "a\r\nb";
        QTest::newRow("mac to unix") << "a\rb\rc" << 3 << 2 << "a\nb\nc";
        // A text with no break at all is shown as CR LF, row 1.
        QTest::newRow("no break: windows") << "abc" << 1 << -1 << "abc";
    }

    void lineEndingIsDetectedAndConvertedOnOk()
    {
        QFETCH(QString, memoInput);
        QFETCH(int, detectedEnding);
        QFETCH(int, chosenEnding);
        QFETCH(QString, expected);
        QString captionText;
        QString hintText;
        const auto [dialogResult, outputText] = runEditor(memoInput, [&](MemoEditor &editor) {
            // Slot 0 is empty so the row numbers index the actions directly. chosenEnding -1 never
            // reaches the array, because of the test below.
            QAction *endingItems[] = {nullptr, editor.crLfAction, editor.lfAction, editor.crAction};
            QVERIFY(endingItems[detectedEnding]->isChecked());
            captionText = endingItems[detectedEnding]->text();
            // Triggering only picks the ending; the text is converted on OK. For example,
            // "a\rb\rc" with LF chosen returns "a\nb\nc".
            if (chosenEnding > 0)
                endingItems[chosenEnding]->trigger();
            hintText = editor.ui->lineEndingButton->toolTip();
            editor.ui->okButton->click();
        });
        QCOMPARE(dialogResult, int(QDialog::Accepted));
        QCOMPARE(outputText, expected);
        QVERIFY(captionText.endsWith(QLatin1Char(' ') + languageTexts->value("dmemo_9")));
        QVERIFY(hintText.startsWith(languageTexts->value("dmemo_2") + QStringLiteral("\r\n\r\n")));
    }

    void cancelAndEscapeKeepTheCallersText()
    {
        // Both ways of rejecting the dialog must leave memoText untouched.
        for (const bool escape : {false, true}) {
            const auto [dialogResult, outputText] = runEditor(QStringLiteral("original\n"), [escape](MemoEditor &editor) {
                editor.ui->textEdit->setPlainText(QStringLiteral("changed"));
                // The ending is changed as well as the text, so neither kind of edit may reach the
                // caller.
                editor.crLfAction->trigger();
                if (escape)
                    QTest::keyClick(editor.ui->textEdit, Qt::Key_Escape);
                else
                    editor.ui->cancelButton->click();
            });
            QCOMPARE(dialogResult, int(QDialog::Rejected));
            QCOMPARE(outputText, QStringLiteral("original\n"));
        }
    }

    void caseButtonsChangeTheSelection_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionEnd");
        QTest::addColumn<QString>("expected");
        // The selection 0..10 covers "ação ÉBANO", and 10..13 covers the three blanks before
        // "fim".
        const QString memoInput = QStringLiteral("ação ÉBANO   fim");
        // Only the ASCII letters a and o change; ç and ã stay lowercase, and É is already upper.
        QTest::newRow("upper: ASCII letters only") << "upperCaseButton" << 0 << 10 << QStringLiteral("AçãO ÉBANO   fim");
        QTest::newRow("lower: ASCII letters only") << "lowerCaseButton" << 0 << 10 << QStringLiteral("ação Ébano   fim");
        // Swap also reaches ç, ã and É, which upper and lower leave alone.
        QTest::newRow("swap: every letter") << "swapCaseButton" << 0 << 10 << QStringLiteral("AÇÃO ébano   fim");
        QTest::newRow("blanks only: unchanged") << "upperCaseButton" << 10 << 13 << memoInput;
        // An empty selection at offset 3 changes nothing.
        QTest::newRow("no selection: unchanged") << "swapCaseButton" << 3 << 3 << memoInput;
    }

    void caseButtonsChangeTheSelection()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionEnd);
        QFETCH(QString, expected);
        const auto [dialogResult, outputText] = runEditor(QStringLiteral("ação ÉBANO   fim"), [&](MemoEditor &editor) {
            selectRange(editor, selectionStart, selectionEnd);
            // The button is found by the object name from the data row.
            editor.findChild<QToolButton *>(buttonName)->click();
            editor.ui->okButton->click();
        });
        QCOMPARE(dialogResult, int(QDialog::Accepted));
        QCOMPARE(outputText, expected);
    }

    void textFileIsOpenedAndSaved()
    {
        QTemporaryDir folder;
        const QString inputText = folder.filePath(QStringLiteral("in.txt"));
        const QString outputFile = folder.filePath(QStringLiteral("out.txt"));
        {
            QFile f(inputText);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file is written as UTF-8 with LF breaks.
            f.write("linha 1\nlinha ção\n");
        }
        RecordingDesktop desk;
        // The recorded file names answer the open dialog first and then the save dialog.
        desk.fileNames = {inputText, outputFile};
        const auto [dialogResult, outputText] = runEditor(QStringLiteral("old"), [](MemoEditor &editor) {
            editor.ui->openFileButton->click();
            // CR LF is chosen after opening, so both the saved file and the returned text must
            // carry CR LF.
            editor.crLfAction->trigger();
            editor.ui->saveFileButton->click();
            editor.ui->okButton->click();
        });
        QCOMPARE(dialogResult, int(QDialog::Accepted));
        QCOMPARE(outputText, QStringLiteral("linha 1\r\nlinha ção\r\n"));
        QFile f(outputFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The saved bytes are UTF-8 with CR LF after each line.
        QCOMPARE(f.readAll(), QByteArray("linha 1\r\nlinha \xC3\xA7\xC3\xA3o\r\n"));
    }

    void notesWindowsAreIndependent()
    {
        QWidget parent;
        parent.resize(800, 600);
        // QPointer turns null when the window is deleted, which the closing checks below rely on.
        QPointer<NotesWindow> firstNotes = new NotesWindow(&parent);
        firstNotes->show();
        QPointer<NotesWindow> secondNotes = new NotesWindow(&parent);
        secondNotes->show();
        // The global notesWindow points at the window opened last.
        QCOMPARE(notesWindow, secondNotes.data());
        QVERIFY(secondNotes->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(secondNotes->size(), QSize(320, 240));
        firstNotes->ui->notesEdit->setPlainText(QStringLiteral("one"));
        secondNotes->ui->notesEdit->setPlainText(QStringLiteral("two"));

        secondNotes->close();
        // Deletion follows the close later, so the check polls.
        QTRY_VERIFY(secondNotes.isNull());
        // Closing the window the global pointed at clears the pointer, while the first window
        // lives on.
        QCOMPARE(notesWindow, nullptr);
        QVERIFY(!firstNotes.isNull());
        firstNotes->ui->notesEdit->appendPlainText(QStringLiteral("more"));
        // appendPlainText starts a new paragraph, hence the "\n" between "one" and "more".
        QCOMPARE(firstNotes->ui->notesEdit->toPlainText(), QStringLiteral("one\nmore"));
        firstNotes->close();
        QTRY_VERIFY(firstNotes.isNull());
    }
};

QTEST_MAIN(TestMemoEditor)
#include "tst_memoeditor.moc"
