// The keys tab's, the foreign-keys tab's and the tables tool bar's editor buttons against the
// test server: each editor opens on the current table or object, and after OK the keys and
// foreign keys (read from the table's DDL) or the table list are read again.
#include "core/DataModule.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowUi.h"
#include "support/FormChildren.h"
#include "support/MainWindowFixture.h"
#include "support/TablesPageChildren.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"
#include "tabledesigner/ForeignKeyEditor.h"
#include "tabledesigner/KeyEditor.h"
#include "tabledesigner/TableOptionsEditor.h"

#include <QtTest>
#include <Qsci/qsciscintilla.h>
#include <functional>

namespace {

// Marks one row of an editor's column list as chosen by setting marca to "sim" and posting it; row
// is 0-based, so for t's columns 0 is id and 1 is nome.
void tick(db::Dataset *list, int row)
{
    list->setRecNo(row);
    list->setFieldValue(QStringLiteral("marca"), QStringLiteral("sim"));
    list->post();
}

// Runs action once the dialog in global is open, then closes it if the action left it open.
template <class Dialog>
void whenOpen(Dialog *const &global, std::function<void(Dialog *)> action)
{
    // global is captured by reference because the editor pointer is only set once the editor
    // opens; each retry reads it anew. The pointers passed in are globals, so the reference stays
    // valid across the queued retries.
    QTimer::singleShot(10, mainWindow, [&global, action] {
        Dialog *dialog = global;
        if (!dialog || !dialog->isVisible()) {
            // Re-arms every 10 ms until the dialog exists and is visible; there is no cap, so an
            // editor that never opens keeps the timer going.
            whenOpen(global, action);
            return;
        }
        action(dialog);
        // done(QDialog::Rejected) closes a dialog the action left open, so the click that opened
        // it can return even after a failed check.
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
}

} // namespace

// Each test connects the main window to a scratch database holding p and t, opens a key,
// foreign-key or table-options editor through its button, and checks what the tables page reads
// back after OK.
class TestTableKeys : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;
    std::unique_ptr<db::Connection> m_admin;
    std::unique_ptr<testserver::ScratchDatabase> m_scratch;

    // Shortcut to the main window's generated UI, which holds a live pointer only while the
    // fixture has a window started.
    Ui::MainWindow *ui() const { return mainWindow->ui.get(); }

    // Unlike the fields test there are two tables here, so t must be located. Fields and DDL are
    // loaded by hand because the key editors list t's columns and the key lists are read from the
    // DDL.
    void startConnected()
    {
        m_window.start();
        QVERIFY(m_window.connectToTestServer(QStringLiteral("chaves"), m_scratch->name()));
        QVERIFY(mainWindow->tablesPage()->tables()->locate(QStringLiteral("nome_tabela"), QStringLiteral("t")));
        mainWindow->tablesPage()->reloadFields();
        mainWindow->tablesPage()->reloadDdl();
    }

private slots:
    void init()
    {
        // p has a primary key on x so it can be the referenced table of a foreign key; t starts
        // with no keys at all.
        QVERIFY(m_window.setUp());
        if (!testserver::available())
            return;
        m_admin = testserver::connect(testserver::admin());
        m_scratch = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_chaves"));
        const QString db = m_scratch->name();
        // Table names are joined onto the scratch name unquoted, which relies on that name needing
        // no backquotes.
        m_admin->executeDirect("CREATE TABLE " + db + ".p (x INT NOT NULL PRIMARY KEY)");
        m_admin->executeDirect("CREATE TABLE " + db + ".t (id INT NOT NULL, nome VARCHAR(20))");
    }

    void cleanup()
    {
        m_window.tearDown();
        m_scratch.reset();
        m_admin.reset();
    }

    // A key created on nome alone must show up in the keys list and the DDL; editing it then
    // renames it to k2.
    void testKeyButtonsReloadTheKeysAndTheDdl()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected();
        whenOpen<KeyEditor>(activeKeyEditor, [](KeyEditor *dialog) {
            // The key editor lists t's columns in table order.
            QCOMPARE(columnTexts(dialog->keyFields, "campo"), (QStringList{"id", "nome"}));
            child<QLineEdit>(*dialog, "nameEdit")->setText(QStringLiteral("k_nome"));
            // Row 1 is nome, so the new key covers nome alone, giving KEY `k_nome` (`nome`) in the
            // DDL.
            tick(dialog->keyFields, 1);
            dialog->executeButton->click();
        });
        tablesChild<QToolButton>("newKeyButton")->click();
        QVERIFY(!activeKeyEditor);
        // t had no keys before, so k_nome is the only entry.
        QCOMPARE(columnTexts(mainWindow->tablesPage()->keys(), "nome"), QStringList{"k_nome"});
        QVERIFY(tablesChild<QsciScintilla>("tableDdlView")->text().contains(QLatin1String("KEY `k_nome` (`nome`)")));

        whenOpen<KeyEditor>(activeKeyEditor, [](KeyEditor *dialog) {
            // Edit opens on the current key, k_nome: the title ends with its name, and the marca
            // column shows nome chosen and id not.
            QCOMPARE(dialog->windowTitle(), languageTexts->value("editar_chave") + QStringLiteral(" k_nome"));
            QCOMPARE(columnTexts(dialog->keyFields, "marca"), (QStringList{"sim", "nao"}));
            child<QLineEdit>(*dialog, "nameEdit")->setText(QStringLiteral("k2"));
            dialog->executeButton->click();
        });
        tablesChild<QToolButton>("editKeyButton")->click();
        // After the rename the keys list holds k2 in place of k_nome, not next to it.
        QCOMPARE(columnTexts(mainWindow->tablesPage()->keys(), "nome"), QStringList{"k2"});
    }

    // Three cases against keys PRIMARY, a and b with b current: edit b keeping its name, rename b
    // to b2, or add c on id; each time the key just saved must end up current.
    void testTheKeyWorkedOnStaysCurrent_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("name"); // the name given in the editor; empty: kept
        QTest::addColumn<QString>("current");
        QTest::newRow("edited") << true << "" << "b";
        QTest::newRow("renamed") << true << "b2" << "b2";
        QTest::newRow("new") << false << "c" << "c";
    }

    // The DDL check and the current-record checks together show that the list was read anew and
    // points at the saved key.
    void testTheKeyWorkedOnStaysCurrent()
    {
        QFETCH(bool, edit);
        QFETCH(QString, name);
        QFETCH(QString, current);
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // Sets up three keys on t so that the list reads PRIMARY, a, b and key b sits on row 2.
        m_admin->executeDirect("ALTER TABLE " + m_scratch->name() + ".t ADD PRIMARY KEY (id), ADD KEY a (nome), ADD KEY b (id, nome)");
        RecordingDesktop desk;
        startConnected();
        db::Dataset *keys = mainWindow->tablesPage()->keys();
        QCOMPARE(columnTexts(keys, "nome"), (QStringList{"PRIMARY", "a", "b"}));
        // Choosing grid row 2 moves the keys dataset to record 2, the same row the grid shows.
        tablesChild<QTableView>("tableKeysGrid")->setCurrentIndex(tablesChild<QTableView>("tableKeysGrid")->model()->index(2, 0));
        QCOMPARE(keys->recNo(), 2);

        // Changing only the algorithm gives the edited case something to save without renaming b.
        whenOpen<KeyEditor>(activeKeyEditor, [name, edit](KeyEditor *dialog) {
            if (!name.isEmpty())
                child<QLineEdit>(*dialog, "nameEdit")->setText(name);
            if (edit)
                child<QComboBox>(*dialog, "algorithmCombo")->setCurrentText(QStringLiteral("BTREE"));
            else
                tick(dialog->keyFields, 0);
            // In the new case row 0, id, is ticked, so key c covers id.
            dialog->executeButton->click();
        });
        (edit ? tablesChild<QToolButton>("editKeyButton") : tablesChild<QToolButton>("newKeyButton"))->click();

        // The list was read anew, and a drop now would aim at the key just saved.
        QVERIFY2(tablesChild<QsciScintilla>("tableDdlView")->text().contains(QLatin1String("KEY `") + current + QLatin1Char('`')),
                 qPrintable(tablesChild<QsciScintilla>("tableDdlView")->text()));
        // For "edited" the current name is still b; for "renamed" it is b2, not the old b; for
        // "new" it is c rather than the key that was current before.
        QCOMPARE(keys->fieldText(QStringLiteral("nome")), current);
        // The grid's selection follows the dataset, so the row the user sees is the record that
        // would be acted on.
        QCOMPARE(tablesChild<QTableView>("tableKeysGrid")->currentIndex().row(), keys->recNo());
    }

    // Creates foreign key fk from t.id to p.x, then changes its ON DELETE rule and checks both the
    // list and the DDL.
    void testForeignKeyButtonsReloadTheListAndTheDdl()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected();
        whenOpen<ForeignKeyEditor>(activeForeignKeyEditor, [](ForeignKeyEditor *dialog) {
            child<QLineEdit>(*dialog, "nameEdit")->setText(QStringLiteral("fk"));
            child<QComboBox>(*dialog, "referencedTableCombo")->setCurrentText(QStringLiteral("p"));
            // Called by hand after the combo change so the referenced-column list is that of p
            // before its row 0 is ticked.
            dialog->onReferencedTableChanged();
            tick(dialog->keyFields, 0);
            // t's row 0 is id and p's row 0 is its only column x, so the key runs from id to x.
            tick(dialog->referencedFields, 0);
            dialog->executeButton->click();
        });
        tablesChild<QToolButton>("newForeignKeyButton")->click();
        QVERIFY(!activeForeignKeyEditor);
        QCOMPARE(columnTexts(mainWindow->tablesPage()->foreignKeys(), "nome"), QStringList{"fk"});
        // ON DELETE was left alone, so the list reads NO ACTION.
        QCOMPARE(columnTexts(mainWindow->tablesPage()->foreignKeys(), "delete_tipo"), QStringList{"NO ACTION"});

        whenOpen<ForeignKeyEditor>(activeForeignKeyEditor, [](ForeignKeyEditor *dialog) {
            // The edit editor reopens with p as the referenced table, read from the saved key.
            QCOMPARE(child<QComboBox>(*dialog, "referencedTableCombo")->currentText(), QStringLiteral("p"));
            child<QComboBox>(*dialog, "onDeleteCombo")->setCurrentText(QStringLiteral("CASCADE"));
            dialog->executeButton->click();
        });
        tablesChild<QToolButton>("editForeignKeyButton")->click();
        QCOMPARE(columnTexts(mainWindow->tablesPage()->foreignKeys(), "delete_tipo"), QStringList{"CASCADE"});
        // The DDL was read again and now carries the CASCADE rule.
        QVERIFY(tablesChild<QsciScintilla>("tableDdlView")->text().contains(QLatin1String("ON DELETE CASCADE")));
    }

    // The table options editor works on the current table, t; after OK the table list is read
    // again and its comment column shows the new comment.
    void testTableOptionsButtonRefreshesTheTableList()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected();
        whenOpen<TableOptionsEditor>(activeTableOptionsEditor, [](TableOptionsEditor *dialog) {
            // currentTable comes from the tables list's current row, t.
            QCOMPARE(dialog->currentTable, QStringLiteral("t"));
            child<QPlainTextEdit>(*dialog, "mysqlCommentEdit")->setPlainText(QStringLiteral("notes"));
            dialog->executeButton->click();
        });
        tablesChild<QToolButton>("tableOptionsButton")->click();
        QVERIFY(!activeTableOptionsEditor);
        // t is located again after the refresh before its comment is read, so the check reads t's
        // row wherever it now sits.
        QVERIFY(mainWindow->tablesPage()->tables()->locate(QStringLiteral("nome_tabela"), QStringLiteral("t")));
        QCOMPARE(mainWindow->tablesPage()->tables()->fieldText(QStringLiteral("table_comment")), QStringLiteral("notes"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot of the class in order.
QTEST_MAIN(TestTableKeys)
#include "tst_tablekeys.moc"
