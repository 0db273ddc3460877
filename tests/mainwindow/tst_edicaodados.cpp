// Editing on the data tab against the test server, as a user drives it: edits, inserts and
// deletes applied together in one transaction (a failing row leaves the table unchanged and
// every change pending), the multi-row delete with its question, the question before pending
// changes would be lost (another table, disconnecting, closing the window), the enabling of
// the tools, copy / paste / NULL on a cell, memo and picture cells through their dialogs, a
// connection killed before the apply, and an apply cancelled while it waits on the server; text
// still in a cell editor saved, applied or asked about by whatever leaves the row.
#include "core/DataGridDelegate.h"
#include "core/uDados.h"
#include "db/Query.h"
#include "db/SqlException.h"
#include "mainwindow/EventsPage.h"
#include "mainwindow/RoutinesPage.h"
#include "mainwindow/TriggersPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/ViewsPage.h"
#include "mainwindow/uPrincipal.h"
#include "mainwindow/uPrincipal_ui.h"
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

// Each test builds a scratch database with startOn and drives the data tab of a fresh window over
// it. m_admin is a separate session that reads the server state and, in one test, holds a row
// lock.
class TestEdicaoDados : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;
    std::unique_ptr<db::Connection> m_admin;
    std::unique_ptr<testserver::ScratchDatabase> m_scratch;

    Ui::TfrmInicial *ui() const { return frmInicial->ui.get(); }
    db::Query *dados() const { return frmInicial->tbDados; }
    // Qualifies a table with the scratch database name for the queries sent over m_admin.
    QString tabela(const QString &nome) const { return m_scratch->name() + QLatin1Char('.') + nome; }

    // Order matters here. The fixtures are created before the window starts, so its table list
    // already holds them. The data tab is shown and exposed because the mouse clicks and
    // visualRect need a visible grid.
    void startOn(const QStringList &fixture)
    {
        m_admin = testserver::connect(testserver::admin());
        m_scratch = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_edicao"));
        m_admin->executeDirect(QStringLiteral("USE ") + m_admin->quoteIdentifier(m_scratch->name()));
        for (const QString &sql : fixture)
            m_admin->executeDirect(sql);
        m_window.start();
        QVERIFY(m_window.connectToTestServer(QStringLiteral("edicao"), m_scratch->name()));
        frmInicial->show();
        ui()->PageControl1->setCurrentWidget(ui()->AbaDados);
        QVERIFY(QTest::qWaitForWindowExposed(frmInicial));
    }

    void choose(const QString &table)
    {
        // Fails at once when the table is not in the combo.
        const int index = ui()->cbTabelas->findText(table);
        QVERIFY2(index >= 0, qPrintable(table));
        ui()->cbTabelas->setCurrentIndex(index);
        // Opens the chosen table. When changes are pending this asks first, and the QVERIFY then
        // checks that a dataset is open.
        frmInicial->cbTabelasChange();
        QVERIFY(dados()->isOpen());
    }

    // Makes the cell of row / field current in the grid.
    void goTo(int row, const QString &field)
    {
        // Grid columns need not follow the field order, so the field index is mapped to its grid
        // column. The QCOMPARE confirms that moving the grid's current row also moved the
        // dataset's record.
        const int column = frmInicial->tbDadosModel->columnOfField(dados()->fieldIndex(field));
        ui()->GridDados->setCurrentIndex(frmInicial->tbDadosModel->index(row, column));
        QCOMPARE(dados()->recNo(), row);
    }

    // Types a value into a cell as the grid's editor does.
    void type(int row, const QString &field, const QVariant &value)
    {
        goTo(row, field);
        // Writes through the model as the grid's editor would; a false return fails the test.
        QVERIFY(frmInicial->tbDadosModel->setData(ui()->GridDados->currentIndex(), value));
    }

    QModelIndex cellOf(int row, const QString &field) const
    {
        return frmInicial->tbDadosModel->index(row, frmInicial->tbDadosModel->columnOfField(dados()->fieldIndex(field)));
    }

    // The grid's editor opened on a cell as a double click does, with text typed into it and
    // left open. Returns the editor.
    QWidget *typeInEditor(int row, const QString &field, const QString &text)
    {
        QTableView *grid = ui()->GridDados;
        const QModelIndex cell = cellOf(row, field);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // indexWidget returns the open editor, or null when edit() opened none; the caller checks
        // for null.
        QWidget *editor = grid->indexWidget(cell);
        if (editor)
            QTest::keyClicks(editor, text);
        return editor;
    }

    // Whether the grid shows a cell editor (a closed one is hidden until it is deleted).
    bool editorOpen() const
    {
        QWidget *viewport = ui()->GridDados->viewport();
        // Editors are direct children of the viewport. A closed one stays a hidden child until it
        // is deleted, so only visible ones count.
        const QList<QWidget *> editors = viewport->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        return std::any_of(editors.begin(), editors.end(), [viewport](QWidget *w) { return w->isVisibleTo(viewport); });
    }

    // A mouse click on the first cell of a row, with the keys held.
    void click(int row, Qt::KeyboardModifiers keys)
    {
        // Centre of the row's first-column cell; an empty rect means the row is not on screen.
        const QRect cell = ui()->GridDados->visualRect(frmInicial->tbDadosModel->index(row, 0));
        QVERIFY(!cell.isEmpty());
        QTest::mouseClick(ui()->GridDados->viewport(), Qt::LeftButton, keys, cell.center());
    }

    static const QStringList &pessoas()
    {
        // ids 1 to 5 in pessoas, with nome UNIQUE so that an insert can be made to fail. vazia is
        // a table with no rows.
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
        QVERIFY(m_window.setUp());
    }

    void cleanup()
    {
        // Removes the memo editor hook the memo test installs, so later tests get the default.
        setMemoEditor({});
        m_window.tearDown();
        m_scratch.reset();
        m_admin.reset();
    }

    void testChangesOfSeveralRowsApplyTogetherOrNotAtAll()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(pessoas());
        RecordingDesktop desk;
        choose(QStringLiteral("pessoas"));
        // Nothing pending yet, so commit is disabled.
        QVERIFY(!ui()->btCommitGridDados->isEnabled());

        type(0, QStringLiteral("idade"), 31);
        QVERIFY(ui()->btSalvarGridDados->isEnabled());
        ui()->btSalvarGridDados->click();
        goTo(1, QStringLiteral("nome"));
        desk.answers = {desktop::Answer::Yes};
        // After Yes, row 1 (Bia) is deleted, still pending. The single-row question text is asked.
        ui()->btExcluirGridDados->click();
        QCOMPARE(desk.boxes.last().text, Idioma->value("excluir_reg_select"));
        QCOMPARE(desk.boxes.last().caption, Idioma->value("confirmacao"));
        ui()->btNovoGridDados->click();
        QCOMPARE(dados()->state(), db::Dataset::State::Insert);
        // The new row's id is 6, but nome Ana repeats row 1's, so the apply must fail on that
        // insert.
        type(dados()->recNo(), QStringLiteral("id"), 6);
        type(dados()->recNo(), QStringLiteral("nome"), QStringLiteral("Ana")); // the UNIQUE key refuses it
        ui()->btSalvarGridDados->click();
        QVERIFY(ui()->btCommitGridDados->isEnabled() && ui()->btRollbackGridDados->isEnabled());

        // Server rows taken before the apply, to show that the failed apply wrote nothing.
        const QStringList antes = rows(*m_admin, QStringLiteral("SELECT * FROM ") + tabela("pessoas") + " ORDER BY id");
        const qsizetype caixas = desk.boxes.size();
        ui()->btCommitGridDados->click();
        QCOMPARE(desk.boxes.size(), caixas + 1);
        QCOMPARE(desk.boxes.last().kind, desktop::BoxKind::Error);
        QVERIFY(desk.boxes.last().text.contains(QStringLiteral("Duplicate entry")));
        // The edit and the delete came before the failing insert, yet the table is unchanged: all
        // three ran in one transaction that was rolled back. The changes stay pending for another
        // try.
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT * FROM ") + tabela("pessoas") + " ORDER BY id"), antes);
        QVERIFY(dados()->updatesPending());
        QVERIFY(ui()->btCommitGridDados->isEnabled());

        // The row put right, the same changes go through once.
        type(dados()->recNo(), QStringLiteral("nome"), QStringLiteral("Fabi"));
        ui()->btSalvarGridDados->click();
        ui()->btCommitGridDados->click();
        // No new box: a successful apply shows nothing.
        QCOMPARE(desk.boxes.size(), caixas + 1);
        QVERIFY(!dados()->updatesPending());
        QVERIFY(!ui()->btCommitGridDados->isEnabled() && !ui()->btRollbackGridDados->isEnabled());
        // Applied together: id 1 now 31, id 2 gone, and id 6 added with idade NULL. The row count
        // label shows the 5 rows.
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT id, nome, idade FROM ") + tabela("pessoas") + " ORDER BY id"),
                 (QStringList{"1|Ana|31", "3|Caio|50", "4|Duda|60", "5|Enzo|70", "6|Fabi|NULL"}));
        QCOMPARE(ui()->lbLinhasTotal->text().toInt(), 5);
    }

    void testSelectedRowsAreDeletedAfterOneQuestion()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(pessoas());
        RecordingDesktop desk;
        choose(QStringLiteral("pessoas"));
        click(0, Qt::ControlModifier);
        // The first Ctrl click already starts a multi-selection.
        QVERIFY(frmInicial->GridDadosMultiSelecao());
        click(2, Qt::ControlModifier);
        click(4, Qt::ControlModifier);
        desk.answers = {desktop::Answer::Yes};
        ui()->btExcluirGridDados->click();
        // The multi-row question puts the count between its two texts: excluir, " 3 ",
        // regs_select, "?".
        QCOMPARE(desk.boxes.last().text, Idioma->value("excluir") + " 3 " + Idioma->value("regs_select") + "?");
        // Rows 0, 2 and 4 (ids 1, 3 and 5) are gone from the grid, so its first cell now shows id
        // 2. The deletes stay pending until commit.
        QCOMPARE(DataGridDelegate::cellText(frmInicial->tbDadosModel->index(0, 0)), QStringLiteral("2"));
        QCOMPARE(dados()->rowCount(), 2);
        QVERIFY(!frmInicial->GridDadosMultiSelecao());
        QVERIFY(ui()->btCommitGridDados->isEnabled() && ui()->btRollbackGridDados->isEnabled());
        // Rollback drops the pending deletes, and all 5 rows come back.
        ui()->btRollbackGridDados->click();
        QCOMPARE(dados()->rowCount(), 5);
        QVERIFY(!ui()->btCommitGridDados->isEnabled());

        // Shift selects from the row clicked before; a plain click ends the multi-selection.
        click(1, Qt::NoModifier);
        click(3, Qt::ShiftModifier);
        // Shift from row 1 to row 3 selects rows 1, 2 and 3.
        QCOMPARE(ui()->GridDados->selectionModel()->selectedRows().size(), 3);
        // A plain click ends the multi-selection. The delete then asks the single-row question,
        // and No deletes nothing.
        click(0, Qt::NoModifier);
        QVERIFY(!frmInicial->GridDadosMultiSelecao());
        desk.answers = {desktop::Answer::No};
        ui()->btExcluirGridDados->click();
        QCOMPARE(desk.boxes.last().text, Idioma->value("excluir_reg_select"));
        QCOMPARE(dados()->rowCount(), 5);
    }

    void testPendingChangesAskBeforeTheyWouldBeLost()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(pessoas());
        RecordingDesktop desk;
        choose(QStringLiteral("pessoas"));
        type(0, QStringLiteral("idade"), 99);
        // Posts the edit of row 0, which is now pending.
        ui()->btSalvarGridDados->click();

        // Cancel keeps everything: the table, the changes, the connection, the window.
        desk.answers = {desktop::Answer::Cancel, desktop::Answer::Cancel, desktop::Answer::Cancel};
        ui()->cbTabelas->setCurrentIndex(ui()->cbTabelas->findText(QStringLiteral("vazia")));
        frmInicial->cbTabelasChange();
        frmInicial->MenuItem212Click();
        QVERIFY(!frmInicial->FormClose());
        QCOMPARE(desk.boxes.size(), 3);
        for (const RecordingDesktop::Box &box : desk.boxes) {
            QCOMPARE(box.text, Idioma->value("dados_pendentes"));
            QCOMPARE(box.kind, desktop::BoxKind::QuestionCancel);
        }
        QCOMPARE(Conectado, QStringLiteral("sim"));
        QVERIFY(dados()->updatesPending());
        // idade at field index 2 fits pessoas; vazia has only id and nome, so pessoas is still the
        // open table.
        QCOMPARE(dados()->fieldIndex(QStringLiteral("idade")), 2);

        // An open edit counts too; No drops it and the other table opens.
        type(1, QStringLiteral("idade"), 98);
        desk.answers = {desktop::Answer::No};
        choose(QStringLiteral("vazia"));
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT idade FROM ") + tabela("pessoas") + " WHERE id <= 2 ORDER BY id"),
                 (QStringList{"30", "40"}));

        // Yes applies them before leaving.
        choose(QStringLiteral("pessoas"));
        type(0, QStringLiteral("idade"), 97);
        desk.answers = {desktop::Answer::Yes};
        frmInicial->MenuItem212Click();
        QCOMPARE(Conectado, QStringLiteral("nao"));
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT idade FROM ") + tabela("pessoas") + " WHERE id = 1"),
                 QStringList{"97"});
    }

    static QStringList notas()
    {
        // Columns a and b start as NULL in both rows.
        return {QStringLiteral("CREATE TABLE notas (id INT PRIMARY KEY, a VARCHAR(20), b VARCHAR(20)) ENGINE=InnoDB"),
                QStringLiteral("INSERT INTO notas (id) VALUES (1), (2)")};
    }

    void testTextInAnOpenCellEditorIsSavedWithTheRecord()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(notas());
        RecordingDesktop desk;
        choose(QStringLiteral("notas"));

        // A row being edited: one cell ended with Return, the next one still in its editor.
        QWidget *editor = typeInEditor(0, QStringLiteral("a"), QStringLiteral("aaa"));
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(typeInEditor(0, QStringLiteral("b"), QStringLiteral("bbb")));
        ui()->btSalvarGridDados->click();
        QVERIFY(!editorOpen());

        // A new row: the key, Tab, a text.
        ui()->btNovoGridDados->click();
        // Tab moves to the next cell and opens its editor, so "ccc" goes into column a of the new
        // row with id 3.
        editor = typeInEditor(dados()->recNo(), QStringLiteral("id"), QStringLiteral("3"));
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Tab);
        QVERIFY(editorOpen());
        QTest::keyClicks(ui()->GridDados->indexWidget(ui()->GridDados->currentIndex()), QStringLiteral("ccc"));
        ui()->btSalvarGridDados->click();
        QVERIFY(!editorOpen());
        ui()->btCommitGridDados->click();
        QVERIFY(desk.boxes.isEmpty());
        const QString todas = QStringLiteral("SELECT * FROM ") + tabela("notas") + " ORDER BY id";
        // Row 3 shows ccc in a and NULL in b, which confirms the column Tab moved to.
        QCOMPARE(rows(*m_admin, todas), (QStringList{"1|aaa|bbb", "2|NULL|NULL", "3|ccc|NULL"}));

        // An editor opened on a NULL cell and left without typing changes nothing.
        const int segunda = dados()->locate(QStringLiteral("id"), 2) ? dados()->recNo() : -1;
        QVERIFY(typeInEditor(segunda, QStringLiteral("a"), QString()));
        // Clicking another row closes the editor of the NULL cell. With nothing typed, nothing is
        // pending and the dataset is back in Browse.
        QTest::mouseClick(ui()->GridDados->viewport(), Qt::LeftButton, {},
                          ui()->GridDados->visualRect(cellOf(0, QStringLiteral("id"))).center());
        QVERIFY(!editorOpen());
        QVERIFY(!dados()->updatesPending());
        QCOMPARE(dados()->state(), db::Dataset::State::Browse);
    }

    void testTextInAnOpenCellEditorIsNotLostWhenTheRowIsLeft_data()
    {
        QTest::addColumn<Leaving>("action");
        // onServer is the value of b for id 1 after the action. Only a cancelled refresh leaves it
        // NULL.
        QTest::addColumn<QString>("onServer");
        QTest::newRow("next record, then commit") << Leaving::NextRecord << "bbb";
        QTest::newRow("new record, then cancel and commit") << Leaving::NewRecord << "bbb";
        QTest::newRow("refresh, apply") << Leaving::RefreshApplied << "bbb";
        QTest::newRow("another table, apply") << Leaving::OtherTableApplied << "bbb";
        QTest::newRow("disconnect, apply") << Leaving::DisconnectApplied << "bbb";
        QTest::newRow("refresh, cancel") << Leaving::RefreshCancelled << "NULL";
    }

    void testTextInAnOpenCellEditorIsNotLostWhenTheRowIsLeft()
    {
        QFETCH(Leaving, action);
        QFETCH(QString, onServer);
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // pessoas is needed as the other table to switch to.
        startOn(notas() + pessoas());
        RecordingDesktop desk;
        choose(QStringLiteral("notas"));
        // Row 0 is otherwise unchanged; its only change is bbb in the open editor of b.
        QVERIFY(typeInEditor(0, QStringLiteral("b"), QStringLiteral("bbb")));

        switch (action) {
        case Leaving::NextRecord:
            // Moving to the next record posts the row with the editor's text, and the commit then
            // applies it.
            ui()->btNavProximo->click();
            ui()->btCommitGridDados->click();
            break;
        case Leaving::NewRecord:
            // New first posts the current row. Cancel only drops the new empty row, so the commit
            // still applies bbb.
            ui()->btNovoGridDados->click();
            ui()->btCancelarGridDados->click();
            ui()->btCommitGridDados->click();
            break;
        case Leaving::RefreshApplied:
        case Leaving::RefreshCancelled:
            // Exactly one question, on pending data: Yes applies bbb, Cancel keeps it unapplied.
            desk.answers = {action == Leaving::RefreshApplied ? desktop::Answer::Yes : desktop::Answer::Cancel};
            ui()->btAtualizaGridDados->click();
            QCOMPARE(desk.boxes.size(), 1);
            QCOMPARE(desk.boxes[0].text, Idioma->value("dados_pendentes"));
            break;
        case Leaving::OtherTableApplied:
            desk.answers = {desktop::Answer::Yes};
            ui()->cbTabelas->setCurrentIndex(ui()->cbTabelas->findText(QStringLiteral("pessoas")));
            frmInicial->cbTabelasChange();
            QCOMPARE(desk.boxes.size(), 1);
            break;
        case Leaving::DisconnectApplied:
            desk.answers = {desktop::Answer::Yes};
            frmInicial->MenuItem212Click();
            QCOMPARE(Conectado, QStringLiteral("nao"));
            break;
        }
        // Whatever the action, the editor has been closed.
        QVERIFY(!editorOpen());
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT b FROM ") + tabela("notas") + " WHERE id = 1"), QStringList{onServer});
        // On Cancel the text is kept in the dataset's row, which stays in Edit, but it is not on
        // the server.
        if (action == Leaving::RefreshCancelled) {
            QCOMPARE(dados()->text(0, dados()->fieldIndex(QStringLiteral("b"))), QStringLiteral("bbb"));
            QCOMPARE(dados()->state(), db::Dataset::State::Edit);
        }
    }

    void testReloadingOrRenamingViewsAsksBeforePendingChangesAreDropped()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(pessoas() + QStringList{QStringLiteral("CREATE VIEW vpessoas AS SELECT id, nome FROM pessoas")});
        RecordingDesktop desk;
        choose(QStringLiteral("pessoas"));
        type(0, QStringLiteral("idade"), 99);
        ui()->btSalvarGridDados->click();
        // Names of the views in the scratch database, read over the admin session.
        const QString views = QStringLiteral("SELECT table_name FROM information_schema.views WHERE table_schema = '")
                              + m_scratch->name() + QLatin1Char('\'');

        // Cancel keeps the changes, the table on the tab and the view's name.
        desk.answers = {desktop::Answer::Cancel, desktop::Answer::Cancel};
        child<QToolButton>(*frmInicial->viewsPage(), "refreshButton")->click();
        desk.inputs = {QStringLiteral("vgente")};
        child<QAction>(*frmInicial->viewsPage(), "renameAction")->trigger();
        QCOMPARE(desk.boxes.size(), 2);
        for (const RecordingDesktop::Box &box : desk.boxes)
            QCOMPARE(box.text, Idioma->value("dados_pendentes"));
        QVERIFY(dados()->isOpen() && dados()->updatesPending());
        QCOMPARE(ui()->cbTabelas->currentText(), QStringLiteral("pessoas"));
        QCOMPARE(rows(*m_admin, views), QStringList{"vpessoas"});

        // Yes applies them, then the view is renamed and the lists read again.
        desk.answers = {desktop::Answer::Yes};
        desk.inputs = {QStringLiteral("vgente")};
        child<QAction>(*frmInicial->viewsPage(), "renameAction")->trigger();
        QCOMPARE(desk.boxes.size(), 3);
        QCOMPARE(rows(*m_admin, views), QStringList{"vgente"});
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT idade FROM ") + tabela("pessoas") + " WHERE id = 1"),
                 QStringList{"99"});
        // The table combo was read again and lists the renamed view.
        QVERIFY(ui()->cbTabelas->findText(QStringLiteral("vgente")) >= 0);
    }

    void testToolsFollowTheStateOfTheData()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(pessoas());
        RecordingDesktop desk;
        choose(QStringLiteral("vazia"));
        // An empty table allows only a new row.
        QVERIFY(ui()->btNovoGridDados->isEnabled());
        QVERIFY(!ui()->btEditarGridDados->isEnabled());
        QVERIFY(!ui()->btExcluirGridDados->isEnabled());
        QVERIFY(!ui()->btSalvarGridDados->isEnabled());

        choose(QStringLiteral("pessoas"));
        ui()->btEditarGridDados->click();
        // Every control that must be disabled while a row is in edit. The list is checked again
        // after Cancel.
        const QList<QWidget *> esperando = {ui()->Panel19, ui()->PainelPaginacao, ui()->btOrdemAsc, ui()->btOrdemDesc,
                                            ui()->btAplicaFiltro, ui()->btRemoveFiltro, ui()->btExportarDados,
                                            ui()->btImprimirDados, ui()->btAtualizaGridDados, ui()->btNovoGridDados,
                                            ui()->btCommitGridDados, ui()->navegaGridDados->findChild<QWidget *>("btNavProximo")};
        for (QWidget *w : esperando)
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(ui()->btSalvarGridDados->isEnabled() && ui()->btCancelarGridDados->isEnabled());
        QVERIFY(!frmInicial->MenuItem115->isEnabled() && frmInicial->MenuItem84->isEnabled());
        ui()->btCancelarGridDados->click();
        for (QWidget *w : esperando)
            QVERIFY2(w->isEnabled() || w == ui()->btCommitGridDados, qPrintable(w->objectName()));
        QVERIFY(!ui()->btSalvarGridDados->isEnabled() && !ui()->btCommitGridDados->isEnabled());
        QVERIFY(desk.boxes.isEmpty());
    }

    void testCellsAreCopiedPastedAndSetToNull()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(pessoas());
        RecordingDesktop desk;
        choose(QStringLiteral("pessoas"));
        goTo(2, QStringLiteral("nome"));
        frmInicial->MenuItem29Click();
        // MenuItem29Click copies the current cell's text into the recorded clipboard.
        QCOMPARE(desk.clipboard, QStringLiteral("Caio"));

        // Letters into an integer column fail and leave the row in edit.
        goTo(2, QStringLiteral("idade"));
        // The clipboard still holds "Caio". Pasting it into the integer idade with
        // MenuItem210Click throws SqlException, and the row stays in Edit.
        QVERIFY_THROWS_EXCEPTION(db::SqlException, frmInicial->MenuItem210Click());
        QCOMPARE(dados()->state(), db::Dataset::State::Edit);
        // "77" pasted then posts. MenuItem211Click then sets row 3's idade to NULL, shown with the
        // delegate's null text.
        desk.clipboard = QStringLiteral("77");
        frmInicial->MenuItem210Click();
        ui()->btSalvarGridDados->click();
        goTo(3, QStringLiteral("idade"));
        frmInicial->MenuItem211Click();
        ui()->btSalvarGridDados->click();
        QCOMPARE(DataGridDelegate::cellText(ui()->GridDados->currentIndex()), DataGridDelegate::nullText());
        ui()->btCommitGridDados->click();
        // Both changes reach the server in the one commit.
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT id, idade FROM ") + tabela("pessoas") + " WHERE id IN (3, 4) ORDER BY id"),
                 (QStringList{"3|77", "4|NULL"}));
    }

    void testMemoAndPictureCellsThroughTheirDialogs()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(pessoas());
        RecordingDesktop desk;
        QTemporaryDir pasta;
        // A 7 by 5 semi-transparent image saved as PNG. bytes is the file's exact content,
        // compared later with what the server stores.
        QImage imagem(7, 5, QImage::Format_ARGB32);
        imagem.fill(QColor(10, 200, 30, 128));
        const QString png = pasta.filePath(QStringLiteral("foto.png"));
        QVERIFY(imagem.save(png));
        QFile arquivo(png);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QByteArray bytes = arquivo.readAll();

        choose(QStringLiteral("pessoas"));
        // A cancelled picture dialog leaves the row in edit and the cell as it was.
        goTo(0, QStringLiteral("foto"));
        // No file name is queued, so the picture dialog returns without one. The row is still in
        // Edit and foto is still NULL.
        frmInicial->GridDadosEditButtonClick();
        QCOMPARE(dados()->state(), db::Dataset::State::Edit);
        QVERIFY(dados()->isNull(0, dados()->fieldIndex(QStringLiteral("foto"))));
        ui()->btCancelarGridDados->click();

        // With the queued file name, the dialog loads the PNG into foto.
        desk.fileNames = {png};
        frmInicial->GridDadosEditButtonClick();
        ui()->btSalvarGridDados->click();
        QString recebido;
        setMemoEditor([&recebido](QWidget *, const QString &texto) {
            recebido = texto;
            return std::optional<QString>(QStringLiteral("line 1\r\nline 2"));
        });
        goTo(0, QStringLiteral("nota"));
        frmInicial->GridDadosEditButtonClick();
        ui()->btSalvarGridDados->click();
        // nota was NULL, so the memo editor was given an empty string.
        QCOMPARE(recebido, QString());
        ui()->btCommitGridDados->click();
        QVERIFY(desk.boxes.isEmpty());

        // Opening the table again reads the values back from the server.
        choose(QStringLiteral("pessoas"));
        QCOMPARE(dados()->rawValue(0, dados()->fieldIndex(QStringLiteral("foto"))), bytes);
        QCOMPARE(dados()->text(0, dados()->fieldIndex(QStringLiteral("nota"))), QStringLiteral("line 1\r\nline 2"));
        // The server's md5 of foto equals the hash of the file's bytes when the query returns 1.
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT md5(foto) = '") + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()
                                    + "' FROM " + tabela("pessoas") + " WHERE id = 1"),
                 QStringList{"1"});

        // The side panels show the cell entered.
        ui()->btCampoImagem->click();
        ui()->btCampoMemo->click();
        // Both side panels are switched on, and Panel11 is shown.
        QVERIFY(ui()->Panel11->isVisibleTo(ui()->AbaDados));
        goTo(0, QStringLiteral("foto"));
        QVERIFY(!ui()->imgCampoImagem->pixmap().isNull());
        goTo(0, QStringLiteral("nota"));
        // The memo panel shows the text with CRLF turned into LF. Entering nota clears the picture
        // panel.
        QCOMPARE(ui()->mmCampoMemo->toPlainText(), QStringLiteral("line 1\nline 2"));
        QVERIFY(ui()->imgCampoImagem->pixmap().isNull());
    }

    void testAConnectionKilledBeforeTheApplyLosesNoEdit()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(pessoas());
        RecordingDesktop desk;
        choose(QStringLiteral("pessoas"));
        type(0, QStringLiteral("idade"), 11);
        ui()->btSalvarGridDados->click();
        type(4, QStringLiteral("idade"), 15);
        ui()->btSalvarGridDados->click();

        // The window's own connection reports its id, so the admin session can KILL it.
        db::Query id(Conexao);
        id.setSQL(QStringLiteral("SELECT CONNECTION_ID()"));
        id.open();
        m_admin->executeDirect(QStringLiteral("KILL ") + id.text(0, 0));
        // The apply fails with one error box, and both edits stay pending.
        ui()->btCommitGridDados->click();
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        QVERIFY(dados()->updatesPending());

        // The user reconnects and applies again.
        frmInicial->MenuItem211bClick();
        QCOMPARE(Conectado, QStringLiteral("sim"));
        QVERIFY(dados()->updatesPending());
        // The same edits apply with no further box.
        ui()->btCommitGridDados->click();
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(rows(*m_admin, QStringLiteral("SELECT idade FROM ") + tabela("pessoas") + " WHERE id IN (1, 5) ORDER BY id"),
                 (QStringList{"11", "15"}));
    }

    void testAnApplyCancelledWhileItWaitsRollsBackWholeAndKeepsTheEdits()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        startOn(pessoas());
        RecordingDesktop desk;
        choose(QStringLiteral("pessoas"));
        type(0, QStringLiteral("idade"), 11);
        ui()->btSalvarGridDados->click();
        type(4, QStringLiteral("idade"), 15);
        ui()->btSalvarGridDados->click();

        // Another session holds the last row: the apply writes the first one, then waits.
        m_admin->setAutoCommit(false);
        m_admin->executeDirect(QStringLiteral("SELECT id FROM ") + tabela("pessoas") + " WHERE id = 5 FOR UPDATE");
        {
            // Presses cancel on the wait. The test checks that it was pressed and that
            // cancelledFor() stays below 1000.
            CancelWhenShown cancel(false);
            ui()->btCommitGridDados->click();
            QVERIFY(cancel.pressed());
            QVERIFY2(cancel.cancelledFor() < 1000, qPrintable(QString::number(cancel.cancelledFor())));
        }
        // The rollback releases the lock, and autocommit is restored.
        m_admin->rollback();
        m_admin->setAutoCommit(true);
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        QVERIFY(desk.boxes[0].text.contains(Idioma->value("espera_cancelada")));
        QVERIFY(dados()->updatesPending());
        QVERIFY(ui()->btCommitGridDados->isEnabled());
        const QString idades = QStringLiteral("SELECT idade FROM ") + tabela("pessoas") + " WHERE id IN (1, 5) ORDER BY id";
        // The server still holds 30 and 70. Row 1, written before the wait, was rolled back as
        // well.
        QCOMPARE(rows(*m_admin, idades), (QStringList{"30", "70"}));

        // Once the row is free the same edits apply together.
        ui()->btCommitGridDados->click();
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(rows(*m_admin, idades), (QStringList{"11", "15"}));
    }
};

QTEST_MAIN(TestEdicaoDados)
#include "tst_edicaodados.moc"
