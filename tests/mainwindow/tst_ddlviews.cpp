// The DDL views of the main window: save writes exactly the view's text or nothing, the
// enabling of save / select all / copy on the tool bars and pop-ups, select all and copy, the
// highlighter's dialect by family; against the test server the DDL panels load on show, empty
// on hide and send nothing while hidden.
#include "core/Messages.h"
#include "core/SqlHighlighter.h"
#include "core/DataModule.h"
#include "mainwindow/EventsPage.h"
#include "mainwindow/RoutinesPage.h"
#include "mainwindow/TriggersPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/ViewsPage.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowUi.h"
#include "support/FormChildren.h"
#include "support/MainWindowFixture.h"
#include "support/TablesPageChildren.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"

#include <QtTest>
#include <Qsci/qsciscintilla.h>

namespace {

// One DDL viewer with its three tool buttons and its pop-up menu. The tests expect four pop-up
// items: save at 0, a separator at 1, and copy at 3.
struct DdlView {
    QsciScintilla *view;
    QToolButton *save, *selectAll, *copy;
    QMenu *popup;
};

// An object page's view, by the names its form gives.
DdlView pageDdlView(QWidget *page)
{
    // The views, routines, triggers and events pages give these widgets the same object names.
    return {child<QsciScintilla>(*page, "ddlView"), child<QToolButton>(*page, "saveDdlButton"),
            child<QToolButton>(*page, "selectAllDdlButton"), child<QToolButton>(*page, "copyDdlButton"),
            child<QMenu>(*page, "ddlMenu")};
}

// The five views in the order of their pages.
QList<DdlView> ddlViews()
{
    // The tables page names its widgets differently and comes first, so index 0 is the table DDL
    // view.
    return {{tablesChild<QsciScintilla>("tableDdlView"), tablesChild<QToolButton>("saveTableDdlButton"),
             tablesChild<QToolButton>("selectAllTableDdlButton"), tablesChild<QToolButton>("copyTableDdlButton"),
             tablesChild<QMenu>("tableDdlPopup")},
            pageDdlView(mainWindow->viewsPage()),
            pageDdlView(mainWindow->routinesPage()),
            pageDdlView(mainWindow->triggersPage()),
            pageDdlView(mainWindow->eventsPage())};
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, which compares unequal to any non-empty
    // text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Non-ASCII text, CR LF and LF line ends and a trailing blank: nothing of it may change.
const QString kDdl = QStringLiteral("CREATE TABLE `caf\u00e9` (\r\n  `n\u00famero` int -- \u6570\n) ENGINE=InnoDB \n");

} // namespace

// Each slot gets a fresh window fixture. All tests but the last run without a server; the last
// skips when none is there.
class TestDdlViews : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;

private slots:
    void init() { QVERIFY(m_window.setUp()); }
    void cleanup() { m_window.tearDown(); }

    // Each view saves over a 4096-byte file of 'o'. The file must end up holding exactly the UTF-8
    // bytes of the view's text: no leftover bytes, no changed line ends, nothing added. The save
    // from the tables pop-up adds ".sql" to a bare name.
    void testSaveWritesExactlyTheViewsText()
    {
        m_window.start();
        RecordingDesktop desk;
        QTemporaryDir dir;
        const QList<DdlView> views = ddlViews();
        for (int i = 0; i < views.size(); ++i) {
            const QString path = dir.filePath(QStringLiteral("ddl%1.sql").arg(i));
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(4096, 'o')); // a longer file is replaced, not overwritten in place
            old.close();
            // The index suffix makes each view's text distinct, so a save from the wrong view
            // would fail the compare.
            views[i].view->setText(kDdl + QString::number(i));
            desk.fileNames = {path};

            views[i].save->click();

            // A whole-file compare, so it also fails on leftover 'o' bytes or converted line ends.
            QCOMPARE(fileBytes(path), (kDdl + QString::number(i)).toUtf8());
        }
        // A name without extension gets ".sql".
        desk.fileNames = {dir.filePath(QStringLiteral("sem_extensao"))};
        // Pop-up item 0 is save; the tables view still holds kDdl plus "0" from the first pass.
        tablesChild<QMenu>("tableDdlPopup")->actions().at(0)->trigger();
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("sem_extensao.sql"))), (kDdl + QStringLiteral("0")).toUtf8());
        QVERIFY(desk.boxes.isEmpty());
    }

    void testSaveIntoMissingFolderShowsTheErrorAndKeepsTheView()
    {
        m_window.start();
        RecordingDesktop desk;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("no_such_folder/ddl.sql"));
        QsciScintilla *view = child<QsciScintilla>(*mainWindow->routinesPage(), "ddlView");
        view->setText(kDdl);
        desk.fileNames = {path};

        child<QToolButton>(*mainWindow->routinesPage(), "saveDdlButton")->click();

        // One error box; its text begins with the save failure message and is longer than that
        // message alone.
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        QCOMPARE(desk.boxes[0].caption, languageTexts->value("erro"));
        QVERIFY(desk.boxes[0].text.startsWith(failureText("erro_salvar_arquivo", QString())));
        QVERIFY(desk.boxes[0].text.size() > failureText("erro_salvar_arquivo", QString()).size());
        // The failed save leaves the view's text as it was.
        QCOMPARE(view->text(), kDdl);
        QVERIFY(!QFileInfo::exists(path));
        // Nothing at all, file or folder, was created in the temporary folder.
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void testCommandsFollowTextAndSelection_data()
    {
        // Empty text turns every command off; text turns on save and select all; a selection also
        // turns on copy.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("textCommands");
        QTest::addColumn<bool>("copy");
        QTest::newRow("empty") << QString() << false << false << false;
        QTest::newRow("text") << kDdl << false << true << false;
        QTest::newRow("selection") << kDdl << true << true << true;
    }

    void testCommandsFollowTextAndSelection()
    {
        QFETCH(QString, text);
        QFETCH(bool, select);
        QFETCH(bool, textCommands);
        QFETCH(bool, copy);
        m_window.start();
        for (const DdlView &v : ddlViews()) {
            // "x" is selected first and then replaced by the row's text, so a selection left from
            // earlier text must not keep copy on.
            v.view->setText(QStringLiteral("x"));
            v.view->selectAll();
            v.view->setText(text);
            if (select)
                v.view->setSelection(0, 0, 0, 6);
            const QList<QAction *> items = v.popup->actions();
            QCOMPARE(items.size(), 4);
            QVERIFY(items.at(1)->isSeparator());
            QCOMPARE(v.save->isEnabled(), textCommands);
            QCOMPARE(items.at(0)->isEnabled(), textCommands);
            QCOMPARE(v.selectAll->isEnabled(), textCommands);
            QCOMPARE(items.at(2)->isEnabled(), textCommands);
            QCOMPARE(v.copy->isEnabled(), copy);
            QCOMPARE(items.at(3)->isEnabled(), copy);
        }
    }

    void testSelectAllThenCopyPutsTheWholeTextOnTheClipboard()
    {
        m_window.start();
        RecordingDesktop desk;
        for (const DdlView &v : ddlViews()) {
            // Cleared on each pass, so an earlier view's copy cannot satisfy the compare.
            desk.clipboard.clear();
            v.view->setText(kDdl);
            v.selectAll->click();
            // Select all takes the whole text, CR LF and the trailing blank included.
            QCOMPARE(v.view->selectedText(), kDdl);
            QVERIFY(v.copy->isEnabled());
            v.popup->actions().at(3)->trigger();
            QCOMPARE(desk.clipboard, kDdl);
        }
    }

    void testDdlTabSetsTheHighlighterDialectByFamily_data()
    {
        // Only mysql sets hash comments; an unknown or empty family falls back to Standard.
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("dialect");
        QTest::addColumn<bool>("hashComments");
        QTest::newRow("mysql") << "mysql" << int(SqlHighlighter::Dialect::MySql) << true;
        QTest::newRow("postgresql") << "postgresql" << int(SqlHighlighter::Dialect::PostgreSql) << false;
        QTest::newRow("firebird") << "firebird" << int(SqlHighlighter::Dialect::InterBase6) << false;
        QTest::newRow("sqlite") << "sqlite" << int(SqlHighlighter::Dialect::Standard) << false;
        QTest::newRow("other") << "" << int(SqlHighlighter::Dialect::Standard) << false;
    }

    void testDdlTabSetsTheHighlighterDialectByFamily()
    {
        QFETCH(QString, family);
        QFETCH(int, dialect);
        QFETCH(bool, hashComments);
        m_window.start();
        // The shared lexer of the data module is the one the table DDL view uses.
        auto *highlighter = qobject_cast<SqlHighlighter *>(dataModule->sqlLexer);
        QVERIFY(highlighter);
        QCOMPARE(tablesChild<QsciScintilla>("tableDdlView")->lexer(), highlighter);
        const QString before = serverFamily;
        // serverFamily is swapped only while the DDL tab is entered and restored before the
        // checks.
        serverFamily = family;
        auto *tabs = tablesChild<QTabWidget>("tablePropertyTabs");
        // Index 0 first, so that making the DDL tab current is a real change and the tab widget
        // signals it.
        tabs->setCurrentIndex(0);
        tabs->setCurrentWidget(tablesChild<QWidget>("tableDdlTab"));
        serverFamily = before;
        QCOMPARE(int(highlighter->dialect()), dialect);
        QCOMPARE(highlighter->hashComments(), hashComments);
        // The views show line numbers and take no typing.
        QsciScintilla *view = child<QsciScintilla>(*mainWindow->eventsPage(), "ddlView");
        QCOMPARE(view->marginType(0), QsciScintilla::NumberMargin);
        QVERIFY(view->marginWidth(0) > 0);
        QVERIFY(view->isReadOnly());
    }

    // Against the server: each DDL panel loads the current object's DDL when shown, is emptied
    // when hidden, and a hidden panel costs no statement.
    void testPanelsLoadOnShowAndEmptyOnHide()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // Creates one object of each kind; the space in the view's name makes the DDL show it
        // quoted.
        auto admin = testserver::connect(testserver::admin());
        testserver::ScratchDatabase scratch(*admin, QStringLiteral("tst_ddlv"));
        admin->executeDirect(QStringLiteral("USE `%1`").arg(scratch.name()));
        admin->executeDirect(QStringLiteral("CREATE TABLE t (id INT)"));
        admin->executeDirect(QStringLiteral("CREATE VIEW `v ista` AS SELECT id FROM t"));
        admin->executeDirect(QStringLiteral("CREATE PROCEDURE p_conta() SELECT count(*) FROM t"));
        admin->executeDirect(QStringLiteral("CREATE TRIGGER g_antes BEFORE INSERT ON t FOR EACH ROW SET NEW.id = 1"));
        admin->executeDirect(QStringLiteral("CREATE EVENT e_limpa ON SCHEDULE EVERY 1 DAY DO DELETE FROM t"));

        m_window.start();
        RecordingDesktop desk;
        QVERIFY(m_window.connectToTestServer(QStringLiteral("ddl"), scratch.name()));
        // Reloaded after connecting, so each page lists the objects just created.
        mainWindow->viewsPage()->reload();
        mainWindow->routinesPage()->reload();
        mainWindow->triggersPage()->reload();
        mainWindow->eventsPage()->reload();

        // A panel's toggle button, the panel it shows, its DDL view, and text the loaded DDL must
        // contain.
        struct Panel {
            QToolButton *button;
            QWidget *panel;
            QsciScintilla *view;
            QString shows;
        };
        QWidget &views = *mainWindow->viewsPage(), &routines = *mainWindow->routinesPage();
        QWidget &triggers = *mainWindow->triggersPage(), &events = *mainWindow->eventsPage();
        // The views page's panel is its propertiesTabs tab widget; the other pages use ddlPanel.
        const Panel panels[] = {
            {child<QToolButton>(views, "panelButton"), child<QTabWidget>(views, "propertiesTabs"),
             child<QsciScintilla>(views, "ddlView"), QStringLiteral("VIEW `v ista`")},
            {child<QToolButton>(routines, "panelButton"), child<QWidget>(routines, "ddlPanel"),
             child<QsciScintilla>(routines, "ddlView"), QStringLiteral("PROCEDURE `p_conta`")},
            {child<QToolButton>(triggers, "panelButton"), child<QWidget>(triggers, "ddlPanel"),
             child<QsciScintilla>(triggers, "ddlView"), QStringLiteral("TRIGGER")},
            {child<QToolButton>(events, "panelButton"), child<QWidget>(events, "ddlPanel"),
             child<QsciScintilla>(events, "ddlView"), QStringLiteral("EVENT `e_limpa`")},
        };
        for (const Panel &p : panels) {
            QVERIFY2(p.panel->isHidden(), qPrintable(p.shows));
            p.button->click();
            QVERIFY2(!p.panel->isHidden(), qPrintable(p.shows));
            QVERIFY(p.button->isChecked() && p.button->isEnabled());
            QVERIFY2(p.view->text().contains(p.shows), qPrintable(p.view->text()));
            // The trigger's DDL must also name g_antes; the condition only applies to the triggers
            // page.
            QVERIFY(p.view->text().contains(QStringLiteral("g_antes")) || p.button != child<QToolButton>(triggers, "panelButton"));

            // The log is switched on and cleared just before hiding, so only statements sent by
            // the hide are counted, and there must be none.
            serverConnection->log().setEnabled(true);
            serverConnection->log().clear();
            p.button->click();
            QVERIFY(p.panel->isHidden());
            QVERIFY(!p.button->isChecked());
            QVERIFY(p.view->text().isEmpty());
            QVERIFY(serverConnection->log().statements().isEmpty());
            serverConnection->log().setEnabled(false);
        }
        // After the loop, the views page's field list holds no fields.
        QCOMPARE(mainWindow->viewsPage()->fieldsList()->fieldCount(), 0);
        QVERIFY(desk.boxes.isEmpty());
        // No busy cursor is left set.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(TestDdlViews)
#include "tst_ddlviews.moc"
