// Splitting scripts into statements: delimiters, quoting, comments, DELIMITER and SET TERM.
#include "db/ScriptProcessor.h"

#include <QtTest>

using db::DelimiterType;

Q_DECLARE_METATYPE(db::DelimiterType)

class TestScriptSplit : public QObject {
    Q_OBJECT
private slots:
    void splitsStatements_data();
    void splitsStatements();
    void reportsFirstLineOfEachStatement();
    void processorParsesWithItsSettings();
};

void TestScriptSplit::splitsStatements_data()
{
    QTest::addColumn<DelimiterType>("type");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");

    const auto D = DelimiterType::Default;
    const auto Dl = DelimiterType::Delimiter;
    const auto T = DelimiterType::SetTerm;

    QTest::newRow("plain") << D << "SELECT 1;SELECT 2;" << QStringList{"SELECT 1", "SELECT 2"};
    QTest::newRow("trailing statement without delimiter")
        << D << "SELECT 1;\nSELECT 2  \n" << QStringList{"SELECT 1", "SELECT 2"};
    QTest::newRow("empty statements skipped")
        << D << ";; ;\n  ;SELECT 1;;\n;" << QStringList{"SELECT 1"};
    QTest::newRow("comment-only statement skipped")
        << D << "SELECT 1; -- nothing here\n; /* nor here */ ;" << QStringList{"SELECT 1"};
    QTest::newRow("delimiter inside literals")
        << D << "INSERT INTO t VALUES ('a;b', \"c;d\", 'it''s;', 'x\\';y');SELECT 2"
        << QStringList{"INSERT INTO t VALUES ('a;b', \"c;d\", 'it''s;', 'x\\';y')", "SELECT 2"};
    QTest::newRow("delimiter inside comments")
        << D << "SELECT 1 -- a;b\n;/* x;y */SELECT 2;# c;d\nSELECT 3"
        << QStringList{"SELECT 1 -- a;b", "SELECT 2", "SELECT 3"};
    QTest::newRow("double dash without blank is no comment")
        << D << "SELECT 1--1;SELECT 2" << QStringList{"SELECT 1--1", "SELECT 2"};
    QTest::newRow("executable comment kept")
        << D << "/*!40101 SET NAMES utf8mb4 */;\nSELECT 1;"
        << QStringList{"/*!40101 SET NAMES utf8mb4 */", "SELECT 1"};
    QTest::newRow("backquoted names with delimiter")
        << D << "CREATE TABLE `a;b` (`c;d` INT);DROP TABLE `x``;y`;"
        << QStringList{"CREATE TABLE `a;b` (`c;d` INT)", "DROP TABLE `x``;y`"};
    QTest::newRow("colon names are text")
        << D << "SELECT ':a', :b, @x:=1 FROM t WHERE c = :c;"
        << QStringList{"SELECT ':a', :b, @x:=1 FROM t WHERE c = :c"};
    QTest::newRow("unterminated literal runs to the end")
        << D << "SELECT 'abc;\nSELECT 2;" << QStringList{"SELECT 'abc;\nSELECT 2;"};
    QTest::newRow("wrapped script without final delimiter")
        << Dl << "SET AUTOCOMMIT=OFF;\nSTART TRANSACTION;\nALTER TABLE t ADD c INT\n; COMMIT;\nSET AUTOCOMMIT=ON;"
        << QStringList{"SET AUTOCOMMIT=OFF", "START TRANSACTION", "ALTER TABLE t ADD c INT", "COMMIT",
                       "SET AUTOCOMMIT=ON"};

    QTest::newRow("procedure between DELIMITER $$ lines")
        << Dl
        << "DELIMITER $$\nCREATE PROCEDURE p()\nBEGIN\n  SELECT 1;\n  SELECT 'a$$b';\nEND$$\nDELIMITER ;\nCALL p();"
        << QStringList{"CREATE PROCEDURE p()\nBEGIN\n  SELECT 1;\n  SELECT 'a$$b';\nEND", "CALL p()"};
    QTest::newRow("lower-case delimiter with CR LF")
        << Dl << "SELECT 1;\r\n  delimiter //\r\nSELECT 2; SELECT 3//\r\ndelimiter ;\r\nSELECT 4;\r\n"
        << QStringList{"SELECT 1", "SELECT 2; SELECT 3", "SELECT 4"};
    QTest::newRow("DELIMITER line ends an unterminated statement")
        << Dl << "SELECT 1\nDELIMITER $$\nSELECT 2$$" << QStringList{"SELECT 1", "SELECT 2"};
    QTest::newRow("DELIMITER inside a literal or comment is text")
        << Dl << "SELECT 'x\nDELIMITER $$\n';/*\nDELIMITER //\n*/SELECT 2;"
        << QStringList{"SELECT 'x\nDELIMITER $$\n'", "SELECT 2"};
    QTest::newRow("DELIMITER not at line start is text")
        << Dl << "SELECT 1 DELIMITER $$;" << QStringList{"SELECT 1 DELIMITER $$"};
    QTest::newRow("DELIMITER lines are text by default")
        << D << "DELIMITER $$\nSELECT 1$$;" << QStringList{"DELIMITER $$\nSELECT 1$$"};

    QTest::newRow("SET TERM")
        << T
        << "SET TERM ^ ;\nCREATE PROCEDURE p AS BEGIN x = 1; END^\nSET TERM ; ^\nSELECT 1 FROM rdb$database;"
        << QStringList{"CREATE PROCEDURE p AS BEGIN x = 1; END", "SELECT 1 FROM rdb$database"};
    QTest::newRow("SET TERM without blanks")
        << T << "set term ^;\nSELECT 1^\nSET TERM ;^\nSELECT 2;" << QStringList{"SELECT 1", "SELECT 2"};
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

void TestScriptSplit::reportsFirstLineOfEachStatement()
{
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
    QCOMPARE(p.statementCount(), 2);
    QCOMPARE(p.statement(0), QString("SELECT 1; SELECT 2"));
    QCOMPARE(p.statement(2), QString());
    // A new script starts again from the processor's own delimiter.
    p.setScript("SELECT 4;SELECT 5");
    QCOMPARE(p.statementCount(), 2);
    p.setDelimiter("//");
    QCOMPARE(p.statementCount(), 1);
    p.clear();
    QCOMPARE(p.statementCount(), 0);
}

QTEST_GUILESS_MAIN(TestScriptSplit)
#include "tst_scriptsplit.moc"
