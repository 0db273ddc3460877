// The table creator's CREATE TABLE scripts: exact texts per family, with names that hold
// backquotes, quotes and blanks, and comments through the literal function handed in.
#include "sql/CreateTableStatements.h"

#include <QtTest>

// Registers CreateTableColumn so mysqlColumnClause_data can use it as a QTest data column.
Q_DECLARE_METATYPE(sql::CreateTableColumn)

namespace {

// The 77-dash rule that frames the script headers.
const QString kDashes(77, QLatin1Char('-'));

// The three stamp texts appear in the header: the first after "Software:", the other two joined by
// a blank after "Date/Time:".
const sql::ScriptStamp kStamp{QStringLiteral("QOVA Admin for MariaDB [Linux]"), QStringLiteral("12/17/2026"),
                              QStringLiteral("02:40:05")};

// The header MySQL and SQLite scripts share: a dash rule, a software line, a date/time line and
// another rule. Each line is a "-- " comment ended by CRLF, and the CREATE statement follows at
// once.
QString dashHeader()
{
    return QStringLiteral("-- ") + kDashes + QStringLiteral("\r\n-- Software: QOVA Admin for MariaDB [Linux]\r\n"
                                                            "-- Date/Time: 12/17/2026 02:40:05\r\n-- ")
           + kDashes + QStringLiteral("\r\n");
}

// Angle brackets mark each text that went through the literal function, as opposed to identifier
// quoting.
QString marker(const QString &text)
{
    return QStringLiteral("<") + text + QStringLiteral(">");
}

// The name is read as UTF-8 so odd names with non-ASCII work. Type, size and scale are Latin-1,
// and size and scale default to empty.
sql::CreateTableColumn column(const char *name, const char *type, const char *size = "", const char *scale = "")
{
    sql::CreateTableColumn c;
    c.name = QString::fromUtf8(name);
    c.type = QString::fromLatin1(type);
    c.size = QString::fromLatin1(size);
    c.scale = QString::fromLatin1(scale);
    return c;
}

// The design of the customers table: a pk/ai id, a not-null name with a quoted comment, a
// unique e-mail and an indexed, defaulted status.
sql::CreateTableDesign customers()
{
    sql::CreateTableDesign d;
    d.table = QStringLiteral("clientes");
    d.engine = QStringLiteral("InnoDB");
    d.collation = QStringLiteral("utf8_general_ci");
    d.comment = QStringLiteral("Customers");
    // id carries key, not null and auto-increment together.
    auto id = column("id", "INT", "11");
    id.pk = id.nn = id.ai = true;
    auto name = column("nome", "VARCHAR", "100");
    name.nn = true;
    name.comment = QStringLiteral("the customer's name");
    auto email = column("email", "VARCHAR", "150");
    email.uk = true;
    auto status = column("situacao", "TINYINT", "1");
    status.indx = true;
    status.defaultValue = QStringLiteral("0");
    d.columns = {id, name, email, status};
    return d;
}

} // namespace

// Each slot builds a design and compares the generated script with its full expected text, or with
// the part that matters.
class TestCreateTableStatements : public QObject {
    Q_OBJECT
private slots:
    void mysqlDesignTable()
    {
        // The key column gets NOT NULL AUTO_INCREMENT inline but no inline PRIMARY KEY. After the
        // columns come the unique key, the index and the primary key, in that order. Keys are
        // named uk_ or indx_ plus table, an underscore and column.
        const QString expected = dashHeader()
                                 + QStringLiteral("CREATE TABLE `clientes` (\r\n"
                                                  "  `id` INT(11) NOT NULL AUTO_INCREMENT,\r\n"
                                                  "  `nome` VARCHAR(100) NOT NULL COMMENT <the customer's name>,\r\n"
                                                  "  `email` VARCHAR(150),\r\n"
                                                  "  `situacao` TINYINT(1) DEFAULT 0,\r\n"
                                                  "  UNIQUE KEY `uk_clientes_email`(`email`),\r\n"
                                                  "  KEY `indx_clientes_situacao`(`situacao`),\r\n"
                                                  "  PRIMARY KEY(`id`)\r\n"
                                                  ") ENGINE=InnoDB COLLATE=utf8_general_ci\r\n"
                                                  "COMMENT=<Customers>;");
        QCOMPARE(sql::mysqlCreateTable(customers(), kStamp, marker), expected);
    }

    void mysqlClosingWithoutPrimaryKeyOrCollation()
    {
        sql::CreateTableDesign d;
        d.table = QStringLiteral("t");
        d.engine = QStringLiteral("MyISAM");
        // A blank-only comment writes no COMMENT clause. An empty collation leaves ENGINE alone on
        // the closing line.
        d.comment = QStringLiteral("  ");
        auto a = column("a", "INT");
        a.ai = true;
        auto b = column("b", "BIGINT");
        // Only column a gets AUTO_INCREMENT. With no primary key there is no PRIMARY KEY line, and
        // the last key line has no trailing comma.
        b.ai = true; // only the first auto-increment row gets it
        b.uk = b.indx = true;
        d.columns = {a, b};
        QCOMPARE(sql::mysqlCreateTable(d, kStamp, marker),
                 dashHeader()
                     + QStringLiteral("CREATE TABLE `t` (\r\n"
                                      "  `a` INT AUTO_INCREMENT,\r\n"
                                      "  `b` BIGINT,\r\n"
                                      "  UNIQUE KEY `uk_t_b`(`b`),\r\n"
                                      "  KEY `indx_t_b`(`b`)\r\n"
                                      ") ENGINE=MyISAM;"));
    }

    // Identifiers double their backquotes. In the key name, the table part keeps its doubled
    // backquote while the column part drops it: x`y becomes xy. The key column gets no NOT NULL,
    // since nn is false.
    void mysqlOddNames()
    {
        sql::CreateTableDesign d;
        d.table = QStringLiteral("a`b \"ç");
        d.engine = QStringLiteral("InnoDB");
        auto c = column("x`y 'ã", "INT");
        c.pk = c.uk = true;
        d.columns = {c};
        QCOMPARE(sql::mysqlCreateTable(d, kStamp, marker),
                 dashHeader()
                     + QStringLiteral("CREATE TABLE `a``b \"ç` (\r\n"
                                      "  `x``y 'ã` INT,\r\n"
                                      "  UNIQUE KEY `uk_a``b \"ç_xy 'ã`(`x``y 'ã`),\r\n"
                                      "  PRIMARY KEY(`x``y 'ã`)\r\n"
                                      ") ENGINE=InnoDB;"));
    }

    // Sizes are written only where the expected line shows them. DOUBLE and DATE drop them, a size
    // of 0 is dropped, and a scale is added only after a size.
    void mysqlColumnClause_data()
    {
        QTest::addColumn<sql::CreateTableColumn>("column");
        QTest::addColumn<QString>("line");
        QTest::newRow("decimal size and scale") << column("c", "DECIMAL", "10", "2") << "`c` DECIMAL(10,2)";
        QTest::newRow("decimal size only") << column("c", "DECIMAL", "10") << "`c` DECIMAL(10)";
        QTest::newRow("double without scale") << column("c", "DOUBLE", "10") << "`c` DOUBLE";
        QTest::newRow("numeric") << column("c", "NUMERIC", "8", "3") << "`c` NUMERIC(8,3)";
        QTest::newRow("int size") << column("c", "INT", "11") << "`c` INT(11)";
        QTest::newRow("int size 0") << column("c", "INT", "0") << "`c` INT";
        QTest::newRow("date with size") << column("c", "DATE", "8") << "`c` DATE";
        QTest::newRow("varbinary") << column("c", "VARBINARY", "16") << "`c` VARBINARY(16)";
        auto all = column("c", "VARCHAR", "20");
        all.attributes = QStringLiteral("BINARY");
        all.nn = true;
        all.ai = true;
        all.collation = QStringLiteral("utf8mb4_bin");
        all.defaultValue = QStringLiteral("it's");
        all.comment = QStringLiteral("C:\\temp\\");
        // Clauses come in a fixed order: attributes, NOT NULL, AUTO_INCREMENT, COLLATE, DEFAULT,
        // COMMENT.
        QTest::newRow("every option in order")
            << all << "`c` VARCHAR(20) BINARY NOT NULL AUTO_INCREMENT COLLATE utf8mb4_bin DEFAULT <it's> COMMENT <C:\\temp\\>";
        auto bare = column("c", "TEXT");
        bare.defaultValue = QStringLiteral("abc");
        bare.charset = QStringLiteral("latin1");
        bare.computed = QStringLiteral("1+1");
        // charset and computed are ignored in MySQL scripts, and a plain word default is passed as
        // a literal.
        QTest::newRow("word default a literal, charset and computed unused") << bare << "`c` TEXT DEFAULT <abc>";
        // Defaults by the field editor's rule: keywords, expressions and numbers on numeric
        // columns as typed, a number on a text column a literal.
        const QList<std::tuple<const char *, const char *, const char *, const char *>> defaults = {
            {"null", "VARCHAR", "NULL", "`c` VARCHAR(5) DEFAULT NULL"},
            {"current timestamp", "DATETIME", "CURRENT_TIMESTAMP", "`c` DATETIME DEFAULT CURRENT_TIMESTAMP"},
            {"current date", "DATE", "CURRENT_DATE", "`c` DATE DEFAULT CURRENT_DATE"},
            {"expression", "CHAR", "(uuid())", "`c` CHAR(5) DEFAULT (uuid())"},
            {"number on int", "INT", "-5", "`c` INT(5) DEFAULT -5"},
            {"number on decimal", "DECIMAL", "0.00", "`c` DECIMAL(5) DEFAULT 0.00"},
            {"number on varchar", "VARCHAR", "007", "`c` VARCHAR(5) DEFAULT <007>"},
            {"number on enum", "ENUM", "1", "`c` ENUM DEFAULT <1>"},
            {"quoted text", "VARCHAR", "'abc'", "`c` VARCHAR(5) DEFAULT <'abc'>"},
        };
        // Each tuple becomes a row tagged "default " plus its tag, on a column of size 5.
        for (const auto &[tag, type, typed, line] : defaults) {
            auto c = column("c", type, "5");
            c.defaultValue = QString::fromLatin1(typed);
            QTest::addRow("default %s", tag) << c << QString::fromLatin1(line);
        }
    }
    void mysqlColumnClause()
    {
        QFETCH(sql::CreateTableColumn, column);
        QFETCH(QString, line);
        sql::CreateTableDesign d;
        d.table = QStringLiteral("t");
        d.engine = QStringLiteral("InnoDB");
        d.columns = {column};
        const QString script = sql::mysqlCreateTable(d, kStamp, marker);
        // Sections 0 to 3 are the header lines and section 4 is the CREATE TABLE line, so section
        // 5 is the one column line.
        QCOMPARE(script.section(QStringLiteral("\r\n"), 5, 5), QStringLiteral("  ") + line);
    }

    void firebirdScript()
    {
        sql::CreateTableDesign d;
        d.table = QStringLiteral("PEDIDOS");
        d.comment = QStringLiteral("Orders of 'today'");
        auto id = column("ID", "INTEGER");
        id.pk = id.nn = id.ai = true;
        auto value = column("VALOR", "NUMERIC", "15", "2");
        value.uk = true;
        value.defaultValue = QStringLiteral("0");
        auto obs = column("OBS", "BLOB", "80");
        // A BLOB with attribute TEXT becomes SUB_TYPE 1, and its size becomes SEGMENT SIZE.
        obs.attributes = QStringLiteral("TEXT");
        obs.charset = QStringLiteral("UTF8");
        obs.indx = true;
        obs.comment = QStringLiteral("free text");
        // An empty type with a computed text writes only COMPUTED BY with the expression in
        // parentheses.
        auto total = column("TOTAL", "");
        total.computed = QStringLiteral("VALOR * 2");
        d.columns = {id, value, obs, total};
        QCOMPARE(sql::firebirdCreateTable(d, kStamp),
                 QStringLiteral("/* ") + kDashes
                     + QStringLiteral("\r\nSoftware: QOVA Admin for MariaDB [Linux]\r\nDate/Time: 12/17/2026 02:40:05\r\n")
                     + kDashes
                     + QStringLiteral(" */\r\n"
                                      "CREATE TABLE PEDIDOS(\r\n"
                                      "  ID INTEGER NOT NULL,\r\n"
                                      "  VALOR NUMERIC(15,2) DEFAULT 0,\r\n"
                                      "  OBS BLOB SUB_TYPE 1 SEGMENT SIZE 80 CHARACTER SET UTF8,\r\n"
                                      "  TOTAL COMPUTED BY (VALOR * 2),\r\n"
                                      "  PRIMARY KEY(ID)\r\n"
                                      ");CREATE UNIQUE INDEX UK_PEDIDOS_VALOR ON PEDIDOS (VALOR);\r\n"
                                      "CREATE INDEX INDX_PEDIDOS_OBS ON PEDIDOS (OBS);\r\n"
                                      "\r\n"
                                      "\r\n"
                                      "CREATE GENERATOR GEN_PEDIDOS_ID;\r\n"
                                      "\r\n"
                                      "SET TERM !! ;\r\n"
                                      "CREATE TRIGGER PEDIDOS_BI FOR PEDIDOS\r\n"
                                      "ACTIVE BEFORE INSERT POSITION 0 \r\n"
                                      "AS \r\n"
                                      "DECLARE VARIABLE V_TEMP DECIMAL(18,0);\r\n"
                                      "BEGIN \r\n"
                                      "  IF (NEW.ID IS NULL) THEN \r\n"
                                      "    NEW.ID = GEN_ID(GEN_PEDIDOS_ID, 1);\r\n"
                                      "  ELSE\r\n"
                                      "  BEGIN \r\n"
                                      "    V_TEMP = GEN_ID(GEN_PEDIDOS_ID, 0);\r\n"
                                      "    IF (V_TEMP < NEW.ID) THEN \r\n"
                                      "      V_TEMP = GEN_ID(GEN_PEDIDOS_ID, NEW.ID - V_TEMP);\r\n"
                                      "  END \r\n"
                                      "END!!\r\n"
                                      "SET TERM ; !!\r\n"
                                      "\r\n"
                                      "COMMENT ON TABLE PEDIDOS  IS 'Orders of ''today''';\r\n"
                                      "\r\n"
                                      "COMMENT ON COLUMN PEDIDOS.OBS  IS 'free text';\r\n"));
    }

    // With no key column there is no PRIMARY KEY line, no generator and no trigger, so the script
    // ends with the index. BINARY on a BLOB gives SUB_TYPE 0.
    void firebirdWithoutPrimaryKey()
    {
        sql::CreateTableDesign d;
        d.table = QStringLiteral("T");
        auto a = column("A", "VARCHAR", "10");
        a.indx = true;
        auto b = column("B", "BLOB", "80");
        b.attributes = QStringLiteral("BINARY");
        d.columns = {a, b};
        const QString script = sql::firebirdCreateTable(d, kStamp);
        QVERIFY(script.endsWith(QStringLiteral("CREATE TABLE T(\r\n"
                                               "  A VARCHAR(10),\r\n"
                                               "  B BLOB SUB_TYPE 0 SEGMENT SIZE 80\r\n"
                                               ");CREATE INDEX INDX_T_A ON T (A);")));
    }

    // Double quotes in names are doubled. Only the first key and first auto-increment column get
    // them inline, comments are not written, and unique and plain indexes become separate
    // statements after a blank line.
    void sqliteScript()
    {
        sql::CreateTableDesign d;
        d.table = QStringLiteral("my \"table\"");
        d.comment = QStringLiteral("not used");
        auto id = column("id", "INTEGER");
        id.pk = id.ai = id.nn = true;
        auto second = column("code", "NUMERIC", "10", "2");
        second.pk = second.ai = true; // only the first of each is written
        second.uk = true;
        second.collation = QStringLiteral("NOCASE");
        second.defaultValue = QStringLiteral("0");
        second.comment = QStringLiteral("not used");
        auto name = column("na me", "VARCHAR", "30");
        name.indx = true;
        d.columns = {id, second, name};
        QCOMPARE(sql::sqliteCreateTable(d, kStamp),
                 dashHeader()
                     + QStringLiteral("CREATE TABLE \"my \"\"table\"\"\" (\r\n"
                                      "  \"id\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,\r\n"
                                      "  \"code\" NUMERIC(10,2) DEFAULT 0 COLLATE NOCASE,\r\n"
                                      "  \"na me\" VARCHAR(30)\r\n"
                                      ");\r\n"
                                      "\r\n"
                                      "CREATE UNIQUE INDEX \"uk_my \"\"table\"\"_code\" ON \"my \"\"table\"\"\" (\"code\");\r\n"
                                      "CREATE INDEX \"indx_my \"\"table\"\"_na me\" ON \"my \"\"table\"\"\" (\"na me\");"));
        // The given text is wrapped between BEGIN TRANSACTION and COMMIT, on lines of its own.
        QCOMPARE(sql::sqliteCreateTableTransaction(QStringLiteral("X")), QStringLiteral("BEGIN TRANSACTION;\r\nX\r\n; COMMIT;"));
    }

    // The PostgreSQL builder returns an empty string for a full design.
    void postgresqlGivesNothing() { QCOMPARE(sql::postgresqlCreateTable(customers(), kStamp), QString()); }
};

// Only strings are built, so no application object is created.
QTEST_APPLESS_MAIN(TestCreateTableStatements)
#include "tst_createtablestatements.moc"
