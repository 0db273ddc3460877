// Letter case, line-break styles and the name lists of the data module.
#include "support/TestServer.h"
#include "core/DataModule.h"
#include "db/Connection.h"
#include "sql/Quoting.h"

#include <QtTest>

namespace {

// Checks the data module's text helpers against fixed inputs: the three case changers, line-break
// conversion and detection, the splitting of the quoted table and view name lists, and the listing
// of a table's fields on the MySQL test server and on a temporary SQLite file. The upper, lower
// and swapped wrappers turn the out-parameter routines into plain return values so they fit inside
// QCOMPARE. The case and line-break tests are data driven, each _data slot feeding rows to its
// twin. The name-list and field tests set the globals tableNameList, viewNameList and
// serverConnection that the module reads, and cleanup clears them after every test function.
QString upper(const QString &t) { QString r; DataModule::toUpperText(t, r); return r; }
QString lower(const QString &t) { QString r; DataModule::toLowerText(t, r); return r; }
QString swapped(const QString &t) { QString r; DataModule::toggleCase(t, r); return r; }

} // namespace

class TestTextRoutines : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function. Both field tests point serverConnection at a connection that
    // dies at the end of the test, so leaving it set would hand the next test a pointer to a
    // destroyed object; the name lists are cleared so one row's input never leaks into another.
    void cleanup()
    {
        serverConnection = nullptr;
        tableNameList.clear();
        viewNameList.clear();
    }

    void changesCase_data();
    void changesCase();
    void convertsLineBreaks_data();
    void convertsLineBreaks();
    void detectsLineBreaks_data();
    void detectsLineBreaks();
    void listsTablesAndViews_data();
    void listsTablesAndViews();
    void listsFieldsOfATable();
    void listsFieldsOfASqliteTable();
};

void TestTextRoutines::changesCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("swapped");
    // Every letter here is lower case, so the swapped column equals the upper one.
    QTest::newRow("Portuguese") << "ação" << "AÇÃO" << "ação" << "AÇÃO";
    // Swapping inverts each letter on its own: "Ñandú" becomes "ñANDÚ", the capital Ñ going down
    // and the rest going up.
    QTest::newRow("Spanish") << "Ñandú" << "ÑANDÚ" << "ñandú" << "ñANDÚ";
    QTest::newRow("every accented pair") << "áâãàéêíóôõúüûçñ ÁÂÃÀÉÊÍÓÔÕÚÜÛÇÑ"
                                         << "ÁÂÃÀÉÊÍÓÔÕÚÜÛÇÑ ÁÂÃÀÉÊÍÓÔÕÚÜÛÇÑ"
                                         << "áâãàéêíóôõúüûçñ áâãàéêíóôõúüûçñ"
                                         << "ÁÂÃÀÉÊÍÓÔÕÚÜÛÇÑ áâãàéêíóôõúüûçñ";
    // These letters come back unchanged in all three directions, so the routines do not apply
    // general Unicode case rules; only ASCII and the accented pairs of the row above change.
    QTest::newRow("letters outside the table pass") << "äß Ä ø" << "äß Ä ø" << "äß Ä ø" << "äß Ä ø";
    QTest::newRow("Cyrillic and Chinese pass") << "Привет 数据库" << "Привет 数据库"
                                               << "Привет 数据库" << "Привет 数据库";
    // Text inside backticks changes too: the routines do not spare SQL quoting.
    QTest::newRow("ASCII and others") << "Select 1, `x`;" << "SELECT 1, `X`;" << "select 1, `x`;"
                                      << "sELECT 1, `X`;";
    // The emoji is a surrogate pair and must come through intact, while the letters on either side
    // still change.
    QTest::newRow("emoji passes whole") << "a😀b" << "A😀B" << "a😀b" << "A😀B";
}

void TestTextRoutines::changesCase()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(QString, swapped);
    QCOMPARE(::upper(text), upper);
    QCOMPARE(::lower(text), lower);
    QCOMPARE(::swapped(text), swapped);
}

void TestTextRoutines::convertsLineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("expected");
    // One break of each style: a lone CR, a CR LF pair and a lone LF.
    const QString mixed = QStringLiteral("a\rb\r\nc\n");
    // Styles 0, 1 and 2 stand for CR LF, LF and CR, the same numbers detectLineBreaks returns.
    QTest::newRow("mixed to CR LF") << mixed << 0 << "a\r\nb\r\nc\r\n";
    QTest::newRow("mixed to LF") << mixed << 1 << "a\nb\nc\n";
    QTest::newRow("mixed to CR") << mixed << 2 << "a\rb\rc\r";
    // A style outside 0 to 2 leaves the text exactly as it came in.
    QTest::newRow("unknown style keeps the text") << mixed << 5 << mixed;
    // An existing CR LF counts as one break, so converting to CR LF must not double it into CR CR
    // LF.
    QTest::newRow("CR LF stays single") << "a\r\n\r\nb" << 0 << "a\r\n\r\nb";
    // LF followed by CR is not a pair: each is its own break, giving two LFs.
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << 1 << "a\n\nb";
}

void TestTextRoutines::convertsLineBreaks()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(QString, expected);
    QString result;
    DataModule::convertLineBreaks(text, style, result);
    QCOMPARE(result, expected);
}

void TestTextRoutines::detectsLineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    // Each row gives the style number that convertLineBreaks accepts for the same kind of break.
    QTest::newRow("CR LF") << "a\r\nb" << 0;
    QTest::newRow("LF") << "a\nb" << 1;
    QTest::newRow("CR") << "a\rb" << 2;
    // A CR at the very end, with nothing after it, still counts as a CR break.
    QTest::newRow("CR at the end") << "a\r" << 2;
    // Text without any break, and empty text, both fall back to 0.
    QTest::newRow("no break") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    // A lone "\r" as the whole text gives 0, unlike "a\r" above, which gives 2.
    QTest::newRow("CR alone") << "\r" << 0;
    // A lone CR wins over an earlier lone LF: the result is 2, not 1.
    QTest::newRow("lone LF and lone CR") << "a\nb\rc" << 2;
    // Only the first CR is looked at; it is followed by LF, so CR LF wins although a lone CR comes
    // later.
    QTest::newRow("first CR decides") << "a\r\nb\rc" << 0;
}

void TestTextRoutines::detectsLineBreaks()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QCOMPARE(DataModule::detectLineBreaks(text), style);
}

void TestTextRoutines::listsTablesAndViews_data()
{
    QTest::addColumn<QString>("tables");
    QTest::addColumn<QString>("views");
    QTest::addColumn<QStringList>("expected");
    // Empty tables and a views list of blanks give an empty result, not one blank name.
    QTest::newRow("both empty") << "" << "  " << QStringList();
    // Each name is wrapped in double quotes and the names are separated by commas; table names
    // come first, then view names.
    QTest::newRow("tables then views") << "\"a\",\"b\"" << "\"v\"" << QStringList{"a", "b", "v"};
    QTest::newRow("views only") << "" << "\"v1\",\"v2\"" << QStringList{"v1", "v2"};
    // Inside the quotes a comma, an apostrophe, a blank, accented letters and backticks are all
    // kept, and a doubled double quote becomes one.
    QTest::newRow("awkward names kept whole")
        << "\"it's\",\"a,b\",\"with blank\",\"ação\",\"x\"\"y\",\"`q`\"" << ""
        << QStringList{"it's", "a,b", "with blank", "ação", "x\"y", "`q`"};
    // A single double quote followed by a letter rather than a comma does not end the name: "x"y"
    // yields x"y.
    QTest::newRow("undoubled quote inside a name") << "\"x\"y\",\"z\"" << ""
                                                   << QStringList{"x\"y", "z"};
}

void TestTextRoutines::listsTablesAndViews()
{
    QFETCH(QString, tables);
    QFETCH(QString, views);
    QFETCH(QStringList, expected);
    tableNameList = tables;
    viewNameList = views;
    // The list starts non-empty to show that tableAndViewNames replaces its contents rather than
    // appending.
    QStringList list{QStringLiteral("left over")};
    DataModule::tableAndViewNames(list);
    QCOMPARE(list, expected);
}

void TestTextRoutines::listsFieldsOfATable()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, QStringLiteral("tst_fields"));
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    // A name holding an apostrophe, backticks and double quotes; tableFieldNames gets it unquoted
    // and must quote it itself to find the table.
    const QString table = QStringLiteral("it's `a` \"b\"");
    conn->executeDirect(QStringLiteral("CREATE TABLE ") + sql::quoteMySqlName(table)
                        + QStringLiteral(" (Nome VARCHAR(50) CHARACTER SET utf8mb4, c CHAR(10) "
                                         "CHARACTER SET latin1, preco DECIMAL(10,2), `Qtd Ação` "
                                         "INT, t TEXT, d DATETIME(3), n NUMERIC(5,0))"));
    serverConnection = conn.get();

    QStringList list;
    // With the flag set, each entry is the lower-cased column name, " :" and the type: character
    // sets are dropped, DATETIME(3) shows as DATETIME and NUMERIC(5,0) as DECIMAL(5,0), while "Qtd
    // Ação" becomes "qtd ação", accented capitals included.
    DataModule::tableFieldNames(list, table, true);
    QCOMPARE(list, (QStringList{"nome :VARCHAR(50)", "c :CHAR(10)", "preco :DECIMAL(10,2)",
                                "qtd ação :INT", "t :TEXT", "d :DATETIME", "n :DECIMAL(5,0)"}));
    // Without the flag only the names come back, in declared order and case.
    DataModule::tableFieldNames(list, table, false);
    QCOMPARE(list, (QStringList{"Nome", "c", "preco", "Qtd Ação", "t", "d", "n"}));

    // A table that does not exist empties a prefilled list instead of leaving the old entries.
    list = QStringList{QStringLiteral("left over")};
    DataModule::tableFieldNames(list, QStringLiteral("missing"), true);
    QVERIFY(list.isEmpty());
}

void TestTextRoutines::listsFieldsOfASqliteTable()
{
    // QTemporaryDir deletes the folder and the database file in it when the test ends.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    db::Connection conn;
    conn.setProtocol(QStringLiteral("sqlite-3"));
    conn.setDatabase(folder.filePath(QStringLiteral("fields.db")));
    conn.connect();
    // The SQLite name is it's "a", with the inner quotes doubled. Column solto has no declared
    // type, so its entry ends right after the colon; declared types are upper-cased, but the space
    // in "DECIMAL(10, 2)" is kept.
    conn.executeDirect(QStringLiteral("CREATE TABLE \"it's \"\"a\"\"\" (Nome varchar(50), preco "
                                      "DECIMAL(10, 2), Qtd INTEGER, solto)"));
    serverConnection = &conn;

    QStringList list;
    DataModule::tableFieldNames(list, QStringLiteral("it's \"a\""), true);
    QCOMPARE(list, (QStringList{"nome :VARCHAR(50)", "preco :DECIMAL(10, 2)", "qtd :INTEGER", "solto :"}));
    DataModule::tableFieldNames(list, QStringLiteral("it's \"a\""), false);
    QCOMPARE(list, (QStringList{"Nome", "preco", "Qtd", "solto"}));
    DataModule::tableFieldNames(list, QStringLiteral("missing"), true);
    QVERIFY(list.isEmpty());
}

QTEST_GUILESS_MAIN(TestTextRoutines)
#include "tst_textroutines.moc"
