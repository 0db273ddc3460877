// The data tab against the test server: choosing a table, the row count, first / previous /
// next / last / go-to and the page-size input over a 250-row table, the search over every
// column (typed text matches itself literally in both sql modes), ordering, every value shown
// as stored, and opening without reconnecting unless the server dropped the session.
#include "core/DataGridDelegate.h"
#include "core/Messages.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "formats/FormatSettings.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/MainWindow.h"
#include "support/FormChildren.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"

#include <QtTest>

// Tests that reach the server check for it first, then build the scratch database with makeFixture
// and connect through startConnected; cleanup tears the window down and then resets m_scratch
// before m_admin, the connection the scratch database was built on.
class TestDataTab : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;
    std::unique_ptr<db::Connection> m_admin;
    // Scratch database made through the admin connection from the prefix "tst_datatab"; its name()
    // is the database the window connects to.
    std::unique_ptr<testserver::ScratchDatabase> m_scratch;

    DataTab &tab() const { return *mainWindow->dataTab(); }


    void makeFixture()
    {
        m_admin = testserver::connect(testserver::admin());
        m_scratch = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_datatab"));
        // USE makes the unqualified table names below land in the scratch database.
        m_admin->executeDirect(QStringLiteral("USE ") + m_admin->quoteIdentifier(m_scratch->name()));
        // linhas holds ids 1 to 250 from the seq_1_to_250 sequence table, with nome zero-padded to
        // three digits (7 becomes 'n007'); vlinhas shows ids up to 10; textos holds LIKE
        // wildcards, a backslash, a quote and '!'; valores holds extreme values per type in row 1
        // and zero, empty or opposite-edge values in row 2.
        for (const char *sql : {
                 "CREATE TABLE linhas (id INT PRIMARY KEY, nome VARCHAR(20))",
                 "INSERT INTO linhas SELECT seq, concat('n', lpad(seq, 3, '0')) FROM seq_1_to_250",
                 "CREATE VIEW vlinhas AS SELECT * FROM linhas WHERE id <= 10",
                 "CREATE TABLE textos (id INT PRIMARY KEY, txt VARCHAR(20))",
                 "INSERT INTO textos VALUES (1, 'a'), (2, '50%'), (3, '5000'), (4, 'x_y'), (5, 'xay'), "
                 "(6, 'back\\\\slash'), (7, 'it''s'), (8, 'hi!')",
                 "CREATE TABLE valores (id INT PRIMARY KEY, dec65 DECIMAL(65,30), f FLOAT, d DOUBLE, "
                 "bu BIGINT UNSIGNED, bi BIGINT, dt DATETIME(6), t TIME(6), dd DATE, b BLOB, vb VARBINARY(8), "
                 "j JSON, e ENUM('a','b c'), s SET('x','y'), n VARCHAR(5), longo TEXT)",
                 "INSERT INTO valores VALUES (1, '-99999999999999999999999999999999999.999999999999999999999999999999', "
                 "-3.40282e38, 1.7976931348623157e308, 18446744073709551615, -9223372036854775808, "
                 "'2024-03-05 10:20:30.123456', '-838:59:59.000000', '2024-02-29', x'00FF41', x'DEADBEEF', "
                 "'{\"a\": [1, 2]}', 'b c', 'x,y', NULL, repeat('w', 2000)), "
                 "(2, 0.5, 0, 4.9e-324, 0, 0, '1000-01-01 00:00:00.000001', '00:00:00.5', '9999-12-31', '', '', "
                 "'null', 'a', '', '', '')",
             })
            m_admin->executeDirect(QString::fromLatin1(sql));
    }

    // The main window connected through its connections grid to the fixture database.
    void startConnected()
    {
        m_window.start();
        // The window connects through its own connections grid under the name "dados", so the data
        // tab uses the window's serverConnection session.
        QVERIFY(m_window.connectToTestServer(QStringLiteral("dados"), m_scratch->name()));
        // The texts below are written for the default regional settings.
        formats::defaults() = formats::FormatSettings();
    }

    // Fails the test when the chooser lacks the name; otherwise selects it and opens the chosen
    // table.
    void choose(const QString &table)
    {
        const int index = child<QComboBox>(tab(), "tableChooser")->findText(table);
        QVERIFY2(index >= 0, qPrintable(table));
        child<QComboBox>(tab(), "tableChooser")->setCurrentIndex(index);
        tab().openChosenTable();
    }

    // The shown texts of a grid column, top to bottom.
    QStringList column(int col) const
    {
        QStringList texts;
        QAbstractItemModel *model = child<QTableView>(tab(), "rowsGrid")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << DataGridDelegate::cellText(model->index(row, col));
        return texts;
    }

    // First and last id shown, and how many rows.
    QString shownIds() const
    {
        const QStringList ids = column(0);
        // Gives e.g. "1-100/100" for the first page, "129-120/10" when sorted descending, and
        // "none" for an empty grid.
        return ids.isEmpty() ? QStringLiteral("none") : ids.first() + QLatin1Char('-') + ids.last() + QLatin1Char('/') + QString::number(ids.size());
    }

    QString cell(int row, const QString &fieldName) const
    {
        // The field name is turned into a field index of the rows query and then into a grid
        // column through columnOfField.
        const int field = tab().rows()->fieldIndex(fieldName);
        const int col = tab().rowsModel()->columnOfField(field);
        return DataGridDelegate::cellText(child<QTableView>(tab(), "rowsGrid")->model()->index(row, col));
    }

    QString serverValue(const QString &sql)
    {
        // Runs on the window's own serverConnection, so connection ids and session variables read
        // here belong to the tab's session.
        db::Query q(serverConnection);
        q.setSQL(sql);
        q.open();
        return q.text(0, 0);
    }

private slots:
    void init()
    {
        QVERIFY(m_window.setUp());
    }

    void cleanup()
    {
        m_window.tearDown();
        m_scratch.reset();
        m_admin.reset();
    }

    void testPagesThroughTheRows()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        RecordingDesktop desk;
        startConnected();
        choose(QStringLiteral("linhas"));
        // The row count label is zero-padded to six digits, and countedRows holds the same total
        // as a number.
        QCOMPARE(child<QLabel>(tab(), "rowCountLabel")->text(), QStringLiteral("000250"));
        QCOMPARE(countedRows, qint64(250));
        // With 100 rows per page, 250 rows make three pages: 1-100, 101-200 and 201-250.
        QCOMPARE(shownIds(), QStringLiteral("1-100/100"));
        QCOMPARE(child<QLineEdit>(tab(), "pageEdit")->text(), QStringLiteral("1"));

        child<QToolButton>(tab(), "lastPageButton")->click();
        QCOMPARE(child<QLineEdit>(tab(), "pageEdit")->text(), QStringLiteral("3"));
        QCOMPARE(shownIds(), QStringLiteral("201-250/50"));
        // Next on the last page, and previous on the first, stay where they are.
        child<QToolButton>(tab(), "nextPageButton")->click();
        QCOMPARE(child<QLineEdit>(tab(), "pageEdit")->text(), QStringLiteral("3"));
        QCOMPARE(shownIds(), QStringLiteral("201-250/50"));
        child<QToolButton>(tab(), "previousPageButton")->click();
        QCOMPARE(shownIds(), QStringLiteral("101-200/100"));
        child<QToolButton>(tab(), "firstPageButton")->click();
        child<QToolButton>(tab(), "previousPageButton")->click();
        QCOMPARE(child<QLineEdit>(tab(), "pageEdit")->text(), QStringLiteral("1"));
        QCOMPARE(shownIds(), QStringLiteral("1-100/100"));

        child<QLineEdit>(tab(), "pageEdit")->setText(QStringLiteral("2"));
        child<QPushButton>(tab(), "goToPageButton")->click();
        QCOMPARE(shownIds(), QStringLiteral("101-200/100"));
        // A page past the end is clamped on Enter: 99 becomes 3.
        child<QLineEdit>(tab(), "pageEdit")->setText(QStringLiteral("99"));
        QTest::keyClick(child<QLineEdit>(tab(), "pageEdit"), Qt::Key_Return);
        QCOMPARE(child<QLineEdit>(tab(), "pageEdit")->text(), QStringLiteral("3"));

        // The page size: letters never reach it, Enter applies it, an empty one becomes 1.
        child<QLineEdit>(tab(), "rowsPerPageEdit")->setText(QStringLiteral("30"));
        QTest::keyClicks(child<QLineEdit>(tab(), "rowsPerPageEdit"), QStringLiteral("ab"));
        QCOMPARE(child<QLineEdit>(tab(), "rowsPerPageEdit")->text(), QStringLiteral("30"));
        // Enter in the page-size box applies both inputs: 30 rows per page on page 2 shows ids 31
        // to 60.
        child<QLineEdit>(tab(), "pageEdit")->setText(QStringLiteral("2"));
        QTest::keyClick(child<QLineEdit>(tab(), "rowsPerPageEdit"), Qt::Key_Return);
        QCOMPARE(shownIds(), QStringLiteral("31-60/30"));
        // With the size cleared and page 2 still current, next shows page 3 at one row per page,
        // which is id 3.
        child<QLineEdit>(tab(), "rowsPerPageEdit")->clear();
        child<QToolButton>(tab(), "nextPageButton")->click();
        QCOMPARE(child<QLineEdit>(tab(), "rowsPerPageEdit")->text(), QStringLiteral("1"));
        QCOMPARE(shownIds(), QStringLiteral("3-3/1"));

        // Paging off shows every row; on again starts at page 1.
        child<QLineEdit>(tab(), "rowsPerPageEdit")->setText(QStringLiteral("100"));
        // The first click turns paging off and disables the page controls; the second turns it
        // back on.
        child<QCheckBox>(tab(), "limitRowsCheck")->click();
        QCOMPARE(shownIds(), QStringLiteral("1-250/250"));
        QVERIFY(!child<QWidget>(tab(), "pageControlsPanel")->isEnabled());
        child<QCheckBox>(tab(), "limitRowsCheck")->click();
        QVERIFY(child<QWidget>(tab(), "pageControlsPanel")->isEnabled());
        QCOMPARE(child<QLineEdit>(tab(), "pageEdit")->text(), QStringLiteral("1"));
        QCOMPARE(shownIds(), QStringLiteral("1-100/100"));

        // A view opens like a table, with the view's picture in the chooser.
        const int view = child<QComboBox>(tab(), "tableChooser")->findText(QStringLiteral("vlinhas"));
        // Views are listed after the last table in the chooser, with a different icon from the
        // first item.
        QVERIFY(view > tab().lastTableIndex());
        QVERIFY(child<QComboBox>(tab(), "tableChooser")->itemIcon(view).cacheKey() != child<QComboBox>(tab(), "tableChooser")->itemIcon(0).cacheKey());
        choose(QStringLiteral("vlinhas"));
        QCOMPARE(child<QLabel>(tab(), "rowCountLabel")->text(), QStringLiteral("000010"));
        QCOMPARE(shownIds(), QStringLiteral("1-10/10"));
        QVERIFY2(desk.boxes.isEmpty(), desk.boxes.isEmpty() ? "" : qPrintable(desk.boxes[0].text));
    }

    void testSearchOrderAndRemoveSearch()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        RecordingDesktop desk;
        startConnected();
        choose(QStringLiteral("linhas"));
        child<QToolButton>(tab(), "lastPageButton")->click();

        // A search from page 3 that finds 10 rows shows its only page and counts them.
        child<QLineEdit>(tab(), "searchEdit")->setText(QStringLiteral("n12"));
        QTest::keyClick(child<QLineEdit>(tab(), "searchEdit"), Qt::Key_Return);
        QCOMPARE(child<QLabel>(tab(), "rowCountLabel")->text(), QStringLiteral("000010"));
        QCOMPARE(child<QLineEdit>(tab(), "pageEdit")->text(), QStringLiteral("1"));
        QCOMPARE(shownIds(), QStringLiteral("120-129/10"));

        // Ordering by the selected column, fixed and by title clicks; the search stays.
        child<QTableView>(tab(), "rowsGrid")->setCurrentIndex(child<QTableView>(tab(), "rowsGrid")->model()->index(0, 0));
        child<QToolButton>(tab(), "sortDescendingButton")->click();
        QCOMPARE(shownIds(), QStringLiteral("129-120/10"));
        // The first header click orders by nome ascending, the second reverses it.
        emit child<QTableView>(tab(), "rowsGrid")->horizontalHeader()->sectionClicked(1);
        QCOMPARE(column(1).first(), QStringLiteral("n120"));
        emit child<QTableView>(tab(), "rowsGrid")->horizontalHeader()->sectionClicked(1);
        QCOMPARE(column(1).first(), QStringLiteral("n129"));

        // A search nothing takes part in (letters only match the text column) still works.
        child<QLineEdit>(tab(), "searchEdit")->setText(QStringLiteral("nothing-like-this"));
        child<QToolButton>(tab(), "applySearchButton")->click();
        QCOMPARE(shownIds(), QStringLiteral("none"));
        QCOMPARE(child<QLabel>(tab(), "rowCountLabel")->text(), QStringLiteral("000000"));

        // Removing the search shows every row again, in the same order and page size.
        child<QLineEdit>(tab(), "rowsPerPageEdit")->setText(QStringLiteral("50"));
        child<QToolButton>(tab(), "removeSearchButton")->click();
        QVERIFY(child<QLineEdit>(tab(), "searchEdit")->text().isEmpty());
        QCOMPARE(child<QLabel>(tab(), "rowCountLabel")->text(), QStringLiteral("000250"));
        QCOMPARE(column(1).first(), QStringLiteral("n250"));
        child<QToolButton>(tab(), "lastPageButton")->click();
        QCOMPARE(child<QLineEdit>(tab(), "pageEdit")->text(), QStringLiteral("5"));
        QCOMPARE(shownIds(), QStringLiteral("50-1/50"));
        QVERIFY2(desk.boxes.isEmpty(), desk.boxes.isEmpty() ? "" : qPrintable(desk.boxes[0].text));
    }

    void testSearchMatchesTypedTextItself_data()
    {
        QTest::addColumn<bool>("noBackslashEscapes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // Each text is tried in default mode and with NO_BACKSLASH_ESCAPES; e.g. "_" must find
        // only 'x_y' and not 'xay', and "%" only '50%'.
        for (bool mode : {false, true}) {
            const char *m = mode ? "no backslash escapes: " : "default mode: ";
            QTest::addRow("%spercent", m) << mode << "%" << QStringList{"50%"};
            QTest::addRow("%sunderscore", m) << mode << "_" << QStringList{"x_y"};
            QTest::addRow("%sbackslash", m) << mode << "\\" << QStringList{"back\\slash"};
            QTest::addRow("%squote", m) << mode << "it's" << QStringList{"it's"};
            QTest::addRow("%sescape char", m) << mode << "!" << QStringList{"hi!"};
            // Texts made of quotes, backslashes and a comment mark must match no row, showing the
            // typed text is compared as plain text.
            QTest::addRow("%shostile", m) << mode << "\\') OR 1=1 #" << QStringList{};
            QTest::addRow("%shostile doubled quote", m) << mode << "'' OR ''='" << QStringList{};
        }
    }

    void testSearchMatchesTypedTextItself()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(bool, noBackslashEscapes);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        makeFixture();
        RecordingDesktop desk;
        startConnected();
        // The mode is set on the window's own session, so the tab's search queries run under it.
        if (noBackslashEscapes)
            serverConnection->executeDirect(QStringLiteral("SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES'"));
        choose(QStringLiteral("textos"));
        child<QLineEdit>(tab(), "searchEdit")->setText(text);
        child<QToolButton>(tab(), "applySearchButton")->click();
        QVERIFY2(desk.boxes.isEmpty(), desk.boxes.isEmpty() ? "" : qPrintable(desk.boxes[0].text));
        // The search must neither fail with a box nor leave the rows query closed, and the count
        // must equal the hits.
        QVERIFY(tab().rows()->isOpen());
        QCOMPARE(column(1), found);
        QCOMPARE(countedRows, qint64(found.size()));
        // Paging after the search still reads the same rows.
        child<QToolButton>(tab(), "lastPageButton")->click();
        QCOMPARE(column(1), found);
    }

    void testValuesShownAsStored()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        RecordingDesktop desk;
        startConnected();
        choose(QStringLiteral("valores"));
        QVERIFY2(desk.boxes.isEmpty(), desk.boxes.isEmpty() ? "" : qPrintable(desk.boxes[0].text));
        // DECIMAL(65,30) keeps all 35 integer and 30 fractional digits.
        QCOMPARE(cell(0, "dec65"), QStringLiteral("-99999999999999999999999999999999999.999999999999999999999999999999"));
        // Float and double cells are compared with the server's own concat() text of the same
        // value.
        QCOMPARE(cell(0, "f"), serverValue(QStringLiteral("SELECT concat(f) FROM valores WHERE id = 1")));
        QCOMPARE(cell(0, "d"), serverValue(QStringLiteral("SELECT concat(d) FROM valores WHERE id = 1")));
        QCOMPARE(cell(1, "d"), serverValue(QStringLiteral("SELECT concat(d) FROM valores WHERE id = 2")));
        QCOMPARE(cell(0, "bu"), QStringLiteral("18446744073709551615"));
        QCOMPARE(cell(0, "bi"), QStringLiteral("-9223372036854775808"));
        // Dates follow the default regional settings as month/day/year; fractional seconds keep
        // six digits, so 0.5 shows as .500000.
        QCOMPARE(cell(0, "dt"), QStringLiteral("03/05/2024 10:20:30.123456"));
        QCOMPARE(cell(1, "dt"), QStringLiteral("01/01/1000 00:00:00.000001"));
        QCOMPARE(cell(0, "t"), QStringLiteral("-838:59:59.000000"));
        QCOMPARE(cell(1, "t"), QStringLiteral("00:00:00.500000"));
        QCOMPARE(cell(0, "dd"), QStringLiteral("02/29/2024"));
        // Binary columns, BLOB and VARBINARY alike, show the "(BLOB)" marker rather than their
        // bytes.
        QCOMPARE(cell(0, "b"), QStringLiteral("(BLOB)"));
        QCOMPARE(cell(0, "vb"), QStringLiteral("(BLOB)"));
        QCOMPARE(cell(0, "j"), QStringLiteral("{\"a\": [1, 2]}"));
        QCOMPARE(cell(0, "e"), QStringLiteral("b c"));
        QCOMPARE(cell(0, "s"), QStringLiteral("x,y"));
        // NULL shows the delegate's null marker, while an empty string shows as empty text.
        QCOMPARE(cell(0, "n"), DataGridDelegate::nullText());
        QCOMPARE(cell(1, "n"), QString());
        // A narrow column of NULLs is fitted to its marker.
        const int n = tab().rowsModel()->columnOfField(tab().rows()->fieldIndex("n"));
        QVERIFY(child<QTableView>(tab(), "rowsGrid")->columnWidth(n) > child<QTableView>(tab(), "rowsGrid")->fontMetrics().horizontalAdvance(DataGridDelegate::nullText()));

        // Fitted columns stop at 400 pixels; memo and blob columns carry the "..." button.
        const int longColumn = tab().rowsModel()->columnOfField(tab().rows()->fieldIndex("longo"));
        QCOMPARE(child<QTableView>(tab(), "rowsGrid")->columnWidth(longColumn), 400);
        QVERIFY(DataGridDelegate::hasEllipsis(child<QTableView>(tab(), "rowsGrid")->model()->index(0, longColumn)));
        QVERIFY(!DataGridDelegate::hasEllipsis(child<QTableView>(tab(), "rowsGrid")->model()->index(0, 0)));

        // The search compares a typed number with the floating-point columns too.
        child<QLineEdit>(tab(), "searchEdit")->setText(QStringLiteral("1.7976931348623157e308"));
        child<QToolButton>(tab(), "applySearchButton")->click();
        QCOMPARE(column(0), QStringList{"1"});
    }

    void testOpeningKeepsTheSessionAndCountsFailSoftly()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        RecordingDesktop desk;
        startConnected();
        // A session variable and the connection id are taken before opening and refreshing; both
        // surviving proves the same session was reused.
        serverConnection->executeDirect(QStringLiteral("SET @kept = 42"));
        const QString session = serverValue(QStringLiteral("SELECT CONNECTION_ID()"));
        choose(QStringLiteral("linhas"));
        child<QToolButton>(tab(), "refreshRowsButton")->click();
        QCOMPARE(serverValue(QStringLiteral("SELECT CONNECTION_ID()")), session);
        QCOMPARE(serverValue(QStringLiteral("SELECT @kept")), QStringLiteral("42"));

        // A failing count leaves the last count; a failing page leaves the query closed with
        // its text.
        QString total;
        // Counting a missing table returns false and writes "000000" into total, yet countedRows
        // keeps the last good count of 250.
        QVERIFY(!DataModule::countTableRows(QStringLiteral("missing"), total));
        QCOMPARE(total, QStringLiteral("000000"));
        QCOMPARE(countedRows, qint64(250));
        // With the table dropped, the next page fails, and the rows query stays closed with its
        // SQL text unchanged.
        m_admin->executeDirect(QStringLiteral("DROP TABLE linhas"));
        const QString before = tab().rows()->sql();
        child<QToolButton>(tab(), "nextPageButton")->click();
        QVERIFY(!tab().rows()->isOpen());
        QCOMPARE(tab().rows()->sql(), before);

        // Opening a table that is gone says so with the data-access box.
        choose(QStringLiteral("linhas"));
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        // The box text must begin with the part of the language entry "erro_acesso_dados" before
        // its "%s" placeholder.
        QVERIFY(desk.boxes[0].text.startsWith(languageTexts->value("erro_acesso_dados").section(QStringLiteral("%s"), 0, 0)));
        QCOMPARE(child<QLabel>(tab(), "rowCountLabel")->text(), QStringLiteral("000000"));
    }

    void testOpeningAfterTheServerDroppedTheSessionConnectsAgain()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        makeFixture();
        RecordingDesktop desk;
        startConnected();
        choose(QStringLiteral("linhas"));
        const QString killed = serverValue(QStringLiteral("SELECT CONNECTION_ID()"));
        // The admin connection kills the window's session, so the next opening meets a dropped
        // connection.
        m_admin->executeDirect(QStringLiteral("KILL ") + killed);

        choose(QStringLiteral("vlinhas"));
        // The tab reconnects without showing a box and opens the view in a new session.
        QVERIFY2(desk.boxes.isEmpty(), qPrintable(desk.boxes.value(0).text));
        QCOMPARE(shownIds(), QStringLiteral("1-10/10"));
        const QString reopened = serverValue(QStringLiteral("SELECT CONNECTION_ID()"));
        QVERIFY(reopened != killed);

        // Once, not on every opening.
        choose(QStringLiteral("linhas"));
        QVERIFY(desk.boxes.isEmpty());
        QCOMPARE(shownIds(), QStringLiteral("1-100/100"));
        QCOMPARE(child<QLabel>(tab(), "rowCountLabel")->text().toInt(), 250);
        QCOMPARE(serverValue(QStringLiteral("SELECT CONNECTION_ID()")), reopened);
    }
};

QTEST_MAIN(TestDataTab)
#include "tst_datatab.moc"
