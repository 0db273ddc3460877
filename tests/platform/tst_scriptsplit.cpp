// Splitting scripts into statements: delimiters, quoting, comments, DELIMITER and SET TERM,
// and backslashes as the script's sql_mode says.
#include "db/ScriptProcessor.h"

#include <QtTest>

using db::DelimiterType;

// Registering the enum lets QTest data columns and QFETCH carry DelimiterType values.
Q_DECLARE_METATYPE(db::DelimiterType)

class TestScriptSplit : public QObject {
    Q_OBJECT
private slots:
    void splitsStatements_data();
    void splitsStatements();
    void backslashesFollowSqlMode_data();
    void backslashesFollowSqlMode();
    void setTermSplittingIsLinear();
    void reportsFirstLineOfEachStatement();
    void processorParsesWithItsSettings();
};

void TestScriptSplit::splitsStatements_data()
{
    QTest::addColumn<DelimiterType>("type");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");

    // These are shorthands for the three splitting modes used in the rows below.
    const auto D = DelimiterType::Default;
    const auto Dl = DelimiterType::Delimiter;
    const auto T = DelimiterType::SetTerm;

    // Delimiters are removed from statement text, and a trailing one yields no empty statement.
    QTest::newRow("plain") << D << "SELECT 1;SELECT 2;" << QStringList{"SELECT 1", "SELECT 2"};
    // Trailing blanks and the final line break are trimmed from the last statement.
    QTest::newRow("trailing statement without delimiter")
        << D << "SELECT 1;\nSELECT 2  \n" << QStringList{"SELECT 1", "SELECT 2"};
    // Runs of delimiters and blanks produce no statements.
    QTest::newRow("empty statements skipped")
        << D << ";; ;\n  ;SELECT 1;;\n;" << QStringList{"SELECT 1"};
    QTest::newRow("comment-only statement skipped")
        << D << "SELECT 1; -- nothing here\n; /* nor here */ ;" << QStringList{"SELECT 1"};
    // Single and double quotes both protect ";". A doubled quote or a backslash-escaped quote
    // stays inside the literal.
    QTest::newRow("delimiter inside literals")
        << D << "INSERT INTO t VALUES ('a;b', \"c;d\", 'it''s;', 'x\\';y');SELECT 2"
        << QStringList{"INSERT INTO t VALUES ('a;b', \"c;d\", 'it''s;', 'x\\';y')", "SELECT 2"};
    QTest::newRow("delimiter inside comments")
        << D << "SELECT 1 -- a;b\n;/* x;y */SELECT 2;# c;d\nSELECT 3"
        << QStringList{"SELECT 1 -- a;b", "SELECT 2", "SELECT 3"};
    // "--" followed by no blank is two minus signs, so "1--1" stays code.
    QTest::newRow("double dash without blank is no comment")
        << D << "SELECT 1--1;SELECT 2" << QStringList{"SELECT 1--1", "SELECT 2"};
    QTest::newRow("executable comment kept")
        << D << "/*!40101 SET NAMES utf8mb4 */;\nSELECT 1;"
        << QStringList{"/*!40101 SET NAMES utf8mb4 */", "SELECT 1"};
    QTest::newRow("MariaDB executable comment kept")
        << Dl << "-- c\n/*M!100100 SET @x = 1 */;\n/* plain */ /*M!999999 SELECT 2 */;"
        << QStringList{"/*M!100100 SET @x = 1 */", "/*M!999999 SELECT 2 */"};
    // A doubled backquote stays inside the quoted name.
    QTest::newRow("backquoted names with delimiter")
        << D << "CREATE TABLE `a;b` (`c;d` INT);DROP TABLE `x``;y`;"
        << QStringList{"CREATE TABLE `a;b` (`c;d` INT)", "DROP TABLE `x``;y`"};
    // Colon names are passed through as written, not treated as parameters.
    QTest::newRow("colon names are text")
        << D << "SELECT ':a', :b, @x:=1 FROM t WHERE c = :c;"
        << QStringList{"SELECT ':a', :b, @x:=1 FROM t WHERE c = :c"};
    // An unclosed quote swallows the rest of the script, trailing ";" included.
    QTest::newRow("unterminated literal runs to the end")
        << D << "SELECT 'abc;\nSELECT 2;" << QStringList{"SELECT 'abc;\nSELECT 2;"};
    // A ";" that starts its own line ends the ALTER statement before COMMIT.
    QTest::newRow("wrapped script without final delimiter")
        << Dl << "SET AUTOCOMMIT=OFF;\nSTART TRANSACTION;\nALTER TABLE t ADD c INT\n; COMMIT;\nSET AUTOCOMMIT=ON;"
        << QStringList{"SET AUTOCOMMIT=OFF", "START TRANSACTION", "ALTER TABLE t ADD c INT", "COMMIT",
                       "SET AUTOCOMMIT=ON"};

    // "DELIMITER $$" switches the terminator, so ";" inside the procedure doesn't split and "$$"
    // inside a literal is text. "DELIMITER ;" switches back.
    QTest::newRow("procedure between DELIMITER $$ lines")
        << Dl
        << "DELIMITER $$\nCREATE PROCEDURE p()\nBEGIN\n  SELECT 1;\n  SELECT 'a$$b';\nEND$$\nDELIMITER ;\nCALL p();"
        << QStringList{"CREATE PROCEDURE p()\nBEGIN\n  SELECT 1;\n  SELECT 'a$$b';\nEND", "CALL p()"};
    // The keyword matches in any case, after leading blanks and with CR LF line ends.
    QTest::newRow("lower-case delimiter with CR LF")
        << Dl << "SELECT 1;\r\n  delimiter //\r\nSELECT 2; SELECT 3//\r\ndelimiter ;\r\nSELECT 4;\r\n"
        << QStringList{"SELECT 1", "SELECT 2; SELECT 3", "SELECT 4"};
    // DELIMITER counts only where a statement starts, so here it is part of SELECT 1.
    QTest::newRow("DELIMITER line inside a statement is text")
        << Dl << "SELECT 1\nDELIMITER $$\nSELECT 2$$;" << QStringList{"SELECT 1\nDELIMITER $$\nSELECT 2$$"};
    // A column named delimiter inside a statement is not a directive.
    QTest::newRow("column named delimiter")
        << Dl << "DELIMITER $$\nCREATE TABLE t (\n  id INT,\n  delimiter VARCHAR(5)\n)$$\nSELECT 1$$"
        << QStringList{"CREATE TABLE t (\n  id INT,\n  delimiter VARCHAR(5)\n)", "SELECT 1"};
    // The directive must begin its own line. After "SELECT 1;" on the same line it becomes the
    // start of the next statement, which the ";" on the following line ends.
    QTest::newRow("DELIMITER after a delimiter on the same line is text")
        << Dl << "SELECT 1; DELIMITER $$\nSELECT 2;" << QStringList{"SELECT 1", "DELIMITER $$\nSELECT 2"};
    // Comment lines before a DELIMITER line don't stop it from taking effect.
    QTest::newRow("DELIMITER after comment lines")
        << Dl << "SELECT 1;\n-- c\n/* d */\n  DELIMITER $$\nSELECT 2; SELECT 3$$"
        << QStringList{"SELECT 1", "SELECT 2; SELECT 3"};
    QTest::newRow("DELIMITER inside a literal or comment is text")
        << Dl << "SELECT 'x\nDELIMITER $$\n';/*\nDELIMITER //\n*/SELECT 2;"
        << QStringList{"SELECT 'x\nDELIMITER $$\n'", "SELECT 2"};
    // Text after code on the same line is never a directive.
    QTest::newRow("DELIMITER not at line start is text")
        << Dl << "SELECT 1 DELIMITER $$;" << QStringList{"SELECT 1 DELIMITER $$"};
    // Default mode never treats DELIMITER as a directive.
    QTest::newRow("DELIMITER lines are text by default")
        << D << "DELIMITER $$\nSELECT 1$$;" << QStringList{"DELIMITER $$\nSELECT 1$$"};

    // "SET TERM ^ ;" makes "^" the terminator. "SET TERM ; ^" restores ";" and is itself ended by
    // the current "^".
    QTest::newRow("SET TERM")
        << T
        << "SET TERM ^ ;\nCREATE PROCEDURE p AS BEGIN x = 1; END^\nSET TERM ; ^\nSELECT 1 FROM rdb$database;"
        << QStringList{"CREATE PROCEDURE p AS BEGIN x = 1; END", "SELECT 1 FROM rdb$database"};
    // Blanks before the current terminator are optional, and the keywords match in any case.
    QTest::newRow("SET TERM without blanks")
        << T << "set term ^;\nSELECT 1^\nSET TERM ;^\nSELECT 2;" << QStringList{"SELECT 1", "SELECT 2"};
    // While "$$" is the terminator it ends statements. After ";" returns, "$a$" again opens a
    // dollar quote, so "x; " doesn't split.
    QTest::newRow("SET TERM $$ ends statements, opens no dollar quote")
        << T << "SET TERM $$ ;\nCREATE PROCEDURE p AS BEGIN x = 1; END $$\nSET TERM ; $$\nSELECT $a$ x; $a$;"
        << QStringList{"CREATE PROCEDURE p AS BEGIN x = 1; END", "SELECT $a$ x; $a$"};
    // In SetTerm mode a backslash is literal, so the quote after "dir\" closes the string.
    QTest::newRow("SET TERM keeps backslashes literal")
        << T << "SELECT 'C:\\dir\\';SELECT 2" << QStringList{"SELECT 'C:\\dir\\'", "SELECT 2"};
}

void TestScriptSplit::splitsStatements()
{
    QFETCH(DelimiterType, type);
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    QStringList actual;
    for (const db::ScriptStatement &s : db::splitScript(script, type))
        actual << s.text;
    QCOMPARE(actual, expected);
}

void TestScriptSplit::backslashesFollowSqlMode_data()
{
    QTest::addColumn<bool>("backslashEscapes"); // the session's mode before the script
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");

    // With escapes on, "\'" escapes the quote and the literal runs to the end, giving one
    // statement. With escapes off the backslash is text and the script splits in two.
    const QString tail = "SELECT 'C:\\';\nSELECT 2;";
    const QStringList plain = {"SELECT 'C:\\'", "SELECT 2"};        // a backslash is text
    const QStringList escaped = {"SELECT 'C:\\';\nSELECT 2;"};      // it escapes the quote
    const auto set = [](const char *statement) { return QStringList{statement}; };

    QTest::newRow("escapes by default") << true << tail << escaped;
    QTest::newRow("session starts without escapes") << false << tail << plain;
    // The mode containing NO_BACKSLASH_ESCAPES applies to the statements after the SET, not to the
    // SET itself.
    QTest::newRow("SET sql_mode") << true << "SET sql_mode = 'NO_BACKSLASH_ESCAPES';\n" + tail
                                  << set("SET sql_mode = 'NO_BACKSLASH_ESCAPES'") + plain;
    QTest::newRow("SET SESSION, a list in lower case")
        << true << "SET SESSION sql_mode='ansi,no_backslash_escapes';" + tail
        << set("SET SESSION sql_mode='ansi,no_backslash_escapes'") + plain;
    QTest::newRow("SET @@sql_mode :=") << true << "SET @@sql_mode := \"NO_BACKSLASH_ESCAPES\";" + tail
                                       << set("SET @@sql_mode := \"NO_BACKSLASH_ESCAPES\"") + plain;
    // The numeric form of the mode is recognised as well as the named one.
    QTest::newRow("SET @@session.sql_mode, as a number")
        << true << "SET @@session.sql_mode = 1048576;" + tail << set("SET @@session.sql_mode = 1048576") + plain;
    // A mode without NO_BACKSLASH_ESCAPES turns escapes back on, even though the session started
    // without them.
    QTest::newRow("turned off again") << false << "SET sql_mode = 'ANSI';" + tail
                                      << set("SET sql_mode = 'ANSI'") + escaped;
    // '' turns escapes on. DEFAULT returns to the starting false state, so the tail splits
    // plainly.
    QTest::newRow("DEFAULT goes back to the session's mode")
        << false << "SET sql_mode = '';\nSET sql_mode = DEFAULT;" + tail
        << set("SET sql_mode = ''") + set("SET sql_mode = DEFAULT") + plain;
    // The header turns escapes off for the first tail. The footer restores the saved mode, the
    // starting true, for the second tail.
    QTest::newRow("dump header and footer")
        << true
        << "/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_BACKSLASH_ESCAPES' */;\n" + tail
               + "\n/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;\n" + tail
        << set("/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_BACKSLASH_ESCAPES' */") + plain
               + set("/*!40101 SET SQL_MODE=@OLD_SQL_MODE */") + escaped;
    QTest::newRow("MariaDB executable comment")
        << true << "/*M!100100 SET sql_mode='NO_BACKSLASH_ESCAPES' */;" + tail
        << set("/*M!100100 SET sql_mode='NO_BACKSLASH_ESCAPES' */") + plain;
    // GLOBAL changes no session state, so escapes stay on.
    QTest::newRow("GLOBAL leaves the session alone")
        << true << "SET GLOBAL sql_mode = 'NO_BACKSLASH_ESCAPES';" + tail
        << set("SET GLOBAL sql_mode = 'NO_BACKSLASH_ESCAPES'") + escaped;
    // SET STATEMENT … FOR applies only to its own statement.
    QTest::newRow("SET STATEMENT is for one statement")
        << true << "SET STATEMENT sql_mode = 'NO_BACKSLASH_ESCAPES' FOR SELECT 1;" + tail
        << set("SET STATEMENT sql_mode = 'NO_BACKSLASH_ESCAPES' FOR SELECT 1") + escaped;
    QTest::newRow("a mode inside a text is no SET")
        << true << "SELECT 'SET sql_mode=''NO_BACKSLASH_ESCAPES''';" + tail
        << set("SELECT 'SET sql_mode=''NO_BACKSLASH_ESCAPES'''") + escaped;
}

void TestScriptSplit::backslashesFollowSqlMode()
{
    QFETCH(bool, backslashEscapes);
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    // Both modes must give the same result. The third argument is the delimiter and the fourth is
    // the mode the session starts in.
    for (const DelimiterType type : {DelimiterType::Default, DelimiterType::Delimiter}) {
        QStringList actual;
        for (const db::ScriptStatement &s : db::splitScript(script, type, ";", backslashEscapes))
            actual << s.text;
        QCOMPARE(actual, expected);
    }
}

// A long SET TERM script splits whole; its speed is measured by bench/bench_script_split.
void TestScriptSplit::setTermSplittingIsLinear()
{
    QString script;
    for (int i = 0; i < 80000; ++i)
        script += QStringLiteral("%1SELECT %2 FROM rdb$database;\n").arg(i % 1000 == 0 ? "SET TERM ; ;\n" : "").arg(i);
    const auto statements = db::splitScript(script, DelimiterType::SetTerm);
    QCOMPARE(statements.size(), 80000);
    // The last statement is i = 79999, with its delimiter removed.
    QCOMPARE(statements.last().text, QString("SELECT 79999 FROM rdb$database"));
}

void TestScriptSplit::reportsFirstLineOfEachStatement()
{
    // Lines run: 1 "SELECT 1;", 2 blank, 3 comment, 4 "SELECT", 5 " 2;", 6 DELIMITER, 7 blank, 8
    // "SELECT 3$$". CR LF counts as one break, and skipped comments don't move a statement's
    // start.
    const auto statements = db::splitScript(
        "SELECT 1;\n\n-- note\nSELECT\n 2;\r\nDELIMITER $$\r\n\r\nSELECT 3$$", DelimiterType::Delimiter);
    QCOMPARE(statements.size(), 3);
    QCOMPARE(statements.at(0).line, 1);
    QCOMPARE(statements.at(1).line, 4);
    QCOMPARE(statements.at(2).line, 8);
}

void TestScriptSplit::processorParsesWithItsSettings()
{
    db::ScriptProcessor p;
    p.setDelimiterType(DelimiterType::Delimiter);
    p.setScript("DELIMITER $$\nSELECT 1; SELECT 2$$\nSELECT 3$$");
    // The DELIMITER line sets "$$" for this script, giving two statements.
    QCOMPARE(p.statementCount(), 2);
    QCOMPARE(p.statement(0), QString("SELECT 1; SELECT 2"));
    // An index past the last statement gives an empty string.
    QCOMPARE(p.statement(2), QString());
    // A new script starts again from the processor's own delimiter.
    p.setScript("SELECT 4;SELECT 5");
    QCOMPARE(p.statementCount(), 2);
    p.setDelimiter("//");
    // Setting a delimiter re-splits the current script. Without "//", both SELECTs form one
    // statement.
    QCOMPARE(p.statementCount(), 1);
    p.clear();
    // clear leaves no statements.
    QCOMPARE(p.statementCount(), 0);
}

QTEST_GUILESS_MAIN(TestScriptSplit)
#include "tst_scriptsplit.moc"
