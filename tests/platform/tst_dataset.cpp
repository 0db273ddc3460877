// The in-memory dataset on its own: filter texts, sort, locate, the current row, editing through
// the visible-row mapping, NULLs and typed values, and cached updates against a recording resolver.
#include "db/Dataset.h"
#include "db/FilterExpression.h"
#include "db/RowStore.h"
#include "db/SqlException.h"

#include <QDate>
#include <QDateTime>
#include <QSignalSpy>
#include <QtTest>
#include <limits>

using db::Dataset;
using db::FieldDef;
using db::FieldType;
using db::UpdateResolver;

namespace {

// autoIncrement defaults to false. Only the id field in the cached-updates test sets it, and that
// is the column that receives the ids the resolver generates.
FieldDef makeField(const QString &name, FieldType type, bool autoIncrement = false)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.autoIncrement = autoIncrement;
    return f;
}

// The "hosts"-like list the filters below run on.
void fillHosts(Dataset &d)
{
    // The load order local, old, pg, fb, ib, lite gives rows 0 to 5. fb has a NULL grupo and ib a
    // NULL porta, and "it's" exercises the doubled quote in filter literals.
    d.setFields({makeField("nome", FieldType::String), makeField("tipo", FieldType::String),
                 makeField("grupo", FieldType::String), makeField("porta", FieldType::Integer)});
    d.beginLoad();
    d.appendRow({"local", "MySQL 5.x / MariaDB 5.x", "it's", 3306});
    d.appendRow({"old", "mysql 4.1", "opcoes_gerais", 3307});
    d.appendRow({"pg", "PostgreSQL 9", "it's", 5432});
    d.appendRow({"fb", "Firebird 2.5", QVariant(), 3050});
    d.appendRow({"ib", "Interbase 6", "x", QVariant()});
    d.appendRow({"lite", "SQLite 3", "y", 10});
    d.endLoad();
}

QStringList column(const Dataset &d, int column)
{
    // Reads the visible rows in their current filter and sort order. A NULL cell gives an empty
    // string.
    QStringList out;
    for (int row = 0; row < d.rowCount(); ++row)
        out.append(d.text(row, column));
    return out;
}

// Records every change it is given; fails on request, like a server refusing a row.
class RecordingResolver : public UpdateResolver {
public:
    // Holds one entry per successful apply call, each entry being the whole batch. A failing call
    // throws before it is recorded, so it never shows up here.
    QList<QList<Change>> calls;
    // Is never reset by apply itself. It stays set until the test clears it, so every call made
    // meanwhile fails.
    bool failNext = false;
    qint64 nextId = 0;

    // Returns one id per change in the same order. Inserts take nextId and then increment it, and
    // other kinds get 0.
    QList<qint64> apply(const QList<Change> &changes) override
    {
        if (failNext)
            throw db::SqlException(1062, "23000", "Duplicate entry");
        calls.append(changes);
        QList<qint64> ids;
        for (const Change &c : changes)
            ids.append(c.kind == Kind::Insert ? nextId++ : 0);
        return ids;
    }
};

} // namespace

class TestDataset : public QObject {
    Q_OBJECT
private slots:
    void filterSelectsRows_data();
    void filterSelectsRows();
    void badFilterKeepsPreviousFilter();
    void unreadableFilterIsRefusedClearly_data();
    void unreadableFilterIsRefusedClearly();
    void filterComparesOnlyWhenBound();
    void doubleForAnIntegerIsRangeChecked_data();
    void doubleForAnIntegerIsRangeChecked();
    void filterSetBeforeLoadingAppliesToTheRows();
    void sortOrdersByTypeWithNullsFirst();
    void locateFindsVisibleRows();
    void navigationWalksEveryRowOnce();
    void editingGoesThroughFilterAndSort();
    void insertCancelAndDeleteKeepTheRowsStraight();
    void movingAwayPostsTheEditedRow();
    void nullsAndConversions();
    void typedValuesKeepTheirText();
    void postWritesAtOnceWithoutCache();
    void failedPostKeepsTheEdit();
    void cachedUpdatesApplyAllChangesOnce();
    void failedApplyKeepsEverythingPending();
    void cancelUpdatesRestoresRowsAsRead();
    void applyFinishesAPendingInsertFirst();
    void rowStorageIsCompact();
};

void TestDataset::filterSelectsRows_data()
{
    // Expected names are listed in load order. In "and binds tighter", the text reads as nome =
    // 'pg' or (tipo like 'my*' and porta = 3307), so only old joins pg; local fails on 3306. "<>
    // keeps NULL cells" lets fb's NULL grupo through.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("like is a case-insensitive prefix") << "tipo like 'MySQL*'" << QStringList{"local", "old"};
    // With =, the wildcard still matches, but the comparison is case-sensitive, so "mysql 4.1"
    // fails against 'MySQL*'.
    QTest::newRow("= with a wildcard is case-sensitive") << "tipo = 'MySQL*'" << QStringList{"local"};
    QTest::newRow("or of parenthesised terms") << "(tipo like 'Firebird*') or (tipo like 'Interbase*')"
                                               << QStringList{"fb", "ib"};
    QTest::newRow("doubled quote in a literal") << "grupo = 'it''s'" << QStringList{"local", "pg"};
    QTest::newRow("<> keeps NULL cells") << "grupo <> 'it''s'" << QStringList{"old", "fb", "ib", "lite"};
    // like ignores case and ? matches exactly one character, so 's?lite*' matches "SQLite 3" with
    // the Q.
    QTest::newRow("? is one character") << "tipo like 's?lite*'" << QStringList{"lite"};
    QTest::newRow("= without wildcard is exact") << "nome = 'loc'" << QStringList{};
    QTest::newRow("and binds tighter than or") << "nome = 'pg' or tipo like 'my*' and porta = 3307"
                                               << QStringList{"old", "pg"};
    QTest::newRow("not") << "not (tipo like '*SQL*')" << QStringList{"fb", "ib"};
    QTest::newRow("number literal") << "porta = 10" << QStringList{"lite"};
    QTest::newRow("quoted field name") << "\"nome\" = 'fb'" << QStringList{"fb"};
    QTest::newRow("empty text shows all") << "" << QStringList{"local", "old", "pg", "fb", "ib", "lite"};
    // Long texts are read without deep recursion.
    const auto repeat = [](const QString &term, const char *joint, int times) {
        QStringList terms;
        for (int i = 0; i < times; ++i)
            terms << term;
        return terms.join(QLatin1String(joint));
    };
    // An even number of nots cancels out. With 100,001, the condition is negated: fb (3050) and
    // lite (10) drop out, while ib with its NULL porta is kept.
    QTest::newRow("100,000 not") << repeat("not", " ", 100000) + " nome = 'fb'" << QStringList{"fb"};
    QTest::newRow("100,001 not") << repeat("not", " ", 100001) + " (porta = 3050 or porta = 10)"
                                 << QStringList{"local", "old", "pg", "ib"};
    // 99,999 copies of "tipo like '*'" plus the last term make 100,000 terms. '*' matches every
    // tipo, so only porta decides the result.
    QTest::newRow("100,000-term and chain") << repeat("tipo like '*'", " and ", 99999) + " and porta = 3050"
                                            << QStringList{"fb"};
    QTest::newRow("100,000-term or chain") << repeat("nome = 'x'", " or ", 99999) + " or nome = 'pg'"
                                           << QStringList{"pg"};
    // 100 levels is the largest nesting accepted. The refusal data below shows 101 levels being
    // rejected.
    QTest::newRow("100 nested parentheses") << QString(100, u'(') + "nome = 'ib'" + QString(100, u')')
                                            << QStringList{"ib"};
}

void TestDataset::filterSelectsRows()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, names);
    Dataset d;
    fillHosts(d);
    d.setFilter(filter);
    QCOMPARE(column(d, 0), names);
    // Setting a filter moves to the first visible row, which gives 0. When nothing is visible the
    // current row is -1.
    QCOMPARE(d.recNo(), names.isEmpty() ? -1 : 0);
}

void TestDataset::badFilterKeepsPreviousFilter()
{
    Dataset d;
    fillHosts(d);
    d.setFilter("tipo like 'MySQL*'");
    // Both a literal that is never closed and an unknown field are refused after the rows are
    // loaded. Either way the previous filter and its rows stay in force.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, d.setFilter("tipo like 'unclosed"));
    QVERIFY_THROWS_EXCEPTION(db::SqlException, d.setFilter("nosuchfield = 'a'"));
    QCOMPARE(d.filter(), QString("tipo like 'MySQL*'"));
    QCOMPARE(column(d, 0), (QStringList{"local", "old"}));
}

void TestDataset::unreadableFilterIsRefusedClearly_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty bracketed name") << "[] = 'x'" << "a field name is empty";
    // The first term is valid, but the empty name later in the text makes the whole filter be
    // refused.
    QTest::newRow("empty quoted name") << "nome = 'fb' or \"\" = 'x'" << "a field name is empty";
    // 30,000 levels are refused with the same depth message as 101, so the limit is reported as an
    // error rather than the deep text being read to its end.
    QTest::newRow("30,000 nested parentheses")
        << QString(30000, u'(') + "nome = 'fb'" + QString(30000, u')') << "parentheses nested more than 100 deep";
    QTest::newRow("101 nested parentheses")
        << QString(101, u'(') + "nome = 'fb'" + QString(101, u')') << "parentheses nested more than 100 deep";
}

void TestDataset::unreadableFilterIsRefusedClearly()
{
    QFETCH(QString, filter);
    QFETCH(QString, message);
    Dataset d;
    fillHosts(d);
    d.setFilter("tipo like 'MySQL*'");
    try {
        d.setFilter(filter);
        QFAIL("the filter was taken");
    } catch (const db::SqlException &e) {
        // At most the first 200 characters of the message are printed on failure, which keeps the
        // output short when the message quotes a long filter.
        QVERIFY2(e.message().contains(message), qPrintable(e.message().left(200)));
    }
    QCOMPARE(d.filter(), QString("tipo like 'MySQL*'"));
    QCOMPARE(column(d, 0), (QStringList{"local", "old"}));
}

void TestDataset::filterComparesOnlyWhenBound()
{
    // Parsing alone does not make the expression ready to match. matches throws until a bind
    // succeeds.
    db::FilterExpression e = db::FilterExpression::parse("nome = 'fb' and not porta = 1");
    const auto cell = [](int column) { return column == 0 ? QString("fb") : QString("2"); };
    QVERIFY_THROWS_EXCEPTION(db::SqlException, e.matches(cell));
    // The resolver returns -1 for porta, so bind throws and the expression stays unbound, as the
    // next matches shows.
    QVERIFY_THROWS_EXCEPTION(db::SqlException,
                             e.bind([](const QString &name) { return name == "nome" ? 0 : -1; }));
    QVERIFY_THROWS_EXCEPTION(db::SqlException, e.matches(cell));
    // nome maps to 0 and porta to 1. The cell function gives "fb" and "2", so nome = 'fb' holds
    // and porta = 1 fails. The not turns that into true, and the whole expression matches.
    e.bind([](const QString &name) { return name == "nome" ? 0 : 1; });
    QVERIFY(e.matches(cell));
    // Names are listed once each, in the order they appear in the text.
    QCOMPARE(e.fieldNames(), (QStringList{"nome", "porta"}));
}

void TestDataset::doubleForAnIntegerIsRangeChecked_data()
{
    QTest::addColumn<double>("value");
    // An empty expected value means the value must be refused and the stored text must stay "1".
    QTest::addColumn<QByteArray>("stored"); // empty: refused
    QTest::newRow("1e300") << 1e300 << QByteArray();
    QTest::newRow("-1e300") << -1e300 << QByteArray();
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << QByteArray();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QByteArray();
    QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << QByteArray();
    // 2^63 is one more than the largest qint64 and must be refused. -2^63 is exactly the smallest
    // qint64 and is stored as its digits.
    QTest::newRow("2^63") << 9223372036854775808.0 << QByteArray();
    QTest::newRow("fraction") << 2.5 << QByteArray();
    QTest::newRow("-2^63") << -9223372036854775808.0 << QByteArray("-9223372036854775808");
    QTest::newRow("2^62") << 4611686018427387904.0 << QByteArray("4611686018427387904");
    QTest::newRow("whole number") << -42.0 << QByteArray("-42");
}

void TestDataset::doubleForAnIntegerIsRangeChecked()
{
    QFETCH(double, value);
    QFETCH(QByteArray, stored);
    Dataset d;
    d.setFields({makeField("big", FieldType::LargeInt)});
    d.beginLoad();
    d.appendRow({1});
    d.endLoad();
    // setRecNo makes row 0 current, and setFieldValue then puts that row in edit mode. In the
    // refused case, cancel leaves the stored bytes as loaded; in the accepted case, post writes
    // the digits.
    d.setRecNo(0);
    if (stored.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(db::SqlException, d.setFieldValue("big", value));
        d.cancel();
        QCOMPARE(d.rawValue(0, 0), QByteArray("1"));
    } else {
        d.setFieldValue("big", value);
        d.post();
        QCOMPARE(d.rawValue(0, 0), stored);
    }
}

void TestDataset::filterSetBeforeLoadingAppliesToTheRows()
{
    Dataset d;
    // Setting a filter with no fields yet does not throw. The text is kept and applied when rows
    // arrive.
    d.setFilter("grupo = 'it''s'"); // no fields yet: kept for the next load
    fillHosts(d);
    QCOMPARE(column(d, 0), (QStringList{"local", "pg"}));
    d.setFilter(QString());
    QCOMPARE(d.rowCount(), 6);

    Dataset other; // a filter on a field the rows lack shows nothing rather than everything
    // An unknown field does not throw before loading, unlike after loading. Once the rows arrive,
    // the filter matches no row.
    other.setFilter("nosuchfield = 'a'");
    fillHosts(other);
    QCOMPARE(other.rowCount(), 0);
}

void TestDataset::sortOrdersByTypeWithNullsFirst()
{
    Dataset d;
    fillHosts(d);
    d.setSort("porta");
    // Integer sort puts ib's NULL porta first, then 10, 3050, 3306, 3307 and 5432.
    QCOMPARE(column(d, 0), (QStringList{"ib", "lite", "fb", "local", "old", "pg"})); // 10 before 3050
    d.setSort("grupo desc, nome");
    // Traced: descending grupo gives y (lite), x (ib), opcoes_gerais (old), then "it's" for local
    // and pg, ordered by nome ascending. fb's NULL comes last because descending order reverses
    // nulls-first.
    QCOMPARE(column(d, 0), (QStringList{"lite", "ib", "old", "local", "pg", "fb"}));
    d.setFilter("tipo like '*SQL*'");
    // The filter keeps local, old, pg and lite, and the sort still applies. Clearing the sort
    // returns the load order of the filtered rows.
    QCOMPARE(column(d, 0), (QStringList{"lite", "old", "local", "pg"}));
    d.setSort(QString());
    QCOMPARE(column(d, 0), (QStringList{"local", "old", "pg", "lite"}));
    QVERIFY_THROWS_EXCEPTION(db::SqlException, d.setSort("nosuchfield"));

    Dataset times; // TIME spans sort by length, not by text
    times.setFields({makeField("t", FieldType::Time)});
    times.beginLoad();
    for (const char *t : {"100:00:00", "09:30:00", "-01:00:00", "9:05"})
        times.appendRow({QString(t)});
    times.endLoad();
    times.setSort("t desc");
    // The values are ordered as spans of time, not as text: 100 hours is largest, 9:05 falls below
    // 09:30:00, and the negative span is last.
    QCOMPARE(column(times, 0), (QStringList{"100:00:00", "09:30:00", "9:05", "-01:00:00"}));
}

void TestDataset::locateFindsVisibleRows()
{
    Dataset d;
    fillHosts(d);
    // Keys are searched only among visible rows. The options allow a case-insensitive match and,
    // with partialKey, a prefix match. A failed search keeps the current row.
    QVERIFY(d.locate("nome", "PG", {.caseInsensitive = true}));
    QCOMPARE(d.recNo(), 2);
    QVERIFY(!d.locate("nome", "PG"));
    QCOMPARE(d.recNo(), 2); // a failed search leaves the current row
    QVERIFY(d.locate("tipo", "fire", {.caseInsensitive = true, .partialKey = true}));
    QCOMPARE(d.fieldText("nome"), QString("fb"));
    QVERIFY(d.locate("porta", 10));
    QCOMPARE(d.fieldText("nome"), QString("lite"));
    // A QVariant() key matches a NULL cell, so grupo NULL with porta 3050 finds fb.
    QVERIFY(d.locate(QStringList{"grupo", "porta"}, {QVariant(), 3050}));
    QCOMPARE(d.fieldText("nome"), QString("fb"));
    d.setFilter("grupo = 'it''s'");
    QVERIFY(!d.locate("nome", "lite"));
    QVERIFY(d.locate("nome", "pg"));
    // Under the filter, lite is not visible and pg's row number is its visible index: 1 after
    // local.
    QCOMPARE(d.recNo(), 1);
}

void TestDataset::navigationWalksEveryRowOnce()
{
    Dataset d;
    fillHosts(d);
    QStringList seen;
    for (d.first(); !d.eof(); d.next())
        seen.append(d.fieldText("nome"));
    QCOMPARE(seen.size(), 6);
    // The loop stops at eof without moving past the last row, so the current row stays at 5.
    QCOMPARE(d.recNo(), 5);
    d.prior();
    QCOMPARE(d.recNo(), 4);
    d.setFilter("nome = 'none'");
    d.first();
    // With no visible rows, first sets both eof and bof, the current row is -1, and field values
    // are invalid.
    QVERIFY(d.eof() && d.bof());
    QCOMPARE(d.recNo(), -1);
    QVERIFY(!d.fieldValue("nome").isValid());
}

void TestDataset::editingGoesThroughFilterAndSort()
{
    Dataset d;
    fillHosts(d);
    d.setFilter("tipo like '*SQL*'");
    // The filtered rows sorted by nome descending are pg, old, local and lite. Row 1 is therefore
    // old, and the edit reaches old's own stored row, as the search after clearing shows.
    d.setSort("nome desc"); // pg, old, local, lite
    QVERIFY(d.setRecNo(1));
    d.edit();
    d.setFieldValue("porta", 1234);
    d.post();
    d.setFilter(QString());
    d.setSort(QString());
    QVERIFY(d.locate("porta", 1234));
    QCOMPARE(d.fieldText("nome"), QString("old"));
    QCOMPARE(d.recNo(), 1);
}

void TestDataset::insertCancelAndDeleteKeepTheRowsStraight()
{
    Dataset d;
    fillHosts(d);
    QSignalSpy inserted(&d, &Dataset::rowsInserted);
    QSignalSpy removed(&d, &Dataset::rowsRemoved);
    d.setRecNo(2);
    // insert places a NULL row before the current one, at visible index 2. After the post, the
    // rows read local, old, new, pg, and so on.
    d.insert();
    QCOMPARE(d.state(), Dataset::State::Insert);
    QCOMPARE(d.recNo(), 2);
    QCOMPARE(d.rowCount(), 7);
    QVERIFY(d.isNull(2, 0));
    d.setFieldValue("nome", "new");
    d.post();
    QCOMPARE(column(d, 0).mid(1, 3), (QStringList{"old", "new", "pg"}));

    // append goes past the last of the 7 rows, to index 7. cancel removes it and the current row
    // falls back to the last row, 6.
    d.append();
    QCOMPARE(d.recNo(), 7);
    d.cancel();
    QCOMPARE(d.rowCount(), 7);
    QCOMPARE(d.recNo(), 6);

    d.setRecNo(0);
    d.deleteCurrent();
    QCOMPARE(column(d, 0).first(), QString("old"));
    // One rowsInserted per insert and append. One rowsRemoved for the cancelled append and one for
    // the delete.
    QCOMPARE(inserted.size(), 2);
    QCOMPARE(removed.size(), 2);

    Dataset empty;
    empty.setFields({makeField("a", FieldType::String)});
    empty.setActive(true);
    QVERIFY_THROWS_EXCEPTION(db::SqlException, empty.deleteCurrent());
    empty.edit(); // editing an empty list starts a new row
    QCOMPARE(empty.state(), Dataset::State::Insert);
}

void TestDataset::movingAwayPostsTheEditedRow()
{
    Dataset d;
    fillHosts(d);
    // A first setFieldValue on a browsing row starts the edit on its own. Moving to another row
    // then posts it, while cancel discards an edit.
    d.setFieldValue("nome", "renamed"); // puts the row in edit mode
    QCOMPARE(d.state(), Dataset::State::Edit);
    d.next();
    QCOMPARE(d.state(), Dataset::State::Browse);
    QCOMPARE(d.text(0, 0), QString("renamed"));
    d.edit();
    d.setFieldValue("nome", "discarded");
    d.cancel();
    QCOMPARE(d.text(1, 0), QString("old"));
}

void TestDataset::nullsAndConversions()
{
    Dataset d;
    fillHosts(d);
    QVERIFY(d.isNull(3, 2));
    QVERIFY(!d.value(3, 2).isValid());
    QCOMPARE(d.text(3, 2), QString());
    QVERIFY(d.isNull(4, 3));

    d.setRecNo(0);
    // Each setFieldValue below stays in the same edit. A text that does not convert, such as
    // "abc", throws without ending the edit, and " 42 " is stored as the integer 42 once posted.
    d.setFieldValue("porta", "");   // an empty text in a number field is NULL
    QVERIFY(d.isNull(0, 3));
    d.setFieldValue("nome", QString()); // but an empty text in a text field is text
    QVERIFY(!d.isNull(0, 0));
    d.setFieldValue("grupo", QVariant());
    QVERIFY(d.isNull(0, 2));
    QVERIFY_THROWS_EXCEPTION(db::SqlException, d.setFieldValue("porta", "abc"));
    QCOMPARE(d.state(), Dataset::State::Edit);
    d.setFieldValue("porta", " 42 ");
    d.post();
    QCOMPARE(d.value(0, 3), QVariant(42));
}

void TestDataset::typedValuesKeepTheirText()
{
    Dataset d;
    d.setFields({makeField("dec", FieldType::Decimal), makeField("day", FieldType::Date),
                 makeField("at", FieldType::DateTime), makeField("span", FieldType::Time),
                 makeField("bin", FieldType::Blob), makeField("big", FieldType::LargeInt),
                 makeField("f", FieldType::Float), makeField("ok", FieldType::Boolean)});
    // addRow takes raw bytes with explicit lengths, the same shape EndlessSource hands to the
    // sink. The lengths are byte counts, for example 23 for the decimal and 2 for the blob, whose
    // first byte is a NUL.
    const char *cells[] = {"12345678901234567890.12", "0000-00-00", "2024-02-29 13:45:01.123456",
                           "838:59:59", "\x00\xff", "-9000000000", "0.1", "1"};
    const unsigned long lengths[] = {23, 10, 26, 9, 2, 11, 3, 1};
    d.beginLoad();
    d.addRow(cells, lengths);
    d.appendRow({"1.50", QDate(2024, 1, 31), QDateTime(QDate(2024, 1, 31), QTime(8, 0)), QTime(1, 2, 3),
                 QByteArray("ab"), 7, 2.5, false});
    d.endLoad();

    // Values that have no exact typed form keep their text: a decimal wider than a double, a zero
    // date that QDate cannot hold, and a time span over 24 hours.
    QCOMPARE(d.value(0, 0), QVariant(QString("12345678901234567890.12")));
    QCOMPARE(d.value(0, 1), QVariant(QString("0000-00-00")));
    // The typed value keeps only milliseconds, while rawValue keeps all six fraction digits as
    // loaded.
    QCOMPARE(d.value(0, 2).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 1, 123)));
    QCOMPARE(d.rawValue(0, 2), QByteArray("2024-02-29 13:45:01.123456"));
    QCOMPARE(d.value(0, 3), QVariant(QString("838:59:59")));
    QCOMPARE(d.value(0, 4), QVariant(QByteArray("\x00\xff", 2)));
    QCOMPARE(d.value(0, 5), QVariant(qint64(-9000000000)));
    QCOMPARE(d.value(0, 6), QVariant(0.1));
    QCOMPARE(d.value(0, 7), QVariant(true));

    // Values appended as QVariants are stored as text. The decimal keeps its trailing zero, the
    // date-time gets seconds, and false becomes "0".
    QCOMPARE(d.rawValue(1, 0), QByteArray("1.50"));
    QCOMPARE(d.value(1, 1), QVariant(QDate(2024, 1, 31)));
    QCOMPARE(d.rawValue(1, 2), QByteArray("2024-01-31 08:00:00"));
    QCOMPARE(d.rawValue(1, 3), QByteArray("01:02:03"));
    QCOMPARE(d.rawValue(1, 7), QByteArray("0"));
    QVERIFY(d.locate("day", QDate(2024, 1, 31)));
}

void TestDataset::postWritesAtOnceWithoutCache()
{
    Dataset d;
    fillHosts(d);
    // Without cached updates, each post and each delete calls apply at once with a single change.
    // oldValues and newValues hold whole rows by column, with porta at index 3.
    auto resolver = std::make_shared<RecordingResolver>();
    d.setUpdateResolver(resolver);
    d.setFieldValue("porta", 1);
    d.post();
    QCOMPARE(resolver->calls.size(), 1);
    const UpdateResolver::Change c = resolver->calls[0][0];
    QCOMPARE(c.kind, UpdateResolver::Kind::Update);
    QCOMPARE(c.oldValues[3], QVariant(3306));
    QCOMPARE(c.newValues[3], QVariant(1));
    QVERIFY(!d.updatesPending());
    d.deleteCurrent();
    QCOMPARE(resolver->calls.size(), 2);
    QCOMPARE(resolver->calls[1][0].kind, UpdateResolver::Kind::Delete);
}

void TestDataset::failedPostKeepsTheEdit()
{
    Dataset d;
    fillHosts(d);
    auto resolver = std::make_shared<RecordingResolver>();
    d.setUpdateResolver(resolver);
    resolver->failNext = true;
    d.setFieldValue("nome", "typed");
    // failNext stays set, so post throws and leaves the row in edit with its typed text. Moving
    // away would post, so next also throws and the current row stays 0.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, d.post());
    QCOMPARE(d.state(), Dataset::State::Edit);
    QCOMPARE(d.fieldText("nome"), QString("typed"));
    QVERIFY_THROWS_EXCEPTION(db::SqlException, d.next()); // leaving the row would post it
    QCOMPARE(d.recNo(), 0);
    resolver->failNext = false;
    d.post();
    QCOMPARE(d.text(0, 0), QString("typed"));

    // The lambda sets the flag and deletes inside the checked call. The throwing delete leaves all
    // 6 rows in place.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, [&] {
        resolver->failNext = true;
        d.deleteCurrent();
    }());
    QCOMPARE(d.rowCount(), 6);
}

void TestDataset::cachedUpdatesApplyAllChangesOnce()
{
    Dataset d;
    // id is auto-increment, so the id the resolver returns for an insert is written back into it.
    d.setFields({makeField("id", FieldType::Integer, true), makeField("nome", FieldType::String)});
    d.beginLoad();
    d.appendRow({1, "a"});
    d.appendRow({2, "b"});
    d.appendRow({3, "c"});
    d.endLoad();
    auto resolver = std::make_shared<RecordingResolver>();
    resolver->nextId = 10;
    d.setUpdateResolver(resolver);
    d.setCachedUpdates(true);

    d.setFieldValue("nome", "A");
    d.post();
    d.setFieldValue("nome", "AA"); // a second edit of the same row is one change
    d.post();
    // Traced: two edits of row 0 fold into one Update from "a" to "AA", and deleting b adds a
    // Delete carrying id 2. The appended "new" becomes an Insert, while "gone" is inserted and
    // then deleted, so it yields no change at all.
    d.setRecNo(1);
    d.deleteCurrent();
    d.append();
    d.setFieldValue("nome", "new");
    d.post();
    d.append();
    d.setFieldValue("nome", "gone");
    d.post();
    d.deleteCurrent(); // inserted and deleted: never written
    QVERIFY(d.updatesPending());
    QVERIFY(resolver->calls.isEmpty());

    // All three changes go out in one call, as update, delete, insert. The insert's id is 10 from
    // nextId, and it lands in column 0 of the new row, now at index 2.
    d.applyUpdates();
    QCOMPARE(resolver->calls.size(), 1);
    const auto &changes = resolver->calls[0];
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes[0].kind, UpdateResolver::Kind::Update);
    QCOMPARE(changes[0].oldValues[1], QVariant(QString("a")));
    QCOMPARE(changes[0].newValues[1], QVariant(QString("AA")));
    QCOMPARE(changes[1].kind, UpdateResolver::Kind::Delete);
    QCOMPARE(changes[1].oldValues[0], QVariant(2));
    QCOMPARE(changes[2].kind, UpdateResolver::Kind::Insert);
    QVERIFY(!d.updatesPending());
    QCOMPARE(column(d, 1), (QStringList{"AA", "c", "new"}));
    QCOMPARE(d.value(2, 0), QVariant(10)); // the generated id is shown
    // cancelUpdates after a successful apply has nothing left to undo, so the applied rows stay.
    d.cancelUpdates();                      // nothing pending: nothing changes
    QCOMPARE(column(d, 1), (QStringList{"AA", "c", "new"}));
}

void TestDataset::failedApplyKeepsEverythingPending()
{
    Dataset d;
    fillHosts(d);
    auto resolver = std::make_shared<RecordingResolver>();
    d.setUpdateResolver(resolver);
    d.setCachedUpdates(true);
    d.setFieldValue("nome", "x");
    d.post();
    d.setRecNo(1);
    d.deleteCurrent();
    resolver->failNext = true;
    // The failing call throws before it is recorded. The edits stay pending and the rows still
    // show them: row 0 reads "x", and with old deleted, row 1 is pg.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, d.applyUpdates());
    QVERIFY(d.updatesPending());
    QCOMPARE(column(d, 0).mid(0, 2), (QStringList{"x", "pg"}));
    resolver->failNext = false;
    // The retry sends both pending changes in one call. That call is the only one recorded, since
    // the failed call never was.
    d.applyUpdates();
    QCOMPARE(resolver->calls.size(), 1);
    QCOMPARE(resolver->calls[0].size(), 2);
}

void TestDataset::cancelUpdatesRestoresRowsAsRead()
{
    Dataset d;
    fillHosts(d);
    d.setCachedUpdates(true);
    d.setUpdateResolver(std::make_shared<RecordingResolver>());
    const QStringList asRead = column(d, 0);
    d.setRecNo(2);
    // Traced: deleting pg leaves 5 rows and inserting "added" at 0 makes 6. Row 4 is then ib,
    // whose delete brings the count back to 5. cancelUpdates undoes all of it, restoring the rows
    // and their order as loaded.
    d.deleteCurrent();
    d.setRecNo(0);
    d.setFieldValue("nome", "changed");
    d.post();
    d.insert();
    d.setFieldValue("nome", "added");
    d.post();
    d.setRecNo(4);
    d.deleteCurrent();
    QCOMPARE(d.rowCount(), 5);
    d.cancelUpdates();
    QVERIFY(!d.updatesPending());
    QCOMPARE(column(d, 0), asRead);
}

void TestDataset::applyFinishesAPendingInsertFirst()
{
    Dataset d;
    fillHosts(d);
    auto resolver = std::make_shared<RecordingResolver>();
    d.setUpdateResolver(resolver);
    d.setCachedUpdates(true);
    d.append();
    d.setFieldValue("nome", "typed but not saved");
    // applyUpdates first posts the append that was still open, leaving the dataset in Browse. The
    // typed name goes out as column 0 of that Insert.
    d.applyUpdates();
    QCOMPARE(d.state(), Dataset::State::Browse);
    QCOMPARE(resolver->calls.size(), 1);
    QCOMPARE(resolver->calls[0][0].newValues[0], QVariant(QString("typed but not saved")));
}

void TestDataset::rowStorageIsCompact()
{
    // 8 cells of 20 bytes: 160 bytes of text per row must not cost more than twice that.
    db::RowStore store;
    // RowStore is used here directly, without a Dataset: 8 columns and 20,000 rows of 20-byte
    // cells.
    store.setColumnCount(8);
    const QByteArray cell(20, 'x');
    const char *cells[8];
    unsigned long lengths[8];
    for (int i = 0; i < 8; ++i) {
        cells[i] = cell.constData();
        lengths[i] = 20;
    }
    const int rows = 20000;
    for (int r = 0; r < rows; ++r)
        store.add(cells, lengths);
    // The bound is 20,000 × 160 × 2 = 6,400,000 bytes. On failure, the actual byte count is
    // printed.
    QVERIFY2(store.bytesAllocated() < std::size_t(rows) * 160 * 2, qPrintable(QString::number(store.bytesAllocated())));
    // add returns a handle to the new row, and cell reads a column back through it. Here it checks
    // the last column of a row added after the size check.
    const auto last = store.add(cells, lengths);
    QCOMPARE(store.cell(last, 7).toByteArray(), cell);
}

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
