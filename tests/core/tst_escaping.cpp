// MySQL string escaping and its reverse.
#include "support/TestServer.h"
#include "core/DataModule.h"
#include "core/MariaDbDdl.h"
#include "db/Query.h"

#include <QtTest>

namespace {

// Returns escapeMySqlString's out-parameter result. quotes only adds the enclosing pair of single
// quotes; the single quote itself is escaped either way, as the long-text test shows with quotes
// false.
QString escaped(const QString &text, bool wildcards, bool quotes)
{
    QString result;
    escapeMySqlString(text, wildcards, quotes, result);
    return result;
}

QString selectText(db::Connection &conn, const QString &expression)
{
    // Runs SELECT on the expression and returns row 0, column 0 as text, so a literal reads back
    // its value and a LIKE test reads back 1 or 0.
    db::Query query(&conn);
    query.setSQL(QStringLiteral("SELECT ") + expression);
    query.open();
    return query.text(0, 0);
}

} // namespace

class TestEscaping : public QObject {
    Q_OBJECT
private slots:
    // The global serverConnection is cleared before and after each test. Only the live test
    // escapes with a connection set, and its pointer does not outlive the connection freed when
    // that test returns.
    void init() { serverConnection = nullptr; }
    void cleanup() { serverConnection = nullptr; }

    void escapesWithoutConnection_data();
    void escapesWithoutConnection();
    void escapesLongTextAcrossBlocks();
    void escapesThroughLiveConnectionInEverySqlMode_data();
    void escapesThroughLiveConnectionInEverySqlMode();
    void removesEscapes_data();
    void removesEscapes();
};

void TestEscaping::escapesWithoutConnection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wildcards");
    QTest::addColumn<bool>("quotes");
    QTest::addColumn<QString>("expected");
    // wildcards escapes % and _, which otherwise stay bare; with quotes on, the text is wrapped in
    // single quotes, so an empty text gives ''.
    QTest::newRow("quote and percent, wildcards") << "It's 100%" << true << true << "'It\\'s 100\\%'";
    QTest::newRow("percent stays bare") << "It's 100%" << false << true << "'It\\'s 100%'";
    QTest::newRow("underscore") << "a_b%" << true << false << "a\\_b\\%";
    QTest::newRow("backslash doubled") << "C:\\dir\\" << false << false << "C:\\\\dir\\\\";
    // CR and LF become a backslash followed by the letter r or n, so a, CR, LF, b becomes the six
    // visible characters a\r\nb.
    QTest::newRow("line breaks become letters") << "a\r\nb\nc\r" << false << false << "a\\r\\nb\\nc\\r";
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << false << false << "a\\0b";
    QTest::newRow("double quote untouched") << "say \"hi\"" << false << false << "say \"hi\"";
    // Non-ASCII characters pass unchanged; only the quotes around ç are escaped.
    QTest::newRow("non-ASCII untouched") << "ação 'ç' 数据" << false << true << "'ação \\'ç\\' 数据'";
    QTest::newRow("empty") << "" << false << false << "";
    QTest::newRow("empty quoted") << "" << true << true << "''";
}

void TestEscaping::escapesWithoutConnection()
{
    QFETCH(QString, text);
    QFETCH(bool, wildcards);
    QFETCH(bool, quotes);
    QFETCH(QString, expected);
    QCOMPARE(escaped(text, wildcards, quotes), expected);
}

void TestEscaping::escapesLongTextAcrossBlocks()
{
    // Characters to escape on both sides of the 65536-character block boundary.
    QString text(200000, u'x');
    for (const qsizetype at : {0, 65534, 65535, 65536, 65537, 131072, 199999})
        text[at] = at % 2 ? u'\'' : u'\n';
    QString expected;
    // The expected text is built one character at a time, so it does not depend on how the
    // escaping splits the text into blocks.
    for (const QChar c : std::as_const(text))
        expected += c == u'\'' ? QStringLiteral("\\'") : c == u'\n' ? QStringLiteral("\\n") : QString(c);
    QCOMPARE(escaped(text, false, false), expected);

    QString same;
    // escapeCharacters is also checked on a short text: '!' is put before both '-' and '+', giving
    // a!-b!+c.
    escapeCharacters(QStringLiteral("a-b+c"), u'!', u'-', u'-', u'+', u'-', same);
    QCOMPARE(same, QStringLiteral("a!-b!+c"));
}

void TestEscaping::escapesThroughLiveConnectionInEverySqlMode_data()
{
    QTest::addColumn<QString>("sqlMode");
    QTest::newRow("default") << "";
    QTest::newRow("NO_BACKSLASH_ESCAPES") << "NO_BACKSLASH_ESCAPES";
}

void TestEscaping::escapesThroughLiveConnectionInEverySqlMode()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    QFETCH(QString, sqlMode);
    auto conn = testserver::connect(testserver::admin());
    // The empty mode is the server default. Under NO_BACKSLASH_ESCAPES the server reads a
    // backslash as an ordinary character, so the read-back comparison holds in both rows only if
    // escaping follows the session's mode.
    conn->executeDirect(QStringLiteral("SET SESSION sql_mode = '") + sqlMode + u'\'');
    // Set before anything is escaped, so every escaped() call below runs with this session's
    // connection set.
    serverConnection = conn.get();

    // The literal reads back as exactly the text that was escaped.
    const QString text = QStringLiteral("it's a\\b \"q\"\r\nline ação %_");
    QCOMPARE(selectText(*conn, escaped(text, false, true)), text);

    // As a LIKE pattern, escaped wildcards match only themselves.
    const QString pattern = escaped(QStringLiteral("100%_x"), true, true);
    QCOMPARE(selectText(*conn, QStringLiteral("'100%_x' LIKE ") + pattern), QStringLiteral("1"));
    QCOMPARE(selectText(*conn, QStringLiteral("'1000ax' LIKE ") + pattern), QStringLiteral("0"));
}

void TestEscaping::removesEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("line feed") << "a\\nb" << "a\nb";
    QTest::newRow("doubled quote") << "it''s" << "it's";
    QTest::newRow("escaped quote") << "it\\'s" << "it's";
    // A doubled backslash is left as two backslashes, not reduced to one.
    QTest::newRow("doubled backslash stays") << "a\\\\x" << "a\\\\x";
    // \0, \b, \t, \r and \Z become the characters 0, 8, 9, 13 and 26.
    QTest::newRow("controls")
        << "\\0\\b\\t\\r\\Z" << QString(QChar(0)) + QChar(8) + QChar(9) + QChar(13) + QChar(26);
    // Only the listed letters are unescaped, and case matters, so \N and \z stay as written.
    QTest::newRow("case-sensitive") << "\\N\\z" << "\\N\\z";
}

void TestEscaping::removesEscapes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QString result;
    unescapeMySqlString(text, result);
    QCOMPARE(result, expected);
}

QTEST_GUILESS_MAIN(TestEscaping)
#include "tst_escaping.moc"
