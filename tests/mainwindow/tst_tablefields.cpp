// The fields tab's new-field and edit-field buttons against the test server: the field
// editor opens on the current table, and after OK the field list and the table's DDL are
// read again; the field list keeps the row that was edited.
#include "core/DataModule.h"
#include "db/Query.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowUi.h"
#include "support/FormChildren.h"
#include "support/MainWindowFixture.h"
#include "support/TablesPageChildren.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"
#include "tabledesigner/FieldEditor.h"

#include <QtTest>
#include <Qsci/qsciscintilla.h>
#include <functional>

// Drives the field editor modally from the tables page: the new-field and edit-field clicks only
// return once the editor is gone, so each test queues its editor actions before clicking.
class TestTableFields : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;
    std::unique_ptr<db::Connection> m_admin;
    std::unique_ptr<testserver::ScratchDatabase> m_scratch;

    // Shortcut to the main window's generated UI, which holds a live pointer only while the
    // fixture has a window started.
    Ui::MainWindow *ui() const { return mainWindow->ui.get(); }

    // The main window connected to the scratch database through its connections grid.
    void startConnected()
    {
        m_window.start();
        QVERIFY(m_window.connectToTestServer(QStringLiteral("campos"), m_scratch->name()));
        // t is the scratch database's only table, so it is already current right after connecting.
        QCOMPARE(mainWindow->tablesPage()->tables()->fieldText(QStringLiteral("nome_tabela")), QStringLiteral("t"));
        // The field list is loaded by hand here so the buttons and the editor's after-field combo
        // have the current table's fields to work from.
        mainWindow->tablesPage()->reloadFields();
    }

    // Runs `action` once the field editor is open, then closes it if the action left it open.
    static void whenEditorOpens(std::function<void(FieldEditor *)> action)
    {
        // Queued before the button click; it re-arms itself every 10 ms until activeFieldEditor
        // points at a visible editor, so the action runs from inside the event loop that serves
        // the open editor.
        QTimer::singleShot(10, mainWindow, [action] {
            FieldEditor *dialog = activeFieldEditor;
            if (!dialog || !dialog->isVisible()) {
                // No limit on tries: if the editor never appears this keeps polling, and the test
                // only ends through QtTest's own timeout.
                whenEditorOpens(action);
                return;
            }
            action(dialog);
            // Rejecting a still-open editor lets the blocked click return, so a failed QCOMPARE
            // inside action does not leave the test hanging.
            if (dialog->isVisible())
                dialog->reject();
        });
    }

private slots:
    void init()
    {
        QVERIFY(m_window.setUp());
        if (!testserver::available())
            return;
        m_admin = testserver::connect(testserver::admin());
        m_scratch = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_campos"));
        // Table t starts with exactly two fields, id and nome, in that order; the expected lists
        // below build on this.
        m_admin->executeDirect(QStringLiteral("CREATE TABLE ") + m_scratch->name()
                               + QStringLiteral(".t (id INT NOT NULL, nome VARCHAR(20))"));
    }

    void cleanup()
    {
        m_window.tearDown();
        m_scratch.reset();
        m_admin.reset();
    }

    void testNewAndEditedFieldsReloadTheListAndTheDdl()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected();
        whenEditorOpens([](FieldEditor *dialog) {
            // The after-field combo starts on nome, the last field, so the new field preco is
            // added at the end: id, nome, preco.
            QCOMPARE(child<QComboBox>(*dialog, "mysqlAfterCombo")->currentText(), QStringLiteral("nome"));
            child<QLineEdit>(*dialog, "mysqlNameEdit")->setText(QStringLiteral("preco"));
            dialog->executeButton->click();
        });
        tablesChild<QToolButton>("newFieldButton")->click();
        // After OK the editor is closed and the global pointer is cleared.
        QVERIFY(!activeFieldEditor);
        QCOMPARE(columnTexts(mainWindow->tablesPage()->fields(), "nome_campo"), (QStringList{"id", "nome", "preco"}));
        // The DDL view was read again from the server, so it shows preco with the type and NOT
        // NULL the editor applied.
        QVERIFY(tablesChild<QsciScintilla>("tableDdlView")->text().contains(QLatin1String("`preco` int(11) NOT NULL")));
        QCOMPARE(mainWindow->dataTab()->structureChanged(), true);

        // Records count from 0, so record 1 is nome, the field the edit below works on.
        QVERIFY(mainWindow->tablesPage()->fields()->setRecNo(1));
        whenEditorOpens([](FieldEditor *dialog) {
            // The edit title is the "editar" text followed by table.field, here " t.nome".
            QCOMPARE(dialog->windowTitle(), languageTexts->value("editar") + QStringLiteral(" t.nome"));
            child<QLineEdit>(*dialog, "mysqlNameEdit")->setText(QStringLiteral("descricao"));
            dialog->executeButton->click();
        });
        tablesChild<QToolButton>("editFieldButton")->click();
        QCOMPARE(columnTexts(mainWindow->tablesPage()->fields(), "nome_campo"), (QStringList{"id", "descricao", "preco"}));
        QVERIFY(tablesChild<QsciScintilla>("tableDdlView")->text().contains(QLatin1String("`descricao` varchar(20)")));
        // After the reload the current record is still 1, now named descricao.
        QCOMPARE(mainWindow->tablesPage()->fields()->recNo(), 1);

        // Cancel: nothing is read again and the row stays.
        const QString ddl = tablesChild<QsciScintilla>("tableDdlView")->text();
        // Cancel closes the editor without saving, so neither the field list nor the DDL is read
        // again.
        whenEditorOpens([](FieldEditor *dialog) { dialog->cancelButton->click(); });
        tablesChild<QToolButton>("editFieldButton")->click();
        QCOMPARE(mainWindow->tablesPage()->fields()->recNo(), 1);
        QCOMPARE(tablesChild<QsciScintilla>("tableDdlView")->text(), ddl);
        // Two boxes were recorded over the whole test, the cancelled edit included.
        QCOMPARE(desk.boxes.size(), 2);
    }
};

// QTEST_MAIN builds the application object and runs every private slot of the class in order.
QTEST_MAIN(TestTableFields)
#include "tst_tablefields.moc"
