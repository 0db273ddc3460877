// The table creator: the rules a posted row goes through, the grid's row tools, the close
// question that stops the main window's disconnect, the script page rebuilt on every visit and
// on F5 with its editor tools, saved to a file and run by F9, and tables created on the test
// server (the customers design, a failing design, hostile names).
// The language texts are the keys themselves, so a box shows which key it used.
#include "connections/ConnectSequence.h"
#include "core/ProcessState.h"
#include "core/ToolWindows.h"
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "db/Dataset.h"
#include "db/Query.h"
#include "sql/NameLists.h"
#include "sql/Quoting.h"
#include "sqleditor/CompletionPopup.h"
#include "sqleditor/FindReplaceDialogs.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"
#include "tabledesigner/CreateTableRows.h"
#include "tabledesigner/DesignGrid.h"
#include "tabledesigner/TableCreatorWindow.h"
#include "ui_TableCreatorWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>
#include <memory>

// Lets a whole design column travel through QTest::addColumn and QFETCH in postingRules, where
// each data row carries one column as typed and one as it should come out after posting.
Q_DECLARE_METATYPE(sql::CreateTableColumn)

namespace {

// In init each key is loaded as key=key, so a recorded box shows the key itself;
// "dctab_campo_novo" is added there separately with a real text, giving appended rows the names
// new_field1, new_field2 and so on.
const QStringList kKeys = {"dctab_c1", "dctab_c2", "dctab_c3", "dctab_c4", "dctab_c5", "dtred_6", "excluir", "regs_select",
                           "excluir_reg_select", "mensagem", "confirmacao", "erro"};

// Texts of the recorded boxes in the order they were shown; comparing the whole list proves both
// which messages appeared and that no other box came up.
QStringList boxTexts(const RecordingDesktop &desk)
{
    QStringList texts;
    for (const RecordingDesktop::Box &box : desk.boxes)
        texts << box.text;
    return texts;
}

// One string per result row with its cells joined by '|'; SQL NULL is written "<null>", so a real
// NULL differs from the text NULL that information_schema stores, as in
// "id|int(11)|NO|<null>|auto_increment|" against "email|varchar(150)|YES|NULL||".
QStringList column(db::Connection *conn, const QString &sql)
{
    db::Query q(conn);
    q.setSQL(sql);
    q.open();
    QStringList values;
    for (int r = 0; r < q.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << (q.value(r, c).isNull() ? QStringLiteral("<null>") : q.text(r, c));
        values << cells.join(QLatin1Char('|'));
    }
    return values;
}

// A design column named "f" with the given type, size and scale and every other field at its
// default; postingRules builds both its input and its expected row from this, so only the fields a
// case sets can differ.
sql::CreateTableColumn row(const char *type, const char *size = "", const char *scale = "")
{
    sql::CreateTableColumn c;
    c.name = QStringLiteral("f");
    c.type = QString::fromLatin1(type);
    c.size = QString::fromLatin1(size);
    c.scale = QString::fromLatin1(scale);
    return c;
}

// Appends a row through the grid's append button and fills it as typed.
void appendRow(TableCreatorWindow &w, const QString &name, const QString &type, const QString &size = {},
               std::initializer_list<const char *> flags = {}, const QString &defaultValue = {},
               const QString &comment = {})
{
    // The append leaves the dataset in Insert on the new row, so the setFieldValue calls below
    // fill that row; the post at the end sends it through the posting rules and gives it its row
    // number.
    w.onAppendRow();
    db::Dataset *d = w.designRows;
    d->setFieldValue(QStringLiteral("campo"), name);
    d->setFieldValue(QStringLiteral("tipo"), type);
    if (!size.isEmpty())
        d->setFieldValue(QStringLiteral("tamanho"), size);
    // Each flag is the name of a boolean field of the row, such as "pk", "nn", "uk", "indx" or
    // "ai", set to true.
    for (const char *flag : flags)
        d->setFieldValue(QString::fromLatin1(flag), true);
    // An empty default or comment is left alone rather than written as an empty string.
    if (!defaultValue.isEmpty())
        d->setFieldValue(QStringLiteral("valor_padrao"), defaultValue);
    if (!comment.isEmpty())
        d->setFieldValue(QStringLiteral("comentario"), comment);
    d->post();
}

// The editor's text with a selection (from line, index, to line, index; empty: the caret at
// 0, 0) in a selection mode, undo history empty.
void setEditor(QsciScintilla *editor, const QString &text, const QList<int> &selection, int mode)
{
    editor->setText(text);
    // setText goes into the undo history; emptying it here means the undo checked afterwards can
    // only take back what the key press did.
    editor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    if (selection.isEmpty()) {
        editor->setCursorPosition(0, 0);
    } else if (mode == QsciScintilla::SC_SEL_RECTANGLE) {
        editor->SendScintilla(QsciScintilla::SCI_SETRECTANGULARSELECTIONANCHOR,
                              editor->positionFromLineIndex(selection[0], selection[1]));
        editor->SendScintilla(QsciScintilla::SCI_SETRECTANGULARSELECTIONCARET,
                              editor->positionFromLineIndex(selection[2], selection[3]));
    } else {
        // The mode is sent after the selection is placed, so it applies to that selection.
        editor->setSelection(selection[0], selection[1], selection[2], selection[3]);
        editor->SendScintilla(QsciScintilla::SCI_SETSELECTIONMODE, mode);
    }
}

// Each row as name#number, number being the row's identity in "linha"; moves and deletes are
// checked by names staying paired with their numbers, as "new_field3#3" after moving up.
QStringList names(const db::Dataset *d)
{
    QStringList list;
    for (int r = 0; r < d->rowCount(); ++r)
        list << d->text(r, d->fieldIndex(QStringLiteral("campo"))) + QLatin1Char('#')
                    + d->text(r, d->fieldIndex(QStringLiteral("linha")));
    return list;
}

} // namespace

// Each test gets a fresh process state and, when the test server answers, its own scratch
// database; tests that need the server skip themselves without it.
class TestTableCreator : public QObject {
    Q_OBJECT

private:
    // HOME points here for the whole run, so anything the program writes under HOME lands in a
    // directory removed with the test object; m_oldHome puts the variable back afterwards.
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    // A connection of the test's own, used to prepare tables and read the server's catalogue apart
    // from the program's shared connection.
    std::unique_ptr<db::Connection> m_admin;
    // Built per test in init and reset in cleanup before m_admin, as it was made on that
    // connection.
    std::unique_ptr<testserver::ScratchDatabase> m_scratch;

    // Connects the program's shared connection as the connection manager does, checks the family
    // came out as mysql and then loads the collations.
    void connectTo(const QString &database)
    {
        const testserver::Account account = testserver::admin();
        connectSharedConnection({QStringLiteral("MySQL 5.x / MariaDB 5.x"), account.host, QString::number(account.port),
                                 account.user, account.password, QString(), database},
                                ConnectSite::ManagerConnect);
        QCOMPARE(serverFamily, QStringLiteral("mysql"));
        loadCollations();
    }

    // The window as the main window's button opens it.
    TableCreatorWindow *open()
    {
        // A second call hands back the same window with its design, as rowToolsNumberMoveAndDelete
        // shows.
        TableCreatorWindow::open(nullptr);
        return activeTableCreator;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        // A fixed clock, so the Date/Time line at the top of the script can be compared exactly.
        TableCreatorWindow::scriptClock() = [] { return QDateTime(QDate(2026, 12, 17), QTime(2, 40, 5)); };
    }

    void cleanupTestCase() { qputenv("HOME", m_oldHome); }

    void init()
    {
        ProcessState::start();
        QStringList lines;
        for (const QString &key : kKeys)
            lines << key + QLatin1Char('=') + key;
        // The word for new fields, so appended rows are named new_field1, new_field2 and so on.
        lines << QStringLiteral("dctab_campo_novo=new_field");
        languageTexts->setLines(lines);
        // Tests that never connect still build MySQL scripts, such as the ENGINE=InnoDB ending
        // checked on the script page; the name list starts empty so a test can prove nothing was
        // added to it.
        serverFamily = QStringLiteral("mysql");
        tableNameList.clear();
        // Without a server nothing more is set up; the server tests skip through
        // QOVA_REQUIRE_SERVER_OR_SKIP.
        if (!testserver::available())
            return;
        m_admin = testserver::connect(testserver::admin());
        m_scratch = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_criartab"));
    }

    void cleanup()
    {
        // The window would otherwise outlive the test, because open hands back the same one;
        // deleting it gives the next test a new window whose rows are numbered from 1 again.
        if (activeTableCreator) {
            activeTableCreator->designRows->clearRows();
            delete activeTableCreator;
        }
        // The process state ends first, then the scratch database and the admin connection it was
        // built on, in that order.
        ProcessState::finish();
        m_scratch.reset();
        m_admin.reset();
    }

    void postingRules_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<sql::CreateTableColumn>("input");
        QTest::addColumn<sql::CreateTableColumn>("expected");
        // Adds one data row: the family, the column as typed and the column normaliseDesignRow
        // must turn it into.
        auto both = [](const char *family, const char *tag, sql::CreateTableColumn in, sql::CreateTableColumn out) {
            QTest::newRow(tag) << QString::fromLatin1(family) << in << out;
        };
        // Size "0" and the non-numeric scale "abc" both end empty.
        both("sqlite", "size 0 and abc become empty", row("INT", "0", "abc"), row("INT"));
        both("sqlite", "scale without size", row("REAL", "", "2"), row("REAL"));
        // A name of blanks only is replaced by rules.blankName.
        auto blank = row("INT");
        blank.name = QStringLiteral("  ");
        auto named = row("INT");
        named.name = QStringLiteral("new_field024005123");
        both("sqlite", "blank name", blank, named);
        // On MySQL a primary key column is made NOT NULL.
        auto pk = row("INT");
        pk.pk = true;
        auto pkNn = pk;
        pkNn.nn = true;
        both("mysql", "pk sets nn", pk, pkNn);
        // A VARCHAR without a size gets size 1.
        both("mysql", "varchar without size", row("VARCHAR"), row("VARCHAR", "1"));
        // BINARY is dropped from INT but kept on TEXT.
        auto intBinary = row("INT");
        intBinary.attributes = QStringLiteral("BINARY");
        both("mysql", "int loses binary", intBinary, row("INT"));
        auto textBinary = row("TEXT");
        textBinary.attributes = QStringLiteral("BINARY");
        both("mysql", "text keeps binary", textBinary, textBinary);
        // DATE loses UNSIGNED, the character set and the collation; ENUM below keeps its
        // collation.
        auto dateUnsigned = row("DATE");
        dateUnsigned.attributes = QStringLiteral("UNSIGNED");
        dateUnsigned.charset = QStringLiteral("utf8");
        dateUnsigned.collation = QStringLiteral("utf8_bin");
        both("mysql", "date loses unsigned, charset and collation", dateUnsigned, row("DATE"));
        auto enumRow = row("ENUM");
        enumRow.collation = QStringLiteral("utf8_bin");
        both("mysql", "enum keeps its collation", enumRow, enumRow);
        // DECIMAL keeps UNSIGNED ZEROFILL together with size 10 and scale 2.
        auto decUnsigned = row("DECIMAL", "10", "2");
        decUnsigned.attributes = QStringLiteral("UNSIGNED ZEROFILL");
        both("mysql", "decimal keeps unsigned", decUnsigned, decUnsigned);
        // PostgreSQL: INTEGER drops its size, VARCHAR drops the scale but keeps the size, NUMERIC
        // keeps both.
        both("postgresql", "integer loses size", row("INTEGER", "4"), row("INTEGER"));
        both("postgresql", "varchar loses scale", row("VARCHAR", "10", "2"), row("VARCHAR", "10"));
        both("postgresql", "numeric keeps both", row("NUMERIC", "10", "2"), row("NUMERIC", "10", "2"));
        // A computed Firebird column loses its type, size and every key and auto-increment flag,
        // and comes out NOT NULL with the expression kept.
        auto computed = row("INTEGER", "4");
        computed.computed = QStringLiteral("A + B");
        computed.pk = computed.uk = computed.indx = computed.ai = true;
        auto computedOut = row("");
        computedOut.computed = computed.computed;
        computedOut.nn = true;
        both("firebird", "computed loses type and keys", computed, computedOut);
        // A bare Firebird BLOB gets size 80 and attribute BINARY.
        auto blobOut = row("BLOB", "80");
        blobOut.attributes = QStringLiteral("BINARY");
        both("firebird", "blob gets segment and subtype", row("BLOB"), blobOut);
        // TEXT is no Firebird type here, so it becomes INTEGER; size 5 stays, while
        // auto-increment, collation and character set go.
        auto unknown = row("TEXT", "5");
        unknown.ai = true;
        unknown.collation = QStringLiteral("UNICODE");
        unknown.charset = QStringLiteral("UTF8");
        both("firebird", "unknown type becomes integer", unknown, row("INTEGER", "5"));
        both("firebird", "numeric gets scale 0", row("NUMERIC", "10"), row("NUMERIC", "10", "0"));
        both("firebird", "blank type stays blank", row(""), row(""));
        // D_MONEY is in rules.domainList, so it counts as a domain: size, scale and attributes are
        // cleared.
        auto domain = row("D_MONEY", "10", "2");
        domain.attributes = QStringLiteral("TEXT");
        both("firebird", "domain loses its size", domain, row("D_MONEY"));
        // UTF8 with UNICODE is a pair in rules.charCollations, so the collation stays.
        auto charsetRow = row("VARCHAR", "10");
        charsetRow.charset = QStringLiteral("UTF8");
        charsetRow.collation = QStringLiteral("UNICODE");
        both("firebird", "known collation stays", charsetRow, charsetRow);
        // PT_BR is paired with ISO8859_1 in rules.charCollations, not with UTF8, so the collation
        // is cleared and the character set kept.
        auto wrongCollation = charsetRow;
        wrongCollation.collation = QStringLiteral("PT_BR");
        auto noCollation = charsetRow;
        noCollation.collation.clear();
        both("firebird", "collation of another charset goes", wrongCollation, noCollation);
    }
    void postingRules()
    {
        QFETCH(QString, family);
        QFETCH(sql::CreateTableColumn, input);
        QFETCH(sql::CreateTableColumn, expected);
        DesignRowRules rules;
        rules.family = family;
        // The domain list is one comma-led string; the collation pairs are character set first,
        // collation second.
        rules.domainList = QStringLiteral(",D_MONEY,D_NAME");
        rules.charCollations = {{"UTF8", "UNICODE"}, {"UTF8", "UTF8"}, {"ISO8859_1", "PT_BR"}};
        rules.blankName = QStringLiteral("new_field024005123");
        normaliseDesignRow(input, rules);
        // Every field in a fixed order joined by '|', so a failing comparison shows which field
        // differs without the struct needing an equality operator.
        const auto text = [](const sql::CreateTableColumn &c) {
            return QStringList{c.pk ? "pk" : "", c.uk ? "uk" : "", c.indx ? "indx" : "", c.nn ? "nn" : "", c.ai ? "ai" : "",
                               c.name, c.type, c.size, c.scale, c.computed, c.defaultValue, c.collation, c.charset,
                               c.attributes, c.comment}
                .join(QLatin1Char('|'));
        };
        QCOMPARE(text(input), text(expected));
    }

    // No column title is cut, however long the language's word for it ("Index" in Russian).
    void columnTitlesAreNotCut()
    {
        TableCreatorWindow *w = open();
        QVERIFY(w);
        QTableView *grid = w->ui->designGrid;
        const QHeaderView *header = grid->horizontalHeader();
        // Hidden columns are skipped; each shown column must be at least as wide as its title
        // measured with the header's font.
        for (int column = 0; column < header->count(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(grid->columnWidth(column) >= header->fontMetrics().horizontalAdvance(title), qPrintable(title));
        }
    }

    void sizeCellsTakeDigitsOnly()
    {
        // The accepted set holds the digits and also q, !, -, . and (; the refused set holds the
        // letters a, Q and x, the comma, * and a blank, so the check tells q from Q.
        for (QChar accepted : QStringLiteral("0123456789q!-.("))
            QVERIFY2(acceptedSizeCharacter(accepted), qPrintable(QString(accepted)));
        for (QChar refused : QStringLiteral("aQ,x* "))
            QVERIFY2(!acceptedSizeCharacter(refused), qPrintable(QString(refused)));
    }

    // Appended rows are named and typed, numbered after they are posted; moving keeps each
    // row's identity with its content; a second open keeps the design.
    void rowToolsNumberMoveAndDelete()
    {
        RecordingDesktop desk;
        TableCreatorWindow *w = open();
        db::Dataset *d = w->designRows;
        // Until it is posted the new row has an empty row header and the field count still reads
        // 0000.
        w->onAppendRow();
        QCOMPARE(d->state(), db::Dataset::State::Insert);
        QCOMPARE(d->fieldText(QStringLiteral("campo")), QStringLiteral("new_field1"));
        QCOMPARE(d->fieldText(QStringLiteral("tipo")), QStringLiteral("INT"));
        QCOMPARE(w->gridModel->headerData(0, Qt::Vertical).toString(), QString());
        QCOMPARE(w->ui->fieldCountLabel->text(), QStringLiteral("0000"));
        d->post();
        QCOMPARE(w->gridModel->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
        QCOMPARE(w->ui->fieldCountLabel->text(), QStringLiteral("0001"));
        w->onAppendRow();
        // Appending while a row is being inserted posts that row first.
        w->onAppendRow(); // posts the second row, appends the third
        d->post();
        QCOMPARE(names(d), (QStringList{"new_field1#1", "new_field2#2", "new_field3#3"}));

        // Up from the last row, down from the last row (nothing), up from the first (nothing).
        d->setRecNo(2);
        // Row 2 moves up past row 1 and the cursor follows it to row 1; each name keeps its own
        // number.
        w->onMoveUp();
        QCOMPARE(names(d), (QStringList{"new_field1#1", "new_field3#3", "new_field2#2"}));
        QCOMPARE(d->recNo(), 1);
        // Down on the last row and Up on the first leave the order as it was.
        d->setRecNo(2);
        w->onMoveDown();
        d->setRecNo(0);
        w->onMoveUp();
        QCOMPARE(names(d), (QStringList{"new_field1#1", "new_field3#3", "new_field2#2"}));

        // Insert at the cursor posts at once.
        d->setRecNo(1);
        // The inserted row is posted at once and takes the next identity, 4, although it sits at
        // position 1.
        w->onInsertRow();
        QCOMPARE(d->state(), db::Dataset::State::Browse);
        QCOMPARE(names(d).at(1), QStringLiteral("new_field4#4"));

        // Two rows selected: one question for both; No deletes nothing.
        QTableView *grid = w->ui->designGrid;
        grid->clearSelection();
        // Rows 0 and 2 are selected through column 5; with rows new_field1#1, new_field4#4,
        // new_field3#3 and new_field2#2 they are #1 and #3, which the Yes below removes, leaving
        // #4 and #2.
        grid->selectionModel()->select(w->gridModel->index(0, 5), QItemSelectionModel::Select);
        grid->selectionModel()->select(w->gridModel->index(2, 5), QItemSelectionModel::Select);
        w->onDeleteRows();
        QCOMPARE(boxTexts(desk), QStringList{"excluir 2 regs_select?"});
        QCOMPARE(d->rowCount(), 4);
        desk.answers = {desktop::Answer::Yes};
        w->onDeleteRows();
        QCOMPARE(names(d), (QStringList{"new_field4#4", "new_field2#2"}));
        // Without a selection of several rows: the current row after the single question.
        desk.boxes.clear();
        desk.answers = {desktop::Answer::Yes};
        grid->clearSelection();
        d->setRecNo(1);
        w->onDeleteRows();
        QCOMPARE(boxTexts(desk), QStringList{"excluir_reg_select"});
        QCOMPARE(names(d), QStringList{"new_field4#4"});
        QCOMPARE(w->ui->fieldCountLabel->text(), QStringLiteral("0001"));

        // Down on the last row appends one, but not a second while it is being inserted.
        grid->setCurrentIndex(w->gridModel->index(0, 6));
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(d->state(), db::Dataset::State::Insert);
        QCOMPARE(d->rowCount(), 2);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(d->rowCount(), 2);
        d->cancel();

        // The button again: the same window, its design kept, on its first page.
        w->ui->pages->setCurrentIndex(1);
        QCOMPARE(open(), w);
        QCOMPARE(d->rowCount(), 1);
        QCOMPARE(w->ui->pages->currentIndex(), 0);
    }

    // Up and Down in an open pick-list cell never change it: the list closed, they move the
    // grid's row (on the last row Down appends one); the list open, they move in the list.
    void pickListKeysNeverChangeTheCell()
    {
        TableCreatorWindow *w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        appendRow(*w, QStringLiteral("a"), QStringLiteral("VARCHAR"), QStringLiteral("10"));
        appendRow(*w, QStringLiteral("b"), QStringLiteral("INT"));
        db::Dataset *d = w->designRows;
        QTableView *grid = w->ui->designGrid;
        const int typeColumn = w->gridModel->columnOfField(d->fieldIndex(QStringLiteral("tipo")));
        const auto typeOf = [d](int row) { return d->text(row, d->fieldIndex(QStringLiteral("tipo"))); };
        // Focuses the grid, makes the type cell current and starts editing it; the editor is read
        // back as the cell's widget and must be a combo box.
        const auto openEditor = [&](int row) {
            const QModelIndex cell = w->gridModel->index(row, typeColumn);
            grid->setFocus();
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            auto *combo = qobject_cast<QComboBox *>(grid->indexWidget(cell));
            return combo;
        };

        QComboBox *combo = openEditor(0);
        QVERIFY(combo);
        // With the list closed, Down in the combo's line edit moves the grid to row 1 and row 0
        // keeps VARCHAR; Up from row 1 below moves back to row 0.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
        QCOMPARE(typeOf(0), QStringLiteral("VARCHAR"));
        QCOMPARE(grid->currentIndex().row(), 1);
        combo = openEditor(1);
        QVERIFY(combo);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Up);
        QCOMPARE(typeOf(1), QStringLiteral("INT"));
        QCOMPARE(grid->currentIndex().row(), 0);

        combo = openEditor(0);
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        // With the popup open, Down moves inside the popup's view; neither the combo's text nor
        // the cell changes until an entry is chosen.
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QCOMPARE(combo->currentText(), QStringLiteral("VARCHAR"));
        QCOMPARE(typeOf(0), QStringLiteral("VARCHAR"));
        combo->hidePopup();
    }

    // With rows, closing asks: No keeps the window and the main window's disconnect stops
    // (it asks the tool windows through closeAll); Yes closes it. An empty grid asks nothing.
    void closeQuestionStopsTheDisconnect()
    {
        RecordingDesktop desk;
        QPointer<TableCreatorWindow> w = open();
        appendRow(*w, QStringLiteral("id"), QStringLiteral("INT"));
        // closeAll returns false because the window refused to close: it sets closeCancelled,
        // stays visible and asked once.
        QVERIFY(!toolwindows::closeAll());
        QVERIFY(w);
        QVERIFY(w->closeCancelled);
        QVERIFY(w->isVisible());
        QCOMPARE(boxTexts(desk), QStringList{"dctab_c1"});
        desk.answers = {desktop::Answer::Yes};
        QVERIFY(toolwindows::closeAll());
        // With Yes queued the window closes and is deleted, the QPointer going null, and
        // activeTableCreator is cleared; QTRY waits in case the deletion comes later.
        QTRY_VERIFY(w.isNull());
        QCOMPARE(activeTableCreator, nullptr);

        desk.boxes.clear();
        // A window with no rows closes at once and records no box.
        w = open();
        QVERIFY(w->close());
        QVERIFY(desk.boxes.isEmpty());
    }

    // The script page shows the grid's script, built anew on every visit: a hand edit is gone
    // after leaving the page and coming back.
    void scriptPageIsRebuiltOnEveryVisit()
    {
        // Collations are set by hand, as no server is connected; the combo still starts empty.
        collationNameList = QStringLiteral("latin1_swedish_ci,utf8_general_ci");
        TableCreatorWindow *w = open();
        // No collation chosen: the table takes its database's.
        QCOMPARE(w->ui->collationCombo->currentText(), QString());
        w->ui->tableNameEdit->setText(QStringLiteral("t"));
        // id INT 11 with pk comes out as `id` INT(11) NOT NULL, since a MySQL key sets NOT NULL,
        // and the default it's is written 'it\'s'.
        appendRow(*w, QStringLiteral("id"), QStringLiteral("INT"), QStringLiteral("11"), {"pk"});
        appendRow(*w, QStringLiteral("nome"), QStringLiteral("VARCHAR"), QStringLiteral("20"), {}, QStringLiteral("it's"));
        w->ui->pages->setCurrentIndex(1);
        const QString script = w->scriptEditor->text();
        QVERIFY2(script.contains(QStringLiteral("-- Date/Time: 12/17/2026 02:40:05\r\n")), qPrintable(script));
        QVERIFY2(script.endsWith(QStringLiteral("CREATE TABLE `t` (\r\n  `id` INT(11) NOT NULL,\r\n"
                                                "  `nome` VARCHAR(20) DEFAULT 'it\\'s',\r\n"
                                                "  PRIMARY KEY(`id`)\r\n) ENGINE=InnoDB;")),
                 qPrintable(script));
        // A hand edit is replaced when the page is left and shown again.
        w->scriptEditor->setText(QStringLiteral("hand edit"));
        w->ui->pages->setCurrentIndex(0);
        w->ui->pages->setCurrentIndex(1);
        QCOMPARE(w->scriptEditor->text(), script);
    }

    // The comment toggle of the script page (Ctrl+D): exact texts, one undo step, and the
    // selection still over the same text.
    void commentToggle_data()
    {
        QTest::addColumn<QString>("text");
        // Four numbers: from line, from index, to line, to index; an empty list leaves the caret
        // at 0, 0.
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("selected"); // afterwards
        const int stream = QsciScintilla::SC_SEL_STREAM;
        // Only one of the two lines is commented, so both get a marker rather than one being taken
        // off.
        QTest::newRow("two lines, one commented: both get one")
            << "-- a\r\nb" << QList<int>{0, 0, 1, 1} << stream << "-- -- a\r\n-- b"
            << "-- -- a\r\n-- b";
        QTest::newRow("all commented: one taken off each")
            << "-- -- a\r\n-- b" << QList<int>{0, 0, 1, 4} << stream << "-- a\r\nb"
            << "-- a\r\nb";
        // The selection ends at 1, 0, so line b is left alone and the selection afterwards covers
        // only "-- a" and its line end.
        QTest::newRow("ends in column 0 of the next line: that line left alone")
            << "a\r\nb\r\nc" << QList<int>{0, 0, 1, 0} << stream << "-- a\r\nb\r\nc"
            << "-- a\r\n";
        // The indents are 4 and 2 with the blank line not counted, so the marker goes in at column
        // 2 on both text lines and at column 0 on the blank one; the selection still starts on x.
        QTest::newRow("common indent, blank line not counted")
            << "    x\r\n\r\n  y" << QList<int>{0, 4, 2, 3} << stream << "  --   x\r\n-- \r\n  -- y"
            << "x\r\n-- \r\n  -- y";
        QTest::newRow("line selection: column 0")
            << "  a\r\n  b\r\nc" << QList<int>{0, 1, 1, 1} << int(QsciScintilla::SC_SEL_LINES)
            << "--   a\r\n--   b\r\nc"
            << "--   a\r\n--   b";
        // The rectangle's left edge is column 3, so the marker goes in at column 3 of each line
        // and the short line "ab" is padded with one blank to reach it.
        QTest::newRow("column selection: the left column, short lines padded")
            << "abcdef\r\nab\r\nabcdef" << QList<int>{0, 4, 2, 3} << int(QsciScintilla::SC_SEL_RECTANGLE)
            << "abc-- def\r\nab -- \r\nabc-- def"
            << "";
        QTest::newRow("column selection taken off again")
            << "abc-- def\r\nabc-- def" << QList<int>{0, 3, 1, 6} << int(QsciScintilla::SC_SEL_RECTANGLE)
            << "abcdef\r\nabcdef"
            << "";
    }

    void commentToggle()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, selection);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QFETCH(QString, selected);
        TableCreatorWindow *w = open();
        w->ui->pages->setCurrentIndex(1);
        QsciScintilla *editor = w->scriptEditor;
        setEditor(editor, text, selection, mode);
        // Ctrl+D is typed into the editor as the user would.
        QTest::keyClick(editor, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(editor->text(), expected);
        // The selected text is not compared for a rectangle, its rows giving no single text.
        if (mode != QsciScintilla::SC_SEL_RECTANGLE)
            QCOMPARE(editor->selectedText(), selected);
        // The toggle keeps the selection mode it found.
        QCOMPARE(editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONMODE), long(mode));
        QVERIFY(w->ui->undoButton->isEnabled());
        // One undo gives back the exact text and leaves nothing more to undo, so the toggle was a
        // single step.
        editor->undo();
        QCOMPARE(editor->text(), text);
        QVERIFY(!editor->isUndoAvailable());
    }

    // Indent and unindent without a selection (Tab and Shift+Tab in the editor): two blanks in
    // front of the caret line, up to two taken off; the caret stays on its character.
    void indentAndUnindentTheCaretLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("indent");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caretAfter");
        // Indent puts two blanks before the line, caret 3 to 5; one leading blank is all that can
        // be taken off, caret 3 to 2; of four blanks two go, caret 6 to 4; a line of blanks only
        // stays as it is.
        QTest::newRow("indent") << "select 1" << 3 << true << "  select 1" << 5;
        QTest::newRow("unindent one blank") << " select 1" << 3 << false << "select 1" << 2;
        QTest::newRow("unindent four blanks") << "    select 1" << 6 << false << "  select 1" << 4;
        QTest::newRow("unindent a blank line: unchanged") << "  " << 1 << false << "  " << 1;
    }

    void indentAndUnindentTheCaretLine()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, indent);
        QFETCH(QString, expected);
        QFETCH(int, caretAfter);
        TableCreatorWindow *w = open();
        w->ui->pages->setCurrentIndex(1);
        QsciScintilla *editor = w->scriptEditor;
        editor->setText(text);
        editor->setCursorPosition(0, caret);
        editor->setFocus();
        w->activateWindow();
        if (indent)
            w->onIndent();
        else
            w->onUnindent();
        QCOMPARE(editor->text(), expected);
        int line = 0, index = 0;
        editor->getCursorPosition(&line, &index);
        QCOMPARE(index, caretAfter);
    }

    // F5 puts the design's script back after hand edits, with no undo history; the tool bar
    // follows the editor; the script is saved to the file the user names as it stands.
    void rebuildAndSave()
    {
        RecordingDesktop desk;
        TableCreatorWindow *w = open();
        w->ui->tableNameEdit->setText(QStringLiteral("t"));
        appendRow(*w, QStringLiteral("id"), QStringLiteral("INT"));
        w->ui->pages->setCurrentIndex(1);
        QsciScintilla *editor = w->scriptEditor;
        const QString script = editor->text();
        QVERIFY(script.contains(QStringLiteral("`id` INT")));
        // A fresh script has no undo history and no selection, so undo and copy start disabled;
        // the edit and selectAll below turn them on together with the menu's cut.
        QVERIFY(!w->ui->undoButton->isEnabled());
        QVERIFY(!w->ui->copyButton->isEnabled());
        // The added comment line has non-ASCII letters, so reading the saved file back as UTF-8
        // checks how it was written.
        editor->insertAt(QStringLiteral("\r\n-- ação"), editor->lines() - 1, int(editor->text(editor->lines() - 1).size()));
        editor->selectAll();
        QVERIFY(w->ui->undoButton->isEnabled());
        QVERIFY(w->ui->copyButton->isEnabled());
        QVERIFY(w->scriptMenu->findChild<QAction *>(QStringLiteral("cutAction"))->isEnabled());
        const QString edited = editor->text();

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("criar"));
        // The name the save dialog returns; the file is found under that name with ".sql" added.
        desk.fileNames = {file};
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QFile saved(file + QStringLiteral(".sql"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(saved.readAll()), edited);
        QVERIFY(desk.boxes.isEmpty());

        // F5 replaces the edited text with the design's script and clears the undo history, which
        // turns undo and redo off.
        QTest::keyClick(editor, Qt::Key_F5);
        QCOMPARE(editor->text(), script);
        QVERIFY(!editor->isUndoAvailable());
        QVERIFY(!w->ui->undoButton->isEnabled());
        QVERIFY(!w->ui->redoButton->isEnabled());
    }

    // Replace all in the script page: one undo step, the count told with its own text.
    void replaceAllTellsTheCount()
    {
        RecordingDesktop desk;
        TableCreatorWindow *w = open();
        w->ui->pages->setCurrentIndex(1);
        QsciScintilla *editor = w->scriptEditor;
        editor->setText(QStringLiteral("x = 1\r\nX = 2\r\nx = 3"));
        editor->setCursorPosition(0, 0);
        QTest::keyClick(editor, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(w->replaceDialog && w->replaceDialog->isVisible());
        w->replaceDialog->findEdit()->setText(QStringLiteral("x"));
        w->replaceDialog->replacementEdit()->setText(QStringLiteral("y"));
        w->replaceDialog->setOptions({QString(), QString(), true, true, false});
        w->replaceDialog->replaceAllButton()->click();
        QCOMPARE(editor->text(), QStringLiteral("y = 1\r\nX = 2\r\ny = 3"));
        QCOMPARE(boxTexts(desk), QStringList{"2 dctab_c2"});
        // Leaving the page closes the dialog.
        w->ui->pages->setCurrentIndex(0);
        QVERIFY(!w->replaceDialog->isVisible());
    }

    // Ctrl+J offers the statement templates; the one chosen goes in as it stands.
    void templatesGoInUnchanged()
    {
        TableCreatorWindow *w = open();
        // Shown and exposed so the template popup can become visible.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->ui->pages->setCurrentIndex(1);
        QsciScintilla *editor = w->scriptEditor;
        editor->setText(QStringLiteral("sh"));
        editor->setCursorPosition(0, 2);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_J, Qt::ControlModifier);
        QVERIFY(w->templateCompletion->isVisible());
        // After "sh" and Ctrl+J the list has 23 templates, the current one starting with "sh";
        // Return replaces the typed "sh" with that template, placeholder brackets included.
        QCOMPARE(w->templateCompletion->count(), 23);
        QCOMPARE(w->templateCompletion->currentItem()->text(), QStringLiteral("show columns from [table name];"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(editor->text(), QStringLiteral("show columns from [table name];"));
    }

    void emptyNameCreatesNothing()
    {
        RecordingDesktop desk;
        TableCreatorWindow *w = open();
        appendRow(*w, QStringLiteral("id"), QStringLiteral("INT"));
        // A name of blanks only counts as no name: an information box, nothing created and the row
        // kept.
        w->ui->tableNameEdit->setText(QStringLiteral("   "));
        w->onCreateTable();
        QCOMPARE(boxTexts(desk), QStringList{"dctab_c3"});
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Information);
        QCOMPARE(w->designRows->rowCount(), 1);
    }

    // The customers design created on the server: its columns, keys and comments as designed;
    // the window empties itself and the name joins the name list.
    void createsTheCustomersTable()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        connectTo(m_scratch->name());
        // The list already holds "a", so success must add the new name after it.
        tableNameList = sql::joinQuotedNames({"a"});
        RecordingDesktop desk;
        TableCreatorWindow *w = open();
        w->ui->tableNameEdit->setText(QStringLiteral("clientes"));
        w->ui->collationCombo->setCurrentText(QStringLiteral("utf8mb4_general_ci"));
        // A comment ending in a backslash is read back from the server unchanged.
        w->ui->commentEdit->setPlainText(QStringLiteral("C:\\temp\\"));
        appendRow(*w, QStringLiteral("id"), QStringLiteral("INT"), QStringLiteral("11"), {"pk", "ai"});
        appendRow(*w, QStringLiteral("nome"), QStringLiteral("VARCHAR"), QStringLiteral("100"), {"nn"}, {},
                  QStringLiteral("the customer's \"name\""));
        appendRow(*w, QStringLiteral("email"), QStringLiteral("VARCHAR"), QStringLiteral("150"), {"uk"});
        appendRow(*w, QStringLiteral("situacao"), QStringLiteral("TINYINT"), QStringLiteral("1"), {"indx"},
                  QStringLiteral("0"));
        w->onCreateTable();
        QCOMPARE(boxTexts(desk), QStringList{"dctab_c4"});

        const QString schema = sql::quoteStandardLiteral(m_scratch->name());
        QCOMPARE(column(m_admin.get(),
                        QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA, COLUMN_COMMENT "
                                       "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ")
                            + schema + QStringLiteral(" AND TABLE_NAME = 'clientes' ORDER BY ORDINAL_POSITION")),
                 (QStringList{"id|int(11)|NO|<null>|auto_increment|", "nome|varchar(100)|NO|<null>||the customer's \"name\"",
                              "email|varchar(150)|YES|NULL||", "situacao|tinyint(1)|YES|0||"}));
        QCOMPARE(column(m_admin.get(),
                        QStringLiteral("SELECT INDEX_NAME, COLUMN_NAME, NON_UNIQUE FROM information_schema.STATISTICS "
                                       "WHERE TABLE_SCHEMA = ")
                            + schema + QStringLiteral(" AND TABLE_NAME = 'clientes' ORDER BY INDEX_NAME")),
                 (QStringList{"indx_clientes_situacao|situacao|1", "PRIMARY|id|0", "uk_clientes_email|email|0"}));
        QCOMPARE(column(m_admin.get(),
                        QStringLiteral("SELECT TABLE_COMMENT, TABLE_COLLATION, ENGINE FROM information_schema.TABLES "
                                       "WHERE TABLE_SCHEMA = ")
                            + schema + QStringLiteral(" AND TABLE_NAME = 'clientes'")),
                 QStringList{"C:\\temp\\|utf8mb4_general_ci|InnoDB"});

        QCOMPARE(w->designRows->rowCount(), 0);
        QVERIFY(w->ui->tableNameEdit->text().isEmpty());
        QVERIFY(w->ui->commentEdit->toPlainText().isEmpty());
        QVERIFY(w->scriptEditor->text().isEmpty());
        QCOMPARE(sql::splitQuotedNames(tableNameList), (QStringList{"a", "clientes"}));
        // The row identities keep counting in the same window.
        w->onAppendRow();
        QCOMPARE(w->designRows->fieldText(QStringLiteral("linha")), QStringLiteral("5"));
    }

    // A design the server refuses: its message in the error box, the design kept.
    void failingCreateKeepsTheDesign()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        connectTo(m_scratch->name());
        RecordingDesktop desk;
        TableCreatorWindow *w = open();
        w->ui->tableNameEdit->setText(QStringLiteral("dup"));
        appendRow(*w, QStringLiteral("a"), QStringLiteral("INT"));
        // Two columns named a: the server refuses the CREATE TABLE.
        appendRow(*w, QStringLiteral("a"), QStringLiteral("INT"));
        w->onCreateTable();
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        // The error box starts with the key dctab_c5, then statement number 1 and its text, and
        // ends with the server's message.
        QVERIFY2(desk.boxes[0].text.startsWith(QStringLiteral("dctab_c5\r\n\r\ndtred_6 # 1:\r\nCREATE TABLE `dup`"))
                     && desk.boxes[0].text.endsWith(QStringLiteral("\r\n\r\nSQL Error: Duplicate column name 'a'")),
                 qPrintable(desk.boxes[0].text));
        QCOMPARE(w->designRows->rowCount(), 2);
        QCOMPARE(w->ui->tableNameEdit->text(), QStringLiteral("dup"));
        // A failed create adds nothing to the name list.
        QVERIFY(tableNameList.isEmpty());
    }

    // A name that is taken: the server's error, the design kept, the table untouched.
    void existingNameFailsAndKeepsTheDesign()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        connectTo(m_scratch->name());
        // The table is made through the admin connection, outside the program.
        m_admin->executeDirect(QStringLiteral("CREATE TABLE `%1`.taken (x INT)").arg(m_scratch->name()));
        RecordingDesktop desk;
        TableCreatorWindow *w = open();
        w->ui->tableNameEdit->setText(QStringLiteral("taken"));
        appendRow(*w, QStringLiteral("id"), QStringLiteral("INT"));
        w->onCreateTable();
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        QVERIFY2(desk.boxes[0].text.contains(QStringLiteral("Table 'taken' already exists")), qPrintable(desk.boxes[0].text));
        QCOMPARE(w->designRows->rowCount(), 1);
        QCOMPARE(w->ui->tableNameEdit->text(), QStringLiteral("taken"));
        // The existing table still has only its column x.
        QCOMPARE(column(m_admin.get(), QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                                                      "TABLE_SCHEMA = '%1' AND TABLE_NAME = 'taken'")
                                           .arg(m_scratch->name())),
                 QStringList{"x"});
    }

    // Text defaults go out as literals, numbers on numeric columns and keywords as typed; with
    // the collation left empty the table takes its database's (utf8mb4 in a latin1 server),
    // whose collations the list offers first.
    void defaultsAndTheDatabasesCollation()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // The scratch database's character set is changed before connecting, so the program reads
        // utf8mb4 as its default.
        m_admin->executeDirect(QStringLiteral("ALTER DATABASE `%1` CHARACTER SET utf8mb4").arg(m_scratch->name()));
        connectTo(m_scratch->name());
        RecordingDesktop desk;
        TableCreatorWindow *w = open();
        QCOMPARE(w->ui->collationCombo->currentText(), QString());
        // The first entry is blank, meaning the database's collation; the one after it is a
        // utf8mb4 collation.
        QCOMPARE(w->ui->collationCombo->itemText(0), QString());
        QVERIFY2(w->ui->collationCombo->itemText(1).startsWith(QLatin1String("utf8mb4_")),
                 qPrintable(w->ui->collationCombo->itemText(1)));
        w->ui->tableNameEdit->setText(QStringLiteral("d"));
        appendRow(*w, QStringLiteral("q"), QStringLiteral("VARCHAR"), QStringLiteral("20"), {}, QStringLiteral("it's"));
        appendRow(*w, QStringLiteral("w"), QStringLiteral("VARCHAR"), QStringLiteral("20"), {}, QStringLiteral("word"));
        appendRow(*w, QStringLiteral("z"), QStringLiteral("VARCHAR"), QStringLiteral("20"), {}, QStringLiteral("007"));
        appendRow(*w, QStringLiteral("n"), QStringLiteral("INT"), {}, {}, QStringLiteral("5"));
        appendRow(*w, QStringLiteral("t"), QStringLiteral("DATETIME"), {}, {}, QStringLiteral("CURRENT_TIMESTAMP"));
        w->onCreateTable();
        QCOMPARE(boxTexts(desk), QStringList{"dctab_c4"});
        const QString schema = sql::quoteStandardLiteral(m_scratch->name());
        QCOMPARE(column(m_admin.get(), QStringLiteral("SELECT COLUMN_NAME, COLUMN_DEFAULT FROM information_schema.COLUMNS "
                                                      "WHERE TABLE_SCHEMA = ")
                                           + schema + QStringLiteral(" AND TABLE_NAME = 'd' ORDER BY ORDINAL_POSITION")),
                 (QStringList{"q|'it''s'", "w|'word'", "z|'007'", "n|5", "t|current_timestamp()"}));
        QCOMPARE(column(m_admin.get(), QStringLiteral("SELECT TABLE_COLLATION FROM information_schema.TABLES WHERE "
                                                      "TABLE_SCHEMA = ")
                                           + schema + QStringLiteral(" AND TABLE_NAME = 'd'")),
                 QStringList{"utf8mb4_general_ci"});
    }

    // F9 stops at the first statement that fails and names it; what ran before stays, nothing
    // after it runs, and no success is told.
    void runStopsAtTheFirstFailure()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        connectTo(m_scratch->name());
        RecordingDesktop desk;
        TableCreatorWindow *w = open();
        appendRow(*w, QStringLiteral("id"), QStringLiteral("INT"));
        w->ui->pages->setCurrentIndex(1);
        // Three statements where the second repeats the first and so fails.
        w->scriptEditor->setText(QStringLiteral("CREATE TABLE f1 (a INT);\r\nCREATE TABLE f1 (a INT);\r\n"
                                                "CREATE TABLE f2 (b INT);"));
        QTest::keyClick(w->scriptEditor, Qt::Key_F9);
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        // The box names statement 2 and shows it without its semicolon, then the server's message;
        // no success box follows it.
        QCOMPARE(desk.boxes[0].text, QStringLiteral("dctab_c5\r\n\r\ndtred_6 # 2:\r\nCREATE TABLE f1 (a INT)\r\n\r\n"
                                                    "SQL Error: Table 'f1' already exists"));
        // Only f1 exists: the first statement ran and the third never did.
        QCOMPARE(column(m_admin.get(), QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                                                      "TABLE_SCHEMA = '%1' ORDER BY 1")
                                           .arg(m_scratch->name())),
                 QStringList{"f1"});
        QCOMPARE(w->designRows->rowCount(), 1);
    }

    // F9 runs the editor's text as typed; the design stays. A table
    // named with "." before it completes with its fields and inserts the bare field name; the
    // highlighter colours the tables' names.
    void runsTheEditorsTextAndCompletesFields()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        connectTo(m_scratch->name());
        m_admin->executeDirect(QStringLiteral("CREATE TABLE `%1`.clientes (id INT, nome VARCHAR(20))").arg(m_scratch->name()));
        tableNameList = sql::joinQuotedNames({"clientes"});
        viewNameList.clear();
        RecordingDesktop desk;
        TableCreatorWindow *w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The design's name and row are ignored by F9, which runs only the editor's text.
        w->ui->tableNameEdit->setText(QStringLiteral("ignored"));
        appendRow(*w, QStringLiteral("id"), QStringLiteral("INT"));
        w->ui->pages->setCurrentIndex(1);
        QsciScintilla *editor = w->scriptEditor;
        // The lexer's keyword set 7 holds the table names from tableNameList, here clientes.
        QCOMPARE(QByteArray(dataModule->sqlLexer->keywords(7)), QByteArray("clientes"));
        editor->setText(QStringLiteral("INSERT INTO clientes VALUES (1, 'a');\r\nUPDATE clientes SET clientes"));
        editor->setCursorPosition(1, 28);
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("."));
        QTRY_VERIFY(w->wordCompletion->isVisible());
        // Typing "." after the table's name opens the completion with its two fields; Down then
        // Return picks the second, nome, which goes in bare after the dot.
        QCOMPARE(w->wordCompletion->count(), 2);
        QTest::keyClick(editor, Qt::Key_Down);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(editor->text(1), QStringLiteral("UPDATE clientes SET clientes.nome"));
        // The semicolon inside the literal must not split the statement; the row 1|b;c shows the
        // INSERT ran and then the whole UPDATE.
        editor->append(QStringLiteral(" = 'b;c';"));

        QTest::keyClick(editor, Qt::Key_F9);
        QCOMPARE(boxTexts(desk), QStringList{"dctab_c4"});
        QCOMPARE(column(m_admin.get(), QStringLiteral("SELECT id, nome FROM `%1`.clientes").arg(m_scratch->name())),
                 QStringList{"1|b;c"});
        QCOMPARE(w->designRows->rowCount(), 1);
        QVERIFY(editor->text().endsWith(QStringLiteral(" = 'b;c';")));
        // Running the script leaves autocommit on.
        QVERIFY(serverConnection->autoCommit());
    }

    // Names with a backquote, a quote, a blank and non-ASCII letters are created as typed,
    // keys included, and the name joins the name list whole.
    void createsHostileNamesAsTyped()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        connectTo(m_scratch->name());
        RecordingDesktop desk;
        TableCreatorWindow *w = open();
        // A backquote, double quotes, a comma, blanks and non-ASCII letters in one table name.
        const QString table = QStringLiteral("pe`di \"dos\", ação");
        w->ui->tableNameEdit->setText(table);
        appendRow(*w, QStringLiteral("có`d"), QStringLiteral("INT"), {}, {"pk"});
        appendRow(*w, QStringLiteral("nome 'x'"), QStringLiteral("VARCHAR"), QStringLiteral("20"), {"uk", "indx"});
        w->onCreateTable();
        QCOMPARE(boxTexts(desk), QStringList{"dctab_c4"});
        const QString schema = sql::quoteStandardLiteral(m_scratch->name());
        QCOMPARE(column(m_admin.get(), QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ")
                                           + schema),
                 QStringList{table});
        QCOMPARE(column(m_admin.get(),
                        QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ") + schema
                            + QStringLiteral(" ORDER BY ORDINAL_POSITION")),
                 (QStringList{"có`d", "nome 'x'"}));
        QCOMPARE(column(m_admin.get(),
                        QStringLiteral("SELECT INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = ")
                            + schema + QStringLiteral(" ORDER BY INDEX_NAME")),
                 (QStringList{"indx_" + table + "_nome 'x'|nome 'x'", "PRIMARY|có`d", "uk_" + table + "_nome 'x'|nome 'x'"}));
        // The name list holds the name as one entry, its comma included.
        QCOMPARE(sql::splitQuotedNames(tableNameList), QStringList{table});
    }

    // SQLite: the script runs inside BEGIN TRANSACTION ... COMMIT, with the indexes, and the
    // connection is back in read committed afterwards.
    void createsOnSqlite()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        RecordingDesktop desk;
        // An SQLite file in a temporary directory; the other connection values stay empty.
        connectSharedConnection({"SQLite 3", "", "", "", "", "", dir.filePath("local.db")}, ConnectSite::ConnectionsGrid);
        QCOMPARE(serverFamily, QStringLiteral("sqlite"));
        TableCreatorWindow *w = open();
        // The engine box is hidden for SQLite.
        QVERIFY(w->ui->engineCombo->isHidden());
        w->ui->tableNameEdit->setText(QStringLiteral("my \"t\""));
        appendRow(*w, QStringLiteral("id"), QStringLiteral("INTEGER"), {}, {"pk", "ai"});
        appendRow(*w, QStringLiteral("na me"), QStringLiteral("VARCHAR"), QStringLiteral("20"), {"uk"});
        w->onCreateTable();
        QCOMPARE(boxTexts(desk), QStringList{"dctab_c4"});
        // After the create the connection is in read committed again.
        QCOMPARE(serverConnection->transactIsolation(), db::TransactionIsolation::ReadCommitted);
        QCOMPARE(column(serverConnection, QStringLiteral("SELECT name, type FROM sqlite_master WHERE tbl_name = 'my \"t\"' ORDER BY 1")),
                 (QStringList{"my \"t\"|table", "uk_my \"t\"_na me|index"}));
        // The connection is closed before the directory holding the file is removed at the end of
        // the test.
        serverConnection->disconnect();
    }
};

// Builds the application object and runs every private slot as a test; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestTableCreator)
#include "tst_tablecreator.moc"
