// The texts of the database dump, exactly, without a server: header, footer, the blocks of
// each object kind, insert kinds, and every kind of value.
#include "sql/DumpStatements.h"

#include <QtTest>
#include <stdexcept>

using namespace sql;

namespace {

// Hostile holds a backquote, both kinds of quote, a semicolon and comment dashes. Any of these
// could end a name or a statement early if it were written unquoted.
const QString Hostile = QStringLiteral("a`b \"c\" 'd';--");
// Only the backquote is doubled inside the backquotes; the other characters are harmless there.
const QString HostileQuoted = QStringLiteral("`a``b \"c\" 'd';--`");

// Passing nullptr as the data pointer asks for SQL NULL, while the size is still passed. Starting
// from an empty array makes the result exactly the appended value.
QByteArray value(DumpValueKind kind, const QByteArray &bytes, bool null = false)
{
    QByteArray out;
    appendDumpValue(out, kind, null ? nullptr : bytes.constData(), bytes.size());
    return out;
}

} // namespace

class TestDumpStatements : public QObject {
    Q_OBJECT
private slots:
    void headerAndFooter();
    void headerValuesCannotEndTheirComment_data();
    void headerValuesCannotEndTheirComment();
    void createDatabase();
    void createDatabaseRefusesNamesThatAreNotPlain_data();
    void createDatabaseRefusesNamesThatAreNotPlain();
    void tableBlockRemovesAutoIncrementOnlyWithoutData_data();
    void tableBlockRemovesAutoIncrementOnlyWithoutData();
    void dataBlocksByInsertKind_data();
    void dataBlocksByInsertKind();
    void columnsFromTheCatalogue_data();
    void columnsFromTheCatalogue();
    void selectAndPrefixFollowTheColumns();
    void values_data();
    void values();
    void viewsAfterTheViewsTheyName_data();
    void viewsAfterTheViewsTheyName();
    void bodyDelimiterNeverOccursInTheBody_data();
    void bodyDelimiterNeverOccursInTheBody();
    void objectBlocks();
};

void TestDumpStatements::headerAndFooter()
{
    // The check on the length of the dash rule catches any edit that changes the 79-character
    // line.
    const QString dashes = QStringLiteral("-- ----------------------------------------------------------------------------");
    QCOMPARE(dashes.size(), 79);
    // The five header fields are given in order: software, server version, database, host and
    // date/time. Each is written after a padded label and "  :  ".
    const QString header = dumpHeader({QStringLiteral("QOVA Admin for MariaDB [Linux]"),
                                       QStringLiteral("10.11.6-MariaDB"), QStringLiteral("shop"),
                                       QStringLiteral("127.0.0.1"), QStringLiteral("05/03/2024 14:07:09")});
    // Each session variable is saved into an @OLD_ variable before it is changed, and SET NAMES
    // utf8mb4 comes last.
    QCOMPARE(header, dashes + "\r\n"
                              "-- Software        :  QOVA Admin for MariaDB [Linux]\r\n"
                              "-- Server Version  :  10.11.6-MariaDB\r\n"
                              "-- Database        :  shop\r\n"
                              "-- Host            :  127.0.0.1\r\n"
                              "-- Date/Time       :  05/03/2024 14:07:09\r\n"
                         + dashes + "\r\n"
                                    "\r\n"
                                    "SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0;\r\n"
                                    "SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0;\r\n"
                                    "SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='STRICT_TRANS_TABLES,STRICT_ALL_TABLES,"
                                    "ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION,NO_AUTO_VALUE_ON_ZERO';\r\n"
                                    "SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT, "
                                    "@OLD_CHARACTER_SET_CONNECTION=@@CHARACTER_SET_CONNECTION, "
                                    "@OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS, "
                                    "@OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION;\r\n"
                                    "SET @OLD_TIME_ZONE=@@TIME_ZONE, TIME_ZONE='+00:00';\r\n"
                                    "SET @OLD_AUTOCOMMIT=@@AUTOCOMMIT;\r\n"
                                    "SET NAMES utf8mb4;\r\n");
    // The footer restores the saved variables. AUTOCOMMIT is not among them, because dumpDataEnd
    // restores it after each table's data.
    QCOMPARE(dumpFooter(), QStringLiteral("\r\n"
                                          "SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS;\r\n"
                                          "SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS;\r\n"
                                          "SET SQL_MODE=@OLD_SQL_MODE;\r\n"
                                          "SET TIME_ZONE=@OLD_TIME_ZONE;\r\n"
                                          "SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT, "
                                          "CHARACTER_SET_CONNECTION=@OLD_CHARACTER_SET_CONNECTION, "
                                          "CHARACTER_SET_RESULTS=@OLD_CHARACTER_SET_RESULTS, "
                                          "COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION;\r\n"));
    // The live session: the same variables saved and put back, in the same order.
    QCOMPARE(dumpSessionBegin().size(), dumpSessionEnd().size());
    // The live session sets SQL_MODE to TRADITIONAL, unlike the list of modes the script writes.
    QCOMPARE(dumpSessionBegin().first(), QStringLiteral("SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='TRADITIONAL'"));
}

void TestDumpStatements::headerValuesCannotEndTheirComment_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("written");
    // A line feed becomes a space, so whatever follows it stays on the comment line.
    QTest::newRow("line feed") << QStringLiteral("shop\nDROP DATABASE x;") << QStringLiteral("shop DROP DATABASE x;");
    QTest::newRow("carriage return") << QStringLiteral("a\rb") << QStringLiteral("a b");
    // Each control character becomes one space: tab, ESC and NUL give "a b  ", with two trailing
    // spaces.
    QTest::newRow("tab, escape, NUL") << QStringLiteral("a\tb\x1b") + QChar(0) << QStringLiteral("a b  ");
    // The Unicode line breaks NEL (U+0085) and LINE SEPARATOR (U+2028) are replaced as well.
    QTest::newRow("C1 and line separator") << QStringLiteral("a\u0085b\u2028c") << QStringLiteral("a b c");
    // Printable text is kept as is, including non-ASCII letters, quotes and "--", which end
    // nothing inside a comment line.
    QTest::newRow("printable text stays") << QStringLiteral("ação `x` 'y' -- z") << QStringLiteral("ação `x` 'y' -- z");
}

void TestDumpStatements::headerValuesCannotEndTheirComment()
{
    QFETCH(QString, raw);
    QFETCH(QString, written);
    QCOMPARE(dumpCommentValue(raw), written);
    // The raw value fills all five fields, so a line break kept in any of them would push the
    // first SET line away from index 8.
    const QString header = dumpHeader({raw, raw, raw, raw, raw});
    // Nine comment and blank lines, then the SET lines: nothing a value holds adds a line.
    QCOMPARE(header.split(QStringLiteral("\r\n"))[8], QStringLiteral("SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0;"));
}

void TestDumpStatements::createDatabase()
{
    // The name is backquoted in the DROP, the CREATE and the USE. The charset and collation are
    // written bare, which is why the next case requires them to be plain names.
    QCOMPARE(dumpCreateDatabase(Hostile, QStringLiteral("latin1"), QStringLiteral("latin1_swedish_ci")),
             "\r\nDROP DATABASE IF EXISTS " + HostileQuoted + ";\r\n"
                                                              "CREATE DATABASE IF NOT EXISTS "
                 + HostileQuoted + " \r\n"
                                   "  DEFAULT CHARACTER SET latin1\r\n"
                                   "  DEFAULT COLLATE latin1_swedish_ci;\r\n"
                                   "\r\n"
                                   "USE "
                 + HostileQuoted + ";\r\n");
    // The charset check goes through the literal function it is given, so the names appear as
    // quoted literals here.
    QCOMPARE(dumpCharsetCheckStatement(QStringLiteral("utf8mb4"), QStringLiteral("utf8mb4_bin"), mysqlLiteralOffline),
             QStringLiteral("SELECT 1 FROM information_schema.COLLATIONS WHERE CHARACTER_SET_NAME = 'utf8mb4' "
                            "AND COLLATION_NAME = 'utf8mb4_bin'"));
}

void TestDumpStatements::createDatabaseRefusesNamesThatAreNotPlain_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("collation");
    // Each row makes dumpCreateDatabase throw std::invalid_argument: a semicolon with spaces, a
    // trailing blank, empty values, a quote, or a space inside the text.
    QTest::newRow("statement after the name") << QStringLiteral("latin1; DROP DATABASE x") << QStringLiteral("latin1_bin");
    QTest::newRow("blank") << QStringLiteral("latin1") << QStringLiteral("latin1_bin ");
    // Empty values are refused too, so no CREATE is written with an empty charset.
    QTest::newRow("empty, as an unfilled grid gives") << QString() << QString();
    QTest::newRow("quote") << QStringLiteral("utf8'") << QStringLiteral("utf8_bin");
    QTest::newRow("the grid's failure text") << QStringLiteral("latin1") << QStringLiteral("none x");
}

void TestDumpStatements::createDatabaseRefusesNamesThatAreNotPlain()
{
    QFETCH(QString, charset);
    QFETCH(QString, collation);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, dumpCreateDatabase(QStringLiteral("db"), charset, collation));
}

void TestDumpStatements::tableBlockRemovesAutoIncrementOnlyWithoutData_data()
{
    QTest::addColumn<QString>("ddl");
    QTest::addColumn<bool>("withData");
    QTest::addColumn<QString>("written");
    const QString ddl = QStringLiteral("CREATE TABLE `t` (\n  `id` int(11) NOT NULL AUTO_INCREMENT,\n  PRIMARY KEY (`id`)\n"
                                       ") ENGINE=InnoDB AUTO_INCREMENT=42 DEFAULT CHARSET=latin1");
    // With data, the AUTO_INCREMENT=42 table option is kept unchanged.
    QTest::newRow("data on: kept") << ddl << true << ddl;
    // Without data, the table option is removed along with the space before it. The column's
    // AUTO_INCREMENT attribute has no =, so it stays.
    QTest::newRow("data off: option and its blank go") << ddl << false
                                                       << QStringLiteral("CREATE TABLE `t` (\n  `id` int(11) NOT NULL AUTO_INCREMENT,\n"
                                                                         "  PRIMARY KEY (`id`)\n) ENGINE=InnoDB DEFAULT CHARSET=latin1");
    // The match ignores case and spaces around =: " auto_increment = 7" goes, leaving "x) y".
    QTest::newRow("data off: spaces around =, any case") << QStringLiteral("x) auto_increment = 7 y") << false
                                                         << QStringLiteral("x) y");
    // When the option comes last, with nothing after it, the text stays unchanged.
    QTest::newRow("data off: at the very end it stays") << QStringLiteral("x) ENGINE=InnoDB AUTO_INCREMENT=42") << false
                                                        << QStringLiteral("x) ENGINE=InnoDB AUTO_INCREMENT=42");
    // The option inside the quoted COMMENT literal stays; only the one after the closing
    // parenthesis is removed.
    QTest::newRow("data off: inside a comment it stays")
        << QStringLiteral("`c` int COMMENT 'x AUTO_INCREMENT=5 y') AUTO_INCREMENT=9 ") << false
        << QStringLiteral("`c` int COMMENT 'x AUTO_INCREMENT=5 y') ");
}

void TestDumpStatements::tableBlockRemovesAutoIncrementOnlyWithoutData()
{
    QFETCH(QString, ddl);
    QFETCH(bool, withData);
    QFETCH(QString, written);
    // The table block is the DROP line, then the DDL, then ";\r\n".
    QCOMPARE(dumpTableBlock(Hostile, ddl, withData),
             "\r\nDROP TABLE IF EXISTS " + HostileQuoted + ";\r\n" + written + ";\r\n");
}

void TestDumpStatements::dataBlocksByInsertKind_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("prefix");
    // Every insert kind opens its block the same way, turning off key checks and autocommit.
    const QString begin = "\r\nALTER TABLE " + HostileQuoted + " DISABLE KEYS;\r\nSET AUTOCOMMIT=0;\r\n";
    QTest::newRow("0 INSERT") << 0 << begin << "INSERT INTO " + HostileQuoted + " VALUES (";
    // Index 1 adds a DELETE of all rows right after the opening lines.
    QTest::newRow("1 DELETE + INSERT") << 1 << begin + "DELETE FROM " + HostileQuoted + ";\r\n"
                                       << "INSERT INTO " + HostileQuoted + " VALUES (";
    QTest::newRow("2 INSERT IGNORE") << 2 << begin << "INSERT IGNORE INTO " + HostileQuoted + " VALUES (";
    QTest::newRow("3 REPLACE") << 3 << begin << "REPLACE INTO " + HostileQuoted + " VALUES (";
    // Any index outside 0 to 3, here 7, falls back to plain INSERT.
    QTest::newRow("other: INSERT") << 7 << begin << "INSERT INTO " + HostileQuoted + " VALUES (";
}

void TestDumpStatements::dataBlocksByInsertKind()
{
    QFETCH(int, index);
    QFETCH(QString, begin);
    QFETCH(QString, prefix);
    const InsertKind kind = insertKindFromIndex(index);
    QCOMPARE(dumpDataBegin(Hostile, kind), begin);
    // An empty column list gives a prefix without a column list.
    QCOMPARE(dumpInsertPrefix(Hostile, kind, {}), prefix);
    // The end of the block commits, then restores the AUTOCOMMIT saved by the header and turns the
    // keys back on.
    QCOMPARE(dumpDataEnd(Hostile), "COMMIT;\r\nSET AUTOCOMMIT=@OLD_AUTOCOMMIT;\r\nALTER TABLE " + HostileQuoted
                                       + " ENABLE KEYS;\r\n");
    // dumpRowEnd returns bytes: it closes the VALUES parenthesis and the statement.
    QCOMPARE(dumpRowEnd(), QByteArray(");\r\n"));
}

void TestDumpStatements::columnsFromTheCatalogue_data()
{
    QTest::addColumn<QString>("dataType");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<bool>("generated");
    QTest::addColumn<bool>("invisible");
    QTest::addColumn<bool>("singleFloat");
    QTest::newRow("plain") << "int"
                           << "" << false << false << false;
    QTest::newRow("auto_increment") << "int"
                                    << "auto_increment" << false << false << false;
    // The extra text decides the flags. VIRTUAL GENERATED, STORED GENERATED and PERSISTENT all
    // mark a generated column.
    QTest::newRow("MariaDB virtual") << "int"
                                     << "VIRTUAL GENERATED" << true << false << false;
    QTest::newRow("MariaDB stored") << "varchar"
                                    << "STORED GENERATED" << true << false << false;
    QTest::newRow("MariaDB 10.1 persistent") << "int"
                                             << "PERSISTENT" << true << false << false;
    // DEFAULT_GENERATED contains GENERATED but describes a default expression, so the column is
    // not marked generated.
    QTest::newRow("MySQL expression default") << "datetime"
                                              << "DEFAULT_GENERATED on update CURRENT_TIMESTAMP"
                                              << false << false << false;
    QTest::newRow("invisible") << "int"
                               << "INVISIBLE" << false << true << false;
    // The type is matched regardless of case, and only FLOAT counts as single precision.
    QTest::newRow("float") << "FLOAT"
                           << "" << false << false << true;
    QTest::newRow("double is exact already") << "double"
                                             << "" << false << false << false;
}

void TestDumpStatements::columnsFromTheCatalogue()
{
    QFETCH(QString, dataType);
    QFETCH(QString, extra);
    // The column name plays no part in the flags checked here.
    const DumpColumn c = dumpColumnFrom(QStringLiteral("c"), dataType, extra);
    QTEST(c.generated, "generated");
    QTEST(c.invisible, "invisible");
    QTEST(c.singleFloat, "singleFloat");
}

void TestDumpStatements::selectAndPrefixFollowTheColumns()
{
    const DumpColumn id = dumpColumnFrom(QStringLiteral("id"), QStringLiteral("int"), QString());
    const DumpColumn f = dumpColumnFrom(QStringLiteral("f`x"), QStringLiteral("float"), QString());
    const DumpColumn g = dumpColumnFrom(QStringLiteral("g"), QStringLiteral("int"), QStringLiteral("VIRTUAL GENERATED"));
    const DumpColumn hidden = dumpColumnFrom(QStringLiteral("h"), QStringLiteral("int"), QStringLiteral("INVISIBLE"));

    // With no column information the SELECT reads every column with *.
    QCOMPARE(dumpSelectStatement(Hostile, {}), "SELECT * FROM " + HostileQuoted);
    // The generated column g is left out. The single float f is read as f+0e0, and its backquote
    // is doubled.
    QCOMPARE(dumpSelectStatement(QStringLiteral("t"), {id, f, g}), QStringLiteral("SELECT `id`, `f``x`+0e0 FROM `t`"));
    // With only visible columns, dumpListsColumns is false and the prefix has no column list, even
    // though g is left out of the SELECT.
    QVERIFY(!dumpListsColumns({id, f, g}));
    QCOMPARE(dumpInsertPrefix(QStringLiteral("t"), InsertKind::Insert, {id, f, g}), QStringLiteral("INSERT INTO `t` VALUES ("));
    // An invisible column is read by name and needs a column list; generated ones are left out.
    QCOMPARE(dumpSelectStatement(QStringLiteral("t"), {id, g, hidden}), QStringLiteral("SELECT `id`, `h` FROM `t`"));
    QVERIFY(dumpListsColumns({id, g, hidden}));
    QCOMPARE(dumpInsertPrefix(QStringLiteral("t"), InsertKind::Replace, {id, g, hidden}),
             QStringLiteral("REPLACE INTO `t` (`id`, `h`) VALUES ("));
}

void TestDumpStatements::values_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("null");
    QTest::addColumn<QByteArray>("written");
    // The kinds are stored as ints because DumpValueKind is not registered as a metatype. values
    // casts them back.
    const int number = int(DumpValueKind::Number), text = int(DumpValueKind::Text), binary = int(DumpValueKind::Binary);
    // A null pointer gives NULL whatever the kind.
    QTest::newRow("NULL of any kind") << text << QByteArray() << true << QByteArray("NULL");
    QTest::newRow("NULL binary") << binary << QByteArray() << true << QByteArray("NULL");
    // The Default kind gives DEFAULT even with a null pointer.
    QTest::newRow("DEFAULT for a generated column") << int(DumpValueKind::Default) << QByteArray() << true << QByteArray("DEFAULT");
    // Numbers are written from the server's text unchanged, with no reparse: 0.30000000000000004
    // stays as it is.
    QTest::newRow("DOUBLE as the server's shortest text") << number << QByteArray("0.30000000000000004") << false
                                                          << QByteArray("0.30000000000000004");
    QTest::newRow("DOUBLE 2.5 stays 2.5") << number << QByteArray("2.5") << false << QByteArray("2.5");
    QTest::newRow("DECIMAL digits as stored") << number << QByteArray("-0.000000000000000000000000000001") << false
                                              << QByteArray("-0.000000000000000000000000000001");
    // Because the text is copied, the unsigned 64-bit maximum passes without any conversion.
    QTest::newRow("BIGINT UNSIGNED max") << number << QByteArray("18446744073709551615") << false
                                         << QByteArray("18446744073709551615");
    // Date and time text is written inside single quotes, separators unchanged.
    QTest::newRow("DATETIME(6) with standard separators") << text << QByteArray("2024-01-02 03:04:05.123456") << false
                                                          << QByteArray("'2024-01-02 03:04:05.123456'");
    QTest::newRow("TIME below zero") << text << QByteArray("-838:59:59.000000") << false << QByteArray("'-838:59:59.000000'");
    QTest::newRow("quote, backslash, line break") << text << QByteArray("it's a\\b\nc\rd\"e") << false
                                                  << QByteArray("'it\\'s a\\\\b\\nc\\rd\\\"e'");
    // The embedded NUL needs the explicit length 5. The literal is split so that \x1a does not
    // absorb the c as a hex digit. NUL becomes \0 and 0x1A becomes \Z.
    QTest::newRow("NUL and Ctrl-Z") << text << QByteArray("a\0b\x1a"
                                                          "c",
                                                          5)
                                    << false << QByteArray("'a\\0b\\Zc'");
    // UTF-8 bytes pass through unchanged.
    QTest::newRow("UTF-8 passes unchanged") << text << QByteArray("ação 😀 漢字") << false << QByteArray("'ação 😀 漢字'");
    // Empty text gives '', not NULL.
    QTest::newRow("empty text") << text << QByteArray("") << false << QByteArray("''");
    // Binary values are written as 0x followed by two upper-case hex digits per byte: AB, 00, 5C.
    QTest::newRow("3-byte blob, upper-case hex") << binary << QByteArray("\xab\x00\x5c", 3) << false << QByteArray("0xAB005C");
    // An empty binary value is written as X'' rather than a bare 0x.
    QTest::newRow("empty binary") << binary << QByteArray("") << false << QByteArray("X''");
}

void TestDumpStatements::values()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, null);
    QFETCH(QByteArray, written);
    QCOMPARE(value(DumpValueKind(kind), bytes, null), written);
}

void TestDumpStatements::viewsAfterTheViewsTheyName_data()
{
    QTest::addColumn<QStringList>("views");
    QTest::addColumn<QStringList>("definitions"); // one per view
    QTest::addColumn<QStringList>("ordered");
    // Views that name no other view keep their input order.
    QTest::newRow("independent views keep list order")
        << QStringList{"a", "b"} << QStringList{"select 1", "select 2"} << QStringList{"a", "b"};
    // Each view comes after the view it names, so the chain reverses the alphabetical input:
    // z_base, then m_mid, then a_top.
    QTest::newRow("a view on a view on a view")
        << QStringList{"a_top", "m_mid", "z_base"}
        << QStringList{"select `m_mid`.`x` from `db`.`m_mid`", "select * from `db`.`z_base`", "select 1 AS `x`"}
        << QStringList{"z_base", "m_mid", "a_top"};
    // A view whose name holds a backquote is still ordered after the view it names.
    QTest::newRow("names with backquotes")
        << QStringList{"a`1", "b"} << QStringList{"select * from `db`.`b`", "select 1"} << QStringList{"b", "a`1"};
    // A reference counts only as a whole backquoted name: `ab` does not name a, and `xa` does not
    // name a either, so only a depends on ab.
    QTest::newRow("a name inside another name is no reference")
        << QStringList{"a", "ab"} << QStringList{"select * from `ab`", "select 1 AS `xa`"} << QStringList{"ab", "a"};
    // a names `b` and b names `a`; the cycle is broken by keeping list order.
    QTest::newRow("a cycle of look-alikes breaks in list order")
        << QStringList{"a", "b"} << QStringList{"select `b` from t", "select `a` from t"} << QStringList{"a", "b"};
}

void TestDumpStatements::viewsAfterTheViewsTheyName()
{
    QFETCH(QStringList, views);
    QFETCH(QStringList, definitions);
    // The definitions list runs parallel to the views list, and the hash maps each view to its
    // definition by index.
    QHash<QString, QString> byView;
    for (qsizetype i = 0; i < views.size(); ++i)
        byView.insert(views[i], definitions[i]);
    QTEST(orderViewsByDependency(views, byView), "ordered");
    // A view block is the DROP line, then the definition as given, then ";\r\n".
    QCOMPARE(dumpViewBlock(Hostile, QStringLiteral("CREATE VIEW v AS select 1")),
             "\r\nDROP VIEW IF EXISTS " + HostileQuoted + ";\r\nCREATE VIEW v AS select 1;\r\n");
}

void TestDumpStatements::bodyDelimiterNeverOccursInTheBody_data()
{
    QTest::addColumn<QString>("ddl");
    QTest::addColumn<QString>("delimiter");
    // The delimiter starts as $$ and grows by one $ until it no longer occurs in the body. '$$'
    // gives $$$, and $$$$ gives $$$$$.
    QTest::newRow("plain") << "BEGIN SELECT 1; END"
                           << "$$";
    QTest::newRow("$$ in a string") << "BEGIN SELECT '$$'; END"
                                    << "$$$";
    QTest::newRow("$$$$ in a comment") << "BEGIN /* $$$$ */ SELECT 1; END"
                                       << "$$$$$";
}

void TestDumpStatements::bodyDelimiterNeverOccursInTheBody()
{
    QFETCH(QString, ddl);
    QTEST(bodyDelimiter(ddl), "delimiter");
    // The property the delimiter must meet is checked directly, apart from the expected value.
    QVERIFY(!ddl.contains(bodyDelimiter(ddl)));
}

void TestDumpStatements::objectBlocks()
{
    // back is the SQL_MODE the header sets; each object block returns the session to it.
    const QString back = QStringLiteral("SET SQL_MODE='STRICT_TRANS_TABLES,STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,"
                                        "NO_ENGINE_SUBSTITUTION,NO_AUTO_VALUE_ON_ZERO'");
    // A procedure block drops the object, sets the object's own mode, then switches to a delimiter
    // not found in the body. The body ends with a space and that delimiter, then the delimiter and
    // the mode are restored.
    QCOMPARE(dumpObjectBlock(DumpObjectKind::Procedure, Hostile, QStringLiteral("CREATE PROCEDURE p() SELECT '$$'"),
                             QStringLiteral("ANSI_QUOTES")),
             "\r\nDROP PROCEDURE IF EXISTS " + HostileQuoted + ";\r\n"
                                                               "SET SQL_MODE='ANSI_QUOTES';\r\n"
                                                               "DELIMITER $$$\r\n"
                                                               "CREATE PROCEDURE p() SELECT '$$' $$$\r\n"
                                                               "DELIMITER ;\r\n"
                 + back + ";\r\n");
    // An empty mode is written as '', and $$ is enough for a body without dollar signs.
    QCOMPARE(dumpObjectBlock(DumpObjectKind::Function, QStringLiteral("f"), QStringLiteral("CREATE FUNCTION f() RETURNS INT RETURN 1"),
                             QString()),
             "\r\nDROP FUNCTION IF EXISTS `f`;\r\nSET SQL_MODE='';\r\nDELIMITER $$\r\n"
             "CREATE FUNCTION f() RETURNS INT RETURN 1 $$\r\nDELIMITER ;\r\n"
                 + back + ";\r\n");
    // An event also sets its own time zone and restores +00:00, the time zone the header sets.
    QCOMPARE(dumpObjectBlock(DumpObjectKind::Event, QStringLiteral("e"), QStringLiteral("CREATE EVENT e DO SELECT 1"),
                             QString(), QStringLiteral("Europe/Lisbon")),
             "\r\nDROP EVENT IF EXISTS `e`;\r\nSET SQL_MODE='', TIME_ZONE='Europe/Lisbon';\r\nDELIMITER $$\r\n"
             "CREATE EVENT e DO SELECT 1 $$\r\nDELIMITER ;\r\n"
                 + back + ", TIME_ZONE='+00:00';\r\n");
    // A value that is no plain mode is written as a literal of the script's session.
    QVERIFY(dumpObjectBlock(DumpObjectKind::Trigger, QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("a'b\\c"))
                .contains(QStringLiteral("\r\nSET SQL_MODE='a\\'b\\\\c';\r\n")));
}

// QTEST_APPLESS_MAIN creates no application object; these cases need none.
QTEST_APPLESS_MAIN(TestDumpStatements)
#include "tst_dumpstatements.moc"
