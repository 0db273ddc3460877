// The texts of the main window's object actions: drop scripts, generated SELECT / INSERT /
// UPDATE / DELETE statements with their wrapping, the editor templates and the edit texts.
#include "sql/DropStatements.h"
#include "sql/EditorTemplates.h"
#include "sql/GeneratedScripts.h"
#include "sql/QuotedText.h"

#include <QtTest>

using sql::Family;

namespace {
// Checks the text builders behind the main window's object actions: drop scripts, generated row
// statements, column wrapping, editor templates, edit texts and the server version test for CREATE
// OR REPLACE. Each family quotes names in its own way: MySQL uses backquotes and doubles any
// inside, SQLite and PostgreSQL use double quotes, and Firebird leaves names bare. Most data
// functions build the text right in the row, so their slots only compare two strings. This
// constant splits and strips the CR LF breaks that the wrapping inserts.
const QString CrLf = QStringLiteral("\r\n");
}

class TestObjectScripts : public QObject {
    Q_OBJECT

private slots:
    void dropScripts_data();
    void dropScripts();
    void generatedStatements_data();
    void generatedStatements();
    void manyColumnsWrapAfterCommasOutsideQuotes();
    void wrapWithinColumn_data();
    void wrapWithinColumn();
    void templates();
    void editTexts_data();
    void editTexts();
    void createOrReplaceNeedsMariaDb_data();
    void createOrReplaceNeedsMariaDb();
};

void TestObjectScripts::dropScripts_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    // Each name becomes its own statement on its own line, in the order given.
    QTest::newRow("tables in order, one line each")
        << sql::dropTablesScript(Family::MySQL, {"a", "b", "c"})
        << "DROP TABLE `a`;\r\nDROP TABLE `b`;\r\nDROP TABLE `c`;\r\n";
    // Doubling the backquote keeps the whole text inside one quoted identifier, so the semicolons
    // in it are part of the name.
    QTest::newRow("a hostile name stays one name")
        << sql::dropTablesScript(Family::MySQL, {"x`;DROP DATABASE victim;#"})
        << "DROP TABLE `x``;DROP DATABASE victim;#`;\r\n";
    // The SQLite script adds a blank line and a COMMIT after its drops.
    QTest::newRow("sqlite commits its schema change")
        << sql::dropViewsScript(Family::SQLite, {"v\"1"}) << "DROP VIEW \"v\"\"1\";\r\n\r\nCOMMIT;\r\n";
    QTest::newRow("firebird names unquoted") << sql::dropTablesScript(Family::Firebird, {"T1"}) << "DROP TABLE T1;\r\n";
    // Each entry is {name, kind, arguments}. The kind picks the DROP word, and MySQL ignores the
    // arguments.
    QTest::newRow("function and procedure by their kind")
        << sql::dropRoutinesScript(Family::MySQL, {{"f", "FUNCTION", {}}, {"p", "PROCEDURE", {}}})
        << "DROP FUNCTION `f`;\r\nDROP PROCEDURE `p`;\r\n";
    // PostgreSQL appends the argument text as given, in parentheses after the quoted name.
    QTest::newRow("postgresql function with its arguments")
        << sql::dropRoutinesScript(Family::PostgreSQL, {{"f", "FUNCTION", "integer, text"}})
        << "DROP FUNCTION \"f\"(integer, text);\r\n";
    // Only the PostgreSQL trigger drop names its table with ON.
    QTest::newRow("postgresql trigger on its table")
        << sql::dropTriggersScript(Family::PostgreSQL, {{"tg", "t"}}) << "DROP TRIGGER \"tg\" ON \"t\";\r\n";
    QTest::newRow("mysql trigger") << sql::dropTriggersScript(Family::MySQL, {{"tg", "t"}}) << "DROP TRIGGER `tg`;\r\n";
    QTest::newRow("events backquoted") << sql::dropEventsScript({"e`1"}) << "DROP EVENT `e``1`;\r\n";
    QTest::newRow("primary key and an index")
        << sql::dropKeysScript(Family::MySQL, "t", {"PRIMARY", "ix_nome"})
        << "ALTER TABLE `t` DROP PRIMARY KEY;\r\nALTER TABLE `t` DROP INDEX `ix_nome`;\r\n";
    // Only a name that equals PRIMARY exactly becomes DROP PRIMARY KEY; a name that merely starts
    // with it is dropped as an index.
    QTest::newRow("an index named primary in lower case is an index")
        << sql::dropKeysScript(Family::MySQL, "t", {"primary_x"}) << "ALTER TABLE `t` DROP INDEX `primary_x`;\r\n";
    // A Firebird index is dropped on its own, without naming its table.
    QTest::newRow("firebird index") << sql::dropKeysScript(Family::Firebird, "T", {"IX"}) << "DROP INDEX IX;\r\n";
    QTest::newRow("firebird foreign key")
        << sql::dropForeignKeysScript(Family::Firebird, "T", {"FK_A"}) << "ALTER TABLE T DROP CONSTRAINT FK_A;\r\n";
    QTest::newRow("foreign keys")
        << sql::dropForeignKeysScript(Family::MySQL, "t", {"fk_a", "fk`b"})
        << "ALTER TABLE `t` DROP FOREIGN KEY `fk_a`;\r\nALTER TABLE `t` DROP FOREIGN KEY `fk``b`;\r\n";
    QTest::newRow("fields") << sql::dropFieldsScript(Family::MySQL, "t", {"a b"}) << "ALTER TABLE `t` DROP COLUMN `a b`;\r\n";
    QTest::newRow("firebird fields") << sql::dropFieldsScript(Family::Firebird, "T", {"A"}) << "ALTER TABLE T DROP A;\r\n";
    // The PostgreSQL branch returns an empty script.
    QTest::newRow("postgresql has no field drop here") << sql::dropFieldsScript(Family::PostgreSQL, "t", {"a"}) << "";
    // Without SQLite the text has no semicolon or line break; SQLite adds both and a COMMIT.
    QTest::newRow("delete all rows") << sql::deleteAllRowsScript(Family::MySQL, "t`1") << "DELETE FROM `t``1`";
    QTest::newRow("delete all rows, sqlite")
        << sql::deleteAllRowsScript(Family::SQLite, "t") << "DELETE FROM \"t\";\r\nCOMMIT;";
    // The kind text is matched regardless of surrounding blanks and letter case, and the clipboard
    // line ends in a semicolon with no line break.
    QTest::newRow("clipboard drop of a routine")
        << sql::dropStatementMySql(sql::routineType(" function "), "f") << "DROP FUNCTION `f`;";
    QTest::newRow("routine edit line") << sql::dropIfExistsStatementMySql(sql::ObjectType::Procedure, "p")
                                       << "DROP PROCEDURE IF EXISTS `p`;";
}

void TestObjectScripts::dropScripts()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QCOMPARE(script, expected);
}

// Kind and family travel as ints and are cast back in the slot, so no metatype is needed for the
// two enums.
void TestObjectScripts::generatedStatements_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("family");
    QTest::addColumn<QList<sql::ScriptField>>("fields");
    QTest::addColumn<QString>("expected");
    using K = sql::ScriptKind;
    // Each field is {name, key flag, third value}; the Firebird rows set the third value to 1 for
    // the array column.
    const QList<sql::ScriptField> idName = {{"id", true, 0}, {"name", false, 0}};
    const QList<sql::ScriptField> noKey = {{"a", false, 0}, {"b", false, 0}};
    const auto row = [](const char *name, K kind, Family family, QList<sql::ScriptField> fields, const QString &expected) {
        QTest::newRow(name) << int(kind) << int(family) << fields << expected;
    };

    row("select", K::Select, Family::MySQL, idName, "SELECT `id`,`name` FROM `t`");
    row("insert", K::Insert, Family::MySQL, idName, "INSERT INTO `t` (`id`,`name`) VALUES (:id,:name)");
    // UPDATE sets every field, the key included, but its WHERE compares only the key fields.
    row("update by the key", K::Update, Family::MySQL, idName, "UPDATE `t` SET `id`=:id,`name`=:name WHERE (`id`=:id)");
    row("delete by the key", K::Delete, Family::MySQL, idName, "DELETE FROM `t` WHERE (`id`=:id)");
    // Without a key field the WHERE compares every field, each in parentheses and joined by AND
    // with no blanks.
    row("update without a key compares every field", K::Update, Family::MySQL, noKey,
        "UPDATE `t` SET `a`=:a,`b`=:b WHERE (`a`=:a)AND(`b`=:b)");
    row("delete without a key", K::Delete, Family::MySQL, noKey, "DELETE FROM `t` WHERE (`a`=:a)AND(`b`=:b)");
    // Column names are backquoted with backquotes doubled, while each parameter name is
    // double-quoted with inner double quotes doubled. The column list breaks after a comma once it
    // grows long enough.
    row("blank, quote and backquote in names", K::Insert, Family::MySQL,
        {{"first name", false, 0}, {"it's", false, 0}, {"a`b", false, 0}, {"say \"hi\"", false, 0}},
        "INSERT INTO `t` (`first name`,`it's`,`a``b`,\r\n`say \"hi\"`) VALUES (:\"first name\",:\"it's\",:\"a`b\","
        ":\"say \"\"hi\"\"\")");
    // The Firebird-only select reads the array column through VARCHAR(32000) cast to BLOB and
    // keeps its name as an alias. Other columns stay bare while the table is double-quoted.
    row("firebird array read as blob", K::SelectFirebird, Family::Firebird, {{"ID", true, 0}, {"ARR", false, 1}},
        "SELECT ID,CAST(CAST(ARR AS VARCHAR(32000)) AS BLOB) AS ARR FROM \"t\"");
    row("firebird plain select keeps arrays", K::Select, Family::Firebird, {{"ARR", false, 1}}, "SELECT ARR FROM \"t\"");
    row("no fields, no statement", K::Select, Family::MySQL, {}, "");
}

void TestObjectScripts::generatedStatements()
{
    QFETCH(int, kind);
    QFETCH(int, family);
    QFETCH(QList<sql::ScriptField>, fields);
    QFETCH(QString, expected);
    QCOMPARE(sql::tableScript(sql::ScriptKind(kind), Family(family), QStringLiteral("t"), fields), expected);
}

// Thirty names make the select long enough to wrap. Each line must stay within 70 characters, end
// in a comma unless it is the last, and hold an even number of backquotes, so no break falls
// inside a quoted name.
void TestObjectScripts::manyColumnsWrapAfterCommasOutsideQuotes()
{
    QList<sql::ScriptField> fields;
    QStringList names;
    for (int i = 1; i <= 30; ++i) {
        // Every third name holds a comma and a blank: never a place to break.
        const QString name = i % 3 ? QStringLiteral("column_%1").arg(i) : QStringLiteral("col, %1").arg(i);
        fields.append({name, i == 1, 0});
        names << name;
    }
    const QString select = sql::tableScript(sql::ScriptKind::Select, Family::MySQL, "t", fields);
    const QStringList lines = select.split(CrLf);
    // More than five lines proves that wrapping took place at all.
    QVERIFY(lines.size() > 5);
    for (const QString &line : lines) {
        QVERIFY2(line.size() <= 70, qPrintable(line));
        QVERIFY(line.endsWith(QLatin1Char(',')) || line == lines.last());
        QCOMPARE(line.count(QLatin1Char('`')) % 2, 0);
    }
    // Removing the breaks must give back the unwrapped statement, so the wrapping only inserts CR
    // LF and changes nothing else.
    QCOMPARE(QString(select).remove(CrLf),
             QStringLiteral("SELECT `") + names.join(QStringLiteral("`,`")) + QStringLiteral("` FROM `t`"));
    QCOMPARE(sql::viewSelectScript(Family::MySQL, "v", names).remove(CrLf),
             QStringLiteral("SELECT `") + names.join(QStringLiteral("`,`")) + QStringLiteral("` FROM `v`"));
    // Parameter names are double-quoted, so an even count of double quotes on each line shows the
    // INSERT never breaks inside a parameter either.
    const QString insert = sql::tableScript(sql::ScriptKind::Insert, Family::MySQL, "t", fields);
    for (const QString &line : insert.split(CrLf))
        QCOMPARE(line.count(QLatin1Char('"')) % 2, 0);
}

void TestObjectScripts::wrapWithinColumn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxColumn");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short text unchanged, no final break") << "a,b" << 10 << "a,b";
    // With a column of 10, the last comma at or before it breaks the line: in "aaa,bbb,ccc,ddd"
    // the commas sit at positions 4, 8 and 12, so the break comes after position 8.
    QTest::newRow("last comma within the column") << "aaa,bbb,ccc,ddd" << 10 << "aaa,bbb,\r\nccc,ddd";
    // A comma at position 10 itself still counts as within the column.
    QTest::newRow("exactly the column") << "aaaa,bbbb,cc" << 10 << "aaaa,bbbb,\r\ncc";
    // When no comma falls within the column, the line runs on to the first comma after it.
    QTest::newRow("no comma within: runs on to the first beyond")
        << "aaaaaaaaaaaa,bb,cc" << 10 << "aaaaaaaaaaaa,\r\nbb,cc";
    // Text with no comma is returned unbroken, however long it is.
    QTest::newRow("no comma at all") << QString(15, u'x') << 10 << QString(15, u'x');
    // Commas inside single quotes are skipped, so the first possible break is the one after the
    // closing quote.
    QTest::newRow("commas in quotes are no break") << "'a,b,c,d,e,f',g" << 10 << "'a,b,c,d,e,f',\r\ng";
    // A comma at the very end does not get a break after it.
    QTest::newRow("a final comma ends the text without a break") << "aaaaaaaa,b," << 10 << "aaaaaaaa,\r\nb,";
}

void TestObjectScripts::wrapWithinColumn()
{
    QFETCH(QString, text);
    QFETCH(int, maxColumn);
    QFETCH(QString, expected);
    QCOMPARE(sql::wrapWithinColumn(text, maxColumn, QStringLiteral(","), CrLf), expected);
}

// The four editor templates are fixed texts. The table trigger template puts the given time and
// event in place of the placeholders, backquotes the table with doubling, and writes DEFINER =
// CURRENT_USER in place of the bracketed choice.
void TestObjectScripts::templates()
{
    QCOMPARE(sql::newViewTemplate(),
             "CREATE \r\n    /*[ALGORITHM = {UNDEFINED | MERGE | TEMPTABLE}] \r\n    [DEFINER = { user | CURRENT_USER }] \r\n"
             "    [SQL SECURITY { DEFINER | INVOKER }]*/ \r\n    VIEW `view_name` \r\n    AS \r\n(SELECT * FROM ...); \r\n");
    QCOMPARE(sql::newProcedureTemplate(),
             "DELIMITER $$\r\nCREATE PROCEDURE `name`(IN `Param1` INT, OUT `Param2` INT, INOUT `Param3` INT)\r\n"
             " \tLANGUAGE SQL\r\n \tNOT DETERMINISTIC\r\n \tCONTAINS SQL\r\n \tSQL SECURITY DEFINER\r\n"
             " \tCOMMENT 'comment'\r\nBEGIN\r\n  /* Event Code */\r\nEND $$\r\nDELIMITER ;");
    QCOMPARE(sql::newTriggerTemplate(),
             "DELIMITER $$\r\nCREATE \r\n  [DEFINER = { user | CURRENT_USER }] \r\n"
             "  TRIGGER trigger_name trigger_time trigger_event \r\n  ON tbl_name FOR EACH ROW \r\nBEGIN\r\n"
             "  /* Trigger Code */\r\nEND $$\r\nDELIMITER ;");
    QCOMPARE(sql::newEventTemplate(),
             "CREATE EVENT `event_name` ON SCHEDULE\r\n\t\tEVERY 1 DAY\r\n\tON COMPLETION NOT PRESERVE\r\n\tENABLE\r\n"
             "\tCOMMENT 'event_comment'\r\n\tDO\r\nBEGIN\r\n  /* Event Code */\r\nEND\r\n");
    const QStringList trigger = sql::tableTriggerTemplate("AFTER DELETE", "t`x").split(CrLf);
    QCOMPARE(trigger.size(), 9);
    QCOMPARE(trigger[3], "  TRIGGER trigger_name AFTER DELETE ");
    QCOMPARE(trigger[4], "  ON `t``x` FOR EACH ROW ");
    QCOMPARE(trigger[2], "  DEFINER = CURRENT_USER ");
}

void TestObjectScripts::editTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString view = "CREATE ALGORITHM=UNDEFINED DEFINER=`root`@`%` SQL SECURITY DEFINER VIEW `v` AS "
                         "select 'create' AS `c`";
    // Only the first CREATE is replaced, whatever its case; the 'create' inside the select stays.
    QTest::newRow("view: first CREATE only")
        << sql::editViewText(view)
        << "ALTER ALGORITHM=UNDEFINED DEFINER=`root`@`%` SQL SECURITY DEFINER VIEW `v` AS select 'create' AS `c`";
    QTest::newRow("view: any case") << sql::editViewText("create view `v` AS select 1") << "ALTER view `v` AS select 1";
    // For events only an upper-case CREATE is replaced, so here the one inside the comment changes
    // while the leading lower-case word stays.
    QTest::newRow("event: upper case only")
        << sql::editEventText("create /* CREATE */ EVENT `e` ON SCHEDULE EVERY 1 DAY DO SELECT 1")
        << "create /* ALTER */ EVENT `e` ON SCHEDULE EVERY 1 DAY DO SELECT 1";
    // A body with BEGIN and END is framed in DELIMITER $$ so that its inner semicolons, even one
    // inside quotes, don't end the statement.
    QTest::newRow("event with a compound body between delimiters")
        << sql::editEventText("CREATE EVENT `e` ON SCHEDULE EVERY 1 DAY DO BEGIN SELECT ';'; SELECT 2; END")
        << "DELIMITER $$\r\nALTER EVENT `e` ON SCHEDULE EVERY 1 DAY DO BEGIN SELECT ';'; SELECT 2; END $$\r\nDELIMITER ;";
    const QString proc = "CREATE DEFINER=`root`@`%` PROCEDURE `p`()\nBEGIN\n  SELECT 1;\nEND";
    // When the server has no OR REPLACE, the routine is dropped with IF EXISTS first and its DDL
    // is then written unchanged between the delimiters.
    QTest::newRow("routine: drop first where the server has no OR REPLACE")
        << sql::editRoutineText("PROCEDURE", "p", proc, false)
        << "DROP PROCEDURE IF EXISTS `p`;\r\nDELIMITER $$\r\n" + proc + " $$\r\nDELIMITER ;";
    // With OR REPLACE available there is no drop, and OR REPLACE is inserted after the first
    // CREATE.
    QTest::newRow("function with OR REPLACE")
        << sql::editRoutineText("FUNCTION", "f", "CREATE DEFINER=`r`@`%` FUNCTION `f`() RETURNS int RETURN 1", true)
        << "DELIMITER $$\r\nCREATE OR REPLACE DEFINER=`r`@`%` FUNCTION `f`() RETURNS int RETURN 1 $$\r\nDELIMITER ;";
    // A trigger is dropped without IF EXISTS, and its name is backquoted with the backquote
    // doubled.
    QTest::newRow("trigger: drop without IF EXISTS")
        << sql::editTriggerText("t`g", "CREATE TRIGGER x", false)
        << "DROP TRIGGER `t``g`;\r\nDELIMITER $$\r\nCREATE TRIGGER x $$\r\nDELIMITER ;";
    // With the flag set no drop is written, and an empty DDL still gets the delimiter frame around
    // a single blank.
    QTest::newRow("empty trigger DDL keeps the frame")
        << sql::editTriggerText("tg", "", true) << "DELIMITER $$\r\n $$\r\nDELIMITER ;";
}

void TestObjectScripts::editTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestObjectScripts::createOrReplaceNeedsMariaDb_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("expected");
    // The version is found even after leading distribution text. From 10.1.4 on, MariaDB counts as
    // having CREATE OR REPLACE, while 10.1.3 and 5.5 do not.
    QTest::newRow("MariaDB 10.11") << "mariadb.org binary distribution - 10.11.6-MariaDB-0+deb12u1" << true;
    QTest::newRow("MariaDB 10.1.4") << "10.1.4-MariaDB" << true;
    QTest::newRow("MariaDB 10.1.3") << "10.1.3-MariaDB" << false;
    QTest::newRow("MariaDB 5.5") << "5.5.68-MariaDB" << false;
    QTest::newRow("MariaDB 11") << "11.4.2-MariaDB-log" << true;
    // The leading 5.5.5- is skipped, and the real version after it, 10.6.16, decides.
    QTest::newRow("replication prefix") << "5.5.5-10.6.16-MariaDB" << true;
    // A MySQL server gives false whatever its version.
    QTest::newRow("MySQL 8") << "MySQL Community Server - GPL - 8.0.36" << false;
}

void TestObjectScripts::createOrReplaceNeedsMariaDb()
{
    QFETCH(QString, version);
    QFETCH(bool, expected);
    QCOMPARE(sql::serverHasCreateOrReplace(version), expected);
}

// None of the builders needs a GUI, so the test runs without one.
QTEST_GUILESS_MAIN(TestObjectScripts)
#include "tst_objectscripts.moc"
