// The field DDL of each family: exact texts for new and changed fields, with names that hold
// backquotes, quotes and ";" and values through the literal function handed in.
#include "sql/FieldStatements.h"

#include <QtTest>
#include <stdexcept>

// Registering both field structs as metatypes lets QTest::addColumn and QFETCH carry whole fields
// through the data rows.
Q_DECLARE_METATYPE(sql::MySqlField)
Q_DECLARE_METATYPE(sql::FirebirdField)

namespace {

// Used as the literal function in most rows. Bracketing instead of quoting shows in the expected
// text exactly which values went through it: default a comes out as <a> and comment it's as
// <it's>, while collation x'y is quoted by the statement code itself as 'x''y'.
QString marker(const QString &text)
{
    return QStringLiteral("<") + text + QStringLiteral(">");
}

// An INT field `c` added after `a` of table `t`.
sql::MySqlField newInt()
{
    // The size, attributes and auto-increment switches are on but their values are empty, so the
    // first row writes a plain INT. With acceptsNull left false, that INT is NOT NULL.
    sql::MySqlField f;
    f.table = QStringLiteral("t");
    f.name = QStringLiteral("c");
    f.type = QStringLiteral("int");
    f.sizeEnabled = true;
    f.attributesEnabled = true;
    f.autoIncrementEnabled = true;
    f.after = QStringLiteral("a");
    return f;
}

// The INT field `c` as loaded for an edit.
sql::MySqlField editedInt()
{
    // storedName equals name, so even without a rename the edit writes CHANGE COLUMN `c` `c`. The
    // loaded size 11 and NULL default appear in every edit row built from this field.
    sql::MySqlField f = newInt();
    f.edit = true;
    f.storedName = QStringLiteral("c");
    f.storedType = QStringLiteral("int");
    f.size = QStringLiteral("11");
    f.acceptsNull = true;
    f.defaultText = QStringLiteral("NULL");
    return f;
}

// In these rows the written POSITION is the leading number of positionEntry plus two: 0-ID gives
// POSITION 2 and 3-NOME gives POSITION 5. atStart gives POSITION 1.
sql::FirebirdField fbBasic()
{
    sql::FirebirdField f;
    f.table = QStringLiteral("CLIENTES");
    f.name = QStringLiteral("CODIGO");
    f.type = QStringLiteral("INTEGER");
    f.positionEntry = QStringLiteral("0-ID");
    return f;
}

} // namespace

class TestFieldStatements : public QObject {
    Q_OBJECT
private slots:
    // Rows build on the field left by the previous row. Each expected text therefore reflects
    // every change made since the last reset to newInt() or editedInt().
    void mysql_data()
    {
        QTest::addColumn<sql::MySqlField>("field");
        QTest::addColumn<QString>("expected");

        sql::MySqlField f = newInt();
        QTest::newRow("new int after a field")
            << f << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  INT NOT NULL AFTER `a`;";
        // FIRST replaces AFTER `a`. With autoIncrement set, the default 5 is not written at all.
        f.atStart = true;
        f.size = "11";
        f.attributes = "unsigned zerofill";
        f.autoIncrement = true;
        f.defaultText = "5";
        QTest::newRow("auto-increment writes no default")
            << f << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  INT(11) UNSIGNED ZEROFILL NOT NULL AUTO_INCREMENT FIRST;";
        f = newInt();
        // A size of 0 writes no parentheses. The decimals are ignored because decimalsEnabled
        // stays off. acceptsNull turns NOT NULL into NULL and puts DEFAULT NULL on its own line.
        f.size = "0";
        f.decimals = "2";
        f.acceptsNull = true;
        f.defaultText = "NULL";
        QTest::newRow("size 0 and disabled decimals write nothing")
            << f << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  INT NULL\r\n  DEFAULT NULL AFTER `a`;";

        f = newInt();
        f.type = "double";
        f.size = "10";
        // For double, a size alone is dropped and only a size with decimals writes DOUBLE(10,2).
        // The next row shows decimal taking the same pair.
        f.decimalsEnabled = true;
        QTest::newRow("double without decimals writes no size")
            << f << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  DOUBLE NOT NULL AFTER `a`;";
        f.decimals = "2";
        QTest::newRow("double with decimals")
            << f << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  DOUBLE(10,2) NOT NULL AFTER `a`;";
        f.type = "decimal";
        QTest::newRow("decimal(10,2)")
            << f << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  DECIMAL(10,2) NOT NULL AFTER `a`;";

        f = newInt();
        f.type = "enum";
        // With size disabled, the size 5 is ignored and the value list is written verbatim in
        // parentheses. The default goes through the literal function, the collation is quoted by
        // the code, and AFTER moves to a new line.
        f.sizeEnabled = f.attributesEnabled = f.autoIncrementEnabled = false;
        f.size = "5";
        f.valuesEnabled = true;
        f.values = "'a','b'";
        f.collation = "utf8mb4_bin";
        f.defaultText = "a";
        QTest::newRow("enum with values, default and collation")
            << f
            << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  ENUM('a','b') NOT NULL\r\n  DEFAULT <a> COLLATE "
               "'utf8mb4_bin'\r\n  AFTER `a`;";
        // An empty value list still writes the parentheses, giving ENUM().
        f.values.clear();
        f.defaultText.clear();
        f.collation.clear();
        QTest::newRow("empty value list") << f << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  ENUM() NOT NULL AFTER `a`;";

        f = newInt();
        f.type = "timestamp";
        f.sizeEnabled = f.attributesEnabled = f.autoIncrementEnabled = false;
        // Upper-case CURRENT_TIMESTAMP is written bare rather than through the literal function;
        // the row at 146 shows that lower case is not recognised.
        f.defaultText = "CURRENT_TIMESTAMP";
        QTest::newRow("current_timestamp")
            << f << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  TIMESTAMP NOT NULL\r\n  DEFAULT CURRENT_TIMESTAMP AFTER `a`;";
        f.onUpdate = true;
        QTest::newRow("current_timestamp on update")
            << f
            << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  TIMESTAMP NOT NULL\r\n  DEFAULT CURRENT_TIMESTAMP ON UPDATE "
               "CURRENT_TIMESTAMP AFTER `a`;";
        f.sizeEnabled = true;
        // With size 3 and default CURRENT_TIMESTAMP(3), the ON UPDATE clause repeats the (3).
        f.size = "3";
        f.defaultText = "CURRENT_TIMESTAMP(3)";
        QTest::newRow("fractional seconds kept in default and on update")
            << f
            << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  TIMESTAMP(3) NOT NULL\r\n  DEFAULT CURRENT_TIMESTAMP(3) ON "
               "UPDATE CURRENT_TIMESTAMP(3) AFTER `a`;";
        f.acceptsNull = true;
        f.defaultText = "NULL";
        // When the default is NULL, ON UPDATE uses onUpdateFunction as given.
        f.onUpdateFunction = "CURRENT_TIMESTAMP(3)";
        QTest::newRow("on update with default NULL")
            << f
            << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  TIMESTAMP(3) NULL\r\n  DEFAULT NULL ON UPDATE "
               "CURRENT_TIMESTAMP(3) AFTER `a`;";
        // With no default, ON UPDATE takes the place of the DEFAULT line and falls back to plain
        // CURRENT_TIMESTAMP once size and function are cleared.
        f.defaultText.clear();
        f.onUpdateFunction.clear();
        f.size.clear();
        QTest::newRow("on update without default")
            << f << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  TIMESTAMP NULL\r\n  ON UPDATE CURRENT_TIMESTAMP AFTER `a`;";
        f.defaultText = "current_timestamp";
        f.onUpdate = false;
        QTest::newRow("default compared case-sensitively")
            << f << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  TIMESTAMP NULL\r\n  DEFAULT <current_timestamp> AFTER `a`;";

        f = newInt();
        f.type = "varchar";
        f.size = "20";
        f.attributesEnabled = f.autoIncrementEnabled = false;
        // The comment goes through the literal function and is followed by a blank and a line
        // break. The collation's quote is doubled inside single quotes.
        f.comment = "it's";
        f.collation = "x'y";
        QTest::newRow("comment and collation")
            << f
            << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  VARCHAR(20) NOT NULL\r\n  COMMENT <it's> \r\n  COLLATE "
               "'x''y'\r\n  AFTER `a`;";

        f = newInt();
        // A backquote inside an identifier is doubled, while quotes and ";" stay as written inside
        // the backquotes.
        f.table = "t`;DROP";
        f.name = "a`b'c;d";
        f.after = "x`y";
        QTest::newRow("hostile names stay names")
            << f << "ALTER TABLE `t``;DROP`\r\n  ADD COLUMN `a``b'c;d`\r\n  INT NOT NULL AFTER `x``y`;";

        f = newInt();
        // A type name not otherwise handled is written upper-cased, with no size because size is
        // disabled.
        f.type = "inet6";
        f.sizeEnabled = f.attributesEnabled = f.autoIncrementEnabled = false;
        f.acceptsNull = true;
        f.defaultText = "NULL";
        QTest::newRow("a type outside the list as it is")
            << f << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  INET6 NULL\r\n  DEFAULT NULL AFTER `a`;";
        f.type = "varchar";
        f.sizeEnabled = true;
        f.size = "36";
        f.defaultText = "uuid()";
        // With defaultIsExpression set, uuid() is written raw instead of passing through the
        // literal function.
        f.defaultIsExpression = true;
        QTest::newRow("an expression default stays an expression")
            << f << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  VARCHAR(36) NULL\r\n  DEFAULT uuid() AFTER `a`;";

        f = newInt();
        f.size = "11";
        // A generated column writes AS (expression) VIRTUAL after the size and drops both NOT NULL
        // and the NULL default.
        f.generatedExpression = "`a` + 1";
        f.generatedKind = "VIRTUAL";
        f.defaultText = "NULL";
        QTest::newRow("generated column")
            << f << "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  INT(11) AS (`a` + 1) VIRTUAL AFTER `a`;";

        // Edits.
        f = editedInt();
        // A changed name makes CHANGE COLUMN write old and new names followed by the whole
        // definition.
        f.name = "d";
        QTest::newRow("rename writes the whole definition")
            << f << "ALTER TABLE `t`\r\n  CHANGE COLUMN `c` `d`\r\n  INT(11) NULL\r\n  DEFAULT NULL AFTER `a`;";
        // Clearing the default on an edit puts a separate ALTER `c` DROP DEFAULT statement first.
        // It uses the stored name `c`, since the rename has not yet run.
        f.defaultText.clear();
        QTest::newRow("empty default drops the old one first")
            << f
            << "ALTER TABLE `t`\r\n \tALTER `c` DROP DEFAULT; \r\nALTER TABLE `t`\r\n  CHANGE COLUMN `c` `d`\r\n  "
               "INT(11) NULL AFTER `a`;";
        // No DROP DEFAULT is written when the new type is text, nor in the next row, where the
        // stored type is LONGBLOB.
        f.type = "text";
        f.sizeEnabled = false;
        QTest::newRow("no default to drop on the new type text")
            << f << "ALTER TABLE `t`\r\n  CHANGE COLUMN `c` `d`\r\n  TEXT NULL AFTER `a`;";
        f.type = "int";
        f.sizeEnabled = true;
        f.storedType = "LONGBLOB";
        QTest::newRow("no default to drop on the old type blob")
            << f << "ALTER TABLE `t`\r\n  CHANGE COLUMN `c` `d`\r\n  INT(11) NULL AFTER `a`;";
        f = editedInt();
        // The stored comment differs from the empty current one, so COMMENT is written with the
        // empty value through the literal function, giving <>.
        f.storedComment = "old";
        QTest::newRow("a cleared comment is written empty")
            << f << "ALTER TABLE `t`\r\n  CHANGE COLUMN `c` `c`\r\n  INT(11) NULL\r\n  DEFAULT NULL\r\n  COMMENT <> \r\n  AFTER `a`;";
    }

    void mysql()
    {
        QFETCH(sql::MySqlField, field);
        QFETCH(QString, expected);
        // An empty reference clause means every row expects a full statement.
        QCOMPARE(sql::mysqlFieldStatement(field, QString(), marker), expected);
    }

    // Opening a field and executing without a change runs nothing; any change runs.
    void mysqlUnchangedFieldGivesNothing()
    {
        sql::MySqlField f = editedInt();
        // The reference is the clause of the same field, so the statement is empty until something
        // changes. Changing the comment makes it differ.
        const QString reference = sql::mysqlFieldClause(f, marker);
        QCOMPARE(sql::mysqlFieldStatement(f, reference, marker), QString());
        f.comment = "x";
        QVERIFY(!sql::mysqlFieldStatement(f, reference, marker).isEmpty());
    }

    // The escape in force writes quotes and backslashes; no blank goes between them.
    void mysqlDefaultsThroughTheEscape_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("literal");
        QTest::newRow("quote") << "O'Brien"
                               << "'O\\'Brien'";
        QTest::newRow("backslash and quote") << "a\\'b"
                                             << "'a\\\\\\'b'";
        QTest::newRow("trailing backslash") << "c:\\"
                                            << "'c:\\\\'";
    }

    void mysqlDefaultsThroughTheEscape()
    {
        QFETCH(QString, value);
        QFETCH(QString, literal);
        sql::MySqlField f = newInt();
        f.type = "varchar";
        f.size = "9";
        f.defaultText = value;
        // Unlike the other MySQL rows, this test passes the library's offline literal function
        // instead of the marker.
        QCOMPARE(sql::mysqlFieldStatement(f, {}, sql::mysqlLiteralOffline),
                 "ALTER TABLE `t`\r\n  ADD COLUMN `c`\r\n  VARCHAR(9) NOT NULL\r\n  DEFAULT " + literal + " AFTER `a`;");
    }

    void firebird_data()
    {
        QTest::addColumn<sql::FirebirdField>("field");
        QTest::addColumn<QString>("expected");

        // The default 0 is written raw, while the comment's quote is doubled in COMMENT ON. With
        // the first, second, seventh and ninth flags of the auto-increment aggregate set, all of
        // the following are written: the generator with start value 10, the trigger, and the
        // procedure.
        sql::FirebirdField f = fbBasic();
        f.defaultText = "0";
        f.notNull = true;
        f.comment = "it's";
        f.basicAutoIncrement = {true, true, true, "GEN_CLIENTES_ID", 10, {}, true, "TG_CLIENTES_BI", true, "SP_CLIENTES_ID"};
        QTest::newRow("basic with generator, trigger and procedure")
            << f
            << "ALTER TABLE CLIENTES ADD \r\nCODIGO INTEGER DEFAULT 0\r\n NOT NULL\r\n;\r\n\r\n"
               "ALTER TABLE CLIENTES ALTER COLUMN CODIGO\r\n POSITION 2;\r\n"
               "COMMENT ON COLUMN CLIENTES.CODIGO IS \r\n'it''s';\r\n\r\n"
               "CREATE GENERATOR GEN_CLIENTES_ID;\r\n\r\nSET GENERATOR GEN_CLIENTES_ID TO 10;\r\n\r\n"
               "SET TERM !! ;\r\nCREATE TRIGGER TG_CLIENTES_BI FOR CLIENTES\r\nACTIVE BEFORE INSERT POSITION 0 \r\n"
               "AS \r\nDECLARE VARIABLE V_TEMP DECIMAL(18,0);\r\nBEGIN \r\n  IF (NEW.CODIGO IS NULL) THEN \r\n"
               "    NEW.CODIGO = GEN_ID(GEN_CLIENTES_ID, 1);\r\n  ELSE \r\n  BEGIN \r\n"
               "    V_TEMP = GEN_ID(GEN_CLIENTES_ID, 0);\r\n    IF (V_TEMP < NEW.CODIGO) THEN \r\n"
               "      V_TEMP = GEN_ID(GEN_CLIENTES_ID, NEW.CODIGO - V_TEMP);\r\n  END\r\nEND!!\r\nSET TERM ; !!\r\n\r\n"
               "SET TERM !! ;\r\nCREATE PROCEDURE SP_CLIENTES_ID\r\nRETURNS (NEW_VALUE INTEGER) \r\nAS \r\nBEGIN \r\n"
               "  NEW_VALUE = GEN_ID(GEN_CLIENTES_ID, 1);\r\nEND!!\r\nSET TERM ; !!\r\n";
        f = fbBasic();
        // With the first flag of the aggregate false, nothing from the generator or trigger
        // entries is written.
        f.basicAutoIncrement = {false, true, false, {}, 0, "G", true, "T", false, {}};
        f.type = "VARCHAR";
        f.sizeEnabled = f.decimalsEnabled = true;
        f.size = "20";
        f.decimals = "2";
        f.characterSet = "UTF8";
        f.collation = "UNICODE";
        f.check = "CODIGO <> ''";
        f.primaryKey = true;
        f.atStart = true;
        // The clauses follow a fixed order: size with decimals, CHARACTER SET, CHECK, COLLATE,
        // PRIMARY KEY, then POSITION 1 for atStart. No COMMENT statement follows, since the
        // comment is empty.
        QTest::newRow("varchar at the start, auto-increment page hidden")
            << f
            << "ALTER TABLE CLIENTES ADD \r\nCODIGO VARCHAR(20,2) CHARACTER SET UTF8\r\n CHECK(CODIGO <> '')\r\n"
               " COLLATE UNICODE\r\n PRIMARY KEY;\r\n\r\nALTER TABLE CLIENTES ALTER COLUMN CODIGO\r\n POSITION 1;";
        f = fbBasic();
        // Subtype TEXT becomes SUB_TYPE 1 and the size becomes the segment size. The array bounds
        // do not appear.
        f.type = "BLOB";
        f.subType = "TEXT";
        f.size = "80";
        f.arrayBounds = "[1:2]";
        QTest::newRow("blob text") << f
                                   << "ALTER TABLE CLIENTES ADD \r\nCODIGO BLOB SUB_TYPE 1 SEGMENT SIZE 80;\r\n\r\n"
                                      "ALTER TABLE CLIENTES ALTER COLUMN CODIGO\r\n POSITION 2;";
        f = fbBasic();
        // For a domain field the domain name replaces the type, and default, check and comment
        // come from the domain fields. With the third flag false and GEN_X in sixth place, no
        // generator is created and the trigger uses GEN_X; the procedure is skipped.
        f.kind = sql::FirebirdFieldKind::Domain;
        f.domain = "DM_CODIGO";
        f.domainDefault = "1";
        f.domainCheck = "VALUE > 0";
        f.domainComment = "c";
        f.domainAutoIncrement = {true, true, false, {}, 0, "GEN_X", true, "TG", false, {}};
        f.positionEntry = "3-NOME";
        QTest::newRow("domain with an existing generator")
            << f
            << "ALTER TABLE CLIENTES ADD \r\nCODIGO DM_CODIGO DEFAULT 1\r\n CHECK(VALUE > 0)\r\n;\r\n\r\n"
               "ALTER TABLE CLIENTES ALTER COLUMN CODIGO\r\n POSITION 5;\r\n"
               "COMMENT ON COLUMN CLIENTES.CODIGO IS \r\n'c';\r\n\r\nSET TERM !! ;\r\nCREATE TRIGGER TG FOR CLIENTES\r\n"
               "ACTIVE BEFORE INSERT POSITION 0 \r\nAS \r\nDECLARE VARIABLE V_TEMP DECIMAL(18,0);\r\nBEGIN \r\n"
               "  IF (NEW.CODIGO IS NULL) THEN \r\n    NEW.CODIGO = GEN_ID(GEN_X, 1);\r\n  ELSE \r\n  BEGIN \r\n"
               "    V_TEMP = GEN_ID(GEN_X, 0);\r\n    IF (V_TEMP < NEW.CODIGO) THEN \r\n"
               "      V_TEMP = GEN_ID(GEN_X, NEW.CODIGO - V_TEMP);\r\n  END\r\nEND!!\r\nSET TERM ; !!\r\n\r\n";
        f = fbBasic();
        // A computed field writes no type; a blank is left before COMPUTED BY, and the comment
        // comes from computedComment.
        f.kind = sql::FirebirdFieldKind::Computed;
        f.computedSource = "A + B";
        f.computedComment = "sum";
        QTest::newRow("computed")
            << f
            << "ALTER TABLE CLIENTES ADD \r\nCODIGO  COMPUTED BY (A + B)\r\n;\r\n\r\n"
               "ALTER TABLE CLIENTES ALTER COLUMN CODIGO\r\n POSITION 2;\r\nCOMMENT ON COLUMN CLIENTES.CODIGO IS \r\n'sum';";

        f = fbBasic();
        // storedPosition 2 matches the position from 0-ID, so no POSITION statement appears. The
        // rename runs first, so the later statements use CODIGO. The not-null change updates
        // RDB$NULL_FLAG directly. The new default is copied from a temporary column that is added
        // and then dropped.
        f.edit = true;
        f.storedName = "COD";
        f.storedPosition = "2";
        f.storedNotNull = "0";
        f.notNull = true;
        f.domain = f.storedDomain = "RDB$1";
        f.storedType = "VARCHAR";
        f.domainDefault = "'x'";
        f.domainComment = "novo";
        QTest::newRow("edit: rename, comment, not null, default")
            << f
            << "ALTER TABLE CLIENTES ALTER COD TO CODIGO;\r\n\r\n\r\n\r\n"
               "\r\nCOMMENT ON COLUMN CLIENTES.CODIGO IS \r\n'novo';\r\n\r\n"
               "update RDB$RELATION_FIELDS set \r\n\r\n RDB$NULL_FLAG = 1 \r\nwhere (RDB$FIELD_NAME = 'CODIGO') and \r\n"
               " (RDB$RELATION_NAME = 'CLIENTES');\r\n\r\n"
               "ALTER TABLE CLIENTES ADD QOVA$$TEMP_COLUMN \r\nVARCHAR(1) DEFAULT 'x';\r\n\r\n"
               "UPDATE RDB$RELATION_FIELDS J1 \r\nSET \r\nJ1.RDB$DEFAULT_VALUE  = \r\n  (SELECT J2.RDB$DEFAULT_VALUE \r\n"
               "  FROM RDB$RELATION_FIELDS J2 \r\n  WHERE (J2.RDB$RELATION_NAME = 'CLIENTES') AND \r\n"
               "  (J2.RDB$FIELD_NAME = 'QOVA$$TEMP_COLUMN')), \r\nJ1.RDB$DEFAULT_SOURCE = \r\n"
               "  (SELECT J3.RDB$DEFAULT_SOURCE FROM RDB$RELATION_FIELDS J3 \r\n"
               "  WHERE (J3.RDB$RELATION_NAME = 'CLIENTES') AND \r\n  (J3.RDB$FIELD_NAME = 'QOVA$$TEMP_COLUMN')) \r\n"
               "WHERE (J1.RDB$RELATION_NAME = 'CLIENTES') AND \r\n  (J1.RDB$FIELD_NAME = 'CODIGO') \r\n\r\n"
               "ALTER TABLE CLIENTES DROP QOVA$$TEMP_COLUMN\r\n\r\n";
        f = fbBasic();
        // Position entry 2-X yields 4, equal to the stored position, so none is written. Domain
        // and null flag change together in one update, with an unset notNull writing NULL.
        f.edit = true;
        f.name = f.storedName = "CODIGO";
        f.storedPosition = "4";
        f.positionEntry = "2-X";
        f.storedNotNull = "1";
        f.storedDomain = "RDB$1";
        f.domain = "DM_NOVO";
        QTest::newRow("edit: domain and null flag, position kept")
            << f
            << "\r\n\r\nupdate RDB$RELATION_FIELDS set \r\n RDB$FIELD_SOURCE = 'DM_NOVO',\r\n RDB$NULL_FLAG =  NULL \r\n"
               "where (RDB$FIELD_NAME = 'CODIGO') and \r\n (RDB$RELATION_NAME = 'CLIENTES');\r\n\r\n";
    }

    void firebird()
    {
        QFETCH(sql::FirebirdField, field);
        QFETCH(QString, expected);
        QCOMPARE(sql::firebirdFieldStatements(field), expected);
    }

    // A position entry with no leading number makes the statement builder throw
    // std::invalid_argument.
    void firebirdPositionWithoutNumberFails()
    {
        sql::FirebirdField f = fbBasic();
        f.positionEntry = QStringLiteral("ID");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sql::firebirdFieldStatements(f));
    }
};

// No QApplication is created, since these tests need only the string-building functions.
QTEST_APPLESS_MAIN(TestFieldStatements)
#include "tst_fieldstatements.moc"
