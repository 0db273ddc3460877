// The statement builders: exact texts, names through the family's quoting, values through the
// literal function the caller hands in (a marker here, so its every use shows), hostile names.
#include "sql/CatalogueStatements.h"
#include "sql/DataQueries.h"
#include "sql/DdlStatements.h"
#include "sql/InsertStatements.h"
#include "sql/SessionStatements.h"
#include "sql/SettingsStatements.h"

#include <QtTest>

namespace {

// Shows where a builder put a value as a literal.
QString marker(const QString &text)
{
    // The angle brackets escape nothing. They show in the expected text each place where a builder
    // called the literal function, and the exact argument it passed.
    return QStringLiteral("<") + text + QStringLiteral(">");
}

// The hostile text holds each quote kind, a backslash, a blank and non-ASCII letters. Each row
// then shows which quoting a builder applies to it.
const QString hostile = QStringLiteral("a'b`c\"d\\e f ação");

} // namespace

// The six private helpers fill one data table of finished statements and expected texts.
// exactTexts only compares the two, so each builder runs while the data is being set up.
class TestStatements : public QObject {
    Q_OBJECT
private slots:
    void exactTexts_data();
    void exactTexts();
    void fieldLists_data();
    void fieldLists();
    void transactionStatements_data();
    void transactionStatements();

private:
    // Rows of exactTexts, by group.
    static void catalogueRows();
    static void completionRows();
    static void definitionRows();
    static void sessionRows();
    static void settingsRows();
    static void insertRows();
};

// The columns must be added before any helper calls newRow.
void TestStatements::exactTexts_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");
    catalogueRows();
    completionRows();
    definitionRows();
    sessionRows();
    settingsRows();
    insertRows();
}

void TestStatements::exactTexts()
{
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    QCOMPARE(statement, expected);
}

void TestStatements::catalogueRows()
{
    const QString db = QStringLiteral("loja");
    // These take no arguments, so the statement texts are fixed.
    QTest::newRow("collations") << sql::collationsStatement() << "select * from information_schema.collations";
    QTest::newRow("databases, sorted")
        << sql::databasesStatement()
        << "SELECT SCHEMA_NAME,0 \"MARCADO\" FROM INFORMATION_SCHEMA.SCHEMATA ORDER BY SCHEMA_NAME";
    // The schema filter compares the literal and, when @@lower_case_table_names is 0, also
    // compares it as binary in utf8mb4. Under that setting names that differ only by case do not
    // match. The database name goes through the literal function twice, and the marker shows both
    // uses.
    QTest::newRow("tables, sorted")
        << sql::tablesStatement(db, marker)
        << "SELECT table_name \"nome_tabela\",engine,table_rows \"numero_linhas\",concat(cast(((data_length+index_length) div 1024) as char),' KB') \"tamanho\",auto_increment,cast(create_time as char) \"create_time\",cast(update_time as char) \"update_time\",cast(check_time as char) \"check_time\",table_collation,table_comment,create_options,checksum FROM information_schema.tables WHERE table_schema = <loja> AND (@@lower_case_table_names <> 0 OR table_schema = CAST(CONVERT(<loja> USING utf8mb4) AS BINARY)) AND table_type <> 'VIEW' ORDER BY table_name";
    QTest::newRow("views, sorted")
        << sql::viewsStatement(db, marker)
        << "SELECT table_name \"nome_tabela\" FROM information_schema.tables WHERE table_schema = <loja> AND (@@lower_case_table_names <> 0 OR table_schema = CAST(CONVERT(<loja> USING utf8mb4) AS BINARY)) AND table_type = 'VIEW' ORDER BY table_name";
    QTest::newRow("routines, sorted")
        << sql::routinesStatement(db, marker)
        << "SELECT routine_name as nome,routine_type as tipo,DTD_IDENTIFIER \"tipo_retorno\", ROUTINE_COMMENT \"comentario\" FROM information_schema.routines WHERE routine_schema = <loja> AND (@@lower_case_table_names <> 0 OR routine_schema = CAST(CONVERT(<loja> USING utf8mb4) AS BINARY)) ORDER BY routine_name";
    // Triggers are filtered twice, on the schema of the table they act on and on their own schema.
    // That means four uses of the database literal.
    QTest::newRow("triggers, sorted")
        << sql::triggersStatement(db, marker)
        << "select trigger_name as nome,action_timing,event_manipulation,event_object_table,action_order from information_schema.triggers WHERE event_object_schema = <loja> AND (@@lower_case_table_names <> 0 OR event_object_schema = CAST(CONVERT(<loja> USING utf8mb4) AS BINARY)) AND trigger_schema = <loja> AND (@@lower_case_table_names <> 0 OR trigger_schema = CAST(CONVERT(<loja> USING utf8mb4) AS BINARY)) ORDER BY trigger_name";
    QTest::newRow("events, sorted")
        << sql::eventsStatement(db, marker)
        << "select event_name as nome,event_type,execute_at,interval_value,interval_field,starts,ends,status,on_completion,created,last_altered,last_executed,event_comment as comentario from information_schema.events WHERE event_schema = <loja> AND (@@lower_case_table_names <> 0 OR event_schema = CAST(CONVERT(<loja> USING utf8mb4) AS BINARY)) ORDER BY event_name";
    QTest::newRow("users")
        << sql::usersStatement()
        << "select u.user as nome,u.password as senha,u.* from mysql.user as u ORDER BY u.User, u.Host";
    QTest::newRow("generated columns")
        << sql::generatedColumnsStatement(db, QStringLiteral("itens"), marker)
        << "SELECT column_name FROM information_schema.columns WHERE table_schema = <loja> AND (@@lower_case_table_names <> 0 OR table_schema = CAST(CONVERT(<loja> USING utf8mb4) AS BINARY)) AND table_name = <itens> AND (@@lower_case_table_names <> 0 OR table_name = CAST(CONVERT(<itens> USING utf8mb4) AS BINARY)) AND (extra LIKE '%GENERATED%' OR extra IN ('VIRTUAL', 'PERSISTENT'))";
    // An empty database name switches to DATABASE(), and the binary test casts DATABASE() directly
    // with no CONVERT.
    QTest::newRow("generated columns, current database")
        << sql::generatedColumnsStatement(QString(), QStringLiteral("itens"), marker)
        << "SELECT column_name FROM information_schema.columns WHERE table_schema = DATABASE() AND (@@lower_case_table_names <> 0 OR table_schema = CAST(DATABASE() AS BINARY)) AND table_name = <itens> AND (@@lower_case_table_names <> 0 OR table_name = CAST(CONVERT(<itens> USING utf8mb4) AS BINARY)) AND (extra LIKE '%GENERATED%' OR extra IN ('VIRTUAL', 'PERSISTENT'))";
    // The offline MySQL literal escapes the single quote, double quote and backslash, and leaves
    // the backquote, blank and non-ASCII letters as they are.
    QTest::newRow("hostile database, offline MySQL literal")
        << sql::viewsStatement(hostile, sql::mysqlLiteralOffline)
        << "SELECT table_name \"nome_tabela\" FROM information_schema.tables WHERE table_schema = 'a\\'b`c\\\"d\\\\e f ação' AND (@@lower_case_table_names <> 0 OR table_schema = CAST(CONVERT('a\\'b`c\\\"d\\\\e f ação' USING utf8mb4) AS BINARY)) AND table_type = 'VIEW' ORDER BY table_name";
}

// These statements are long, so each row checks only the start, one piece from the middle and the
// end. The third argument of the builders picks the size expression that falls back to
// DATETIME_PRECISION when it is above 0.
void TestStatements::fieldLists_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("tail");
    const QString tableHead = QStringLiteral("SELECT  COLUMN_NAME \"nome_campo\", data_type \"tipo_campo\",if(CHARACTER_MAXIMUM_LENGTH IS NULL,");
    // The view form wraps the size expression in CAST, which is the only difference in the head.
    const QString viewHead = QStringLiteral("SELECT  COLUMN_NAME \"nome_campo\", data_type \"tipo_campo\",CAST(if(CHARACTER_MAXIMUM_LENGTH IS NULL,");
    const QString withPrecision = QStringLiteral("IS NULL,ifnull(NUMERIC_PRECISION,if(DATETIME_PRECISION > 0,DATETIME_PRECISION,NULL)),if(");
    const QString without = QStringLiteral("IS NULL,NUMERIC_PRECISION,if(");
    const QString tail = QStringLiteral(" FROM INFORMATION_SCHEMA.COLUMNS WHERE table_name = <t> AND (@@lower_case_table_names <> 0 OR table_name = CAST(CONVERT(<t> USING utf8mb4) AS BINARY)) AND table_schema = <d> AND (@@lower_case_table_names <> 0 OR table_schema = CAST(CONVERT(<d> USING utf8mb4) AS BINARY))");
    // The table tail lists extra, and the view tail lists COLUMN_DEFAULT instead. The rows with
    // time precision only check the shared WHERE part.
    QTest::newRow("table") << sql::tableFieldsStatement("d", "t", false, marker) << tableHead << without
                           << ",extra,COLUMN_COMMENT \"comentario\",column_key \"chave\",PRIVILEGES \"privilegios\"" + tail;
    QTest::newRow("table, time precision") << sql::tableFieldsStatement("d", "t", true, marker) << tableHead
                                           << withPrecision << tail;
    QTest::newRow("view") << sql::viewFieldsStatement("d", "t", false, marker) << viewHead << without
                          << ",COLUMN_DEFAULT \"valor_padrao\",COLUMN_COMMENT \"comentario\",column_key \"chave\",PRIVILEGES \"privilegios\"" + tail;
    QTest::newRow("view, time precision") << sql::viewFieldsStatement("d", "t", true, marker) << viewHead
                                          << withPrecision << tail;
    // The database is the first argument and the table the second, yet the WHERE clause filters on
    // table_name first.
    QTest::newRow("hostile names")
        << sql::tableFieldsStatement(hostile, "it's", false, sql::mysqlLiteralOffline) << tableHead << without
        << " FROM INFORMATION_SCHEMA.COLUMNS WHERE table_name = 'it\\'s' AND (@@lower_case_table_names <> 0 OR table_name = CAST(CONVERT('it\\'s' USING utf8mb4) AS BINARY)) AND table_schema = 'a\\'b`c\\\"d\\\\e f ação' AND (@@lower_case_table_names <> 0 OR table_schema = CAST(CONVERT('a\\'b`c\\\"d\\\\e f ação' USING utf8mb4) AS BINARY))";
}

void TestStatements::fieldLists()
{
    QFETCH(QString, statement);
    QFETCH(QString, head);
    QFETCH(QString, size);
    QFETCH(QString, tail);
    // QVERIFY2 prints the whole statement when a check fails, so a mismatch can be read directly.
    QVERIFY2(statement.startsWith(head), qPrintable(statement));
    QVERIFY2(statement.contains(size), qPrintable(statement));
    QVERIFY2(statement.endsWith(tail), qPrintable(statement));
}

void TestStatements::completionRows()
{
    // The MySQL text multiplies CHARACTER_MAXIMUM_LENGTH by 4. The table name goes through the
    // literal function and is checked against the current database, with the same case rule.
    QTest::newRow("MySQL")
        << sql::mysqlColumnsStatement(hostile, sql::mysqlLiteralOffline)
        << "SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH * 4, NUMERIC_PRECISION, NUMERIC_SCALE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND (@@lower_case_table_names <> 0 OR TABLE_SCHEMA = CAST(DATABASE() AS BINARY)) AND TABLE_NAME = 'a\\'b`c\\\"d\\\\e f ação' AND (@@lower_case_table_names <> 0 OR TABLE_NAME = CAST(CONVERT('a\\'b`c\\\"d\\\\e f ação' USING utf8mb4) AS BINARY)) ORDER BY ORDINAL_POSITION";
    QTest::newRow("SQLite") << sql::sqliteColumnsStatement(hostile)
                            << "PRAGMA table_info(\"a'b`c\"\"d\\e f ação\")";
    // The PostgreSQL builder passes the raw name to the literal function it is given.
    QTest::newRow("PostgreSQL")
        << sql::postgresColumnsStatement(hostile, marker)
        << "SELECT column_name, udt_name, character_maximum_length, numeric_precision, numeric_scale FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = <a'b`c\"d\\e f ação> ORDER BY ordinal_position";
    // The Firebird builder also takes no literal function. Only the text from " WHERE " on is
    // compared, and it writes the name as a standard literal with the single quote doubled.
    const QString firebird = sql::firebirdColumnsStatement(hostile);
    QTest::newRow("Firebird")
        << firebird.mid(firebird.indexOf(QLatin1String(" WHERE ")))
        << " WHERE r.RDB$RELATION_NAME='a''b`c\"d\\e f ação' ORDER BY r.RDB$FIELD_POSITION";
}

void TestStatements::definitionRows()
{
    // SHOW CREATE names are backquoted, and only backquotes are doubled. Blanks, quotes and
    // backslashes stay.
    QTest::newRow("table") << sql::showCreateTableStatement(hostile) << "SHOW CREATE TABLE `a'b``c\"d\\e f ação`";
    QTest::newRow("view") << sql::showCreateViewStatement("v`") << "SHOW CREATE VIEW `v```";
    // The bool picks FUNCTION when true and PROCEDURE when false.
    QTest::newRow("function") << sql::showCreateRoutineStatement("f", true) << "SHOW CREATE FUNCTION `f`";
    QTest::newRow("procedure") << sql::showCreateRoutineStatement("p", false) << "SHOW CREATE PROCEDURE `p`";
    QTest::newRow("trigger") << sql::showCreateTriggerStatement(" t ") << "SHOW CREATE TRIGGER ` t `";
    QTest::newRow("event") << sql::showCreateEventStatement("e'") << "SHOW CREATE EVENT `e'`";
    // The view name goes through the literal function and is converted to the filename character
    // set. The path takes @@GLOBAL.datadir, or basedir plus 'data/' when datadir is NULL, then the
    // current database, then the name and '.frm'.
    QTest::newRow("view definition file")
        << sql::viewDefinitionFileStatement("v'w", sql::mysqlLiteralOffline)
        << "SELECT LOAD_FILE(CONCAT(IFNULL(@@GLOBAL.datadir, CONCAT(@@GLOBAL.basedir, 'data/')), CAST(CONVERT(DATABASE() USING filename) AS BINARY), '/', CAST(CONVERT('v\\'w' USING filename) AS BINARY), '.frm'))";
    QTest::newRow("every row of a table") << sql::selectAllStatement("it's `x`") << "SELECT * FROM `it's ``x```";
}

void TestStatements::sessionRows()
{
    QTest::newRow("server version")
        << sql::serverVersionStatement()
        << "SHOW SESSION VARIABLES WHERE Variable_name = 'version_comment' OR Variable_name = 'version'";
    QTest::newRow("charsets and collations")
        << sql::charsetVariablesStatement()
        << "SHOW SESSION VARIABLES WHERE Variable_name = 'character_set_connection' OR "
           "Variable_name = 'character_set_database' OR Variable_name = 'collation_connection' "
           "OR Variable_name = 'collation_database';";
    QTest::newRow("MySQL session settings")
        << sql::mysqlSessionScript()
        << "SET wait_timeout=28800;SET GLOBAL wait_timeout=28800;SET GLOBAL max_allowed_packet=1073741824;";
    // The PostgreSQL script is prefixed with END TRANSACTION and left otherwise as given.
    QTest::newRow("editor script, PostgreSQL")
        << sql::postgresqlEditorScript("CREATE TABLE t (a int);")
        << "END TRANSACTION;\r\nCREATE TABLE t (a int);";
    // The SQLite script is wrapped in BEGIN TRANSACTION and COMMIT. A "\r\n; " goes before COMMIT,
    // so a script without a final semicolon is still ended.
    QTest::newRow("editor script, SQLite")
        << sql::sqliteEditorScript("CREATE TABLE t (a)")
        << "BEGIN TRANSACTION;\r\nCREATE TABLE t (a)\r\n; COMMIT;\r\n";
    QTest::newRow("session id") << sql::connectionIdStatement() << "SELECT CONNECTION_ID()";
    // The session id is written as a bare number.
    QTest::newRow("stop a session's statement") << sql::killQueryStatement(4711) << "KILL QUERY 4711";
}

void TestStatements::transactionStatements_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QStringList>("head");
    QTest::addColumn<QStringList>("tail");
    // Family names are matched as lower-case text. The MySQL head turns autocommit off before
    // starting, and the tail commits before turning it back on.
    QTest::newRow("mysql") << "mysql" << true << QStringList{"SET AUTOCOMMIT=OFF;", "START TRANSACTION;"}
                           << QStringList{"COMMIT;", "SET AUTOCOMMIT=ON;"};
    QTest::newRow("postgresql") << "postgresql" << true << QStringList{"BEGIN;"} << QStringList{"COMMIT;"};
    QTest::newRow("sqlite") << "sqlite" << true << QStringList{"BEGIN TRANSACTION;"} << QStringList{"COMMIT;"};
    // Firebird gets no opening statement, only the COMMIT.
    QTest::newRow("firebird") << "firebird" << true << QStringList{} << QStringList{"COMMIT;"};
    // "MySQL" with capitals does not match, so known is false and both lists are empty.
    QTest::newRow("unknown family") << "MySQL" << false << QStringList{} << QStringList{};
}

void TestStatements::transactionStatements()
{
    QFETCH(QString, family);
    QFETCH(bool, known);
    QFETCH(QStringList, head);
    QFETCH(QStringList, tail);
    const sql::TransactionStatements statements = sql::transactionStatements(family);
    QCOMPARE(statements.known, known);
    QCOMPARE(statements.head, head);
    QCOMPARE(statements.tail, tail);
}

void TestStatements::settingsRows()
{
    // These statements use standard double-quoted identifiers and take no literal function.
    QTest::newRow("configs") << sql::configsStatement() << "SELECT * FROM \"configs\"";
    QTest::newRow("hosts") << sql::hostsStatement() << "SELECT * FROM \"hosts\" ORDER BY \"nome\",\"tipo\"";
    // The group text becomes a standard literal with the quote doubled, and % and _ stay
    // untouched.
    QTest::newRow("group filter") << sql::configGroupFilter("it's 100%_") << "grupo = 'it''s 100%_'";
    QTest::newRow("picture") << sql::pictureStatement(hostile)
                             << "SELECT \"imagem\" FROM \"imagens\" WHERE \"nome\" = 'a''b`c\"d\\e f ação'";
}

void TestStatements::insertRows()
{
    QTest::newRow("insert, MySQL")
        << sql::insertRowStatement(sql::Family::MySQL, hostile, {"id", hostile}, {"1", marker(hostile)})
        << "INSERT INTO `a'b``c\"d\\e f ação` (`id`, `a'b``c\"d\\e f ação`) VALUES (1, <a'b`c\"d\\e f ação>);";
    QTest::newRow("insert, SQLite")
        << sql::insertRowStatement(sql::Family::SQLite, "t\"x", {"a"}, {"NULL"})
        << "INSERT INTO \"t\"\"x\" (\"a\") VALUES (NULL);";
    // The explicit length 3 keeps the leading zero byte. Each byte becomes two upper-case hex
    // digits, so the three bytes 0x00, 0xFF and 0x27 give 00FF27.
    QTest::newRow("hex literal") << sql::hexLiteral(QByteArray("\x00\xff'", 3)) << "X'00FF27'";
    QTest::newRow("empty hex literal") << sql::hexLiteral(QByteArray()) << "X''";
}

QTEST_GUILESS_MAIN(TestStatements)
#include "tst_statements.moc"
