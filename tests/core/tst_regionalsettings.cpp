// The thirteen regional settings: start-up, a language's defaults, month and day names.
#include "support/RecordingDesktop.h"
#include "DataModuleFixture.h"
#include "core/RegionalSettings.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "formats/FormatSettings.h"

#include <QTemporaryDir>
#include <QtTest>

class TestRegionalSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void testStartUpSeparators_data();
    void testStartUpSeparators();
    void testStartUpAppliesFormatsAndTexts();
    void testStartUpNumberThatIsNoNumberFallsBackWithWarning();
    void testLanguageDefaultsStoredAndApplied();
    void testSwitchSeparatorRules_data();
    void testSwitchSeparatorRules();
    void testSwitchStoresOnlyValidNumbers();
    void testMonthAndDayNames();

private:
    QString stored(const char *name);
    void store(const char *name, const QString &value);
    QString languageFile(const QString &name) const;

    QTemporaryDir m_home;
    QString m_runtime;
};

void TestRegionalSettings::initTestCase()
{
    // HOME is redirected into the temporary directory before the data module is created, so this
    // case works inside that directory for its whole run.
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // Root folder of the runtime files; languageFile builds paths under its linguagens folder.
    m_runtime = fixture::runtimeDir();
    QVERIFY(fixture::createDataModuleOn(m_home.filePath(QStringLiteral("qovauser.db"))));
    // Every later readSetting and writeSetting in this case works on the group selected here, and
    // no slot selects another.
    QVERIFY(dataModule->selectSettingsGroup(QStringLiteral("opcoes_gerais")));
}

void TestRegionalSettings::cleanupTestCase()
{
    // Ends the process-wide state once, after every slot has run.
    ProcessState::finish();
}

// Every test starts from the template's values and the built-in format settings.
void TestRegionalSettings::init()
{
    // Reading with the second argument true gives the template's default for each regional
    // setting, and writing it back makes it current, which undoes whatever the previous slot
    // stored.
    for (const RegionalSetting &setting : kRegionalSettings) {
        QString value;
        dataModule->readSetting(QString::fromLatin1(setting.configName), true, value);
        QVERIFY(dataModule->writeSetting(QString::fromLatin1(setting.configName), value));
    }
    // applyStartUpRegionalSettings and the language routines write into formats::defaults(), so it
    // is reset to a default-constructed object; otherwise a separator or currency format from one
    // row would leak into the next.
    formats::defaults() = formats::FormatSettings();
    // Every slot starts with the English texts; slots that need another language load it or edit
    // the lines afterwards.
    QVERIFY(languageTexts->loadFromFile(languageFile(QStringLiteral("ingles"))));
}

QString TestRegionalSettings::stored(const char *name)
{
    QString value;
    // The second argument false asks for the current value, not the template's default.
    dataModule->readSetting(QString::fromLatin1(name), false, value);
    return value;
}

void TestRegionalSettings::store(const char *name, const QString &value)
{
    // QVERIFY inside a helper returns only from the helper, so a failed write is recorded but the
    // calling slot goes on.
    QVERIFY(dataModule->writeSetting(QString::fromLatin1(name), value));
}

QString TestRegionalSettings::languageFile(const QString &name) const
{
    // For example "russo" gives <runtime>/linguagens/russo.dat.
    return m_runtime + QStringLiteral("/linguagens/") + name + QStringLiteral(".dat");
}

void TestRegionalSettings::testStartUpSeparators_data()
{
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("expected"); // the four separators, '0' standing for none
    QTest::newRow("as stored") << "." << "," << "-" << "." << ".,-.";
    // A stored plain blank gives no separator, yet the no-break space in the last row is kept as
    // one.
    QTest::newRow("blank thousands gives none") << " " << "," << "/" << ":" << "0,/:";
    QTest::newRow("empty decimal gives none") << "." << "" << "/" << ":" << ".0/:";
    QTest::newRow("empty date and time give none") << "." << "," << "" << "" << ".,00";
    // Only the first character of a longer stored value is used: ".x" gives '.', ",y" gives ','.
    QTest::newRow("first character as stored") << ".x" << ",y" << "/z" << ":w" << ".,/:";
    QTest::newRow("no-break space is a separator") << "\u00a0" << "," << "." << ":" << "\u00a0,.:";
}

void TestRegionalSettings::testStartUpSeparators()
{
    QFETCH(QString, thousands);
    QFETCH(QString, decimal);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, expected);
    store("simbolo_milhar", thousands);
    store("simbolo_decimal", decimal);
    store("sep_data", date);
    store("sep_hora", time);
    applyStartUpRegionalSettings();
    const formats::FormatSettings &fs = formats::defaults();
    // A null QChar is shown as '0', so a missing separator still takes one place in the
    // four-character string; the row "blank thousands gives none" gives "0,/:".
    auto shown = [](QChar c) { return c.isNull() ? QLatin1Char('0') : c; };
    const QString got = QString(shown(fs.thousandSeparator)) + shown(fs.decimalSeparator)
        + shown(fs.dateSeparator) + shown(fs.timeSeparator);
    QCOMPARE(got, expected);
}

void TestRegionalSettings::testStartUpAppliesFormatsAndTexts()
{
    RecordingDesktop desk;
    store("simbolo_moeda", QStringLiteral("R$"));
    store("formato_moeda", QStringLiteral("2"));
    store("casas_decimais", QStringLiteral("3"));
    store("simbolo_milhar", QStringLiteral("."));
    store("simbolo_decimal", QStringLiteral(","));
    store("sep_data", QStringLiteral("."));
    store("data_abr", QStringLiteral("dd/mm/yyyy"));
    store("hora_ext", QStringLiteral("hh:nn"));
    store("simb_pm", QStringLiteral("pm"));
    applyStartUpRegionalSettings();
    // No warning box appears when every stored number parses.
    QVERIFY(desk.boxes.isEmpty());
    const formats::FormatSettings &fs = formats::defaults();
    QCOMPARE(fs.timePMString, QStringLiteral("pm"));
    // The stored date format uses '/', but the text comes out with the stored date separator '.',
    // and the stored "hh:nn" leaves out the seconds.
    QCOMPARE(formats::dateTimeToText(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
             QStringLiteral("05.03.2024 14:07"));
    // Trace: three decimals turn 1234.5 into 1234,500 with ',' as the decimal mark and '.'
    // grouping the thousands, and currency format 2 puts the symbol first with a space.
    QCOMPARE(formats::formatCurrency(1234.5), QStringLiteral("R$ 1.234,500"));
}

void TestRegionalSettings::testStartUpNumberThatIsNoNumberFallsBackWithWarning()
{
    RecordingDesktop desk;
    store("formato_moeda", QStringLiteral("abc"));
    store("casas_decimais", QStringLiteral("4"));
    // A value other than the template's default is set first, so the check below proves the
    // fallback was applied and not just left over.
    formats::defaults().currencyFormat = 3;
    applyStartUpRegionalSettings();
    QCOMPARE(formats::defaults().currencyFormat, 0); // the template's default
    QCOMPARE(formats::defaults().currencyDecimals, 4);
    // Exactly one warning is shown, and it names the setting that failed; the valid decimals value
    // 4 still takes effect alongside it.
    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Warning);
    QVERIFY(desk.boxes[0].text.contains(QLatin1String("formato_moeda")));
    QCOMPARE(stored("formato_moeda"), QStringLiteral("abc")); // nothing rewritten behind the user
}

void TestRegionalSettings::testLanguageDefaultsStoredAndApplied()
{
    QVERIFY(languageTexts->loadFromFile(languageFile(QStringLiteral("russo"))));
    // The false argument is the flag the switch rows vary. Here the Russian file's values are
    // stored and applied in one call, and the call reports success.
    QVERIFY(applyLanguageRegionalDefaults(false));
    QCOMPARE(stored("simbolo_moeda"), QStringLiteral("₽"));
    QCOMPARE(stored("formato_moeda"), QStringLiteral("3"));
    QCOMPARE(stored("simbolo_milhar"), QStringLiteral("\u00a0"));
    QCOMPARE(stored("sep_data"), QStringLiteral("."));
    // The long date format is copied verbatim from the loaded file's longdateformat entry.
    QCOMPARE(stored("data_ext"), languageTexts->value(QStringLiteral("longdateformat")));
    QCOMPARE(formats::dateToText(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    // Expected: the minus sign first, no-break spaces grouping the thousands, two decimals after
    // ',', and the ruble sign after a space, which follows from the stored currency format 3.
    QCOMPARE(formats::formatCurrency(-1234567.891), QStringLiteral("-1\u00a0234\u00a0567,89 ₽"));
}

void TestRegionalSettings::testSwitchSeparatorRules_data()
{
    QTest::addColumn<QString>("value");
    // Passed straight to applyLanguageRegionalDefaults as its only argument.
    QTest::addColumn<bool>("brazilianPortuguese");
    QTest::addColumn<QChar>("thousands");
    QTest::addColumn<QChar>("decimal");
    QTest::newRow("blank stays blank") << " " << false << QChar(u' ') << QChar(u' ');
    // With the flag set, a blank decimal separator becomes none, as the start-up rule does, while
    // the thousands separator stays a blank.
    QTest::newRow("Portuguese decimal follows the start-up rule") << " " << true << QChar(u' ') << QChar();
    QTest::newRow("empty gives none") << "" << false << QChar() << QChar();
    // Both keys get the same text in this test, so ".," gives '.' for each; only the first
    // character counts.
    QTest::newRow("first character") << ".," << true << QChar(u'.') << QChar(u'.');
}

void TestRegionalSettings::testSwitchSeparatorRules()
{
    QFETCH(QString, value);
    QFETCH(bool, brazilianPortuguese);
    QFETCH(QChar, thousands);
    QFETCH(QChar, decimal);
    QStringList lines = languageTexts->lines();
    // The same value goes to both keys. Prepending places these lines ahead of the file's own
    // entries, and the expectations hold only if they win over them.
    lines.prepend(QStringLiteral("thousandseparator=") + value);
    lines.prepend(QStringLiteral("decimalseparator=") + value);
    languageTexts->setLines(lines);
    QVERIFY(applyLanguageRegionalDefaults(brazilianPortuguese));
    QCOMPARE(formats::defaults().thousandSeparator, thousands);
    QCOMPARE(formats::defaults().decimalSeparator, decimal);
    // The raw text is stored unchanged, a lone blank included.
    QCOMPARE(stored("simbolo_milhar"), value);

    // The next start reads the same stored values by its own rule.
    applyStartUpRegionalSettings();
    // A second pass through the start-up path turns a blank or empty value into none and any other
    // value into its first character.
    QCOMPARE(formats::defaults().thousandSeparator, value.trimmed().isEmpty() ? QChar() : value.at(0));
}

void TestRegionalSettings::testSwitchStoresOnlyValidNumbers()
{
    RecordingDesktop desk;
    store("formato_moeda", QStringLiteral("1"));
    QStringList lines = languageTexts->lines();
    lines.prepend(QStringLiteral("currencyformat=after"));
    lines.prepend(QStringLiteral("currencystring=EUR"));
    languageTexts->setLines(lines);
    // The call reports failure because "after" is no number, yet it does not stop at that key.
    QVERIFY(!applyLanguageRegionalDefaults(false));
    // The invalid currency format leaves both the stored "1" and the applied value 1 untouched.
    QCOMPARE(stored("formato_moeda"), QStringLiteral("1"));
    QCOMPARE(stored("simbolo_moeda"), QStringLiteral("EUR"));
    QCOMPARE(stored("hora_ext"), QStringLiteral("hh:nn:ss")); // later values still stored
    QCOMPARE(formats::defaults().currencyFormat, 1);
    QCOMPARE(formats::defaults().currencyString, QStringLiteral("EUR"));
    QVERIFY2(desk.boxes.isEmpty(), "the caller shows the warning");
}

void TestRegionalSettings::testMonthAndDayNames()
{
    // The long month list has thirteen entries, the short month list two, the long day list has
    // quoted items, and the short day list is empty.
    languageTexts->setLines({
        QStringLiteral("meses_longo=I,II,III,IV,V,VI,VII,VIII,IX,X,XI,XII,XIII"),
        QStringLiteral("meses_curto=a,b"),
        QStringLiteral("dias_longo=\"Sun day\", \"with \"\"quote\"\"\",Tue"),
        QStringLiteral("dias_curto="),
    });
    applyMonthAndDayNames();
    const formats::FormatSettings &fs = formats::defaults();
    QCOMPARE(fs.longMonthNames.first(), QStringLiteral("I"));
    QCOMPARE(fs.longMonthNames.last(), QStringLiteral("XII"));
    // The thirteenth entry is dropped: exactly twelve names are kept.
    QCOMPARE(fs.longMonthNames.size(), 12);
    // Missing entries keep the names already in force, so the third short month is "Mar" from the
    // built-in defaults that init restored.
    QCOMPARE(fs.shortMonthNames.mid(0, 3), (QStringList{"a", "b", "Mar"}));
    // Quotes group an item with its inner space, a doubled quote inside them becomes one quote,
    // and the blank after a comma is skipped. The fourth day keeps its default.
    QCOMPARE(fs.longDayNames.mid(0, 4), (QStringList{"Sun day", "with \"quote\"", "Tue", "Wednesday"}));
    // An empty list changes nothing.
    QCOMPARE(fs.shortDayNames.first(), QStringLiteral("Sun"));

    QVERIFY(languageTexts->loadFromFile(languageFile(QStringLiteral("japones"))));
    applyMonthAndDayNames();
    // "dddd" takes the long day name and "mmmm" the long month name from the Japanese file; 1
    // December 2024 was a Sunday.
    QCOMPARE(formats::formatDate(QStringLiteral("dddd mmmm"), QDate(2024, 12, 1)),
             QStringLiteral("日曜日 12月"));
}

QTEST_MAIN(TestRegionalSettings)
#include "tst_regionalsettings.moc"
