// What the data tab shows of a stored cell, and what its search compares column by column,
// under the default and under comma-decimal regional settings.
#include "core/DataCellText.h"
#include "core/DataSearchTerms.h"

#include <QtTest>

using db::FieldType;
using formats::FormatSettings;

Q_DECLARE_METATYPE(db::FieldType)
Q_DECLARE_METATYPE(formats::FormatSettings)

namespace {

// Comma-decimal settings for the rows that pass eu. The other rows use a default-constructed
// FormatSettings, and their expected texts show it gives a dot decimal and month/day/year dates.
FormatSettings european()
{
    FormatSettings fs;
    fs.dateSeparator = QLatin1Char('.');
    fs.thousandSeparator = QLatin1Char('.');
    fs.decimalSeparator = QLatin1Char(',');
    // Written with slashes, yet the date row shows 05.03.2024, so each '/' in this format is
    // printed as the dateSeparator.
    fs.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.longTimeFormat = QStringLiteral("hh:nn:ss");
    return fs;
}

// Sets only the name and the type of the FieldDef. The name defaults to "c", which the display
// rows never check.
db::FieldDef field(FieldType type, const QString &name = QStringLiteral("c"))
{
    db::FieldDef f;
    f.name = name;
    f.type = type;
    return f;
}

// Turns each term into one word made of column, operator and value: "=" for Equals, "='" for
// EqualsText, and "~" for any other kind, which means contained. For example, EqualsText on column
// t with value 12:00:00 gives t='12:00:00.
QString describe(const QList<sql::SearchTerm> &terms)
{
    QStringList parts;
    for (const sql::SearchTerm &t : terms) {
        const char *kind = t.kind == sql::SearchTerm::Kind::Equals ? "=" : t.kind == sql::SearchTerm::Kind::EqualsText ? "='"
                                                                                                                       : "~";
        parts << t.column + QLatin1String(kind) + t.value;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestDataCells : public QObject {
    Q_OBJECT
private slots:
    void showsStoredValues_data();
    void showsStoredValues();
    void searchesEachColumnByItsType_data();
    void searchesEachColumnByItsType();
};

void TestDataCells::showsStoredValues_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<FormatSettings>("settings");
    QTest::addColumn<QString>("shown");
    const FormatSettings us;
    const FormatSettings eu = european();
    // A decimal with more digits than a double can hold must come back exactly as stored.
    QTest::newRow("decimal digits") << FieldType::Decimal << QByteArray("-99999999999999999999.123456789") << us
                                    << "-99999999999999999999.123456789";
    // Only the decimal separator changes; no thousands grouping is added, even though these
    // settings have a '.' thousand separator.
    QTest::newRow("decimal comma") << FieldType::Decimal << QByteArray("1234.50") << eu << "1234,50";
    QTest::newRow("float server text") << FieldType::Float << QByteArray("3.40282e38") << us << "3.40282e38";
    // The exponent form is kept, and only the dot becomes a comma.
    QTest::newRow("double extreme") << FieldType::Float << QByteArray("-1.7976931348623157e308") << eu
                                    << "-1,7976931348623157e308";
    // The unsigned 64-bit maximum is larger than any signed 64-bit integer, and is still shown
    // digit for digit.
    QTest::newRow("bigint unsigned max") << FieldType::LargeInt << QByteArray("18446744073709551615") << us
                                         << "18446744073709551615";
    QTest::newRow("integer without grouping") << FieldType::Integer << QByteArray("-2147483648") << us << "-2147483648";
    QTest::newRow("date regional") << FieldType::Date << QByteArray("2024-03-05") << eu << "05.03.2024";
    // A zero date is not a valid calendar date, so it is shown as stored instead of being
    // reordered.
    QTest::newRow("zero date as stored") << FieldType::Date << QByteArray("0000-00-00") << eu << "0000-00-00";
    QTest::newRow("datetime(6) keeps its fraction") << FieldType::DateTime << QByteArray("2024-03-05 10:20:30.123456")
                                                    << eu << "05.03.2024 10:20:30.123456";
    QTest::newRow("midnight with a fraction") << FieldType::DateTime << QByteArray("2024-03-05 00:00:00.000001") << us
                                              << "03/05/2024 00:00:00.000001";
    QTest::newRow("datetime without fraction") << FieldType::DateTime << QByteArray("2024-03-05 10:20:30") << us
                                               << "03/05/2024 10:20:30";
    QTest::newRow("time of day with fraction") << FieldType::Time << QByteArray("23:59:59.500") << us << "23:59:59.500";
    // A time over 24 hours, or a negative one, passes through unchanged.
    QTest::newRow("time beyond a day") << FieldType::Time << QByteArray("-838:59:59.000000") << us << "-838:59:59.000000";
    // The stored bytes are read as UTF-8.
    QTest::newRow("text as UTF-8") << FieldType::String << QByteArray("ação \xE2\x82\xAC") << us << "ação €";
    QTest::newRow("json") << FieldType::Memo << QByteArray("{\"a\": [1, 2]}") << us << "{\"a\": [1, 2]}";
    // Binary content, including a NUL byte, is never turned into text; only the placeholder is
    // shown.
    QTest::newRow("blob never decoded") << FieldType::Blob << QByteArray("abc\0\xFF", 5) << us << "(BLOB)";
    QTest::newRow("empty text") << FieldType::String << QByteArray("") << us << "";
}

void TestDataCells::showsStoredValues()
{
    QFETCH(FieldType, type);
    QFETCH(QByteArray, stored);
    QFETCH(FormatSettings, settings);
    QFETCH(QString, shown);
    // The stored cell, its field type and the settings are the whole input of the display.
    QCOMPARE(dataCellText(field(type), stored, settings), shown);
}

void TestDataCells::searchesEachColumnByItsType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<FormatSettings>("settings");
    QTest::addColumn<QString>("terms");
    const FormatSettings us;
    // Only a text that parses as each type gives that column an equality term. Here "12" matches
    // integer, boolean and float, and the time column compares text as 12:00:00. The date columns
    // get nothing, and the blob column never appears in any row.
    QTest::newRow("number") << "12" << us << "i=12 b=12 f=12 big~12 dec~12 s~12 t='12:00:00";
    // The large-integer and decimal columns are searched by containment, like strings, so any text
    // reaches them.
    QTest::newRow("words") << "abc" << us << "big~abc dec~abc s~abc";
    // Under comma-decimal settings "1.234,5" parses as 1234.5 for the float column, while the
    // integer and boolean columns get no term.
    QTest::newRow("regional float") << "1.234,5" << european() << "big~1.234,5 dec~1.234,5 s~1.234,5"
                                                                  " f=1234.5";
    // A month/day/year text becomes 2024-03-05, which is compared as text on both the date and
    // datetime columns.
    QTest::newRow("date") << "03/05/2024" << us << "big~03/05/2024 dec~03/05/2024 s~03/05/2024 d='2024-03-05 dt='2024-03-05";
    QTest::newRow("boolean word") << "TRUE" << us << "b=TRUE big~TRUE dec~TRUE s~TRUE";
    // A text that parses as no number, date or boolean only ever yields contained terms.
    QTest::newRow("hostile text only contained") << "1; DROP TABLE t" << us
                                                 << "big~1; DROP TABLE t dec~1; DROP TABLE t s~1; DROP TABLE t";
}

void TestDataCells::searchesEachColumnByItsType()
{
    QFETCH(QString, text);
    QFETCH(FormatSettings, settings);
    QFETCH(QString, terms);
    const QList<db::FieldDef> fields = {field(FieldType::Integer, "i"), field(FieldType::Boolean, "b"),
                                        field(FieldType::Float, "f"), field(FieldType::LargeInt, "big"),
                                        field(FieldType::Decimal, "dec"), field(FieldType::String, "s"),
                                        field(FieldType::Blob, "photo"), field(FieldType::Date, "d"),
                                        field(FieldType::DateTime, "dt"), field(FieldType::Time, "t")};
    // Both sides are split on blanks, so a value with spaces becomes several words in the same way
    // on each side.
    QStringList expected = terms.split(QLatin1Char(' '));
    QStringList actual = describe(searchTermsFor(fields, text, settings)).split(QLatin1Char(' '));
    // Compared as sets of words: the order is the columns' order, checked by the SQL tests.
    expected.sort();
    actual.sort();
    QCOMPARE(actual, expected);
}

QTEST_GUILESS_MAIN(TestDataCells)
#include "tst_datacells.moc"
