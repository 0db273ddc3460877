// Identifier quoting per family, literals without a connection, the name lists between
// windows and the wrapping of generated text outside quotes.
#include "sql/NameLists.h"
#include "sql/QuotedText.h"
#include "sql/Quoting.h"

#include <QtTest>

namespace {

const QString Break = QStringLiteral("\r\n    ");

} // namespace

// Every slot calls the sql helpers on plain strings with no database connection, so the suite runs
// under QTEST_GUILESS_MAIN.
class TestQuoting : public QObject {
    Q_OBJECT
private slots:
    void quotesIdentifiersPerFamily_data();
    void quotesIdentifiersPerFamily();
    void quotesFirebirdNamesUnlessPlain();
    void quotesLiterals_data();
    void quotesLiterals();
    void nameListsGiveEveryNameBack_data();
    void nameListsGiveEveryNameBack();
    void replacesOnlyOutsideQuotes();
    void wraps_data();
    void wraps();
};

// Each row pairs a name with its MySQL form and its standard form. The MySQL form is in backquotes
// with each backquote doubled ("a`b" gives "`a``b`"). The standard form is in double quotes with
// each double quote doubled. Single quotes, backslashes, outer blanks and non-ASCII text are
// expected unchanged, and an empty name still gets its pair of quotes.
void TestQuoting::quotesIdentifiersPerFamily_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mysql");
    QTest::addColumn<QString>("standard");
    QTest::newRow("plain") << "clientes" << "`clientes`" << "\"clientes\"";
    QTest::newRow("backquote") << "a`b" << "`a``b`" << "\"a`b\"";
    QTest::newRow("double quote") << "x\"y" << "`x\"y`" << "\"x\"\"y\"";
    QTest::newRow("single quote") << "it's" << "`it's`" << "\"it's\"";
    QTest::newRow("backslash") << "a\\b" << "`a\\b`" << "\"a\\b\"";
    QTest::newRow("blanks kept") << " a b " << "` a b `" << "\" a b \"";
    QTest::newRow("non-ASCII") << "ação 日本" << "`ação 日本`" << "\"ação 日本\"";
    QTest::newRow("empty") << "" << "``" << "\"\"";
}

void TestQuoting::quotesIdentifiersPerFamily()
{
    QFETCH(QString, name);
    QFETCH(QString, mysql);
    QFETCH(QString, standard);
    QCOMPARE(sql::quoteMySqlName(name), mysql);
    // quoteMySqlName and quoteIdentifier with the MySQL family must give the same text. SQLite and
    // PostgreSQL both take the standard form.
    QCOMPARE(sql::quoteIdentifier(sql::Family::MySQL, name), mysql);
    QCOMPARE(sql::quoteIdentifier(sql::Family::SQLite, name), standard);
    QCOMPARE(sql::quoteIdentifier(sql::Family::PostgreSQL, name), standard);
    // None of these is a plain upper-case name, so Firebird quotes them as the standard does.
    QCOMPARE(sql::quoteIdentifier(sql::Family::Firebird, name), standard);
    // The Unknown family returns the name untouched, with no quotes at all, so "a`b" comes back as
    // "a`b".
    QCOMPARE(sql::quoteIdentifier(sql::Family::Unknown, name), name);
}

void TestQuoting::quotesFirebirdNamesUnlessPlain()
{
    // The expected results leave CLIENTES, RDB$RELATIONS and T_2 bare. Mixed case, a leading digit
    // ("2T"), a leading underscore ("_T"), non-ASCII capitals, blanks or a double quote all get
    // double quotes. The DROP TABLE row must come back as one quoted name.
    const struct { const char *name, *quoted; } cases[] = {
        {"CLIENTES", "CLIENTES"},
        {"RDB$RELATIONS", "RDB$RELATIONS"},
        {"T_2", "T_2"},
        {"Clientes", "\"Clientes\""},
        {"2T", "\"2T\""},
        {"T; DROP TABLE CANARY", "\"T; DROP TABLE CANARY\""},
        {"A\"B", "\"A\"\"B\""},
        {"_T", "\"_T\""},
        {"ÇÃO", "\"ÇÃO\""},
    };
    // QCOMPARE returns from the slot on the first mismatch, so later cases are not reached after a
    // failure. fromUtf8 is needed because the char literals carry the UTF-8 bytes of "ÇÃO".
    for (const auto &c : cases)
        QCOMPARE(sql::quoteIdentifier(sql::Family::Firebird, QString::fromUtf8(c.name)), QString::fromUtf8(c.quoted));
}

// Standard literals double the single quote and leave everything else as is. The MySQL literal
// escapes single quote, double quote and backslash with a backslash, writes CR and LF as \r and
// \n, NUL as \0 and the 0x1A character as \Z. Both leave the % and _ wildcards, backquotes and
// non-ASCII text untouched.
void TestQuoting::quotesLiterals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("mysql");
    QTest::newRow("plain") << "abc" << "'abc'" << "'abc'";
    QTest::newRow("single quote") << "it's" << "'it''s'" << "'it\\'s'";
    QTest::newRow("double quote") << "say \"hi\"" << "'say \"hi\"'" << "'say \\\"hi\\\"'";
    QTest::newRow("backslash") << "a\\b" << "'a\\b'" << "'a\\\\b'";
    QTest::newRow("backquote") << "a`b" << "'a`b'" << "'a`b'";
    // NUL and 0x1A are appended as QChar because a C string literal would end at the NUL.
    QTest::newRow("line breaks, NUL, ctrl-Z")
        << QStringLiteral("a\r\nb") + QChar(0) + QChar(0x1A) << QStringLiteral("'a\r\nb") + QChar(0) + QChar(0x1A) + u'\''
        << "'a\\r\\nb\\0\\Z'";
    QTest::newRow("wildcards untouched") << "100%_" << "'100%_'" << "'100%_'";
    QTest::newRow("non-ASCII") << "ação" << "'ação'" << "'ação'";
    QTest::newRow("empty") << "" << "''" << "''";
}

void TestQuoting::quotesLiterals()
{
    QFETCH(QString, text);
    QFETCH(QString, standard);
    QFETCH(QString, mysql);
    QCOMPARE(sql::quoteStandardLiteral(text), standard);
    QCOMPARE(sql::mysqlLiteralOffline(text), mysql);
    // escapeMySqlOffline gives only the inside of the literal. Adding the quotes around it must
    // equal mysqlLiteralOffline, which keeps the two functions in step.
    QCOMPARE(u'\'' + sql::escapeMySqlOffline(text) + u'\'', mysql);
}

void TestQuoting::nameListsGiveEveryNameBack_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("list");
    // Each name is double-quoted with inner double quotes doubled, and the names are joined by
    // commas with no blanks. A comma inside the quotes stays part of its name.
    QTest::newRow("two plain") << QStringList{"a", "b"} << "\"a\",\"b\"";
    QTest::newRow("double quote and comma") << QStringList{"b\"c", "d,e"} << "\"b\"\"c\",\"d,e\"";
    QTest::newRow("quote, backquote, backslash") << QStringList{"it's", "a`b", "c\\d"}
                                                 << "\"it's\",\"a`b\",\"c\\d\"";
    QTest::newRow("blanks and non-ASCII") << QStringList{" a b ", "ação"} << "\" a b \",\"ação\"";
    QTest::newRow("none") << QStringList{} << "";
}

void TestQuoting::nameListsGiveEveryNameBack()
{
    QFETCH(QStringList, names);
    QFETCH(QString, list);
    QCOMPARE(sql::joinQuotedNames(names), list);
    // The split must undo the join exactly: "d,e" comes back as one name, and the empty text gives
    // the empty list.
    QCOMPARE(sql::splitQuotedNames(list), names);
}

void TestQuoting::replacesOnlyOutsideQuotes()
{
    const QString text = QStringLiteral("select 'select', `select`, \"select\" SELECT");
    // Occurrences inside '...', `...` and "..." are left alone. With the last argument true the
    // match ignores case, so the trailing SELECT also becomes X.
    QCOMPARE(sql::replaceOutsideQuotes(text, QStringLiteral("select"), QStringLiteral("X"), true),
             QStringLiteral("X 'select', `select`, \"select\" X"));
    // With false, the upper-case SELECT no longer matches and is kept.
    QCOMPARE(sql::replaceOutsideQuotes(text, QStringLiteral("select"), QStringLiteral("X"), false),
             QStringLiteral("X 'select', `select`, \"select\" SELECT"));
    const std::vector<bool> mask = sql::outsideQuotesMask(QStringLiteral("a'b'c"));
    // There is one flag per character, and the quote characters count as inside. For "a'b'c",
    // positions 1 to 3 (the quote, b, the quote) are false.
    QCOMPARE(mask, std::vector<bool>({true, false, false, false, true}));
}

void TestQuoting::wraps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxColumn");
    QTest::addColumn<QString>("expected");

    // A non-empty text always ends with the break string, even when nothing had to be broken. An
    // empty text gives an empty result.
    QTest::newRow("short text gets the break once") << "a, b" << 70 << "a, b" + Break;
    QTest::newRow("empty") << "" << 70 << "";
    // The commas are at columns 5, 10 and 15. The one at column 10 is not beyond 10, so the break
    // goes after the comma at column 15.
    QTest::newRow("first break character beyond the column")
        << "aaaa,bbbb,cccc,dddd" << 10 << "aaaa,bbbb,cccc," + Break + "dddd" + Break;
    QTest::newRow("parentheses break too")
        << "abcdefghijk(x)" << 10 << "abcdefghijk(" + Break + "x)" + Break;
    // After the inserted break string the column starts again from zero, so "bb,cc" puts its comma
    // at column 3 and stays unbroken.
    QTest::newRow("break string restarts the count")
        << "aaaaaaaa" + Break + "bb,cc" << 10 << "aaaaaaaa" + Break + "bb,cc" + Break;
    // A bare CRLF does not reset the count. The comma of "bb," falls at column 13, past 10, so a
    // break follows it.
    QTest::newRow("other line breaks do not restart the count")
        << "aaaaaaaa\r\nbb,cc" << 10 << "aaaaaaaa\r\nbb," + Break + "cc" + Break;

    // The lead puts a comma at column 61, which is not past 70. The first break character outside
    // quotes that lies past column 70 is therefore the comma right after the quoted part.
    const QString lead = QString(60, u'x') + QStringLiteral(", ");
    const QString literal = QStringLiteral("'a, b (c) d, e, f  g,  h (i), j, k, l, m, n, o, p'");
    QTest::newRow("literal with blanks and commas past column 70 is never broken")
        << lead + literal + ", z, w" << 70 << lead + literal + "," + Break + " z, w" + Break;
    // The backslash-escaped quote keeps the literal open, so its commas and parentheses are
    // skipped.
    QTest::newRow("escaped quote does not end the literal")
        << lead + "'it\\'s, (a), b, c, d, e'" + ", z" << 70
        << lead + "'it\\'s, (a), b, c, d, e'," + Break + " z" + Break;
    QTest::newRow("double-quoted text")
        << lead + "\"a, b, c, d, e, f, g\"" + ", z" << 70
        << lead + "\"a, b, c, d, e, f, g\"," + Break + " z" + Break;
    // A doubled backquote keeps the backquoted name open.
    QTest::newRow("backquoted name")
        << lead + "`a, b, c (d), ``e, f`" + ", z" << 70
        << lead + "`a, b, c (d), ``e, f`," + Break + " z" + Break;
}

void TestQuoting::wraps()
{
    QFETCH(QString, text);
    QFETCH(int, maxColumn);
    QFETCH(QString, expected);
    // The break characters are "(", ")" and ",", and the inserted text is Break.
    QCOMPARE(sql::wrapOutsideQuotes(text, maxColumn, QStringLiteral("(),"), Break), expected);
}

QTEST_GUILESS_MAIN(TestQuoting)
#include "tst_quoting.moc"
