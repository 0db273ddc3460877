// The process-wide format settings: date, time and number texts, both ways.
#include "formats/FormatSettings.h"

#include <QtTest>

using formats::FormatSettings;

namespace {

// Day-month-year settings with "." between the date parts, as a German user has them.
FormatSettings european()
{
    // Only the fields set here differ from a default FormatSettings, which the rows use as their
    // month-day-year US settings.
    FormatSettings fs;
    fs.dateSeparator = QLatin1Char('.');
    fs.timeSeparator = QLatin1Char(':');
    fs.thousandSeparator = QLatin1Char('.');
    fs.decimalSeparator = QLatin1Char(',');
    // The slash in the format stands for dateSeparator, so this format prints 05.03.2024.
    fs.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.longTimeFormat = QStringLiteral("hh:nn:ss");
    fs.currencyString = QStringLiteral("€");
    // Format 3 puts the currency after the number with a blank between, as the currency rows show.
    fs.currencyFormat = 3;
    fs.currencyDecimals = 2;
    // Only these two name entries are replaced. Index 2 is March for months and kMoment's Tuesday
    // for short day names, so every other name keeps its default.
    fs.longMonthNames[2] = QStringLiteral("März");
    fs.shortDayNames[2] = QStringLiteral("Di");
    return fs;
}

FormatSettings withoutSeparators()
{
    FormatSettings fs = european();
    // QChar() is the NUL character, which formatting and parsing treat as no separator at all.
    fs.dateSeparator = QChar();
    fs.timeSeparator = QChar();
    fs.thousandSeparator = QChar();
    fs.decimalSeparator = QChar();
    return fs;
}

// Month, day, minute and second are single digits, so padded and unpadded letters give different
// texts, and 45 ms shows zzz padding to 045.
const QDateTime kMoment(QDate(2024, 3, 5), QTime(14, 7, 9, 45)); // a Tuesday

} // namespace

// Registered so that FormatSettings can be a QTest data column.
Q_DECLARE_METATYPE(formats::FormatSettings)

class TestFormats : public QObject {
    Q_OBJECT
private slots:
    void testFormatDateTime_data();
    void testFormatDateTime();
    void testNumbers_data();
    void testNumbers();
    void testCurrency_data();
    void testCurrency();
    void testParseNumber_data();
    void testParseNumber();
    void testParseDateAndTime_data();
    void testParseDateAndTime();
    void testDefaultsAreProcessWide();
};

void TestFormats::testFormatDateTime_data()
{
    QTest::addColumn<FormatSettings>("fs");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    const FormatSettings eu = european();
    const FormatSettings none = withoutSeparators();
    const FormatSettings us;
    QTest::newRow("slash is the date separator") << eu << "dd/mm/yyyy" << "05.03.2024";
    // nn gives minutes, and mm after a date part gives the month.
    QTest::newRow("nn is minutes, mm months") << eu << "yyyy-mm-dd nn" << "2024-03-05 07";
    // Right after an hour letter, m and mm give minutes: "h:m" gives 14:7.
    QTest::newRow("m right after h is minutes") << eu << "h:m hh:mm" << "14:7 14:07";
    QTest::newRow("single letters unpadded") << eu << "d/m/yy h:n:s" << "5.3.24 14:7:9";
    QTest::newRow("milliseconds") << eu << "ss.zzz z" << "09.045 45";
    // ddd and mmmm use the replaced German entries, while dddd and mmm use the default English
    // names.
    QTest::newRow("month and day names") << eu << "ddd dddd mmm mmmm" << "Di Tuesday Mar März";
    QTest::newRow("NUL separators are left out") << none << "dd/mm/yyyy hh:nn" << "05032024 1407";
    QTest::newRow("quoted text stands") << eu << "dd 'de' mmmm \"at\" hh" << "05 de März at 14";
    QTest::newRow("quoted letters are not formats") << eu << "'dd/mm'" << "dd/mm";
    // us is a default FormatSettings, and AM/PM and a/p keep the letter case they are written in.
    QTest::newRow("am/pm keeps the case written") << us << "h:nn AM/PM, h a/p" << "2:07 PM, 2 p";
    QTest::newRow("ampm uses the PM string") << us << "hh ampm" << "02 PM";
    QTest::newRow("letters are case-insensitive") << eu << "DD/MM/YYYY HH:NN" << "05.03.2024 14:07";
    QTest::newRow("c is short date and long time") << eu << "c" << "05.03.2024 14:07:09";
    QTest::newRow("ddddd is the short date format") << eu << "ddddd" << "05.03.2024";
    // Three y letters give four digits, the same as yyyy.
    QTest::newRow("three y letters give four digits") << eu << "yyy-mm-dd hh:nn:ss" << "2024-03-05 14:07:09";
    QTest::newRow("other characters pass") << eu << "[yyyy]-#" << "[2024]-#";
}

void TestFormats::testFormatDateTime()
{
    QFETCH(FormatSettings, fs);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(formats::formatDateTime(format, kMoment, fs), expected);
}

void TestFormats::testNumbers_data()
{
    QTest::addColumn<FormatSettings>("fs");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<bool>("thousands");
    QTest::addColumn<QString>("expected");
    const FormatSettings eu = european();
    const FormatSettings none = withoutSeparators();
    QTest::newRow("grouped") << eu << "-1234567.891" << true << "-1.234.567,891";
    QTest::newRow("ungrouped") << eu << "1234567.5" << false << "1234567,5";
    QTest::newRow("three digits need no group") << eu << "999.25" << true << "999,25";
    // The number is handled as text, so twenty integer digits survive where a double would round
    // them.
    QTest::newRow("digits beyond double precision kept") << eu << "12345678901234567890.12"
                                                      << true << "12.345.678.901.234.567.890,12";
    QTest::newRow("exponent") << eu << "1.5E-7" << false << "1,5E-7";
    QTest::newRow("not a number returned as is") << eu << "12abc" << true << "12abc";
    // With NUL separators, both the grouping and the decimal separator are dropped, so 1234.5
    // reads 12345.
    QTest::newRow("NUL separators left out") << none << "1234.5" << true << "12345";
}

void TestFormats::testNumbers()
{
    QFETCH(FormatSettings, fs);
    QFETCH(QString, plain);
    QFETCH(bool, thousands);
    QFETCH(QString, expected);
    QCOMPARE(formats::localizeNumberText(plain, thousands, fs), expected);
}

void TestFormats::testCurrency_data()
{
    QTest::addColumn<int>("currencyFormat");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Formats 0 to 3 put the currency before, after, before with a blank and after with a blank.
    QTest::newRow("0 before") << 0 << 1234.5 << "€1.234,50";
    QTest::newRow("1 after") << 1 << 1234.5 << "1.234,50€";
    // 0.004 rounds to the two currency decimals and shows 0,00.
    QTest::newRow("2 before with blank") << 2 << 0.004 << "€ 0,00";
    QTest::newRow("3 after with blank, negative") << 3 << -7.0 << "-7,00 €";
}

void TestFormats::testCurrency()
{
    QFETCH(int, currencyFormat);
    QFETCH(double, value);
    QFETCH(QString, expected);
    FormatSettings fs = european();
    fs.currencyFormat = currencyFormat;
    QCOMPARE(formats::formatCurrency(value, fs), expected);
    // These two checks are the same in every row: 1234.5678 rounds to 1.234,57, and 0.1 + 0.2,
    // which is not exactly 0.3 as a double, still prints 0,3.
    QCOMPARE(formats::formatNumber(1234.5678, 2, true, fs), QStringLiteral("1.234,57"));
    QCOMPARE(formats::floatToText(0.1 + 0.2, fs), QStringLiteral("0,3"));
}

void TestFormats::testParseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("plain");
    QTest::newRow("grouped") << "-1.234.567,25" << true << "-1234567.25";
    QTest::newRow("blanks around") << "  42  " << true << "42";
    QTest::newRow("exponent") << "1,5e3" << true << "1.5e3";
    QTest::newRow("fraction only") << ",5" << true << ".5";
    // Here '.' is the thousand separator, and this row shows that 1.5 is refused rather than read
    // as one and a half.
    QTest::newRow("C decimal point is no separator here") << "1.5" << false << "";
    QTest::newRow("two decimal separators") << "1,2,3" << false << "";
    QTest::newRow("trailing text") << "12 kg" << false << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("sign alone") << "-" << false << "";
}

void TestFormats::testParseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, plain);
    const FormatSettings fs = european();
    // Preset so that a refused text can be seen to leave the output untouched.
    QString out = QStringLiteral("untouched");
    QCOMPARE(formats::delocalizeNumberText(text, out, fs), ok);
    QCOMPARE(out, ok ? plain : QStringLiteral("untouched"));
    // value is compared only when the parse succeeds.
    double value = -1;
    QCOMPARE(formats::parseNumber(text, value, fs), ok);
    if (ok)
        QCOMPARE(value, plain.toDouble());
}

void TestFormats::testParseDateAndTime_data()
{
    QTest::addColumn<FormatSettings>("fs");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: the text is refused
    const FormatSettings eu = european();
    const FormatSettings none = withoutSeparators();
    FormatSettings us;
    // yyyy/mm/dd with '-' as the separator reads year-month-day texts such as 2024-03-05.
    FormatSettings iso = european();
    iso.shortDateFormat = QStringLiteral("yyyy/mm/dd");
    iso.dateSeparator = QLatin1Char('-');
    const QDate day(2024, 3, 5);
    QTest::newRow("day month year") << eu << "05.03.2024" << QDateTime(day, QTime(0, 0));
    QTest::newRow("month day year") << us << "3/5/2024" << QDateTime(day, QTime(0, 0));
    QTest::newRow("year month day") << iso << "2024-03-05" << QDateTime(day, QTime(0, 0));
    // The two-digit year 24 is read as 2024.
    QTest::newRow("two-digit year") << eu << "05.03.24" << QDateTime(day, QTime(0, 0));
    QTest::newRow("with time") << eu << "05.03.2024 14:07:09" << QDateTime(day, QTime(14, 7, 9));
    // The milliseconds follow the decimal separator ','.
    QTest::newRow("with milliseconds") << eu << "5.3.2024 14:07:09,045" << QDateTime(day, QTime(14, 7, 9, 45));
    QTest::newRow("PM string") << us << "3/5/2024 2:07 PM" << QDateTime(day, QTime(14, 7));
    // 12 AM is hour 0, not hour 12.
    QTest::newRow("12 AM is midnight") << us << "3/5/2024 12:00 AM" << QDateTime(day, QTime(0, 0));
    QTest::newRow("NUL separators") << none << "05032024 140709" << QDateTime(day, QTime(14, 7, 9));
    // Refused because February 2024 has no 31st.
    QTest::newRow("no such day") << eu << "31.02.2024" << QDateTime();
    QTest::newRow("wrong separator") << eu << "05/03/2024" << QDateTime();
    QTest::newRow("minute out of range") << eu << "05.03.2024 14:60" << QDateTime();
    QTest::newRow("letters") << eu << "5.March.2024" << QDateTime();
}

void TestFormats::testParseDateAndTime()
{
    QFETCH(FormatSettings, fs);
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    // An invalid expected value means parseDateTime must return false, and parsed is compared only
    // for valid ones.
    QDateTime parsed;
    QCOMPARE(formats::parseDateTime(text, parsed, fs), expected.isValid());
    if (expected.isValid())
        QCOMPARE(parsed, expected);
}

void TestFormats::testDefaultsAreProcessWide()
{
    // defaults() returns the process-wide settings by reference. The changes below therefore reach
    // dateToText and parseDate, which take no settings argument, and the saved copy is assigned
    // back at the end.
    formats::FormatSettings saved = formats::defaults();
    formats::defaults().dateSeparator = QLatin1Char('-');
    formats::defaults().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QCOMPARE(formats::dateToText(QDate(2024, 3, 5)), QStringLiteral("05-03-2024"));
    QDate back;
    QVERIFY(formats::parseDate(QStringLiteral("05-03-2024"), back));
    QCOMPARE(back, QDate(2024, 3, 5));
    formats::defaults() = saved;
}

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
