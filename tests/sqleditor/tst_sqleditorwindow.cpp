// The SQL editor window without a server: scripts opened, edited and saved byte for byte in
// their encoding and line ends; the save questions when tabs and the window close (a cancelled
// or failed save keeps the tab and its text); the editor tools as one undo step; Tab and
// Shift+Tab indenting the lines of the selection; find and replace, saying when nothing is found.
#include "support/FormChildren.h"
#include "support/RecordingDesktop.h"
#include "support/SettingsFixture.h"
#include "core/ProcessState.h"
#include "core/ToolWindows.h"
#include "core/Messages.h"
#include "core/DataModule.h"
#include "sqleditor/EditorTools.h"
#include "sqleditor/ScriptDocument.h"
#include "sqleditor/SqlEditorWindow.h"
#include "sqleditor/SqlEditorTab.h"
#include "ui_SqlEditorWindow.h"

#include <Qsci/qsciscintilla.h>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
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

QsciScintilla *editor()
{
    return sqlEditorWindow->activeEditorTab()->scriptEditor();
}

QStringList tabTexts()
{
    QStringList texts;
    for (int i = 0; i < sqlEditorWindow->ui->editorTabs->count(); ++i)
        texts << sqlEditorWindow->ui->editorTabs->tabText(i);
    return texts;
}

} // namespace

class TestSqlEditorWindow : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QTemporaryDir m_files;

    // Three modified tabs "Script 1..3" with the texts a, b, c.
    void threeModifiedTabs()
    {
        for (const char *text : {"a", "b", "c"}) {
            if (QString::fromLatin1(text) != u"a")
                sqlEditorWindow->onNewTab();
            editor()->setText(QString::fromLatin1(text));
        }
        QCOMPARE(tabTexts(), QStringList({"Script 1", "Script 2", "Script 3"}));
    }

private slots:
    void initTestCase()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        ProcessState::start();
        QVERIFY(languageTexts->loadFromFile(fixture::runtimeDir() + QStringLiteral("/linguagens/ingles.dat")));
    }

    void cleanupTestCase()
    {
        if (ProcessState::started())
            ProcessState::finish();
    }

    void init()
    {
        new SqlEditorWindow;
        sqlEditorWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(sqlEditorWindow));
        QCOMPARE(sqlEditorWindow->ui->editorTabs->count(), 1);
    }

    void cleanup()
    {
        if (!sqlEditorWindow)
            return;
        RecordingDesktop desk; // No to every question
        QPointer<SqlEditorWindow> window = sqlEditorWindow;
        window->close();
        QTRY_VERIFY(window.isNull());
    }

    void scriptRoundTripsByteForByte_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("expected"); // after " -- nação" at the end of line 1
        const QString insert = QStringLiteral(" -- nação");
        const QString text = QStringLiteral("SELECT 'ação', 'ñ'\r\nFROM clientes;\r\n");
        const QString edited = QStringLiteral("SELECT 'ação', 'ñ'") + insert + QStringLiteral("\r\nFROM clientes;\r\n");
        QTest::newRow("utf-8, CR LF") << text.toUtf8() << edited.toUtf8();
        QTest::newRow("utf-8 with mark, LF")
            << QByteArray("\xEF\xBB\xBF") + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8()
            << QByteArray("\xEF\xBB\xBF") + QString(edited).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8();
        QTest::newRow("latin-1, CR LF") << text.toLatin1() << edited.toLatin1();
        QStringEncoder utf16(QStringConverter::Utf16LE);
        QTest::newRow("utf-16 LE with mark, CR LF") << QByteArray("\xFF\xFE") + QByteArray(utf16.encode(text))
                                                    << QByteArray("\xFF\xFE") + QByteArray(utf16.encode(edited));
    }

    void scriptRoundTripsByteForByte()
    {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, expected);
        const QString path = m_files.filePath(QStringLiteral("roundtrip.sql"));
        writeFile(path, original);
        RecordingDesktop desk;
        desk.fileNames = {path};

        // The only tab is new and unchanged: the file goes into it.
        sqlEditorWindow->onOpen();
        QCOMPARE(sqlEditorWindow->ui->editorTabs->count(), 1);
        QCOMPARE(tabTexts(), QStringList({"roundtrip.sql"}));
        QVERIFY(!SqlEditorWindow::isTabModified(sqlEditorWindow->activeTab()));
        QCOMPARE(sqlEditorWindow->ui->editorTabs->tabToolTip(0), path);

        // Saving unchanged does nothing; saving after an edit writes the edit and nothing else.
        QVERIFY(sqlEditorWindow->onSave());
        QCOMPARE(readFile(path), original);
        editor()->insertAt(QStringLiteral(" -- nação"), 0, editor()->text(0).trimmed().size());
        QVERIFY(SqlEditorWindow::isTabModified(sqlEditorWindow->activeTab()));
        QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!SqlEditorWindow::isTabModified(sqlEditorWindow->activeTab()));
        QCOMPARE(readFile(path), expected);
        QVERIFY(desk.boxes.isEmpty());

        // Opened again (a second tab, since this one has a file), it reads the same text.
        desk.fileNames = {path};
        sqlEditorWindow->onOpen();
        QCOMPARE(sqlEditorWindow->ui->editorTabs->count(), 2);
        const QString reread = editor()->text();
        QVERIFY(reread.contains(QStringLiteral("nação")));
        sqlEditorWindow->activeEditorTab()->saveFile(path);
        QCOMPARE(readFile(path), expected);
    }

    // Files the editor cannot take as UTF-8 or UTF-16 as they stand are held byte for byte:
    // opened and saved under another name without an edit, each comes back exactly, and what
    // the editor shows of it is readable.
    void openAndSaveWithoutEditsIsByteExact_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<int>("encoding");  // ScriptEncoding it is read in
        QTest::addColumn<QString>("shown"); // a piece of the editor's text
        const int utf8 = int(ScriptEncoding::Utf8), latin1 = int(ScriptEncoding::Latin1);
        QStringEncoder le(QStringConverter::Utf16LE);
        QStringEncoder be(QStringConverter::Utf16BE);
        const QString select = QStringLiteral("SELECT 'ação';\n");
        QTest::newRow("utf-8 mark, then Latin-1") << QByteArray("\xEF\xBB\xBF") + select.toLatin1() << latin1 << "'ação'";
        QTest::newRow("utf-8 mark twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") + select.toUtf8()
                                          << int(ScriptEncoding::Utf8WithMark) << "'ação'";
        QTest::newRow("utf-16 mark, odd length")
            << QByteArray("\xFF\xFE") + QByteArray(le.encode(select)) + QByteArray("\x41") << latin1 << "S";
        QTest::newRow("utf-16 LE, a second mark first")
            << QByteArray("\xFF\xFE\xFF\xFE") + QByteArray(le.encode(select)) << int(ScriptEncoding::Utf16LE) << "'ação'";
        QTest::newRow("utf-16 BE, a second mark first")
            << QByteArray("\xFE\xFF\xFE\xFF") + QByteArray(be.encode(select)) << int(ScriptEncoding::Utf16BE) << "'ação'";
        QTest::newRow("utf-16, a lone surrogate") << QByteArray("\xFF\xFE\x00\xD8\x41\x00", 6) << latin1 << "ÿþ";
        static const char dump[] = "INSERT INTO t VALUES (1,'\x00\xFF\xC3\x28\\'\\\\\x1A\r',b'\xC3\xA9');\r\n";
        QTest::newRow("dump of binary values") << QByteArray(dump, sizeof(dump) - 1) << latin1 << "INSERT INTO t";
        // Large files are read in pieces of 8 MiB into a document without colouring: a CR LF and
        // a NUL across the seam between two pieces; in a UTF-8 file, a character cut by it.
        const qsizetype seam = 8 * 1024 * 1024;
        QByteArray large = QByteArray(dump, sizeof(dump) - 1).repeated(kPlainDocumentBytes / 40);
        large.replace(seam - 1, 3, QByteArray("\r\n\0", 3));
        QTest::newRow("large, in pieces") << large << latin1 << "INSERT INTO t";
        const QByteArray text = QByteArray("x\n").repeated((seam - 1) / 2) + "x\xC3\xA7\n"
                                + select.toUtf8().repeated(kPlainDocumentBytes / 16);
        QTest::newRow("large utf-8, in pieces") << text << utf8 << "'ação'";
    }

    void openAndSaveWithoutEditsIsByteExact()
    {
        QFETCH(QByteArray, original);
        QFETCH(int, encoding);
        QFETCH(QString, shown);
        const QString path = m_files.filePath(QStringLiteral("exact.sql"));
        const QString copy = m_files.filePath(QStringLiteral("exact-copy.sql"));
        writeFile(path, original);
        RecordingDesktop desk;
        desk.fileNames = {path};
        sqlEditorWindow->onOpen();
        QVERIFY(desk.boxes.isEmpty());
        QVERIFY(!SqlEditorWindow::isTabModified(sqlEditorWindow->activeTab()));
        QCOMPARE(int(sqlEditorWindow->activeEditorTab()->encoding), encoding);
        QVERIFY2(editor()->text().contains(shown), qPrintable(editor()->text().left(200)));
        desk.fileNames = {copy};
        QVERIFY(sqlEditorWindow->onSaveAs());
        QCOMPARE(readFile(copy), original);
    }

    void closingTabsAsksAndKeepsWhatWasNotSaved()
    {
        RecordingDesktop desk;
        threeModifiedTabs();

        // Close tab 3: Yes, then the save dialog is cancelled: the tab and its text stay.
        desk.answers = {desktop::Answer::Yes};
        desk.fileNames = {QString()};
        QVERIFY(!sqlEditorWindow->onCloseTab());
        QCOMPARE(tabTexts(), QStringList({"Script 1", "Script 2", "Script 3"}));
        QCOMPARE(editor()->text(), QStringLiteral("c"));
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::QuestionCancel);
        QCOMPARE(desk.boxes[0].text, languageTexts->value("dedit_20") + QStringLiteral(" \"Script 3\"?"));

        // Yes with a save that fails (no such folder): an error box, the tab stays.
        desk.boxes.clear();
        desk.answers = {desktop::Answer::Yes};
        desk.fileNames = {m_files.filePath(QStringLiteral("missing/folder/c.sql"))};
        QVERIFY(!sqlEditorWindow->onCloseTab());
        QCOMPARE(tabTexts().size(), 3);
        QCOMPARE(desk.boxes.size(), 2);
        QCOMPARE(desk.boxes[1].kind, desktop::BoxKind::Error);
        QVERIFY(SqlEditorWindow::isTabModified(sqlEditorWindow->activeTab()));

        // No closes it unsaved; closing the last tab leaves a new one numbered on.
        desk.answers = {desktop::Answer::No};
        QVERIFY(sqlEditorWindow->onCloseTab());
        QCOMPARE(tabTexts(), QStringList({"Script 1", "Script 2"}));
        sqlEditorWindow->ui->editorTabs->setCurrentIndex(0);
        desk.answers = {desktop::Answer::No};
        QVERIFY(sqlEditorWindow->onCloseTab());
        desk.answers = {desktop::Answer::No};
        QVERIFY(sqlEditorWindow->onCloseTab());
        QCOMPARE(tabTexts(), QStringList({"Script 4"}));
    }

    void closingTheWindowAsksPerTabAndCancelKeepsItOpen()
    {
        RecordingDesktop desk;
        threeModifiedTabs();
        const QString saved = m_files.filePath(QStringLiteral("first.sql"));
        // Yes (saved to first.sql), then Cancel on the second.
        desk.answers = {desktop::Answer::Yes, desktop::Answer::Cancel};
        desk.fileNames = {saved};
        QPointer<SqlEditorWindow> window = sqlEditorWindow;

        // As the main window closes it: the refusal reaches the caller.
        QVERIFY(!toolwindows::closeAll());
        QVERIFY(!window.isNull());
        QVERIFY(sqlEditorWindow->closeCancelled);
        QCOMPARE(readFile(saved), QByteArray("a"));
        QCOMPARE(tabTexts(), QStringList({"Script 2", "Script 3"}));
        QCOMPARE(editor()->text(), QStringLiteral("b"));
        QCOMPARE(desk.boxes.size(), 2);

        // A save that fails while closing also keeps the window open.
        desk.boxes.clear();
        desk.answers = {desktop::Answer::Yes};
        desk.fileNames = {m_files.filePath(QStringLiteral("missing/b.sql"))};
        QVERIFY(!toolwindows::close(toolwindows::Kind::SqlEditor));
        QVERIFY(!window.isNull());
        QCOMPARE(tabTexts(), QStringList({"Script 2", "Script 3"}));

        // No to both: the window goes.
        desk.answers = {desktop::Answer::No, desktop::Answer::No};
        QVERIFY(toolwindows::closeAll());
        QTRY_VERIFY(window.isNull());
        QVERIFY(openEditorTabs.isEmpty());
    }

    // A name typed without ".sql" that is taken once the extension is added: the user is asked
    // before it is overwritten, and No keeps the file. The gutter marks the lines changed since
    // the file was opened, green once saved.
    void saveAsksBeforeOverwritingAndTheGutterFollows()
    {
        RecordingDesktop desk;
        const QString taken = m_files.filePath(QStringLiteral("taken.sql"));
        writeFile(taken, "old");
        QVERIFY(!editortools::lineChanged(editor(), 0));
        editor()->setText(QStringLiteral("SELECT 1;\nSELECT 2;"));
        QVERIFY(editortools::lineChanged(editor(), 0));
        QVERIFY(editortools::lineChanged(editor(), 1));

        desk.fileNames = {m_files.filePath(QStringLiteral("taken"))};
        desk.answers = {desktop::Answer::No};
        QVERIFY(!sqlEditorWindow->onSaveAs());
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Question);
        QCOMPARE(desk.boxes[0].text, formatPercentS(languageTexts->value("dexp_sobrescrever"), {taken}));
        QCOMPARE(readFile(taken), QByteArray("old"));
        QVERIFY(editortools::lineChanged(editor(), 0));

        desk.fileNames = {m_files.filePath(QStringLiteral("taken"))};
        desk.answers = {desktop::Answer::Yes};
        QVERIFY(sqlEditorWindow->onSaveAs());
        QCOMPARE(readFile(taken), QByteArray("SELECT 1;\nSELECT 2;"));
        QVERIFY(editortools::lineSaved(editor(), 0) && !editortools::lineChanged(editor(), 0));
        editor()->insertAt(QStringLiteral("-- "), 1, 0);
        QVERIFY(editortools::lineSaved(editor(), 0));
        QVERIFY(editortools::lineChanged(editor(), 1) && !editortools::lineSaved(editor(), 1));

        // Opened again: nothing is marked.
        desk.fileNames = {taken};
        sqlEditorWindow->onOpen();
        QVERIFY(!editortools::lineChanged(editor(), 0) && !editortools::lineSaved(editor(), 0));
    }

    void commentToggle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("selection"); // from line, index, to line, index; empty: caret 0,0
        QTest::addColumn<QString>("expected");
        QTest::newRow("caret line") << "select 1;\nselect 2;" << QList<int>() << "-- select 1;\nselect 2;";
        QTest::newRow("common indent") << "  a\n    b\nc" << QList<int>{0, 0, 1, 3} << "  -- a\n  --   b\nc";
        QTest::newRow("all commented: removed") << "  -- a\n  -- b" << QList<int>{0, 1, 1, 2} << "  a\n  b";
        QTest::newRow("one uncommented: all get one") << "-- a\nb" << QList<int>{0, 0, 1, 1} << "-- -- a\n-- b";
        QTest::newRow("ends at column 0 of the next line") << "a\nb\nc" << QList<int>{0, 0, 1, 0} << "-- a\nb\nc";
    }

    void commentToggle()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, selection);
        QFETCH(QString, expected);
        editor()->setText(text);
        editor()->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
        if (selection.isEmpty())
            editor()->setCursorPosition(0, 0);
        else
            editor()->setSelection(selection[0], selection[1], selection[2], selection[3]);
        QTest::keyClick(editor(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(editor()->text(), expected);
        // One undo step brings the text back.
        editor()->undo();
        QCOMPARE(editor()->text(), text);
        QVERIFY(!editor()->isUndoAvailable());
    }

    void caseAndIndentTools()
    {
        editor()->setText(QStringLiteral("select ação from t"));
        editor()->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
        editor()->setSelection(0, 0, 0, 11);
        sqlEditorWindow->onUpperCase();
        QCOMPARE(editor()->text(), QStringLiteral("SELECT AÇÃO from t"));
        QCOMPARE(editor()->selectedText(), QStringLiteral("SELECT AÇÃO"));
        sqlEditorWindow->onSwapCase();
        QCOMPARE(editor()->text(), QStringLiteral("select ação from t"));
        editor()->undo();
        QCOMPARE(editor()->text(), QStringLiteral("SELECT AÇÃO from t"));
        editor()->undo();
        QCOMPARE(editor()->text(), QStringLiteral("select ação from t"));
        // Selection-free indent and unindent move the caret with the text.
        editor()->setCursorPosition(0, 3);
        sqlEditorWindow->onIndent();
        QCOMPARE(editor()->text(), QStringLiteral("  select ação from t"));
        int line = 0, index = 0;
        editor()->getCursorPosition(&line, &index);
        QCOMPARE(index, 5);
        sqlEditorWindow->onUnindent();
        QCOMPARE(editor()->text(), QStringLiteral("select ação from t"));
    }

    void tabIndentsTheSelectedLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("selection"); // from line, index, to line, index; empty: caret at (0, 3)
        QTest::addColumn<QString>("indented");
        const QString text = QStringLiteral("SELECT a\nFROM t\nWHERE b");
        QTest::newRow("no selection: the caret line") << text << QList<int>{} << "  SELECT a\nFROM t\nWHERE b";
        QTest::newRow("a word of one line") << text << QList<int>{1, 5, 1, 6} << "SELECT a\n  FROM t\nWHERE b";
        QTest::newRow("two lines and the next at column 0")
            << text << QList<int>{0, 2, 2, 0} << "  SELECT a\n  FROM t\nWHERE b";
    }

    void tabIndentsTheSelectedLines()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, selection);
        QFETCH(QString, indented);
        editor()->setText(text);
        editor()->setFocus();
        if (selection.isEmpty())
            editor()->setCursorPosition(0, 3);
        else
            editor()->setSelection(selection[0], selection[1], selection[2], selection[3]);
        QTest::keyClick(editor(), Qt::Key_Tab);
        QCOMPARE(editor()->text(), indented);
        QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(editor()->text(), text);
    }

    void findSaysWhenTheTextIsNotFound()
    {
        editor()->setText(QStringLiteral("x = 1\nx = 2\n"));
        editor()->setSelection(1, 0, 1, 1);
        sqlEditorWindow->onFind();
        FindTextDialog *find = sqlEditorWindow->findDialog;
        find->findEdit()->setText(QStringLiteral("nada"));
        find->findButton()->click();
        QCOMPARE(find->outcomeLabel()->text(), QStringLiteral("\"nada\" was not found."));
        QCOMPARE(editor()->selectedText(), QStringLiteral("x"));
        // Found again: the dialog says nothing more.
        find->findEdit()->setText(QStringLiteral("x"));
        find->findButton()->click();
        QCOMPARE(find->outcomeLabel()->text(), QString());
        // The replace dialog's search says it too.
        sqlEditorWindow->onReplace();
        sqlEditorWindow->replaceDialog->findEdit()->setText(QStringLiteral("y"));
        QVERIFY(!sqlEditorWindow->findForReplace());
        QCOMPARE(sqlEditorWindow->replaceDialog->outcomeLabel()->text(), QStringLiteral("\"y\" was not found."));
    }

    void findAndReplace()
    {
        RecordingDesktop desk;
        editor()->setText(QStringLiteral("x = 1\nX = 2\nx = 3\n"));
        editor()->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
        editor()->setCursorPosition(0, 0);
        QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(sqlEditorWindow->findDialog && sqlEditorWindow->findDialog->isVisible());
        // The dialog starts upwards, without case or whole word.
        QCOMPARE(sqlEditorWindow->findDialog->options().down, false);
        sqlEditorWindow->findDialog->findEdit()->setText(QStringLiteral("x"));
        sqlEditorWindow->findDialog->setOptions({QString(), QString(), true, true, false});
        QVERIFY(sqlEditorWindow->findInEditor());
        int fromLine = 0, fromIndex = 0, toLine = 0, toIndex = 0;
        editor()->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
        QCOMPARE(fromLine, 0);
        QVERIFY(sqlEditorWindow->findInEditor()); // match case: line 1's "X" is passed over
        editor()->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
        QCOMPARE(fromLine, 2);
        // Upwards right after: the match just found is skipped.
        sqlEditorWindow->findDialog->setOptions({QString(), QString(), false, true, false});
        QVERIFY(sqlEditorWindow->findInEditor());
        editor()->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
        QCOMPARE(fromLine, 0);

        // Replace all from the top, without case: three, as one undo step.
        QTest::keyClick(editor(), Qt::Key_R, Qt::ControlModifier);
        QVERIFY(sqlEditorWindow->replaceDialog->isVisible());
        QVERIFY(!sqlEditorWindow->findDialog->isVisible());
        sqlEditorWindow->replaceDialog->findEdit()->setText(QStringLiteral("x"));
        sqlEditorWindow->replaceDialog->replacementEdit()->setText(QStringLiteral("valor"));
        sqlEditorWindow->replaceDialog->setOptions({QString(), QString(), true, false, true});
        editor()->setCursorPosition(0, 0);
        sqlEditorWindow->replaceDialog->replaceAllButton()->click();
        QCOMPARE(editor()->text(), QStringLiteral("valor = 1\nvalor = 2\nvalor = 3\n"));
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].text, QStringLiteral("3 ") + languageTexts->value("dedit_23"));
        editor()->undo();
        QCOMPARE(editor()->text(), QStringLiteral("x = 1\nX = 2\nx = 3\n"));

        // Replace: the selected match, then on to the next.
        editor()->setCursorPosition(0, 0);
        sqlEditorWindow->replaceDialog->setOptions({QString(), QString(), true, true, true});
        QVERIFY(sqlEditorWindow->findForReplace());
        sqlEditorWindow->replaceDialog->replaceButton()->click();
        QCOMPARE(editor()->text(), QStringLiteral("valor = 1\nX = 2\nx = 3\n"));
        editor()->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
        QCOMPARE(fromLine, 2);
    }
};

QTEST_MAIN(TestSqlEditorWindow)
#include "tst_sqleditorwindow.moc"
