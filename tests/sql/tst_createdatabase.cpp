// The CREATE DATABASE builders: exact texts, the name through the MySQL quoting, values through
// the literal function the caller hands in (a marker here, so its every use shows).
#include "sql/CreateDatabaseStatements.h"

#include <QtTest>

namespace {

// Wraps the text in angle brackets. Every value that went through the literal function then shows
// as <...>, while names quoted by the builder itself do not.
QString marker(const QString &text)
{
    return QStringLiteral("<") + text + QStringLiteral(">");
}

} // namespace

// MySQL rows compare whole statements built with marker. Firebird rows build
// FirebirdDatabaseOptions with user SYSDBA and either compare the text or expect
// std::invalid_argument.
class TestCreateDatabase : public QObject {
    Q_OBJECT
private slots:
    void mysqlStatement_data();
    void mysqlStatement();
    void mysqlStatementWithOfflineLiteral();
    void firebirdStatement_data();
    void firebirdStatement();
    void firebirdStatementRefusesOddNames_data();
    void firebirdStatementRefusesOddNames();
};

void TestCreateDatabase::mysqlStatement_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("collation");
    QTest::addColumn<QString>("expected");

    // A character set of "default" or empty gives a bare statement, and the collation is dropped
    // with it.
    QTest::newRow("default, no collation") << "shop"
                                           << "default"
                                           << ""
                                           << "CREATE DATABASE `shop`;";
    QTest::newRow("empty character set") << "shop"
                                         << ""
                                         << ""
                                         << "CREATE DATABASE `shop`;";
    // CHARACTER SET comes before COLLATE, and each value goes through the literal function.
    QTest::newRow("character set and collation")
        << "shop"
        << "utf8"
        << "utf8_general_ci"
        << "CREATE DATABASE `shop` DEFAULT CHARACTER SET = <utf8> DEFAULT COLLATE = <utf8_general_ci>;";
    QTest::newRow("character set alone") << "shop"
                                         << "latin1"
                                         << ""
                                         << "CREATE DATABASE `shop` DEFAULT CHARACTER SET = <latin1>;";
    // Typed text never becomes options or a second statement.
    QTest::newRow("options in the name")
        << "shop CHARACTER SET latin1"
        << "default"
        << ""
        << "CREATE DATABASE `shop CHARACTER SET latin1`;";
    // The backquote in the name is doubled, so "x`; DROP DATABASE y; -- " stays one identifier:
    // `x``; DROP DATABASE y; -- `.
    QTest::newRow("second statement in the name")
        << "x`; DROP DATABASE y; -- "
        << "default"
        << ""
        << "CREATE DATABASE `x``; DROP DATABASE y; -- `;";
    // Only backquotes are escaped in the name; single and double quotes and non-ASCII letters pass
    // as they are.
    QTest::newRow("quote, blank, non-ASCII") << "l'ação d\"x"
                                             << "default"
                                             << ""
                                             << "CREATE DATABASE `l'ação d\"x`;";
}

void TestCreateDatabase::mysqlStatement()
{
    QFETCH(QString, name);
    QFETCH(QString, charset);
    QFETCH(QString, collation);
    QFETCH(QString, expected);
    QCOMPARE(sql::createMySqlDatabaseStatement(name, charset, collation, marker), expected);
}

// mysqlLiteralOffline single-quotes values and escapes with a backslash: x'y becomes 'x\'y', and
// a\b becomes 'a\\b'.
void TestCreateDatabase::mysqlStatementWithOfflineLiteral()
{
    QCOMPARE(sql::createMySqlDatabaseStatement(QStringLiteral("shop"), QStringLiteral("x'y"), QStringLiteral("a\\b"),
                                               sql::mysqlLiteralOffline),
             QStringLiteral("CREATE DATABASE `shop` DEFAULT CHARACTER SET = 'x\\'y' DEFAULT COLLATE = 'a\\\\b';"));
}

void TestCreateDatabase::firebirdStatement_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("collation");
    QTest::addColumn<QString>("expected");

    // A character set of NONE writes no CHARACTER SET clause.
    QTest::newRow("no character set")
        << "/db/a.fdb"
        << "pw" << 16384 << "NONE"
        << ""
        << "CREATE DATABASE '/db/a.fdb' USER 'SYSDBA' PASSWORD 'pw' PAGE_SIZE 16384";
    // A collation without a character set is a syntax error for the server.
    QTest::newRow("NONE with collation NONE")
        << "/db/a.fdb"
        << "pw" << 4096 << "NONE"
        << "NONE"
        << "CREATE DATABASE '/db/a.fdb' USER 'SYSDBA' PASSWORD 'pw' PAGE_SIZE 4096";
    // A character set alone adds DEFAULT CHARACTER SET after PAGE_SIZE, with no quotes.
    QTest::newRow("character set alone")
        << "/db/a.fdb"
        << "pw" << 8192 << "WIN1252"
        << ""
        << "CREATE DATABASE '/db/a.fdb' USER 'SYSDBA' PASSWORD 'pw' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252";
    // A collation follows its character set as COLLATION.
    QTest::newRow("character set and collation")
        << "/db/a.fdb"
        << "pw" << 16384 << "UTF8"
        << "UNICODE_CI"
        << "CREATE DATABASE '/db/a.fdb' USER 'SYSDBA' PASSWORD 'pw' PAGE_SIZE 16384 DEFAULT CHARACTER SET UTF8 "
           "COLLATION UNICODE_CI";
    // Path and password are single-quoted with inner quotes doubled, so it's becomes 'it''s'.
    QTest::newRow("quotes in path and password")
        << "/db/it's.fdb"
        << "p'w" << 1024 << "NONE"
        << ""
        << "CREATE DATABASE '/db/it''s.fdb' USER 'SYSDBA' PASSWORD 'p''w' PAGE_SIZE 1024";
}

void TestCreateDatabase::firebirdStatement()
{
    QFETCH(QString, path);
    QFETCH(QString, password);
    QFETCH(int, pageSize);
    QFETCH(QString, charset);
    QFETCH(QString, collation);
    QFETCH(QString, expected);
    // Fields in order: path, user, password, page size, character set, collation.
    const sql::FirebirdDatabaseOptions options{path, QStringLiteral("SYSDBA"), password, pageSize, charset, collation};
    QCOMPARE(sql::createFirebirdDatabaseStatement(options), expected);
}

void TestCreateDatabase::firebirdStatementRefusesOddNames_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("collation");
    QTest::newRow("character set with a clause") << "UTF8 COLLATION X"
                                                 << "";
    QTest::newRow("collation with a quote") << "UTF8"
                                            << "UNICODE'";
    QTest::newRow("collation with a semicolon") << "UTF8"
                                                << "UNICODE;";
}

// Character sets or collations holding a blank, a quote or a semicolon, as in the data rows, make
// the builder throw std::invalid_argument instead of returning text.
void TestCreateDatabase::firebirdStatementRefusesOddNames()
{
    QFETCH(QString, charset);
    QFETCH(QString, collation);
    const sql::FirebirdDatabaseOptions options{QStringLiteral("/db/a.fdb"), QStringLiteral("SYSDBA"),
                                               QStringLiteral("pw"), 16384, charset, collation};
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sql::createFirebirdDatabaseStatement(options));
}

// Only strings are built, so no application object is created.
QTEST_APPLESS_MAIN(TestCreateDatabase)
#include "tst_createdatabase.moc"
