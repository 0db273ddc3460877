// Editing on the data tab against the test server, as a user drives it: edits, inserts and
// deletes applied together in one transaction (a failing row leaves the table unchanged and
// every change pending), the multi-row delete with its question, the question before pending
// changes would be lost (another table, disconnecting, closing the window), the enabling of
// the tools, copy / paste / NULL on a cell, memo and picture cells through their dialogs, a
// connection killed before the apply, and an apply cancelled while it waits on the server; text
// still in a cell editor saved, applied or asked about by whatever leaves the row.
#include "core/DataGridDelegate.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "db/SqlException.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/EventsPage.h"
#include "mainwindow/RoutinesPage.h"
#include "mainwindow/TriggersPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/ViewsPage.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowUi.h"
#include "sqleditor/DataCellEditing.h"
#include "support/FormChildren.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingDesktop.h"
#include "support/ServerWaitDriver.h"
#include "support/SettingsFixture.h"
#include "support/TestServer.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using fixture::rows;

namespace {

// What the user does with text still in a cell editor of a row not otherwise changed.
enum class Leaving { NextRecord, NewRecord, RefreshApplied, OtherTableApplied, DisconnectApplied, RefreshCancelled };

} // namespace

// Each test gets a fresh main window fixture in init and, when it needs the server, a scratch
// database built over a separate admin connection. What the grid and tools show is then checked
// against what that admin connection reads back from the server. Questions, errors, clipboard and
// file names pass through a RecordingDesktop: answers are queued before the action that asks, and
// the boxes shown are recorded for the checks.
class TestDataTabEditing : public QObject {
    Q_OBJECT

private:
    // Set up in init, started and connected in startOn, torn down in cleanup.
    MainWindowFixture m_window;
    // A connection of its own, apart from the window's. It builds the fixture and reads the server
    // state back, and two tests use it to kill or lock the window's session.
    std::unique_ptr<db::Connection> m_admin;
    // Created on m_admin, so cleanup resets it before m_admin.
    std::unique_ptr<testserver::ScratchDatabase> m_scratch;

    // Goes through the global mainWindow, so it is only usable after m_window.start() in startOn.
    DataTab &tab() const { return *mainWindow->dataTab(); }

    Ui::MainWindow *ui() const { return mainWindow->ui.get(); }
    // The dataset behind the grid; its recNo, state and pending updates are what most checks read.
    db::Query *data() const { return tab().rows(); }
    // Qualifies a table with the scratch database for the admin queries, e.g. "pessoas" becomes
    // the scratch name, a dot and "pessoas".
    QString table(const QString &name) const { return m_scratch->name() + QLatin1Char('.') + name; }

    // Builds the database first, then starts the window and connects it to that database. The
    // window is shown with the data tab current, because click() needs visual rectangles of an
    // exposed grid.
    void startOn(const QStringList &fixture)
    {
        m_admin = testserver::connect(testserver::admin());
        m_scratch = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_edicao"));
        // Makes the unqualified CREATE and INSERT statements of the fixture land in the scratch
        // database.
        m_admin->executeDirect(QStringLiteral("USE ") + m_admin->quoteIdentifier(m_scratch->name()));
        for (const QString &sql : fixture)
            m_admin->executeDirect(sql);
        m_window.start();
        QVERIFY(m_window.connectToTestServer(QStringLiteral("edicao"), m_scratch->name()));
        mainWindow->show();
        ui()->pageTabs->setCurrentWidget(mainWindow->dataTab());
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
    }

    void choose(const QString &table)
    {
        // The chooser is searched by its visible text, so views and tables are chosen the same
        // way.
        const int index = child<QComboBox>(tab(), "tableChooser")->findText(table);
        QVERIFY2(index >= 0, qPrintable(table));
        child<QComboBox>(tab(), "tableChooser")->setCurrentIndex(index);
        // Opening goes through openChosenTable as the user's action does, so any pending-changes
        // question it asks is answered from the queued desk answers.
        tab().openChosenTable();
        QVERIFY(data()->isOpen());
    }

    // Makes the cell of row / field current in the grid.
    void goTo(int row, const QString &field)
    {
        // Field name to dataset index to grid column, since a grid column need not equal the
        // field's index.
        const int column = tab().rowsModel()->columnOfField(data()->fieldIndex(field));
        child<QTableView>(tab(), "rowsGrid")->setCurrentIndex(tab().rowsModel()->index(row, column));
        // Making the cell current is what moves the dataset to that record.
        QCOMPARE(data()->recNo(), row);
    }

    // Types a value into a cell as the grid's editor does.
    void type(int row, const QString &field, const QVariant &value)
    {
        goTo(row, field);
        // setData returns false when the model refuses the value, which fails the test here.
        QVERIFY(tab().rowsModel()->setData(child<QTableView>(tab(), "rowsGrid")->currentIndex(), value));
    }

    QModelIndex cellOf(int row, const QString &field) const
    {
        return tab().rowsModel()->index(row, tab().rowsModel()->columnOfField(data()->fieldIndex(field)));
    }

    // The grid's editor opened on a cell as a double click does, with text typed into it and
    // left open. Returns the editor.
    QWidget *typeInEditor(int row, const QString &field, const QString &text)
    {
        // Unlike type(), this leaves the typed text in the editor, not in the dataset, so the
        // tests see what leaving the row does with it.
        QTableView *grid = child<QTableView>(tab(), "rowsGrid");
        const QModelIndex cell = cellOf(row, field);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // Null when the grid opened no editor on the cell; callers check the returned pointer.
        QWidget *editor = grid->indexWidget(cell);
        if (editor)
            QTest::keyClicks(editor, text);
        return editor;
    }

    // Whether the grid shows a cell editor (a closed one is hidden until it is deleted).
    bool editorOpen() const
    {
        QWidget *viewport = child<QTableView>(tab(), "rowsGrid")->viewport();
        const QList<QWidget *> editors = viewport->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // Editors are direct children of the viewport; visibility relative to the viewport tells
        // an open editor from one closed but not yet deleted.
        return std::any_of(editors.begin(), editors.end(), [viewport](QWidget *w) { return w->isVisibleTo(viewport); });
    }

    // A mouse click on the first cell of a row, with the keys held.
    void click(int row, Qt::KeyboardModifiers keys)
    {
        // An empty rectangle means the row is not laid out in view, and a click there would miss
        // it.
        const QRect cell = child<QTableView>(tab(), "rowsGrid")->visualRect(tab().rowsModel()->index(row, 0));
        QVERIFY(!cell.isEmpty());
        QTest::mouseClick(child<QTableView>(tab(), "rowsGrid")->viewport(), Qt::LeftButton, keys, cell.center());
    }

    static const QStringList &people()
    {
        // pessoas has ids 1 to 5. Its nome is UNIQUE, so reusing a name makes the apply fail, and
        // nota and foto feed the memo and picture dialogs. vazia stays empty for the checks on the
        // tools.
        static const QStringList sql = {
            QStringLiteral("CREATE TABLE pessoas (id INT PRIMARY KEY, nome VARCHAR(20) NOT NULL UNIQUE, idade INT, "
                           "nota TEXT, foto BLOB) ENGINE=InnoDB"),
            QStringLiteral("INSERT INTO pessoas (id, nome, idade) VALUES (1, 'Ana', 30), (2, 'Bia', 40), (3, 'Caio', 50), "
                           "(4, 'Duda', 60), (5, 'Enzo', 70)"),
            QStringLiteral("CREATE TABLE vazia (id INT PRIMARY KEY, nome VARCHAR(20)) ENGINE=InnoDB"),
        };
        return sql;
    }

private slots:
    void init()
    {
        // Runs before every test function, so each starts from a new window.
        QVERIFY(m_window.setUp());
    }

    void cleanup()
    {
        // Drops the memo editor hook the memo test installs, before the window goes, so later
        // tests get the default dialog.
        setMemoEditor({});
        m_window.tearDown();
        m_scratch.reset();
        m_admin.reset();
    }

    // Row id 1 gets idade 31, row id 2 is deleted, and a new id 6 reuses the name Ana. The apply
    // fails on the duplicate, the server stays as it was, and all three changes stay pending.
    // After renaming the new row the same changes apply in one go.
    void testChangesOfSeveralRowsApplyTogetherOrNotAtAll()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(people());
        RecordingDesktop desk;
        choose(QStringLiteral("pessoas"));
        // Right after opening there is nothing pending, so commit is off.
        QVERIFY(!child<QToolButton>(tab(), "commitButton")->isEnabled());

        type(0, QStringLiteral("idade"), 31);
        // setData put the row into edit, which turns on post.
        QVERIFY(child<QToolButton>(tab(), "postRowButton")->isEnabled());
        child<QToolButton>(tab(), "postRowButton")->click();
        goTo(1, QStringLiteral("nome"));
        desk.answers = {desktop::Answer::Yes};
        child<QToolButton>(tab(), "deleteRowsButton")->click();
        // With no multi-selection, the single-row delete question is asked.
        QCOMPARE(desk.boxes.last().text, languageTexts->value("excluir_reg_select"));
        QCOMPARE(desk.boxes.last().caption, languageTexts->value("confirmacao"));
        child<QToolButton>(tab(), "insertRowButton")->click();
        QCOMPARE(data()->state(), db::Dataset::State::Insert);
        // After the insert, recNo is the new row, so both values go into it.
        type(data()->recNo(), QStringLiteral("id"), 6);
        type(data()->recNo(), QStringLiteral("nome"), QStringLiteral("Ana")); // the UNIQUE key refuses it
        child<QToolButton>(tab(), "postRowButton")->click();
        QVERIFY(child<QToolButton>(tab(), "commitButton")->isEnabled() && child<QToolButton>(tab(), "rollbackButton")->isEnabled());

        // Snapshot and box count taken before the apply, to show it changed nothing on the server
        // and showed exactly one box.
        const QStringList before = rows(*m_admin, QStringLiteral("SELECT * FROM ") + table("pessoas") + " ORDER BY id");
        const qsizetype boxes = desk.boxes.size();
        child<QToolButton>(tab(), "commitButton")->click();
        QCOMPARE(desk.boxes.size(), boxes + 1);
        QCOMPARE(desk.boxes.last().kind, desktop::BoxKind::Error);
        QVERIFY(desk.boxes.last().text.contains(QStringLiteral("Duplicate entry")));
        // Neither the update of id 1 nor the delete of id 2 reached the server, though only the
        // insert was refused.
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT * FROM ") + table("pessoas") + " ORDER BY id"), before);
        QVERIFY(data()->updatesPending());
        QVERIFY(child<QToolButton>(tab(), "commitButton")->isEnabled());

        // The row put right, the same changes go through once.
        type(data()->recNo(), QStringLiteral("nome"), QStringLiteral("Fabi"));
        child<QToolButton>(tab(), "postRowButton")->click();
        child<QToolButton>(tab(), "commitButton")->click();
        // Still one box: the second apply raised no error.
        QCOMPARE(desk.boxes.size(), boxes + 1);
        QVERIFY(!data()->updatesPending());
        QVERIFY(!child<QToolButton>(tab(), "commitButton")->isEnabled() && !child<QToolButton>(tab(), "rollbackButton")->isEnabled());
        // id 1 carries 31, id 2 is gone, and id 6 has NULL idade because it was never typed.
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT id, nome, idade FROM ") + table("pessoas") + " ORDER BY id"),
                 (QStringList{"1|Ana|31", "3|Caio|50", "4|Duda|60", "5|Enzo|70", "6|Fabi|NULL"}));
        // 5 rows, minus the deleted one, plus the inserted one, gives 5.
        QCOMPARE(child<QLabel>(tab(), "rowCountLabel")->text().toInt(), 5);
    }

    // Ctrl clicks on rows 0, 2 and 4 (ids 1, 3 and 5) switch the grid to multi-selection. One
    // question names the count, and the three rows go together. A rollback then brings all five
    // back.
    void testSelectedRowsAreDeletedAfterOneQuestion()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(people());
        RecordingDesktop desk;
        choose(QStringLiteral("pessoas"));
        click(0, Qt::ControlModifier);
        QVERIFY((child<QTableView>(tab(), "rowsGrid")->selectionMode() == QAbstractItemView::MultiSelection));
        click(2, Qt::ControlModifier);
        click(4, Qt::ControlModifier);
        desk.answers = {desktop::Answer::Yes};
        child<QToolButton>(tab(), "deleteRowsButton")->click();
        // The question is built from two language texts around the count, here 3.
        QCOMPARE(desk.boxes.last().text, languageTexts->value("excluir") + " 3 " + languageTexts->value("regs_select") + "?");
        // With ids 1, 3 and 5 gone, ids 2 and 4 remain and the first row shows 2.
        QCOMPARE(DataGridDelegate::cellText(tab().rowsModel()->index(0, 0)), QStringLiteral("2"));
        QCOMPARE(data()->rowCount(), 2);
        // The delete also ends the multi-selection.
        QVERIFY(!(child<QTableView>(tab(), "rowsGrid")->selectionMode() == QAbstractItemView::MultiSelection));
        QVERIFY(child<QToolButton>(tab(), "commitButton")->isEnabled() && child<QToolButton>(tab(), "rollbackButton")->isEnabled());
        // The rollback discards the pending deletes, so the dataset is back to 5 rows.
        child<QToolButton>(tab(), "rollbackButton")->click();
        QCOMPARE(data()->rowCount(), 5);
        QVERIFY(!child<QToolButton>(tab(), "commitButton")->isEnabled());

        // Shift selects from the row clicked before; a plain click ends the multi-selection.
        click(1, Qt::NoModifier);
        click(3, Qt::ShiftModifier);
        // Rows 1 to 3 inclusive make 3 selected rows.
        QCOMPARE(child<QTableView>(tab(), "rowsGrid")->selectionModel()->selectedRows().size(), 3);
        click(0, Qt::NoModifier);
        QVERIFY(!(child<QTableView>(tab(), "rowsGrid")->selectionMode() == QAbstractItemView::MultiSelection));
        desk.answers = {desktop::Answer::No};
        // The selection ended, so the single-row question is asked, and No keeps every row.
        child<QToolButton>(tab(), "deleteRowsButton")->click();
        QCOMPARE(desk.boxes.last().text, languageTexts->value("excluir_reg_select"));
        QCOMPARE(data()->rowCount(), 5);
    }

    // One posted change on pessoas is put before switching table, disconnecting and closing.
    // Cancel must keep everything, No must drop the changes, and Yes must apply them.
    void testPendingChangesAskBeforeTheyWouldBeLost()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(people());
        RecordingDesktop desk;
        choose(QStringLiteral("pessoas"));
        type(0, QStringLiteral("idade"), 99);
        child<QToolButton>(tab(), "postRowButton")->click();

        // Cancel keeps everything: the table, the changes, the connection, the window.
        desk.answers = {desktop::Answer::Cancel, desktop::Answer::Cancel, desktop::Answer::Cancel};
        child<QComboBox>(tab(), "tableChooser")->setCurrentIndex(child<QComboBox>(tab(), "tableChooser")->findText(QStringLiteral("vazia")));
        tab().openChosenTable();
        mainWindow->onDisconnect();
        // onClosing returning false means the window stays open.
        QVERIFY(!mainWindow->onClosing());
        QCOMPARE(desk.boxes.size(), 3);
        for (const RecordingDesktop::Box &box : desk.boxes) {
            QCOMPARE(box.text, languageTexts->value("dados_pendentes"));
            QCOMPARE(box.kind, desktop::BoxKind::QuestionCancel);
        }
        QCOMPARE(connectedState, QStringLiteral("sim"));
        QVERIFY(data()->updatesPending());
        // vazia has no idade field, so finding idade at index 2 shows pessoas is still the open
        // table.
        QCOMPARE(data()->fieldIndex(QStringLiteral("idade")), 2);

        // An open edit counts too; No drops it and the other table opens.
        type(1, QStringLiteral("idade"), 98);
        desk.answers = {desktop::Answer::No};
        choose(QStringLiteral("vazia"));
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT idade FROM ") + table("pessoas") + " WHERE id <= 2 ORDER BY id"),
                 (QStringList{"30", "40"}));

        // Yes applies them before leaving.
        choose(QStringLiteral("pessoas"));
        type(0, QStringLiteral("idade"), 97);
        desk.answers = {desktop::Answer::Yes};
        mainWindow->onDisconnect();
        // The Yes answer applied the change before disconnecting.
        QCOMPARE(connectedState, QStringLiteral("nao"));
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT idade FROM ") + table("pessoas") + " WHERE id = 1"),
                 QStringList{"97"});
    }

    static QStringList notes()
    {
        // Only the ids are inserted, so every a and b cell starts as NULL.
        return {QStringLiteral("CREATE TABLE notas (id INT PRIMARY KEY, a VARCHAR(20), b VARCHAR(20)) ENGINE=InnoDB"),
                QStringLiteral("INSERT INTO notas (id) VALUES (1), (2)")};
    }

    // Text left in an open editor must be part of what post saves, both for an edited row and for
    // a new one. An editor opened on a NULL cell and left empty must change nothing.
    void testTextInAnOpenCellEditorIsSavedWithTheRecord()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(notes());
        RecordingDesktop desk;
        choose(QStringLiteral("notas"));

        // A row being edited: one cell ended with Return, the next one still in its editor.
        QWidget *editor = typeInEditor(0, QStringLiteral("a"), QStringLiteral("aaa"));
        QVERIFY(editor);
        // Return commits "aaa" and closes that editor; "bbb" is left open in column b.
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(typeInEditor(0, QStringLiteral("b"), QStringLiteral("bbb")));
        child<QToolButton>(tab(), "postRowButton")->click();
        // Post closed the editor after taking its text.
        QVERIFY(!editorOpen());

        // A new row: the key, Tab, a text.
        child<QToolButton>(tab(), "insertRowButton")->click();
        editor = typeInEditor(data()->recNo(), QStringLiteral("id"), QStringLiteral("3"));
        QVERIFY(editor);
        // Tab commits the key and opens an editor on the next cell, column a as the server result
        // shows.
        QTest::keyClick(editor, Qt::Key_Tab);
        QVERIFY(editorOpen());
        // The editor on the new current cell gets "ccc".
        QTest::keyClicks(child<QTableView>(tab(), "rowsGrid")->indexWidget(child<QTableView>(tab(), "rowsGrid")->currentIndex()), QStringLiteral("ccc"));
        child<QToolButton>(tab(), "postRowButton")->click();
        QVERIFY(!editorOpen());
        child<QToolButton>(tab(), "commitButton")->click();
        // No box after the commit means the apply went through.
        QVERIFY(desk.boxes.isEmpty());
        const QString all = QStringLiteral("SELECT * FROM ") + table("notas") + " ORDER BY id";
        // Row 1 has both texts, row 2 is untouched, and row 3 has its key and "ccc" in a.
        QCOMPARE(rows(*m_admin, all), (QStringList{"1|aaa|bbb", "2|NULL|NULL", "3|ccc|NULL"}));

        // An editor opened on a NULL cell and left without typing changes nothing.
        const int second = data()->locate(QStringLiteral("id"), 2) ? data()->recNo() : -1;
        QVERIFY(typeInEditor(second, QStringLiteral("a"), QString()));
        // Clicking another cell closes the empty editor.
        QTest::mouseClick(child<QTableView>(tab(), "rowsGrid")->viewport(), Qt::LeftButton, {},
                          child<QTableView>(tab(), "rowsGrid")->visualRect(cellOf(0, QStringLiteral("id"))).center());
        QVERIFY(!editorOpen());
        // The empty editor left NULL as it was, so no update is pending and the dataset never
        // entered Edit.
        QVERIFY(!data()->updatesPending());
        QCOMPARE(data()->state(), db::Dataset::State::Browse);
    }

    void testTextInAnOpenCellEditorIsNotLostWhenTheRowIsLeft_data()
    {
        // Each row gives one way of leaving row 0 and the value b of id 1 must then have on the
        // server. Only the cancelled refresh applies nothing and leaves NULL.
        QTest::addColumn<Leaving>("action");
        QTest::addColumn<QString>("onServer");
        QTest::newRow("next record, then commit") << Leaving::NextRecord << "bbb";
        QTest::newRow("new record, then cancel and commit") << Leaving::NewRecord << "bbb";
        QTest::newRow("refresh, apply") << Leaving::RefreshApplied << "bbb";
        QTest::newRow("another table, apply") << Leaving::OtherTableApplied << "bbb";
        QTest::newRow("disconnect, apply") << Leaving::DisconnectApplied << "bbb";
        QTest::newRow("refresh, cancel") << Leaving::RefreshCancelled << "NULL";
    }

    // Row 0 has nothing changed but "bbb" typed into the b editor. Every way of leaving must close
    // the editor and either apply that text or keep it.
    void testTextInAnOpenCellEditorIsNotLostWhenTheRowIsLeft()
    {
        QFETCH(Leaving, action);
        QFETCH(QString, onServer);
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // people() is added so OtherTableApplied has another table to switch to.
        startOn(notes() + people());
        RecordingDesktop desk;
        choose(QStringLiteral("notas"));
        QVERIFY(typeInEditor(0, QStringLiteral("b"), QStringLiteral("bbb")));

        switch (action) {
        case Leaving::NextRecord:
            // Moving to the next record posts the row with the editor's text; the commit then
            // applies it.
            child<QToolButton>(tab(), "navNextButton")->click();
            child<QToolButton>(tab(), "commitButton")->click();
            break;
        case Leaving::NewRecord:
            // The insert posts the edited row first; cancelling the new row leaves only that
            // posted edit, which commit applies.
            child<QToolButton>(tab(), "insertRowButton")->click();
            child<QToolButton>(tab(), "cancelRowButton")->click();
            child<QToolButton>(tab(), "commitButton")->click();
            break;
        case Leaving::RefreshApplied:
        case Leaving::RefreshCancelled:
            // Yes applies before the refresh; Cancel stops the refresh.
            desk.answers = {action == Leaving::RefreshApplied ? desktop::Answer::Yes : desktop::Answer::Cancel};
            child<QToolButton>(tab(), "refreshRowsButton")->click();
            // Exactly one question, although the text was never posted: the open editor counts as
            // a pending change.
            QCOMPARE(desk.boxes.size(), 1);
            QCOMPARE(desk.boxes[0].text, languageTexts->value("dados_pendentes"));
            break;
        case Leaving::OtherTableApplied:
            desk.answers = {desktop::Answer::Yes};
            child<QComboBox>(tab(), "tableChooser")->setCurrentIndex(child<QComboBox>(tab(), "tableChooser")->findText(QStringLiteral("pessoas")));
            tab().openChosenTable();
            // One question, answered Yes, before pessoas opens.
            QCOMPARE(desk.boxes.size(), 1);
            break;
        case Leaving::DisconnectApplied:
            desk.answers = {desktop::Answer::Yes};
            mainWindow->onDisconnect();
            // Yes applied the text before the disconnect went through.
            QCOMPARE(connectedState, QStringLiteral("nao"));
            break;
        }
        QVERIFY(!editorOpen());
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT b FROM ") + table("notas") + " WHERE id = 1"), QStringList{onServer});
        if (action == Leaving::RefreshCancelled) {
            // After the cancelled refresh the text is in the dataset and the row is still in Edit.
            QCOMPARE(data()->text(0, data()->fieldIndex(QStringLiteral("b"))), QStringLiteral("bbb"));
            QCOMPARE(data()->state(), db::Dataset::State::Edit);
        }
    }

    // A posted change on pessoas is pending while the views page is refreshed and a view renamed.
    // Cancel keeps the data, the chosen table and the view's name; Yes applies the change first
    // and then renames.
    void testReloadingOrRenamingViewsAsksBeforePendingChangesAreDropped()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(people() + QStringList{QStringLiteral("CREATE VIEW vpessoas AS SELECT id, nome FROM pessoas")});
        RecordingDesktop desk;
        choose(QStringLiteral("pessoas"));
        type(0, QStringLiteral("idade"), 99);
        child<QToolButton>(tab(), "postRowButton")->click();
        // Lists the views of the scratch database as the server has them.
        const QString views = QStringLiteral("SELECT table_name FROM information_schema.views WHERE table_schema = '")
                              + m_scratch->name() + QLatin1Char('\'');

        // Cancel keeps the changes, the table on the tab and the view's name.
        desk.answers = {desktop::Answer::Cancel, desktop::Answer::Cancel};
        child<QToolButton>(*mainWindow->viewsPage(), "refreshButton")->click();
        // The name queued for the rename prompt.
        desk.inputs = {QStringLiteral("vgente")};
        child<QAction>(*mainWindow->viewsPage(), "renameAction")->trigger();
        QCOMPARE(desk.boxes.size(), 2);
        for (const RecordingDesktop::Box &box : desk.boxes)
            QCOMPARE(box.text, languageTexts->value("dados_pendentes"));
        QVERIFY(data()->isOpen() && data()->updatesPending());
        QCOMPARE(child<QComboBox>(tab(), "tableChooser")->currentText(), QStringLiteral("pessoas"));
        QCOMPARE(rows(*m_admin, views), QStringList{"vpessoas"});

        // Yes applies them, then the view is renamed and the lists read again.
        desk.answers = {desktop::Answer::Yes};
        desk.inputs = {QStringLiteral("vgente")};
        child<QAction>(*mainWindow->viewsPage(), "renameAction")->trigger();
        // Yes answered a third question before the rename.
        QCOMPARE(desk.boxes.size(), 3);
        QCOMPARE(rows(*m_admin, views), QStringList{"vgente"});
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT idade FROM ") + table("pessoas") + " WHERE id = 1"),
                 QStringList{"99"});
        // The chooser lists views, and after the rename it holds the new name.
        QVERIFY(child<QComboBox>(tab(), "tableChooser")->findText(QStringLiteral("vgente")) >= 0);
    }

    // On the empty table only insert is usable. While a row is in edit, every tool that would
    // leave the row is off and only post and cancel work. Cancelling gives all the tools back,
    // except commit with nothing pending.
    void testToolsFollowTheStateOfTheData()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(people());
        RecordingDesktop desk;
        choose(QStringLiteral("vazia"));
        QVERIFY(child<QToolButton>(tab(), "insertRowButton")->isEnabled());
        // With no rows there is no current record to edit, delete or post.
        QVERIFY(!child<QToolButton>(tab(), "editRowButton")->isEnabled());
        QVERIFY(!child<QToolButton>(tab(), "deleteRowsButton")->isEnabled());
        QVERIFY(!child<QToolButton>(tab(), "postRowButton")->isEnabled());

        choose(QStringLiteral("pessoas"));
        child<QToolButton>(tab(), "editRowButton")->click();
        // The widgets that must wait while the row is in edit; navNextButton is looked up inside
        // navigatorPanel.
        const QList<QWidget *> waiting = {child<QWidget>(tab(), "tableChooserPanel"), child<QWidget>(tab(), "pagingPanel"), child<QToolButton>(tab(), "sortAscendingButton"), child<QToolButton>(tab(), "sortDescendingButton"),
                                            child<QToolButton>(tab(), "applySearchButton"), child<QToolButton>(tab(), "removeSearchButton"), child<QToolButton>(tab(), "exportButton"),
                                            child<QToolButton>(tab(), "printButton"), child<QToolButton>(tab(), "refreshRowsButton"), child<QToolButton>(tab(), "insertRowButton"),
                                            child<QToolButton>(tab(), "commitButton"), child<QWidget>(tab(), "navigatorPanel")->findChild<QWidget *>("navNextButton")};
        for (QWidget *w : waiting)
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(child<QToolButton>(tab(), "postRowButton")->isEnabled() && child<QToolButton>(tab(), "cancelRowButton")->isEnabled());
        // The menu actions follow the same rule as the buttons.
        QVERIFY(!child<QAction>(tab(), "sortAscendingAction")->isEnabled() && child<QAction>(tab(), "postRowAction")->isEnabled());
        child<QToolButton>(tab(), "cancelRowButton")->click();
        for (QWidget *w : waiting)
            QVERIFY2(w->isEnabled() || w == child<QToolButton>(tab(), "commitButton"), qPrintable(w->objectName()));
        QVERIFY(!child<QToolButton>(tab(), "postRowButton")->isEnabled() && !child<QToolButton>(tab(), "commitButton")->isEnabled());
        QVERIFY(desk.boxes.isEmpty());
    }

    // Row 2 is id 3, Caio. Its name is copied, pasted into the integer idade as a failure, then 77
    // is pasted there. Row 3 (id 4) is set to NULL, and both changes are applied.
    void testCellsAreCopiedPastedAndSetToNull()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(people());
        RecordingDesktop desk;
        choose(QStringLiteral("pessoas"));
        goTo(2, QStringLiteral("nome"));
        tab().copyCell();
        QCOMPARE(desk.clipboard, QStringLiteral("Caio"));

        // Letters into an integer column fail and leave the row in edit.
        goTo(2, QStringLiteral("idade"));
        // The clipboard still holds "Caio", which the integer column refuses; the exception leaves
        // the row in Edit.
        QVERIFY_THROWS_EXCEPTION(db::SqlException, tab().pasteIntoCell());
        QCOMPARE(data()->state(), db::Dataset::State::Edit);
        desk.clipboard = QStringLiteral("77");
        tab().pasteIntoCell();
        child<QToolButton>(tab(), "postRowButton")->click();
        goTo(3, QStringLiteral("idade"));
        tab().setCellToNull();
        child<QToolButton>(tab(), "postRowButton")->click();
        // The current cell is still row 3 idade, which now shows the grid's NULL text.
        QCOMPARE(DataGridDelegate::cellText(child<QTableView>(tab(), "rowsGrid")->currentIndex()), DataGridDelegate::nullText());
        child<QToolButton>(tab(), "commitButton")->click();
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT id, idade FROM ") + table("pessoas") + " WHERE id IN (3, 4) ORDER BY id"),
                 (QStringList{"3|77", "4|NULL"}));
    }

    // A small half-transparent PNG is written to a temporary folder, and its file bytes are kept.
    // The picture stored on the server must equal them byte for byte, and the memo text must keep
    // its CR LF.
    void testMemoAndPictureCellsThroughTheirDialogs()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(people());
        RecordingDesktop desk;
        QTemporaryDir folder;
        QImage image(7, 5, QImage::Format_ARGB32);
        image.fill(QColor(10, 200, 30, 128));
        const QString png = folder.filePath(QStringLiteral("foto.png"));
        QVERIFY(image.save(png));
        QFile file(png);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();

        choose(QStringLiteral("pessoas"));
        // A cancelled picture dialog leaves the row in edit and the cell as it was.
        goTo(0, QStringLiteral("foto"));
        tab().editCellInDialog();
        QCOMPARE(data()->state(), db::Dataset::State::Edit);
        // Still NULL after the cancelled dialog, though the row went into Edit.
        QVERIFY(data()->isNull(0, data()->fieldIndex(QStringLiteral("foto"))));
        child<QToolButton>(tab(), "cancelRowButton")->click();

        // The file name handed to the picture dialog's file choice.
        desk.fileNames = {png};
        tab().editCellInDialog();
        child<QToolButton>(tab(), "postRowButton")->click();
        QString received;
        // Replaces the memo dialog: it records the text it was given and returns CR LF text;
        // cleanup removes it.
        setMemoEditor([&received](QWidget *, const QString &text) {
            received = text;
            return std::optional<QString>(QStringLiteral("line 1\r\nline 2"));
        });
        goTo(0, QStringLiteral("nota"));
        tab().editCellInDialog();
        child<QToolButton>(tab(), "postRowButton")->click();
        // nota was NULL for id 1, so the dialog was handed an empty text.
        QCOMPARE(received, QString());
        child<QToolButton>(tab(), "commitButton")->click();
        QVERIFY(desk.boxes.isEmpty());

        // Reopening reads the values back through the window's connection.
        choose(QStringLiteral("pessoas"));
        QCOMPARE(data()->rawValue(0, data()->fieldIndex(QStringLiteral("foto"))), bytes);
        QCOMPARE(data()->text(0, data()->fieldIndex(QStringLiteral("nota"))), QStringLiteral("line 1\r\nline 2"));
        // md5 is compared on the server, so the check yields 1 when the stored blob equals the
        // file, without depending on how rows() renders a blob.
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT md5(foto) = '") + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()
                                    + "' FROM " + table("pessoas") + " WHERE id = 1"),
                 QStringList{"1"});

        // The side panels show the cell entered.
        child<QToolButton>(tab(), "picturePanelButton")->click();
        child<QToolButton>(tab(), "memoPanelButton")->click();
        // After both panel buttons, the side panels are shown.
        QVERIFY(child<QWidget>(tab(), "sidePanels")->isVisibleTo(mainWindow->dataTab()));
        goTo(0, QStringLiteral("foto"));
        QVERIFY(!child<QLabel>(tab(), "pictureLabel")->pixmap().isNull());
        goTo(0, QStringLiteral("nota"));
        // The memo view shows single line breaks, while the data kept CR LF.
        QCOMPARE(child<QPlainTextEdit>(tab(), "memoView")->toPlainText(), QStringLiteral("line 1\nline 2"));
        // A memo cell clears the picture label.
        QVERIFY(child<QLabel>(tab(), "pictureLabel")->pixmap().isNull());
    }

    // Two posted edits, idade 11 for id 1 and 15 for id 5. The window's session is killed before
    // the apply. The failed apply must keep both edits pending so they apply after a reconnect.
    void testAConnectionKilledBeforeTheApplyLosesNoEdit()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(people());
        RecordingDesktop desk;
        choose(QStringLiteral("pessoas"));
        type(0, QStringLiteral("idade"), 11);
        child<QToolButton>(tab(), "postRowButton")->click();
        type(4, QStringLiteral("idade"), 15);
        child<QToolButton>(tab(), "postRowButton")->click();

        // Runs on the window's own connection, so CONNECTION_ID is the session the apply would
        // use.
        db::Query id(serverConnection);
        id.setSQL(QStringLiteral("SELECT CONNECTION_ID()"));
        id.open();
        // The admin connection kills that session by its id.
        m_admin->executeDirect(QStringLiteral("KILL ") + id.text(0, 0));
        child<QToolButton>(tab(), "commitButton")->click();
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        QVERIFY(data()->updatesPending());

        // The user reconnects and applies again.
        mainWindow->onReconnect();
        QCOMPARE(connectedState, QStringLiteral("sim"));
        QVERIFY(data()->updatesPending());
        child<QToolButton>(tab(), "commitButton")->click();
        // Still one box: the apply after reconnecting raised no error.
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT idade FROM ") + table("pessoas") + " WHERE id IN (1, 5) ORDER BY id"),
                 (QStringList{"11", "15"}));
    }

    // The admin holds a row lock on id 5, so the apply updates id 1 and then waits. Cancelling the
    // wait must roll back the id 1 update too and keep both edits pending. Once the lock is gone,
    // the same commit applies both.
    void testAnApplyCancelledWhileItWaitsRollsBackWholeAndKeepsTheEdits()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(people());
        RecordingDesktop desk;
        choose(QStringLiteral("pessoas"));
        type(0, QStringLiteral("idade"), 11);
        child<QToolButton>(tab(), "postRowButton")->click();
        type(4, QStringLiteral("idade"), 15);
        child<QToolButton>(tab(), "postRowButton")->click();

        // Another session holds the last row: the apply writes the first one, then waits.
        m_admin->setAutoCommit(false);
        m_admin->executeDirect(QStringLiteral("SELECT id FROM ") + table("pessoas") + " WHERE id = 5 FOR UPDATE");
        {
            // Presses cancel on the wait dialog once it appears; the scope ends it before the lock
            // is released.
            CancelWhenShown cancel(false);
            child<QToolButton>(tab(), "commitButton")->click();
            QVERIFY(cancel.pressed());
            // The wait ended soon after the dialog showed; the value is printed on failure.
            QVERIFY2(cancel.cancelledFor() < 1000, qPrintable(QString::number(cancel.cancelledFor())));
        }
        // Releases the lock and restores autocommit for the rest of the test.
        m_admin->rollback();
        m_admin->setAutoCommit(true);
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        QVERIFY(desk.boxes[0].text.contains(languageTexts->value("espera_cancelada")));
        QVERIFY(data()->updatesPending());
        QVERIFY(child<QToolButton>(tab(), "commitButton")->isEnabled());
        const QString ages = QStringLiteral("SELECT idade FROM ") + table("pessoas") + " WHERE id IN (1, 5) ORDER BY id";
        // 30 and 70 are the fixture values: the update of id 1 written before the wait was rolled
        // back too.
        QCOMPARE(rows(*m_admin, ages), (QStringList{"30", "70"}));

        // Once the row is free the same edits apply together.
        child<QToolButton>(tab(), "commitButton")->click();
        QCOMPARE(desk.boxes.size(), 1);
        // No new box, and both values are on the server.
        QCOMPARE(rows(*m_admin, ages), (QStringList{"11", "15"}));
    }
};

// Builds the application and runs every test slot, with init and cleanup around each.
QTEST_MAIN(TestDataTabEditing)
#include "tst_datatabediting.moc"
