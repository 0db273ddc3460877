// The general-options dialog, offscreen, on a copy of the settings template.
#include "support/RecordingDesktop.h"
#include "DataModuleFixture.h"
#include "core/RegionalSettings.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "core/OptionsWindow.h"
#include "formats/FormatSettings.h"
#include "ui_OptionsWindow.h"

#include <QTemporaryDir>
#include <QtTest>

// Drives the options dialog offscreen and checks what it reads from, shows and writes back to the
// settings database and the applied formats.
class TestOptionsWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void testTextsFromLanguage();
    void testShowFillsFromSettings();
    void testRestoreDefaultsThenCancelStoresNothing();
    void testSaveStoresEveryControl_data();
    void testSaveStoresEveryControl();
    void testEscapeClosesWithoutStoring();
    void testEqualSeparatorsRefused_data();
    void testEqualSeparatorsRefused();
    void testFailedStoreWarnsAndStoresTheRest();

private:
    // Passes false to readSetting, unlike init, which passes true to get the values it writes
    // back.
    QString stored(const char *name);
    void store(const char *name, const QString &value);
    // Snapshot of every regional setting, compared before and after to prove that a dialog stored
    // nothing.
    QMap<QString, QString> storedRegional();

    // Used as HOME and as the location of the settings database, so each run starts from a fresh
    // copy.
    QTemporaryDir m_home;
    QString m_runtime;
};

void TestOptionsWindow::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Set before the data module is created below.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    m_runtime = fixture::runtimeDir();
    QVERIFY(fixture::createDataModuleOn(m_home.filePath(QStringLiteral("qovauser.db"))));
    // Must succeed before any setting is read or written in the tests.
    QVERIFY(dataModule->selectSettingsGroup(QStringLiteral("opcoes_gerais")));
}

void TestOptionsWindow::cleanupTestCase()
{
    ProcessState::finish();
}

void TestOptionsWindow::init()
{
    // Drops the refusing trigger in case testFailedStoreWarnsAndStoresTheRest stopped before its
    // own drop, so later saves are not refused.
    dataModule->settingsDatabase->executeDirect(QStringLiteral("DROP TRIGGER IF EXISTS \"recusa\""));
    // Writes back every regional setting read with the flag set, so each test starts from the same
    // values whatever the previous one saved.
    for (const RegionalSetting &setting : kRegionalSettings) {
        QString value;
        dataModule->readSetting(QString::fromLatin1(setting.configName), true, value);
        QVERIFY(dataModule->writeSetting(QString::fromLatin1(setting.configName), value));
    }
    // Some tests load German texts; English is reloaded so text comparisons start from the same
    // file.
    QVERIFY(languageTexts->loadFromFile(m_runtime + QStringLiteral("/linguagens/ingles.dat")));
}

QString TestOptionsWindow::stored(const char *name)
{
    QString value;
    dataModule->readSetting(QString::fromLatin1(name), false, value);
    return value;
}

void TestOptionsWindow::store(const char *name, const QString &value)
{
    QVERIFY(dataModule->writeSetting(QString::fromLatin1(name), value));
}

QMap<QString, QString> TestOptionsWindow::storedRegional()
{
    QMap<QString, QString> values;
    for (const RegionalSetting &setting : kRegionalSettings)
        values.insert(QString::fromLatin1(setting.configName), stored(setting.configName));
    return values;
}

void TestOptionsWindow::testTextsFromLanguage()
{
    // Loaded before the dialog is built, and the checks pass without show(), so texts are applied
    // at construction.
    QVERIFY(languageTexts->loadFromFile(m_runtime + QStringLiteral("/linguagens/alemao.dat")));
    OptionsWindow dialog;
    Ui::OptionsWindow *ui = dialog.ui();
    QCOMPARE(dialog.windowTitle(), languageTexts->value(QStringLiteral("doptg_titulo")));
    QCOMPARE(ui->optionsTabs->tabText(0), languageTexts->value(QStringLiteral("doptg_1")));
    QCOMPARE(ui->currencySymbolLabel->text(), languageTexts->value(QStringLiteral("doptg_2")));
    QCOMPARE(ui->longDateFormatLabel->text(), languageTexts->value(QStringLiteral("doptg_9")));
    // Each label must still point at its own edit after the texts are set.
    QCOMPARE(ui->longDateFormatLabel->buddy(), ui->longDateFormatEdit); // long date format
    QCOMPARE(ui->shortDateFormatLabel->buddy(), ui->shortDateFormatEdit); // short date format
    QCOMPARE(ui->pmSymbolLabel->text(), languageTexts->value(QStringLiteral("doptg_14")));
    QCOMPARE(ui->cancelButton->text(), languageTexts->value(QStringLiteral("doptg_18")));
    QCOMPARE(dialog.size(), QSize(508, 564));
}

void TestOptionsWindow::testShowFillsFromSettings()
{
    store("simbolo_moeda", QStringLiteral("CHF"));
    store("formato_moeda", QStringLiteral("3"));
    store("simbolo_milhar", QStringLiteral("'"));
    store("casas_decimais", QStringLiteral("4"));
    // Only the first character reaches the combo, so "-x" shows as "-".
    store("sep_data", QStringLiteral("-x"));
    // An empty stored separator stays empty rather than falling back to a default.
    store("sep_hora", QString());
    store("data_ext", QStringLiteral("dddd d mmmm"));
    OptionsWindow dialog;
    dialog.show();
    Ui::OptionsWindow *ui = dialog.ui();
    QCOMPARE(ui->currencySymbolCombo->currentText(), QStringLiteral("CHF"));
    QCOMPARE(ui->currencyFormatCombo->currentIndex(), 3);
    QCOMPARE(ui->thousandsSeparatorCombo->currentText(), QStringLiteral("'"));
    // Settings not stored in this test show the values init wrote back, such as ".", "mm/dd/yyyy",
    // "AM" and "hh:nn:ss".
    QCOMPARE(ui->decimalSeparatorCombo->currentText(), QStringLiteral("."));
    QCOMPARE(ui->decimalPlacesCombo->currentText(), QStringLiteral("4"));
    QCOMPARE(ui->dateSeparatorCombo->currentText(), QStringLiteral("-"));
    QCOMPARE(ui->timeSeparatorCombo->currentText(), QString());
    QCOMPARE(ui->longDateFormatEdit->text(), QStringLiteral("dddd d mmmm"));
    QCOMPARE(ui->shortDateFormatEdit->text(), QStringLiteral("mm/dd/yyyy"));
    QCOMPARE(ui->amSymbolCombo->currentText(), QStringLiteral("AM"));
    QCOMPARE(ui->longTimeFormatEdit->text(), QStringLiteral("hh:nn:ss"));
}

void TestOptionsWindow::testRestoreDefaultsThenCancelStoresNothing()
{
    const auto before = storedRegional();
    QVERIFY(languageTexts->loadFromFile(m_runtime + QStringLiteral("/linguagens/alemao.dat")));
    OptionsWindow dialog;
    dialog.show();
    Ui::OptionsWindow *ui = dialog.ui();
    // Fills the controls from the loaded German texts; nothing is stored until Save.
    ui->restoreDefaultsButton->click();
    QCOMPARE(ui->currencySymbolCombo->currentText(), QStringLiteral("€"));
    QCOMPARE(ui->currencyFormatCombo->currentIndex(), 3);
    QCOMPARE(ui->thousandsSeparatorCombo->currentText(), QStringLiteral("."));
    QCOMPARE(ui->decimalSeparatorCombo->currentText(), QStringLiteral(","));
    QCOMPARE(ui->dateSeparatorCombo->currentText(), QStringLiteral("."));
    QCOMPARE(ui->longDateFormatEdit->text(), QStringLiteral("dddd, d. mmmm yyyy"));
    // German gives an empty AM symbol, and the combo shows it as empty.
    QCOMPARE(ui->amSymbolCombo->currentText(), QString());
    ui->cancelButton->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    // Cancel after restoring defaults leaves every stored regional setting as it was.
    QCOMPARE(storedRegional(), before);
}

void TestOptionsWindow::testSaveStoresEveryControl_data()
{
    QTest::addColumn<int>("currencyFormatIndex");
    // Both ends of the currency format list, stored as the index number.
    QTest::newRow("first format is 0") << 0;
    QTest::newRow("last format is 3") << 3;
}

void TestOptionsWindow::testSaveStoresEveryControl()
{
    QFETCH(int, currencyFormatIndex);
    // Records any message box; a successful save must show none.
    RecordingDesktop desk;
    OptionsWindow dialog;
    dialog.show();
    Ui::OptionsWindow *ui = dialog.ui();
    ui->currencySymbolCombo->setEditText(QStringLiteral("R$"));
    ui->currencyFormatCombo->setCurrentIndex(currencyFormatIndex);
    // An empty thousands separator is stored as "" and applied as a null QChar.
    ui->thousandsSeparatorCombo->setEditText(QString());
    ui->decimalSeparatorCombo->setEditText(QStringLiteral(","));
    ui->decimalPlacesCombo->setCurrentIndex(0);
    ui->dateSeparatorCombo->setEditText(QStringLiteral("."));
    ui->timeSeparatorCombo->setEditText(QStringLiteral("-"));
    ui->shortDateFormatEdit->setText(QStringLiteral("dd/mm/yy"));
    ui->longDateFormatEdit->setText(QStringLiteral("d 'de' mmmm"));
    ui->amSymbolCombo->setEditText(QString());
    ui->pmSymbolCombo->setEditText(QStringLiteral("p"));
    ui->shortTimeFormatEdit->setText(QStringLiteral("h:n"));
    ui->longTimeFormatEdit->setText(QStringLiteral("h:n:s"));
    // The save stores every control, and the applied formats below change without reopening
    // anything.
    ui->saveButton->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(desk.boxes.isEmpty());
    const QMap<QString, QString> expected{
        {"simbolo_moeda", "R$"}, {"formato_moeda", QString::number(currencyFormatIndex)},
        {"simbolo_milhar", ""},  {"simbolo_decimal", ","},
        {"casas_decimais", "0"}, {"sep_data", "."},
        {"sep_hora", "-"},       {"data_abr", "dd/mm/yy"},
        {"data_ext", "d 'de' mmmm"}, {"simb_am", ""},
        {"simb_pm", "p"},        {"hora_abr", "h:n"},
        {"hora_ext", "h:n:s"},
    };
    QCOMPARE(storedRegional(), expected);
    // Saved values take effect at once.
    const formats::FormatSettings &applied = formats::defaults();
    QCOMPARE(applied.dateSeparator, QChar('.'));
    QCOMPARE(applied.timeSeparator, QChar('-'));
    QCOMPARE(applied.decimalSeparator, QChar(','));
    // The empty thousands separator set above becomes a null character in the applied formats.
    QCOMPARE(applied.thousandSeparator, QChar());
    QCOMPARE(applied.currencyString, QStringLiteral("R$"));
    QCOMPARE(applied.currencyFormat, currencyFormatIndex);
    QCOMPARE(applied.shortDateFormat, QStringLiteral("dd/mm/yy"));
    QCOMPARE(applied.longTimeFormat, QStringLiteral("h:n:s"));
}

void TestOptionsWindow::testEqualSeparatorsRefused_data()
{
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<bool>("refused");
    QTest::newRow("both points") << "." << "." << true;
    QTest::newRow("both commas") << "," << "," << true;
    // ", " is still refused against ",", so surrounding blanks do not make the two separators
    // differ.
    QTest::newRow("a blank around one") << ", " << "," << true;
    QTest::newRow("point and comma") << "." << "," << false;
    // Leaving the thousands separator empty is allowed even though the decimal one is set.
    QTest::newRow("no thousands separator") << "" << "," << false;
    QTest::newRow("apostrophe and point") << "'" << "." << false;
}

void TestOptionsWindow::testEqualSeparatorsRefused()
{
    QFETCH(QString, thousands);
    QFETCH(QString, decimal);
    QFETCH(bool, refused);
    const auto before = storedRegional();
    const formats::FormatSettings appliedBefore = formats::defaults();
    RecordingDesktop desk;
    OptionsWindow dialog;
    dialog.show();
    Ui::OptionsWindow *ui = dialog.ui();
    ui->thousandsSeparatorCombo->setEditText(thousands);
    ui->decimalSeparatorCombo->setEditText(decimal);
    ui->saveButton->click();
    // A refused save shows one doptg_19 warning, keeps the dialog open, puts focus on the decimal
    // separator combo or its line edit, and neither stores nor applies anything.
    if (refused) {
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Warning);
        QCOMPARE(desk.boxes[0].text, languageTexts->value(QStringLiteral("doptg_19")));
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.focusWidget() == ui->decimalSeparatorCombo || dialog.focusWidget() == ui->decimalSeparatorCombo->lineEdit());
        QCOMPARE(storedRegional(), before);
        QCOMPARE(formats::defaults().decimalSeparator, appliedBefore.decimalSeparator);
        QCOMPARE(formats::defaults().thousandSeparator, appliedBefore.thousandSeparator);
    } else {
        QVERIFY(desk.boxes.isEmpty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(stored("simbolo_decimal"), decimal);
        // Only the first character of the decimal text is applied.
        QCOMPARE(formats::defaults().decimalSeparator, decimal.at(0));
    }
}

void TestOptionsWindow::testEscapeClosesWithoutStoring()
{
    const auto before = storedRegional();
    OptionsWindow dialog;
    dialog.show();
    dialog.ui()->currencySymbolCombo->setEditText(QStringLiteral("changed"));
    // Escape rejects the dialog, so the changed currency symbol is never stored.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(storedRegional(), before);
}

void TestOptionsWindow::testFailedStoreWarnsAndStoresTheRest()
{
    // The trigger makes every update of the sep_hora row fail, so the save meets one refused write
    // among successful ones.
    dataModule->settingsDatabase->executeDirect(QStringLiteral(
        "CREATE TRIGGER \"recusa\" BEFORE UPDATE ON \"configs\" WHEN NEW.\"nome\" = 'sep_hora' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    RecordingDesktop desk;
    OptionsWindow dialog;
    dialog.show();
    Ui::OptionsWindow *ui = dialog.ui();
    ui->timeSeparatorCombo->setEditText(QStringLiteral("."));
    ui->longTimeFormatEdit->setText(QStringLiteral("hh.nn.ss"));
    ui->currencySymbolCombo->setEditText(QStringLiteral("£"));
    ui->saveButton->click();
    // Only one warning appears for the failed write, and the dialog still closes.
    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Warning);
    QCOMPARE(desk.boxes[0].text, languageTexts->value(QStringLiteral("nao_possivel_salvar_confs")));
    QCOMPARE(desk.boxes[0].caption, languageTexts->value(QStringLiteral("atencao")));
    QVERIFY(!dialog.isVisible());
    // Settings after and around the refused one are still stored.
    QCOMPARE(stored("simbolo_moeda"), QStringLiteral("£"));
    QCOMPARE(stored("hora_ext"), QStringLiteral("hh.nn.ss"));
    // Dropped here so the closing read and later tests are not affected.
    dataModule->settingsDatabase->executeDirect(QStringLiteral("DROP TRIGGER \"recusa\""));
    dataModule->settingsTable->close();
    // sep_hora keeps the ":" written by init, because its update was aborted.
    QCOMPARE(stored("sep_hora"), QStringLiteral(":"));
}

// Needs a full application, because the dialog is created and shown.
QTEST_MAIN(TestOptionsWindow)
#include "tst_optionswindow.moc"
