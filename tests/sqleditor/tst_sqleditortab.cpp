// The SQL editor's tab against the test server: completion of a table's fields after "table."
// in column order, a table accepted with "." quoted and reopening with its fields, a database's
// tables after "database.", only what begins with the typed word, and a Return typed before the
// list followed going to the editor; the highlighter following the family and the tables; a query run
// with F5 into the result grid, whose edits are applied all or nothing and whose memo cells stay
// NULL when their editor is cancelled or left unchanged, whose columns of another joined table
// take no value, opened by the "…" button of memo cells, and exported from its menu; a result
// that the connection may have outdated is marked, never run again by itself; a long query is
// stopped with Esc.
#include "support/FormChildren.h"
#include "support/ModalDriver.h"
#include "support/RecordingDesktop.h"
#include "support/ServerWaitDriver.h"
#include "support/SettingsFixture.h"
#include "support/TestServer.h"
#include "core/Messages.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "export/ExportSettings.h"
#include "sql/NameLists.h"
#include "sqleditor/CompletionPopup.h"
#include "sqleditor/SqlEditorWindow.h"
#include "sqleditor/SqlEditorTab.h"
#include "ui_SqlEditorWindow.h"
#include "ui_SqlEditorTab.h"

#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

namespace {

// Resolves the tab through the global window on every call, so the helpers follow whichever window
// `init` opened for the current test.
SqlEditorTab *panel()
{
    return sqlEditorWindow->activeEditorTab();
}

QsciScintilla *editor()
{
    return panel()->scriptEditor();
}

// Types key by key rather than setting text, so the editor reacts as it would to a user; for
// example, a trailing "." can open the completion list by itself.
void typeAtEnd(const QString &text)
{
    editor()->setFocus();
    // Zero-based index of the last line: a one-line text such as "SELECT " gives 0.
    const int last = editor()->lines() - 1;
    // Puts the cursor after the last character of that line; for "SELECT " that is column 7.
    editor()->setCursorPosition(last, int(editor()->text(last).size()));
    QTest::keyClicks(editor(), text);
}

// The completion list opened by Ctrl+Space after `typed`, on a line that starts with `before`.
CompletionPopup *completeAfter(const QString &before, const QString &typed)
{
    // Replaces the whole text, so `typed` is the only thing after `before` and nothing from an
    // earlier test remains.
    editor()->setText(before);
    typeAtEnd(typed);
    // Ctrl+Space asks for the list outright, unlike the cases where typing a dot opens it.
    QTest::keyClick(editor(), Qt::Key_Space, Qt::ControlModifier);
    // Returns the tab's popup whether or not it opened; callers check `isVisible()` themselves.
    return sqlEditorWindow->activeEditorTab()->completionPopup;
}

} // namespace

// Runs against a live test server and skips when none is reachable; `init` and `cleanup` give each
// test a fresh `clientes` table and a newly opened editor window.
class TestSqlEditorTab : public QObject {
    Q_OBJECT

private:
    // Temporary directory used as HOME for the whole run; it also receives the exported CSV and is
    // removed with the object.
    QTemporaryDir m_home;
    // Separate admin connection that sets up tables and reads back what the server really holds,
    // apart from `serverConnection`, which the editor uses.
    std::unique_ptr<db::Connection> m_admin;
    // Scratch database whose name qualifies every setup statement; it is built on `*m_admin`, so
    // it is reset before the connection.
    std::unique_ptr<testserver::ScratchDatabase> m_scratch;

    // Reads the names through the admin connection in id order, showing NULL as "<null>". Tests
    // can then compare what was committed rather than what the grid shows.
    QStringList serverNames()
    {
        db::Query q(m_admin.get());
        q.setSQL(QStringLiteral("SELECT nome FROM `%1`.clientes ORDER BY id").arg(m_scratch->name()));
        q.open();
        QStringList names;
        for (int row = 0; row < q.rowCount(); ++row)
            names << (q.isNull(row, 0) ? QStringLiteral("<null>") : q.text(row, 0));
        return names;
    }

private slots:
    // The order matters: skip before touching anything, set HOME before `ProcessState::start`, and
    // load the English texts so expected messages can be built from `languageTexts`.
    void initTestCase()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        qputenv("HOME", QFile::encodeName(m_home.path()));
        ProcessState::start();
        QVERIFY(languageTexts->loadFromFile(fixture::runtimeDir() + QStringLiteral("/linguagens/ingles.dat")));
        m_admin = testserver::connect(testserver::admin());
        m_scratch = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_editor"));
        // The scratch database becomes the editor connection's current database, which the
        // "current database" data row relies on.
        testserver::configure(*serverConnection, testserver::admin(), m_scratch->name());
        serverConnection->connect();
        // The highlighter test changes this global and restores "mysql" afterwards.
        serverFamily = QStringLiteral("mysql");
    }

    // Also runs after a skipped `initTestCase`, so the pointers may be empty and the process state
    // may never have started.
    void cleanupTestCase()
    {
        m_scratch.reset();
        m_admin.reset();
        if (ProcessState::started())
            ProcessState::finish();
    }

    // Recreating the table gives every test the same two rows: ids 1 and 2, `obs` NULL and a
    // unique `nome`.
    void init()
    {
        m_admin->executeDirect(QStringLiteral("DROP TABLE IF EXISTS `%1`.clientes").arg(m_scratch->name()));
        m_admin->executeDirect(QStringLiteral("CREATE TABLE `%1`.clientes (id INT PRIMARY KEY, nome VARCHAR(20) "
                                              "UNIQUE, obs TEXT, cidade VARCHAR(30))")
                                   .arg(m_scratch->name()));
        m_admin->executeDirect(QStringLiteral("INSERT INTO `%1`.clientes VALUES (1, 'Ana', NULL, 'Porto'), "
                                              "(2, 'Bruno', NULL, 'Braga')")
                                   .arg(m_scratch->name()));
        // The editor's known tables include `pedidos`, which the server lacks; its absence from a
        // database's list shows that list came from the server.
        tableNameList = sql::joinQuotedNames({QStringLiteral("clientes"), QStringLiteral("pedidos")});
        viewNameList.clear();
        // The window must be exposed before key clicks reach the editor.
        SqlEditorWindow::openOrRaise(nullptr);
        QVERIFY(sqlEditorWindow);
        QVERIFY(QTest::qWaitForWindowExposed(sqlEditorWindow));
    }

    // Clears the memo hook first, because tests install lambdas that capture their own locals by
    // reference.
    void cleanup()
    {
        SqlEditorTab::setMemoEditor({});
        if (!sqlEditorWindow)
            return;
        // Catches any box raised while closing, such as a question about pending edits.
        RecordingDesktop desk;
        QPointer<SqlEditorWindow> window = sqlEditorWindow;
        window->close();
        // The QPointer turns null only once the window is destroyed, so this waits for the
        // deletion itself.
        QTRY_VERIFY(window.isNull());
    }

    // After `clientes.` the list opens without Ctrl+Space and holds only the table's fields, in
    // column order.
    void completionListsTheTablesFieldsInColumnOrder()
    {
        editor()->setText(QStringLiteral("SELECT "));
        typeAtEnd(QStringLiteral("clientes."));
        CompletionPopup *popup = panel()->completionPopup;
        QTRY_VERIFY(popup->isVisible());
        const QStringList items = popup->items();
        QCOMPARE(items.size(), 4);
        const QStringList names = {"id", "nome", "obs", "cidade"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(items[i].section(QLatin1Char(':'), 0, 0).trimmed(), names[i]);
        QCOMPARE(popup->kindOf(items[1]), CompletionKind::Field);
        // Accepting a field inserts its bare name.
        QTest::keyClick(editor(), Qt::Key_Down);
        // Down from the first item selects the second, "nome", and Return accepts it.
        QTest::keyClick(editor(), Qt::Key_Return);
        QVERIFY(!popup->isVisible());
        QCOMPARE(editor()->text(), QStringLiteral("SELECT clientes.nome"));

        // A name before the dot that is no table keeps the full list.
        typeAtEnd(QStringLiteral(" FROM x."));
        QTRY_VERIFY(popup->isVisible());
        // Because "x" is not a table, the list falls back to keywords and tables together.
        QVERIFY(popup->items().contains(QStringLiteral("SELECT")));
        QCOMPARE(popup->kindOf(QStringLiteral("SELECT")), CompletionKind::Keyword);
        QCOMPARE(popup->kindOf(QStringLiteral("clientes")), CompletionKind::Table);
    }

    void acceptingATableWithDotQuotesItAndReopensWithItsFields()
    {
        CompletionPopup *popup = completeAfter(QStringLiteral("SELECT * FROM "), QStringLiteral("clie"));
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->currentItem()->text(), QStringLiteral("clientes"));
        // Typing "." while "clientes" is current accepts it in backquotes, then keeps the dot.
        QTest::keyClick(editor(), Qt::Key_Period);
        QCOMPARE(editor()->text(), QStringLiteral("SELECT * FROM `clientes`."));
        // The dot after the accepted table reopens the list with its four fields.
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->items().size(), 4);
        QCOMPARE(popup->kindOf(popup->items().first()), CompletionKind::Field);
    }

    void completionOffersWhatBeginsWithTheTypedWord()
    {
        CompletionPopup *popup = completeAfter(QStringLiteral("SELECT "), QStringLiteral("cou"));
        QVERIFY(popup->isVisible());
        // Requires a non-empty list, so an empty list fails instead of passing vacuously.
        auto allBeginWith = [popup](const QString &word) {
            const QStringList items = popup->items();
            return !items.isEmpty() && std::all_of(items.begin(), items.end(), [&word](const QString &item) {
                return item.startsWith(word, Qt::CaseInsensitive);
            });
        };
        QVERIFY2(allBeginWith(QStringLiteral("cou")), qPrintable(popup->items().join(u',')));
        QVERIFY(popup->items().contains(QStringLiteral("COUNT")));
        // The list follows the typing, and closes when nothing begins so.
        QTest::keyClick(editor(), Qt::Key_N);
        QTRY_VERIFY(allBeginWith(QStringLiteral("coun")));
        // "counzz" begins no item, so the list must close.
        QTest::keyClicks(editor(), QStringLiteral("zz"));
        QTRY_VERIFY(!popup->isVisible());
    }

    void returnBeforeTheListFollowedEndsTheLine()
    {
        CompletionPopup *popup = completeAfter(QStringLiteral("SELECT "), QStringLiteral("a"));
        QVERIFY(popup->isVisible());
        // Typed on and Return at once: the list still shows what began with "a".
        QTest::keyClicks(editor(), QStringLiteral("bc"));
        // Return arrives before the list has followed "abc". It must end the line rather than
        // accept an item that began with "a".
        QTest::keyClick(editor(), Qt::Key_Return);
        QVERIFY(!popup->isVisible());
        // Two lines prove Return went to the editor, and the first line holds only what was typed.
        QCOMPARE(editor()->lines(), 2);
        QCOMPARE(editor()->text(0).trimmed(), QStringLiteral("SELECT abc"));
    }

    void afterADatabaseNameTheListHoldsItsTables_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QStringList>("some");
        // An empty database stands for the scratch database, whose name is known only at run time.
        QTest::newRow("the current database, from the server") << QString() << QStringList{"clientes"};
        QTest::newRow("another database") << "information_schema" << QStringList{"COLUMNS", "TABLES"};
    }

    void afterADatabaseNameTheListHoldsItsTables()
    {
        QFETCH(QString, database);
        QFETCH(QStringList, some);
        const QString name = database.isEmpty() ? m_scratch->name() : database;
        editor()->setText(QStringLiteral("SELECT * FROM "));
        typeAtEnd(name + QLatin1Char('.'));
        CompletionPopup *popup = panel()->completionPopup;
        QTRY_VERIFY(popup->isVisible());
        const QStringList items = popup->items();
        for (const QString &table : some)
            QVERIFY2(items.contains(table), qPrintable(items.join(u',')));
        // After a database name, keywords are left out.
        QVERIFY(!items.contains(QStringLiteral("SELECT")));
        QVERIFY(!items.contains(QStringLiteral("pedidos")));
        QCOMPARE(popup->kindOf(some.first()), CompletionKind::Table);
        // Accepted, it goes in quoted.
        QTest::keyClick(editor(), Qt::Key_Return);
        QCOMPARE(editor()->text(), QStringLiteral("SELECT * FROM ") + name + QStringLiteral(".`") + items.first()
                                       + QLatin1Char('`'));
    }

    void highlighterFollowsTheFamilyAndTheTables_data()
    {
        QTest::addColumn<QString>("family");
        // MySQL treats "#" as a line comment; for postgresql the "y" after it stays a plain
        // identifier.
        QTest::addColumn<int>("hashStyle"); // the style of the text after "#"
        QTest::newRow("mysql") << "mysql" << int(QsciLexerSQL::CommentLineHash);
        QTest::newRow("postgresql") << "postgresql" << int(QsciLexerSQL::Identifier);
    }

    void highlighterFollowsTheFamilyAndTheTables()
    {
        QFETCH(QString, family);
        QFETCH(int, hashStyle);
        // The guard restores the family even when a failing QCOMPARE returns early.
        const auto backToMySql = qScopeGuard([] { serverFamily = QStringLiteral("mysql"); });
        serverFamily = family;
        // `onShown` makes the editor pick up the family just set.
        sqlEditorWindow->onShown();
        const QString text = QStringLiteral("SELECT `a--b`, `c#d`, `it's`, x FROM Clientes # y");
        editor()->setText(text);
        // Forces styling now, so the styles can be read at once.
        editor()->recolor();
        // Scintilla positions are byte offsets, so pieces are searched in the UTF-8 bytes.
        const QByteArray bytes = text.toUtf8();
        // Looks up the style at the first occurrence of each piece in the text.
        auto styleOf = [&bytes](const char *piece) {
            return int(editor()->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, ulong(bytes.indexOf(piece))));
        };
        // Backquoted names stay names whatever they hold: what follows them is no comment.
        QCOMPARE(styleOf("`a--b`"), int(QsciLexerSQL::QuotedIdentifier));
        QCOMPARE(styleOf("`it's`"), int(QsciLexerSQL::QuotedIdentifier));
        QCOMPARE(styleOf("x FROM"), int(QsciLexerSQL::Identifier));
        // The style for known tables applies despite the capital C, while `tableNameList` holds
        // "clientes".
        QCOMPARE(styleOf("Clientes"), int(QsciLexerSQL::KeywordSet7));
        QCOMPARE(styleOf("y"), hashStyle);
    }

    void resultGridAppliesAllOrNothing()
    {
        RecordingDesktop desk;
        editor()->setText(QStringLiteral("SELECT * FROM clientes ORDER BY id"));
        QTest::keyClick(editor(), Qt::Key_F5);
        // Running with F5 opens the lower panel and checks its toggle button.
        QVERIFY(panel()->isLowerPanelVisible());
        QVERIFY(sqlEditorWindow->ui->lowerPanelButton->isChecked());
        db::Query *result = panel()->resultQuery;
        QVERIFY(result->active());
        QCOMPARE(result->rowCount(), 2);
        // The commit button stays disabled until edits are pending.
        QVERIFY(!panel()->ui->commitButton->isEnabled());

        // Two edits, the second breaking the unique key: nothing reaches the server.
        db::DatasetModel *model = panel()->resultModel;
        // Maps the dataset's field index to the model's column, since grid columns need not follow
        // field order.
        const int name = model->columnOfField(result->fieldIndex(QStringLiteral("nome")));
        QVERIFY(model->setData(model->index(0, name), QStringLiteral("Alice")));
        QVERIFY(model->setData(model->index(1, name), QStringLiteral("Alice")));
        // Posts the row's edits as pending, not to the server.
        panel()->onSaveRow();
        QVERIFY(result->updatesPending());
        QVERIFY(panel()->ui->commitButton->isEnabled());
        panel()->onCommit();
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        // Only the part of the message before its first "%s" is compared, since the server's text
        // fills the rest.
        QVERIFY(desk.boxes[0].text.startsWith(languageTexts->value("erro_acesso_dados").section(QStringLiteral("%s"), 0, 0)));
        QCOMPARE(serverNames(), QStringList({"Ana", "Bruno"}));
        // The failed commit keeps both edits pending, so they can be corrected and sent again.
        QVERIFY(result->updatesPending());
        QVERIFY(panel()->ui->commitButton->isEnabled());
        QVERIFY(serverConnection->connected());
        // Running the query again would drop them: asked first, No keeps them.
        QTest::keyClick(editor(), Qt::Key_F5);
        // The re-run is held back by a Question box instead of discarding the pending edits.
        QCOMPARE(desk.boxes.size(), 2);
        QCOMPARE(desk.boxes[1].kind, desktop::BoxKind::Question);
        QVERIFY(result->updatesPending());

        // Put right, the same pending edits go in one go.
        QVERIFY(model->setData(model->index(1, name), QStringLiteral("Bia")));
        panel()->onSaveRow();
        panel()->onCommit();
        // No new box appears, so the commit succeeded.
        QCOMPARE(desk.boxes.size(), 2);
        QCOMPARE(serverNames(), QStringList({"Alice", "Bia"}));
        QVERIFY(!result->updatesPending());
        QVERIFY(!panel()->ui->commitButton->isEnabled());
    }

    void aLongQueryShowsItWaitsAndEscStopsIt()
    {
        RecordingDesktop desk;
        // The query sleeps 20 seconds, far beyond the limits checked below.
        editor()->setText(QStringLiteral("SELECT SLEEP(20)"));
        QElapsedTimer timer;
        timer.start();
        {
            // While in scope, this helper cancels the wait when it is shown; the block ends the
            // helper before the later query runs.
            CancelWhenShown cancel(true);
            QTest::keyClick(editor(), Qt::Key_F5);
            QVERIFY(cancel.pressed());
            // The wait must be cancelled within 1000 ms of showing.
            QVERIFY2(cancel.cancelledFor() < 1000, qPrintable(QString::number(cancel.cancelledFor())));
        }
        // Well under the 20 s sleep, this proves the statement was stopped rather than finished.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(!panel()->resultQuery->active());
        QVERIFY(panel()->ui->messagesMemo->toPlainText().startsWith(languageTexts->value("espera_cancelada")));
        // Only the statement was stopped: the session goes on.
        QVERIFY(serverConnection->connected());
        editor()->setText(QStringLiteral("SELECT 1"));
        QTest::keyClick(editor(), Qt::Key_F5);
        QVERIFY(panel()->resultQuery->active());
        // Neither the cancel nor the next query raised a box.
        QVERIFY(desk.boxes.isEmpty());
    }

    void memoCellCancelledOrUnchangedStaysNull()
    {
        RecordingDesktop desk;
        editor()->setText(QStringLiteral("SELECT * FROM clientes ORDER BY id"));
        sqlEditorWindow->onRunQuery();
        db::Query *result = panel()->resultQuery;
        const int obs = result->fieldIndex(QStringLiteral("obs"));
        // Makes the `obs` cell of row 0 current; the edit button acts on it.
        panel()->ui->resultGrid->setCurrentIndex(panel()->resultModel->index(0, panel()->resultModel->columnOfField(obs)));

        std::optional<QString> answer;
        // The hook returns `answer`: an empty optional means the editor was cancelled, and an
        // empty string means OK with nothing typed.
        SqlEditorTab::setMemoEditor([&answer](QWidget *, const QString &) { return answer; });
        panel()->onGridEditButton(); // cancelled
        answer = QString();
        panel()->onGridEditButton(); // OK without a change
        QVERIFY(result->isNull(0, obs));
        QVERIFY(!result->updatesPending());
        // Browse state shows the dataset was not even put into editing.
        QCOMPARE(result->state(), db::Dataset::State::Browse);

        answer = QStringLiteral("cliente antigo");
        panel()->onGridEditButton();
        panel()->onSaveRow();
        panel()->onCommit();
        QVERIFY(desk.boxes.isEmpty());
        db::Query q(m_admin.get());
        q.setSQL(QStringLiteral("SELECT obs FROM `%1`.clientes ORDER BY id").arg(m_scratch->name()));
        q.open();
        QCOMPARE(q.text(0, 0), QStringLiteral("cliente antigo"));
        // Only row 0 was edited, so row 1's `obs` stays NULL.
        QVERIFY(q.isNull(1, 0));
    }

    void memoCellsHaveAnEllipsisButton()
    {
        RecordingDesktop desk;
        editor()->setText(QStringLiteral("SELECT id, obs FROM clientes ORDER BY id"));
        sqlEditorWindow->onRunQuery();
        db::Query *result = panel()->resultQuery;
        QStringList opened;
        // Records the text each memo editor opened with and answers "novo".
        SqlEditorTab::setMemoEditor([&opened](QWidget *, const QString &text) {
            opened << text;
            return std::optional<QString>(QStringLiteral("novo"));
        });
        QTableView *grid = panel()->ui->resultGrid;
        auto clickRightEdge = [grid](int row, const char *field) {
            const int column = sqlEditorWindow->activeEditorTab()->resultModel->columnOfField(
                sqlEditorWindow->activeEditorTab()->resultQuery->fieldIndex(QString::fromLatin1(field)));
            const QRect cell = grid->visualRect(grid->model()->index(row, column));
            // Clicks 4 pixels inside the cell's right edge, at mid-height, where the memo cell's
            // button sits.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 4, cell.center().y()));
        };
        // A plain column has none.
        clickRightEdge(1, "id");
        QVERIFY(opened.isEmpty());
        clickRightEdge(1, "obs");
        QCOMPARE(opened.size(), 1);
        // The answer lands in the clicked row, and `recNo()` reads 1 after clicking row 1.
        QCOMPARE(result->text(1, result->fieldIndex(QStringLiteral("obs"))), QStringLiteral("novo"));
        QCOMPARE(result->recNo(), 1);
        // Discards the unsaved edit, so closing in `cleanup` meets nothing pending.
        panel()->onCancelRow();
    }

    void resultExportWritesTheRows()
    {
        RecordingDesktop desk;
        editor()->setText(QStringLiteral("SELECT id, nome FROM clientes ORDER BY id"));
        sqlEditorWindow->onRunQuery();
        const QString file = m_home.filePath(QStringLiteral("resultado.csv"));
        {
            // Called for modal widgets. The "answered" property keeps a dialog from being handled
            // twice while it is still open.
            ModalDriver driver([&file] {
                QWidget *w = QApplication::activeModalWidget();
                if (!w || w->property("answered").toBool())
                    return false;
                w->setProperty("answered", true);
                if (auto *list = w->findChild<QListWidget *>(QStringLiteral("formatList")))
                    list->setCurrentRow(int(dataexport::ExportFormat::Csv));
                else if (auto *edit = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    edit->setText(file);
                // Both dialogs, format then file name, are confirmed with their OK button.
                w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                return true;
            });
            panel()->findChild<QAction *>(QStringLiteral("exportAction"))->trigger();
            // Exactly two dialogs were answered: the format choice, then the file name.
            QCOMPARE(driver.handled, 2);
        }
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray csv = written.readAll();
        QVERIFY2(csv.contains("Ana") && csv.contains("Bruno"), csv.constData());
        QCOMPARE(desk.boxes.size(), 1);
        // The completion box carries the row count, 2, and the file path.
        QCOMPARE(desk.boxes[0].text, formatPercentS(languageTexts->value("dexp_concluido"), {QStringLiteral("2"), file}));
    }

    void aColumnOfAnotherJoinedTableTakesNoValue()
    {
        RecordingDesktop desk;
        // `IF NOT EXISTS` and `INSERT IGNORE` keep this setup harmless when the table and row
        // already exist.
        m_admin->executeDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS `%1`.cidades (nome VARCHAR(30) PRIMARY KEY, "
                                              "uf CHAR(2))")
                                   .arg(m_scratch->name()));
        m_admin->executeDirect(QStringLiteral("INSERT IGNORE INTO `%1`.cidades VALUES ('Porto', 'PT')").arg(m_scratch->name()));
        editor()->setText(QStringLiteral("SELECT c.id, c.nome, k.uf FROM clientes c JOIN cidades k ON k.nome = c.cidade"));
        sqlEditorWindow->onRunQuery();
        db::Query *result = panel()->resultQuery;
        // Only Ana's city, Porto, has a row in `cidades`, so the join yields one row.
        QCOMPARE(result->rowCount(), 1);
        const QModelIndex uf = panel()->resultModel->index(0, panel()->resultModel->columnOfField(result->fieldIndex(QStringLiteral("uf"))));
        // `uf` comes from `cidades`, not from `clientes`, and the model marks it read-only.
        QVERIFY(!(panel()->resultModel->flags(uf) & Qt::ItemIsEditable));
        panel()->ui->resultGrid->setCurrentIndex(uf);

        desk.clipboard = QStringLiteral("XX");
        // Pasting and setting NULL are both refused, each with a box naming the column.
        panel()->onPasteCell();
        panel()->onSetNull();
        QCOMPARE(desk.boxes.size(), 2);
        for (const RecordingDesktop::Box &box : desk.boxes)
            QCOMPARE(box.text, formatPercentS(languageTexts->value("dados_coluna_somente_leitura"), {QStringLiteral("uf")}));
        QCOMPARE(result->state(), db::Dataset::State::Browse);
        QVERIFY(!result->updatesPending());
    }

    void aResultIsNeverRunAgainByItself()
    {
        editor()->setText(QStringLiteral("SELECT * FROM clientes"));
        sqlEditorWindow->onRunQuery();
        db::Query *result = panel()->resultQuery;
        QCOMPARE(result->rowCount(), 2);
        m_admin->executeDirect(QStringLiteral("INSERT INTO `%1`.clientes VALUES (3, 'Caio', NULL, NULL)")
                                   .arg(m_scratch->name()));
        // The insert, reconnect, activation and tab change are all chances to re-run, yet the
        // result keeps its two rows.
        serverConnection->reconnect();
        sqlEditorWindow->onActivated();
        sqlEditorWindow->onEditorTabChanged();
        QCOMPARE(result->rowCount(), 2);
        // Instead of re-running, the result is marked as possibly outdated.
        QVERIFY(panel()->isResultOutdated());
        // Refreshed on request, it runs again and is current.
        panel()->onRefresh();
        QCOMPARE(result->rowCount(), 3);
        QVERIFY(!panel()->isResultOutdated());
    }
};

QTEST_MAIN(TestSqlEditorTab)
#include "tst_sqleditortab.moc"
