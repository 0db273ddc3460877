// DDL readers, the server version and the table query, against the test server. Every
// object has an awkward name, and every DDL read is run again to show it re-creates the object.
#include "support/TestServer.h"
#include "core/DataModule.h"
#include "core/MariaDbDdl.h"
#include "core/MySqlUtilities.h"
#include "db/Query.h"
#include "sql/Quoting.h"

#include <QtTest>
#include <functional>

namespace {

// Opens sql on conn and returns the text at row 0 of column. For example, column 1 of SHOW CREATE
// VIEW is the view's statement.
QString firstRowText(db::Connection &conn, const QString &sql, int column)
{
    db::Query query(&conn);
    query.setSQL(sql);
    query.open();
    return query.text(0, column);
}

// Wraps the name in backquotes and doubles any backquote inside it; for example, it's `x` becomes
// `it's ``x```, as the table-query test shows.
QString q(const QString &name) { return sql::quoteMySqlName(name); }

// Drops what a test made in the shared database of the limited account, whatever happens.
struct DropAtEnd {
    db::Connection &conn;
    QStringList statements;
    // Runs every statement in order and swallows SqlException, so one failed drop neither skips
    // the rest nor throws from the destructor. The list puts the view before its table.
    ~DropAtEnd()
    {
        for (const QString &sql : statements) {
            try {
                conn.executeDirect(sql);
            } catch (const db::SqlException &) {
            }
        }
    }
};

// A view body with a backslash, string literals holding "select" and "from", backquoted
// names, blanks and a line break of its author, and a row long enough to be wrapped.
QString viewBody(const QString &table)
{
    // In SQL the literal is 'a\\b', and its value a\b is checked after the view is read back from
    // its file.
    const QString t = q(table);
    return QStringLiteral("SELECT 'a\\\\b' AS `x``y`,   'it''s select * from z, (a), b, c, d, e, f' AS s,\n   ")
           + t + QStringLiteral(".`x\"y`, concat(") + t + QStringLiteral(".`c d`, 'x', 'y', 'z', o.`c d`, 'w') ")
           + QStringLiteral("AS `long, name`  FROM ") + t + QStringLiteral(" LEFT JOIN ") + t
           + QStringLiteral(" AS o ON o.`x\"y` = ") + t + QStringLiteral(".`x\"y`   WHERE ") + t
           + QStringLiteral(".`c d` <> 'where  x' ORDER BY 1");
}

} // namespace

class TestDdlReaders : public QObject {
    Q_OBJECT
private slots:
    // Each test's connection is destroyed when the test ends, so the global must not keep pointing
    // at it.
    void cleanup() { serverConnection = nullptr; }

    void cutsHeadOfServerText_data();
    void cutsHeadOfServerText();
    void decodesDefinitionFile_data();
    void decodesDefinitionFile();
    void blankNamesSendNoStatement();
    void readDdlRecreatesObjectsWithAwkwardNames();
    void routineTypeChoosesFunctionOrProcedure();
    void missingObjectRaises_data();
    void missingObjectRaises();
    void viewFromDefinitionFileKeepsAuthorsText();
    void viewFromServerTextRecreatesView();
    void readsServerVersion();
    void preparesTableQuery();
};

void TestDdlReaders::cutsHeadOfServerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("head");
    const QString lead = QStringLiteral("CREATE ALGORITHM=UNDEFINED DEFINER=`u`@`%` SQL SECURITY DEFINER VIEW ");
    // The head runs up to the AS that starts the query, outside any backquoted name, and trailing
    // text is dropped.
    QTest::newRow("plain") << lead + "`v` AS select 1 AS `a`" << lead + "`v` AS";
    // An AS SELECT inside backquotes is part of the name, so the cut comes at the later AS.
    QTest::newRow("name holding AS SELECT") << lead + "`x AS SELECT y` AS select 1" << lead + "`x AS SELECT y` AS";
    // Leading blanks are dropped, while blanks inside a quoted name stay as written.
    QTest::newRow("blanks inside the name kept") << "  " + lead + "`a    b` AS select 1" << lead + "`a    b` AS";
    // Four blanks outside a name come out as two.
    QTest::newRow("blank pairs outside names") << "CREATE    VIEW `v` AS select 1" << "CREATE  VIEW `v` AS";
    QTest::newRow("query starting with WITH") << lead + "`v` AS with c as (select 1) select * from c"
                                              << lead + "`v` AS";
    // Without an AS there is no head, and an empty string is returned.
    QTest::newRow("no AS") << "CREATE VIEW `v`" << "";
}

void TestDdlReaders::cutsHeadOfServerText()
{
    QFETCH(QString, text);
    QFETCH(QString, head);
    QCOMPARE(viewddl::head(text), head);
}

void TestDdlReaders::decodesDefinitionFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("source");
    const QByteArray tail = "\nclient_cs_name=utf8mb4\nconnection_cl_name=utf8mb4_general_ci\n"
                            "view_body_utf8=select 1\nmariadb-version=101119\n";
    // Each escape is undone once: four backslashes become two, not one. The sequences \' and \n
    // become a quote and a line break, \z and \0 become character 26 and NUL, and the rest is read
    // as UTF-8.
    QTest::newRow("escapes undone in one pass")
        << "TYPE=VIEW\nquery=select 1\nmd5=0\nsource=SELECT \\'a\\\\\\\\b\\' AS `x``y`,\\n  \\'it\\'\\'s\\'\\z\\0 \xc3\xa9"
               + tail
        << QString(QStringLiteral("SELECT 'a\\\\b' AS `x``y`,\n  'it''s'") + QChar(26) + QChar(0) + QStringLiteral(" é"));
    // A raw CR is kept, and only the escaped \n becomes a line feed.
    QTest::newRow("CR kept as written") << "TYPE=VIEW\nsource=SELECT 1,\r\\n2" + tail << "SELECT 1,\r\n2";
    // Each of the following cases gives an empty source: a non-view file, a missing source line,
    // an unknown escape, invalid UTF-8, and a latin1 file with a non-ASCII byte. A latin1 file
    // that is pure ASCII is accepted.
    QTest::newRow("not a view") << "TYPE=TABLE\nsource=SELECT 1" + tail << "";
    QTest::newRow("no source") << QByteArray("TYPE=VIEW\nquery=select 1\n") << "";
    QTest::newRow("unknown escape") << "TYPE=VIEW\nsource=SELECT \\q" + tail << "";
    QTest::newRow("broken UTF-8") << "TYPE=VIEW\nsource=SELECT \xc3" + tail << "";
    QTest::newRow("latin1 ASCII") << QByteArray("TYPE=VIEW\nsource=SELECT 1\nclient_cs_name=latin1\n") << "SELECT 1";
    QTest::newRow("latin1 accented") << QByteArray("TYPE=VIEW\nsource=SELECT \xe9\nclient_cs_name=latin1\n") << "";
}

void TestDdlReaders::decodesDefinitionFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, source);
    QCOMPARE(viewddl::sourceFromDefinitionFile(file), source);
}

void TestDdlReaders::blankNamesSendNoStatement()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto conn = testserver::connect(testserver::admin());
    serverConnection = conn.get();
    // With logging on, the empty log at the end proves that blank names reach the server with no
    // statement at all.
    conn->log().setEnabled(true);
    QString ddl = QStringLiteral("old");
    // A name made only of blanks, a tab or nothing clears the out-text from "old" to empty.
    fetchTableDdl(QStringLiteral("  "), ddl);
    QVERIFY(ddl.isEmpty());
    fetchViewDdl(QString(), ddl);
    QVERIFY(ddl.isEmpty());
    fetchRoutineDdl(QStringLiteral(" "), QStringLiteral("FUNCTION"), ddl);
    QVERIFY(ddl.isEmpty());
    fetchTriggerDdl(QStringLiteral("\t"), ddl);
    QVERIFY(ddl.isEmpty());
    fetchEventDdl(QString(), ddl);
    QVERIFY(ddl.isEmpty());
    QCOMPARE(conn->log().statements(), QStringList());
}

void TestDdlReaders::readDdlRecreatesObjectsWithAwkwardNames()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    // The database name has quotes, a backquote and an accent, so every read must quote the schema
    // as well.
    testserver::ScratchDatabase scratch(*admin, QStringLiteral("tst ddl é'\"`"));
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    serverConnection = conn.get();

    const QString table = QStringLiteral("it's `a` \"b\" ação");
    const QString routine = QStringLiteral("r 'x' `y` \"z\" é");
    const QString trigger = QStringLiteral("g 'x' `y` \"z\" é");
    const QString event = QStringLiteral("e 'x' `y` \"z\" é");
    // The default value mixes a doubled quote and backslashes, and the comment is accented, so the
    // DDL must keep both literals intact.
    conn->executeDirect(QStringLiteral("CREATE TABLE ") + q(table)
                        + QStringLiteral(" (`id \"1\"` INT PRIMARY KEY, `nota's` VARCHAR(20) "
                                         "DEFAULT 'it''s \\\\ ok' COMMENT 'ação')"));
    conn->executeDirect(QStringLiteral("CREATE FUNCTION ") + q(routine)
                        + QStringLiteral("(a INT) RETURNS VARCHAR(20) DETERMINISTIC RETURN "
                                         "CONCAT('it''s ', a, ' \\\\ ')"));
    conn->executeDirect(QStringLiteral("CREATE TRIGGER ") + q(trigger) + QStringLiteral(" BEFORE INSERT ON ")
                        + q(table) + QStringLiteral(" FOR EACH ROW SET NEW.`nota's` = 'x\"y'"));
    conn->executeDirect(QStringLiteral("CREATE EVENT ") + q(event)
                        + QStringLiteral(" ON SCHEDULE EVERY 1 DAY STARTS '2030-01-01 00:00:00' DO "
                                         "DELETE FROM ") + q(table) + QStringLiteral(" WHERE `nota's` = 'é'"));

    struct Case {
        const char *kind;
        QString dropStatement;
        QString showStatement;
        int column;
        std::function<void(QString &)> read;
    };
    // The trigger goes before its table, and comes back after it.
    const QList<Case> cases = {
        {"trigger", QStringLiteral("DROP TRIGGER ") + q(trigger),
         QStringLiteral("SHOW CREATE TRIGGER ") + q(trigger), 2,
         [&](QString &ddl) { fetchTriggerDdl(trigger, ddl); }},
        {"table", QStringLiteral("DROP TABLE ") + q(table), QStringLiteral("SHOW CREATE TABLE ") + q(table), 1,
         [&](QString &ddl) { fetchTableDdl(table, ddl); }},
        {"function", QStringLiteral("DROP FUNCTION ") + q(routine),
         QStringLiteral("SHOW CREATE FUNCTION ") + q(routine), 2,
         [&](QString &ddl) { fetchRoutineDdl(routine, QStringLiteral("FUNCTION"), ddl); }},
        {"event", QStringLiteral("DROP EVENT ") + q(event), QStringLiteral("SHOW CREATE EVENT ") + q(event), 3,
         [&](QString &ddl) { fetchEventDdl(event, ddl); }},
    };
    QStringList ddls;
    QStringList before;
    // For each object: read its DDL, save the server's own SHOW CREATE text, then drop the object.
    // The trigger comes first because dropping the table would take the trigger with it.
    for (const Case &c : cases) {
        QString ddl;
        c.read(ddl);
        QVERIFY2(ddl.startsWith(u"CREATE "), c.kind);
        ddls.append(ddl);
        before.append(firstRowText(*conn, c.showStatement, c.column));
        conn->executeDirect(c.dropStatement);
    }
    // Re-created in reverse order, so the table exists again before its trigger is created.
    for (qsizetype i = cases.size() - 1; i >= 0; --i)
        conn->executeDirect(ddls[i]);
    // Identical SHOW CREATE text proves that the DDL read re-created each object unchanged.
    for (qsizetype i = 0; i < cases.size(); ++i)
        QCOMPARE(firstRowText(*conn, cases[i].showStatement, cases[i].column), before[i]);
}

void TestDdlReaders::routineTypeChoosesFunctionOrProcedure()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, QStringLiteral("tst_routine"));
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    serverConnection = conn.get();
    // A function and a procedure share one name, so only the type argument can tell them apart.
    conn->executeDirect(QStringLiteral("CREATE FUNCTION `same` () RETURNS INT RETURN 1"));
    conn->executeDirect(QStringLiteral("CREATE PROCEDURE `same` () SELECT 2"));

    // The type is trimmed and matched without regard to case. Any other value, including an empty
    // one or FUNCTIONS, reads the procedure.
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("FUNCTION"), QStringLiteral("FUNCTION")},
        {QStringLiteral(" function "), QStringLiteral("FUNCTION")},
        {QStringLiteral("PROCEDURE"), QStringLiteral("PROCEDURE")},
        {QString(), QStringLiteral("PROCEDURE")},
        {QStringLiteral("FUNCTIONS"), QStringLiteral("PROCEDURE")},
    };
    for (const auto &[type, keyword] : cases) {
        QString ddl;
        fetchRoutineDdl(QStringLiteral("same"), type, ddl);
        QVERIFY2(ddl.contains(keyword + QStringLiteral(" `same`")), qPrintable(type + QStringLiteral(" -> ") + ddl));
    }
}

void TestDdlReaders::missingObjectRaises_data()
{
    QTest::addColumn<int>("reader");
    QTest::newRow("table") << 0;
    QTest::newRow("view") << 1;
    QTest::newRow("function") << 2;
    QTest::newRow("procedure") << 3;
    QTest::newRow("trigger") << 4;
    QTest::newRow("event") << 5;
}

void TestDdlReaders::missingObjectRaises()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    QFETCH(int, reader);
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, QStringLiteral("tst_missing"));
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    serverConnection = conn.get();
    const QString name = QStringLiteral("missing 'x'");
    // Starts as "old" to show that a failed read also clears the out-text before the exception
    // escapes.
    QString ddl = QStringLiteral("old");
    QVERIFY_THROWS_EXCEPTION(db::SqlException, [&] {
        switch (reader) {
        case 0: fetchTableDdl(name, ddl); break;
        case 1: fetchViewDdl(name, ddl); break;
        case 2: fetchRoutineDdl(name, QStringLiteral("FUNCTION"), ddl); break;
        case 3: fetchRoutineDdl(name, QStringLiteral("PROCEDURE"), ddl); break;
        case 4: fetchTriggerDdl(name, ddl); break;
        default: fetchEventDdl(name, ddl); break;
        }
    }());
    QVERIFY(ddl.isEmpty());
}

void TestDdlReaders::viewFromDefinitionFileKeepsAuthorsText()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    // The database and view names need the server's encoding of names in file names.
    testserver::ScratchDatabase scratch(*admin, QStringLiteral("tst view é'\"`./"));
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    serverConnection = conn.get();
    const QString table = QStringLiteral("t'a`b");
    // The view name itself contains AS SELECT, so the query must be found after the quoted name.
    const QString view = QStringLiteral("v é\"'`x AS SELECT");
    const QString withView = QStringLiteral("w");
    conn->executeDirect(QStringLiteral("CREATE TABLE ") + q(table) + QStringLiteral(" (`x\"y` INT, `c d` VARCHAR(20))"));
    conn->executeDirect(QStringLiteral("INSERT INTO ") + q(table) + QStringLiteral(" VALUES (1, 'q')"));
    const QString body = viewBody(table);
    conn->executeDirect(QStringLiteral("CREATE VIEW ") + q(view) + QStringLiteral(" AS ") + body);
    // A WITH query whose literal holds "as select" checks that the body is not cut at the literal.
    const QString withBody = QStringLiteral("WITH cte AS (SELECT 'as select' AS one) SELECT one FROM cte");
    conn->executeDirect(QStringLiteral("CREATE VIEW ") + q(withView) + QStringLiteral(" AS ") + withBody);

    const QList<QPair<QString, QString>> views = {{view, body}, {withView, withBody}};
    for (const auto &[name, source] : views) {
        QString ddl;
        fetchViewDdl(name, ddl);
        QVERIFY2(ddl.startsWith(u"CREATE ALGORITHM="), qPrintable(ddl));
        // Read from the definition file, the statement ends with the quoted name, " AS ", a CRLF,
        // the author's text exactly as written and one trailing blank.
        QVERIFY2(ddl.endsWith(QStringLiteral(" VIEW ") + q(name) + QStringLiteral(" AS \r\n") + source + u' '),
                 qPrintable(ddl));

        const QString show = QStringLiteral("SHOW CREATE VIEW ") + q(name);
        const QString before = firstRowText(*conn, show, 1);
        conn->executeDirect(QStringLiteral("DROP VIEW ") + q(name));
        conn->executeDirect(ddl);
        QCOMPARE(firstRowText(*conn, show, 1), before);
    }
    // Reading the value a\b through the re-created view shows that the backslash escapes survived.
    QCOMPARE(firstRowText(*conn, QStringLiteral("SELECT `x``y` FROM ") + q(view), 0), QStringLiteral("a\\b"));
}

void TestDdlReaders::viewFromServerTextRecreatesView()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    // This runs in the limited account's shared database, not a scratch one, hence the DropAtEnd
    // guard and the drops of anything left before.
    auto admin = testserver::connect(testserver::admin(), testserver::limitedDatabase());
    const QString table = QStringLiteral("tst_ddl t'a`b");
    const QString view = QStringLiteral("tst_ddl v é\"'`x");
    DropAtEnd drop{*admin, {QStringLiteral("DROP VIEW IF EXISTS ") + q(view),
                            QStringLiteral("DROP TABLE IF EXISTS ") + q(table)}};
    admin->executeDirect(QStringLiteral("DROP VIEW IF EXISTS ") + q(view));
    admin->executeDirect(QStringLiteral("DROP TABLE IF EXISTS ") + q(table));
    admin->executeDirect(QStringLiteral("CREATE TABLE ") + q(table) + QStringLiteral(" (`x\"y` INT, `c d` VARCHAR(20))"));
    admin->executeDirect(QStringLiteral("CREATE VIEW ") + q(view) + QStringLiteral(" AS ") + viewBody(table));

    // Without the FILE privilege the definition file cannot be read.
    auto limited = testserver::connect(testserver::limited(), testserver::limitedDatabase());
    serverConnection = limited.get();
    QString ddl;
    // Here the statement is rebuilt from the server's own text. Clauses go on their own CRLF lines
    // with lower-case keywords, a quote in a literal comes back as \', a long select list wraps
    // after commas, and the text ends in a CRLF and four blanks.
    fetchViewDdl(view, ddl);
    for (const QString &part : {QStringLiteral("AS   select\r\n   "), QStringLiteral("\r\n  from\r\n   "),
                                QStringLiteral("\r\n  where\r\n   "), QStringLiteral("\r\n  order by\r\n   "),
                                QStringLiteral(" left join"), QStringLiteral("'it\\'s select * from z, (a), b, c, d, e, f'"),
                                QStringLiteral("'where  x'"), QStringLiteral("`long, name`")})
        QVERIFY2(ddl.contains(part), qPrintable(part + QStringLiteral(" in ") + ddl));
    QVERIFY2(ddl.endsWith(u"\r\n    "), qPrintable(ddl));
    QVERIFY2(ddl.contains(u",\r\n    "), qPrintable(ddl)); // wrapped

    const QString show = QStringLiteral("SHOW CREATE VIEW ") + q(view);
    const QString before = firstRowText(*admin, show, 1);
    admin->executeDirect(QStringLiteral("DROP VIEW ") + q(view));
    // Even reformatted, the statement re-creates a view whose SHOW CREATE text is unchanged.
    admin->executeDirect(ddl);
    QCOMPARE(firstRowText(*admin, show, 1), before);
}

void TestDdlReaders::readsServerVersion()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto conn = testserver::connect(testserver::limited());
    serverConnection = conn.get();
    QString version;
    // The version is version_comment, " - " and version, exactly as the server gives them.
    readServerVersion(version);
    QCOMPARE(version, firstRowText(*conn, QStringLiteral("SELECT CONCAT(@@version_comment, ' - ', @@version)"), 0));
}

void TestDdlReaders::preparesTableQuery()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*admin, QStringLiteral("tst_prepare"));
    auto conn = testserver::connect(testserver::admin(), scratch.name());
    const QString table = QStringLiteral("it's `x`");
    conn->executeDirect(QStringLiteral("CREATE TABLE ") + q(table) + QStringLiteral(" (a INT)"));
    conn->executeDirect(QStringLiteral("INSERT INTO ") + q(table) + QStringLiteral(" VALUES (1), (2)"));

    db::Query query(conn.get());
    query.setSQL(QStringLiteral("SELECT 1 AS a"));
    query.open();
    query.setFilter(QStringLiteral("a = '1'"));
    // The reader closes the open query, clears its filter and sets the SQL to SELECT * of the
    // quoted table. Reopening then reads both inserted rows.
    prepareMySqlTableQuery(table, &query);
    QVERIFY(!query.isOpen());
    QVERIFY(query.filter().isEmpty());
    QCOMPARE(query.sql(), QStringLiteral("SELECT * FROM `it's ``x```"));
    query.open();
    QCOMPARE(query.rowCount(), 2);
}

QTEST_GUILESS_MAIN(TestDdlReaders)
#include "tst_ddlreaders.moc"
