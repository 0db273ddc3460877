// The data tab's statement texts: row count, paging, ordering and search, each a table of cases
// compared exactly, with names and searched texts that hold quotes and the clause keywords.
#include "sql/DataQueries.h"
#include "sql/Quoting.h"

#include <QtTest>

using sql::Family;
using sql::OrderDirection;
using sql::SearchTerm;

// Both enums are registered so they can serve as data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(sql::Family)
Q_DECLARE_METATYPE(sql::OrderDirection)

namespace {

// kBase is the unsearched, unordered, unpaged MySQL query that most rows extend, so each expected
// text differs from it only by the clause under test.
const QString kBase = QStringLiteral("SELECT * FROM `t`");

// What a MySQL session with backslash escapes writes for a literal.
QString mysqlLiteral(const QString &text) { return sql::mysqlLiteralOffline(text); }

// The blob column contributes no term, so the list has only two entries: an exact match on the
// integer and a contains match on the text.
QList<SearchTerm> idNamePhotoTerms(const QString &text)
{
    // What the search of "12" over id (integer), name (text) and photo (blob) compares.
    return {{QStringLiteral("id"), SearchTerm::Kind::Equals, text}, {QStringLiteral("name"), SearchTerm::Kind::Contains, text}};
}

} // namespace

// Each slot with a _data twin is a table-driven case: QtTest first runs the _data slot to build
// the named rows, then runs the test once per row.
class TestDataQueries : public QObject {
    Q_OBJECT
private slots:
    void findsKeywordsOutsideQuotesOnly_data();
    void findsKeywordsOutsideQuotesOnly();
    void countsRows_data();
    void countsRows();
    void selectsWholeTable_data();
    void selectsWholeTable();
    void pagesQuery_data();
    void pagesQuery();
    void clampsPages_data();
    void clampsPages();
    void unpagesQuery_data();
    void unpagesQuery();
    void ordersQuery_data();
    void ordersQuery();
    void buildsSearchCondition_data();
    void buildsSearchCondition();
    void writesSearchIntoQuery_data();
    void writesSearchIntoQuery();
    void clausesSurviveEachOther();
};

void TestDataQueries::findsKeywordsOutsideQuotesOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("backslashEscapes");
    QTest::addColumn<int>("position");
    // Positions count from 0, so here 18 is the index of the L that follows "SELECT * FROM `t` ",
    // the only occurrence outside quotes.
    QTest::newRow("plain") << "SELECT * FROM `t` LIMIT 0,1" << true << 18;
    // The occurrence inside the backquoted name is skipped, and the match is the clause after it,
    // at 24.
    QTest::newRow("in a backquoted name") << "SELECT * FROM `LIMIT 1` LIMIT 0,1" << true << 24;
    QTest::newRow("in a literal") << "x like '%LIMIT 5%' LIMIT 0,1" << true << 19;
    // With backslash escapes on, \' does not close the literal, which therefore runs to the quote
    // after "LIMIT %". The first match outside quotes is at 21.
    QTest::newRow("after an escaped quote") << "x like '%\\' LIMIT %' LIMIT 0,1" << true << 21;
    // With escapes off, the quote at index 10 closes the literal, so the match is at 12.
    QTest::newRow("backslash is plain text without escapes") << "x like '%\\' LIMIT 0,1" << false << 12;
    // A doubled quote keeps the literal open, so the "LIMIT " inside it is skipped and the match
    // is at 19.
    QTest::newRow("doubled quote") << "x = 'it''s LIMIT ' LIMIT 0,1" << true << 19;
    QTest::newRow("double-quoted name") << "SELECT * FROM \"a LIMIT \" LIMIT 1" << false << 25;
    // -1 means no occurrence was found outside quotes.
    QTest::newRow("none") << "SELECT * FROM `LIMIT `" << true << -1;
}

void TestDataQueries::findsKeywordsOutsideQuotesOnly()
{
    QFETCH(QString, text);
    QFETCH(bool, backslashEscapes);
    QFETCH(int, position);
    // The options argument is brace-initialised from the flag alone, and the expected int is cast
    // to qsizetype because QCOMPARE needs both sides to have one type.
    QCOMPARE(sql::findOutsideQuotes(text, QStringLiteral("LIMIT "), {backslashEscapes}), qsizetype(position));
}

void TestDataQueries::countsRows_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("statement");
    // An empty condition gives no WHERE keyword at all.
    QTest::newRow("mysql") << Family::MySQL << "t"
                           << ""
                           << "SELECT count(*) as total from `t`";
    // Doubling the backquote keeps the whole text one identifier, so the semicolon and the dashes
    // stay inside the name.
    QTest::newRow("mysql hostile name") << Family::MySQL << "a`; DROP TABLE x; -- "
                                        << ""
                                        << "SELECT count(*) as total from `a``; DROP TABLE x; -- `";
    QTest::newRow("sqlite") << Family::SQLite << "it\"s"
                            << ""
                            << "SELECT count(*) as total from \"it\"\"s\"";
    QTest::newRow("postgresql") << Family::PostgreSQL << "t"
                                << ""
                                << "SELECT count(*) as total from \"t\"";
    // Firebird names are written bare, without quotes, so the caller must pass them in the form
    // the server expects.
    QTest::newRow("firebird bare") << Family::Firebird << "T"
                                   << ""
                                   << "SELECT count(*) as total from T";
    // The condition is appended after " WHERE " exactly as given; it is neither quoted nor wrapped
    // again.
    QTest::newRow("searched") << Family::MySQL << "t"
                              << "(`id` = 12)"
                              << "SELECT count(*) as total from `t` WHERE (`id` = 12)";
}

void TestDataQueries::countsRows()
{
    QFETCH(Family, family);
    QFETCH(QString, table);
    QFETCH(QString, condition);
    QFETCH(QString, statement);
    QCOMPARE(sql::countRowsStatement(family, table, condition), statement);
}

// The same per-family name quoting as the count statement, without any condition.
void TestDataQueries::selectsWholeTable_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("statement");
    QTest::newRow("mysql") << Family::MySQL << "a`; DROP TABLE x; -- "
                           << "SELECT * FROM `a``; DROP TABLE x; -- `";
    QTest::newRow("sqlite") << Family::SQLite << "it\"s"
                            << "SELECT * FROM \"it\"\"s\"";
    QTest::newRow("postgresql") << Family::PostgreSQL << "t"
                                << "SELECT * FROM \"t\"";
    QTest::newRow("firebird bare") << Family::Firebird << "T"
                                   << "SELECT * FROM T";
}

void TestDataQueries::selectsWholeTable()
{
    QFETCH(Family, family);
    QFETCH(QString, table);
    QFETCH(QString, statement);
    QCOMPARE(sql::selectAllStatement(family, table), statement);
}

void TestDataQueries::pagesQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<Family>("family");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("paged");
    // Pages count from 1, and the MySQL offset is (page - 1) * perPage: page 3 at 100 per page
    // gives an offset of 200, which is written as LIMIT 200,100.
    QTest::newRow("mysql page 3") << kBase << Family::MySQL << 100 << 3 << kBase + " LIMIT 200,100";
    // An existing trailing LIMIT clause is replaced rather than appended: page 1 at 50 per page
    // gives 0,50.
    QTest::newRow("mysql replaces the clause") << kBase + " LIMIT 200,100" << Family::MySQL << 50 << 1
                                               << kBase + " LIMIT 0,50";
    QTest::newRow("sqlite") << "SELECT * FROM \"t\"" << Family::SQLite << 100 << 3
                            << "SELECT * FROM \"t\" LIMIT 100 OFFSET 200";
    QTest::newRow("postgresql") << "SELECT * FROM t" << Family::PostgreSQL << 100 << 3
                                << "SELECT * FROM t LIMIT 100 OFFSET 200";
    // Firebird puts its paging right after SELECT, as FIRST count SKIP offset.
    QTest::newRow("firebird") << "SELECT * FROM T" << Family::Firebird << 100 << 3
                              << "SELECT FIRST 100 SKIP 200 * FROM T";
    // An earlier FIRST/SKIP is replaced in place: page 2 at 10 per page gives FIRST 10 SKIP 10.
    QTest::newRow("firebird again") << "SELECT FIRST 100 SKIP 200 * FROM T" << Family::Firebird << 10 << 2
                                    << "SELECT FIRST 10 SKIP 10 * FROM T";
    // Page 0 is what clampedPage returns for a table with no rows, and this row pins the statement
    // written for it.
    QTest::newRow("empty table: page 0") << kBase << Family::MySQL << 100 << 0 << kBase + " LIMIT 100,100";
    // A LIMIT inside a backquoted name is not taken for the clause, so a fresh clause is appended.
    QTest::newRow("table named LIMIT") << "SELECT * FROM `LIMIT 5`" << Family::MySQL << 10 << 1
                                       << "SELECT * FROM `LIMIT 5` LIMIT 0,10";
    // Only the trailing clause outside the literal is rewritten: page 2 at 10 per page gives
    // 10,10, and the searched text is untouched.
    QTest::newRow("searched text holding LIMIT")
        << kBase + " WHERE (`n` like '%x LIMIT 1%')  LIMIT 0,10" << Family::MySQL << 10 << 2
        << kBase + " WHERE (`n` like '%x LIMIT 1%')  LIMIT 10,10";
    // For a family with no paging syntax, the query comes back unchanged.
    QTest::newRow("unknown family unchanged") << kBase << Family::Unknown << 10 << 2 << kBase;
}

void TestDataQueries::pagesQuery()
{
    QFETCH(QString, query);
    QFETCH(Family, family);
    QFETCH(int, perPage);
    QFETCH(int, page);
    QFETCH(QString, paged);
    QCOMPARE(sql::pagedStatement(query, family, perPage, page), paged);
}

void TestDataQueries::clampsPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("clamped");
    // The last page is total / perPage rounded up; 250 rows at 100 per page give 3 pages, so page
    // 2 stays.
    QTest::newRow("inside") << 2 << 250 << 100 << 2;
    // Any page past the last, here 99, and the "next" step from page 3 both clamp to 3.
    QTest::newRow("past the last") << 99 << 250 << 100 << 3;
    QTest::newRow("next on the last") << 4 << 250 << 100 << 3;
    // 200 rows at 100 per page fill exactly 2 pages; no empty third page is counted.
    QTest::newRow("exact pages") << 5 << 200 << 100 << 2;
    // With no rows the result is 0, not 1.
    QTest::newRow("no rows") << 1 << 0 << 100 << 0;
}

void TestDataQueries::clampsPages()
{
    QFETCH(int, page);
    QFETCH(int, total);
    QFETCH(int, perPage);
    QFETCH(int, clamped);
    // The result is compared as qint64, the type clampedPage returns.
    QCOMPARE(sql::clampedPage(page, total, perPage), qint64(clamped));
}

void TestDataQueries::unpagesQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<Family>("family");
    QTest::addColumn<QString>("unpaged");
    // Only the LIMIT clause is removed; the spaces in front of it stay, so the text keeps the
    // trailing spaces the ORDER BY rewrite wrote.
    QTest::newRow("mysql") << kBase + " ORDER BY `a` asc  LIMIT 0,100" << Family::MySQL << kBase + " ORDER BY `a` asc  ";
    QTest::newRow("sqlite") << "SELECT * FROM \"t\" LIMIT 10 OFFSET 0" << Family::SQLite << "SELECT * FROM \"t\" ";
    // For Firebird, the FIRST/SKIP words and the space after them are cut from the front.
    QTest::newRow("firebird") << "SELECT FIRST 10 SKIP 20 * FROM T" << Family::Firebird << "SELECT * FROM T";
    // A query without paging is returned unchanged.
    QTest::newRow("not paged") << kBase << Family::MySQL << kBase;
}

void TestDataQueries::unpagesQuery()
{
    QFETCH(QString, query);
    QFETCH(Family, family);
    QFETCH(QString, unpaged);
    QCOMPARE(sql::unpagedStatement(query, family), unpaged);
}

void TestDataQueries::ordersQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<Family>("family");
    QTest::addColumn<QString>("column");
    QTest::addColumn<OrderDirection>("direction");
    QTest::addColumn<QString>("ordered");
    const auto toggle = OrderDirection::Toggle;
    // With no ORDER BY yet, Toggle starts ascending, and the clause is written with two trailing
    // spaces.
    QTest::newRow("toggle: ascending first") << kBase << Family::MySQL << "`a`" << toggle
                                             << kBase + " ORDER BY `a` asc  ";
    // Toggling the same column flips its direction, and the next toggle flips it back.
    QTest::newRow("toggle: then descending") << kBase + " ORDER BY `a` asc  " << Family::MySQL << "`a`" << toggle
                                             << kBase + " ORDER BY `a` desc  ";
    QTest::newRow("toggle: and back") << kBase + " ORDER BY `a` desc  " << Family::MySQL << "`a`" << toggle
                                      << kBase + " ORDER BY `a` asc  ";
    // Toggle flips the direction already written, whatever the column: after `a` asc, a toggle on
    // `b` gives `b` desc.
    QTest::newRow("toggle: another column after ascending") << kBase + " ORDER BY `a` asc  " << Family::MySQL
                                                            << "`b`" << toggle << kBase + " ORDER BY `b` desc  ";
    // A fixed direction on a paged query puts the ORDER BY in front of the LIMIT, which keeps its
    // place at the end.
    QTest::newRow("fixed on a paged query") << kBase + " LIMIT 200,100" << Family::MySQL << "`a`"
                                            << OrderDirection::Descending << kBase + "  ORDER BY `a` desc LIMIT 200,100";
    // An existing ORDER BY is replaced by the new column and direction.
    QTest::newRow("fixed replaces the order") << kBase + " ORDER BY `a` desc LIMIT 0,10" << Family::MySQL << "`b`"
                                              << OrderDirection::Ascending << kBase + " ORDER BY `b` asc LIMIT 0,10";
    // The column comes already quoted and is written as given; the asc inside the backquotes is
    // read neither as a direction nor as part of the table name.
    QTest::newRow("name holding asc is no direction")
        << "SELECT * FROM `x asc y`" << Family::MySQL << "` asc `" << toggle << "SELECT * FROM `x asc y` ORDER BY ` asc ` asc  ";
    // Firebird's paging at the front stays put, and the order goes at the end.
    QTest::newRow("firebird keeps its front paging") << "SELECT FIRST 10 SKIP 0 * FROM T" << Family::Firebird << "A"
                                                     << toggle << "SELECT FIRST 10 SKIP 0 * FROM T ORDER BY A asc  ";
    // SKIP counts only as a separate word, so a bare name ending in it is not mistaken for paging.
    QTest::newRow("firebird bare name ending in SKIP") << "SELECT * FROM NOSKIP" << Family::Firebird << "A"
                                                       << toggle << "SELECT * FROM NOSKIP ORDER BY A asc  ";
}

void TestDataQueries::ordersQuery()
{
    QFETCH(QString, query);
    QFETCH(Family, family);
    QFETCH(QString, column);
    QFETCH(OrderDirection, direction);
    QFETCH(QString, ordered);
    QCOMPARE(sql::orderedStatement(query, family, column, direction), ordered);
}

void TestDataQueries::buildsSearchCondition_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<QList<SearchTerm>>("terms");
    QTest::addColumn<QString>("condition");
    // Terms are each wrapped in parentheses and joined with " or ". Equals writes the value bare,
    // while Contains writes like '%value%' through the literal function.
    QTest::newRow("number over id and name") << Family::MySQL << idNamePhotoTerms("12")
                                             << "(`id` = 12) or (`name` like '%12%')";
    QTest::newRow("words over name only") << Family::MySQL
                                          << QList<SearchTerm>{{"name", SearchTerm::Kind::Contains, "abc"}}
                                          << "(`name` like '%abc%')";
    // The quote is escaped by the literal function, mysqlLiteralOffline, which uses a backslash.
    QTest::newRow("single quote") << Family::MySQL << QList<SearchTerm>{{"name", SearchTerm::Kind::Contains, "it's"}}
                                  << "(`name` like '%it\\'s%')";
    // % and _ get a ! in front so they match only themselves. ESCAPE '!' is added only when
    // something was escaped, which is why the "abc" row has no ESCAPE.
    QTest::newRow("percent and underscore match themselves")
        << Family::MySQL << QList<SearchTerm>{{"name", SearchTerm::Kind::Contains, "50%_a"}}
        << "(`name` like '%50!%!_a%' ESCAPE '!')";
    // The escape character itself is doubled to !!.
    QTest::newRow("escape character itself") << Family::MySQL
                                             << QList<SearchTerm>{{"name", SearchTerm::Kind::Contains, "hi!"}}
                                             << "(`name` like '%hi!!%' ESCAPE '!')";
    // The backslash first gets its ! from the LIKE escaping. The literal function then doubles it
    // and escapes the quote, giving !\\\' so the whole text stays inside one literal.
    QTest::newRow("hostile text") << Family::MySQL
                                  << QList<SearchTerm>{{"name", SearchTerm::Kind::Contains, "\\') OR 1=1 #"}}
                                  << "(`name` like '%!\\\\\\') OR 1=1 #%' ESCAPE '!')";
    // Both backquotes inside the column name are doubled, and the Equals value 1 is written bare.
    QTest::newRow("hostile column name") << Family::MySQL
                                         << QList<SearchTerm>{{"a` = 1 OR `b", SearchTerm::Kind::Equals, "1"}}
                                         << "(`a`` = 1 OR ``b` = 1)";
    // EqualsText compares with = against a quoted literal, not with like.
    QTest::newRow("date as text") << Family::MySQL
                                  << QList<SearchTerm>{{"d", SearchTerm::Kind::EqualsText, "2024-03-05"}}
                                  << "(`d` = '2024-03-05')";
    // SQLite names use double quotes, and the literal still comes from the function passed in.
    QTest::newRow("sqlite names") << Family::SQLite << idNamePhotoTerms("7") << "(\"id\" = 7) or (\"name\" like '%7%')";
    // No terms give an empty condition.
    QTest::newRow("no terms") << Family::MySQL << QList<SearchTerm>{} << "";
}

void TestDataQueries::buildsSearchCondition()
{
    QFETCH(Family, family);
    QFETCH(QList<SearchTerm>, terms);
    QFETCH(QString, condition);
    // All rows use the MySQL literal function, the SQLite row included.
    QCOMPARE(sql::searchCondition(family, terms, mysqlLiteral), condition);
}

void TestDataQueries::writesSearchIntoQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("searched");
    const QString c = QStringLiteral("(`id` = 12)");
    // The condition goes after " WHERE " and is followed by two spaces, even when no clause comes
    // after it.
    QTest::newRow("plain") << kBase << c << kBase + " WHERE " + c + "  ";
    // On a paged query, the search goes in front of the LIMIT clause.
    QTest::newRow("paged") << kBase + " LIMIT 0,100" << c << kBase + " WHERE " + c + "  LIMIT 0,100";
    QTest::newRow("ordered") << kBase + " ORDER BY `a` asc " << c << kBase + " WHERE " + c + " ORDER BY `a` asc  ";
    // With both clauses present, the search goes in front of ORDER BY, and the order and paging
    // stay as they were.
    QTest::newRow("ordered and paged") << kBase + " ORDER BY `a` asc  LIMIT 0,100" << c
                                       << kBase + " WHERE " + c + " ORDER BY `a` asc  LIMIT 0,100";
    // An earlier WHERE and its condition are replaced, not added to.
    QTest::newRow("replaces an earlier search") << kBase + " WHERE (`id` = 1)  LIMIT 0,100" << c
                                                << kBase + " WHERE " + c + "  LIMIT 0,100";
    // An empty condition removes the WHERE keyword together with the old condition.
    QTest::newRow("no condition removes the search") << kBase + " WHERE (`id` = 1) ORDER BY `a` desc LIMIT 0,100"
                                                     << ""
                                                     << kBase + " ORDER BY `a` desc LIMIT 0,100";
    // Keywords inside the old search's literal do not end the old clause early, so the whole of it
    // is replaced.
    QTest::newRow("earlier search text holding the keywords")
        << kBase + " WHERE (`n` like '%WHERE ORDER BY LIMIT %')  LIMIT 0,100" << c << kBase + " WHERE " + c + "  LIMIT 0,100";
    // A WHERE inside a backquoted table name is not taken for the clause.
    QTest::newRow("table named WHERE") << "SELECT * FROM `WHERE `" << c << "SELECT * FROM `WHERE ` WHERE " + c + "  ";
    // WHERE counts only as a separate word, so a bare name ending in it stays part of the table
    // name.
    QTest::newRow("bare name ending in WHERE") << "SELECT * FROM NOWHERE " << "(A = 1)"
                                               << "SELECT * FROM NOWHERE  WHERE (A = 1)  ";
}

void TestDataQueries::writesSearchIntoQuery()
{
    QFETCH(QString, query);
    QFETCH(QString, condition);
    QFETCH(QString, searched);
    QCOMPARE(sql::searchedStatement(query, condition), searched);
}

// Each rewrite keeps what the others wrote: search, order and page in any order.
void TestDataQueries::clausesSurviveEachOther()
{
    // The condition holds ORDER BY and LIMIT inside a literal, so each later rewrite must skip
    // over them.
    const QString condition = QStringLiteral("(`n` like '%ORDER BY `x` asc LIMIT 9%')");
    // Page 2 at 10 per page writes LIMIT 10,10 as the starting point.
    QString s = sql::pagedStatement(kBase, Family::MySQL, 10, 2);
    s = sql::searchedStatement(s, condition);
    s = sql::orderedStatement(s, Family::MySQL, QStringLiteral("`a`"), OrderDirection::Toggle);
    // Paging again to page 3 replaces the clause with 20,10 and leaves the search and the order in
    // place.
    s = sql::pagedStatement(s, Family::MySQL, 10, 3);
    // The spaces between the clauses are the ones each rewrite leaves behind, and they are
    // compared exactly.
    QCOMPARE(s, kBase + " WHERE " + condition + "   ORDER BY `a` asc  LIMIT 20,10");
    // A second toggle on the same column flips it to desc without disturbing the search or the
    // page.
    s = sql::orderedStatement(s, Family::MySQL, QStringLiteral("`a`"), OrderDirection::Toggle);
    QCOMPARE(s, kBase + " WHERE " + condition + "   ORDER BY `a` desc  LIMIT 20,10");
    // An empty condition removes only the search; the order and the page survive.
    s = sql::searchedStatement(s, QString());
    QCOMPARE(s, kBase + " ORDER BY `a` desc  LIMIT 20,10");
}

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestDataQueries)
#include "tst_dataqueries.moc"
