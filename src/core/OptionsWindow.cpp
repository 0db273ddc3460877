/*
 * A fixed-size dialog that edits the thirteen regional settings of the "opcoes_gerais" group. The
 * constructor builds the form, limits the editable lists, wires the buttons and sets the captions
 * from languageTexts. Each non-spontaneous show reloads the controls from the stored settings.
 * Save rejects clashing separators, writes every value in the order of kRegionalSettings, applies
 * the settings at once and repaints the top-level windows. Restore defaults only refills the
 * controls from the language table, so nothing is stored until Save, and Escape and Cancel both
 * reject.
 */
#include "core/OptionsWindow.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/RegionalSettings.h"
#include "core/DataModule.h"
#include "ui_OptionsWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>

namespace {

// Reads from whichever settings group onShown selected beforehand.
QString currentValue(const char *name)
{
    return currentSetting(QString::fromLatin1(name));
}

// An item index from a stored number; -1 (nothing chosen) when it is not one.
int indexFrom(const QString &value)
{
    // Example: " 2 " gives 2, while "" or "x" gives -1, which leaves a combo with no item chosen.
    bool ok = false;
    const int index = value.trimmed().toInt(&ok);
    return ok ? index : -1;
}

// A fixed list shows the matching item, or none.
void selectText(QComboBox *combo, const QString &text)
{
    // findText gives -1 when no item matches, which clears the choice instead of keeping the old
    // one.
    combo->setCurrentIndex(combo->findText(text));
}

} // namespace

OptionsWindow::OptionsWindow(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::OptionsWindow>())
{
    m_ui->setupUi(this);
    setFixedSize(508, 564);
    for (QComboBox *combo : {m_ui->currencySymbolCombo, m_ui->amSymbolCombo, m_ui->pmSymbolCombo})
        combo->lineEdit()->setMaxLength(100);
    // Each separator is a single character, while the symbol lists allow longer text.
    for (QComboBox *combo : {m_ui->thousandsSeparatorCombo, m_ui->decimalSeparatorCombo, m_ui->dateSeparatorCombo, m_ui->timeSeparatorCombo})
        combo->lineEdit()->setMaxLength(1);

    connectHandler(m_ui->saveButton, &QPushButton::clicked, this, &OptionsWindow::onSave);
    connectHandler(m_ui->cancelButton, &QPushButton::clicked, this, &OptionsWindow::onCancel);
    connectHandler(m_ui->restoreDefaultsButton, &QPushButton::clicked, this, &OptionsWindow::onRestoreDefaults);
    // Captions are set only here, so they follow the language loaded when the dialog is built.
    setUpWindow();
}

OptionsWindow::~OptionsWindow() = default;

void OptionsWindow::setUpWindow()
{
    setWindowTitle(languageTexts->value("doptg_titulo"));
    m_ui->optionsTabs->setTabText(m_ui->optionsTabs->indexOf(m_ui->regionalSettingsTab), languageTexts->value("doptg_1"));
    m_ui->currencySymbolLabel->setText(languageTexts->value("doptg_2"));
    m_ui->currencyFormatLabel->setText(languageTexts->value("doptg_3"));
    m_ui->thousandsSeparatorLabel->setText(languageTexts->value("doptg_4"));
    m_ui->decimalSeparatorLabel->setText(languageTexts->value("doptg_5"));
    m_ui->decimalPlacesLabel->setText(languageTexts->value("doptg_6"));
    m_ui->dateSeparatorLabel->setText(languageTexts->value("doptg_7"));
    m_ui->timeSeparatorLabel->setText(languageTexts->value("doptg_8"));
    m_ui->longDateFormatLabel->setText(languageTexts->value("doptg_9"));
    m_ui->shortDateFormatLabel->setText(languageTexts->value("doptg_10"));
    m_ui->longTimeFormatLabel->setText(languageTexts->value("doptg_11"));
    m_ui->shortTimeFormatLabel->setText(languageTexts->value("doptg_12"));
    m_ui->amSymbolLabel->setText(languageTexts->value("doptg_13"));
    m_ui->pmSymbolLabel->setText(languageTexts->value("doptg_14"));
    m_ui->restoreDefaultsLabel->setText(languageTexts->value("doptg_15"));
    m_ui->restoreDefaultsButton->setText(languageTexts->value("doptg_16"));
    m_ui->saveButton->setText(languageTexts->value("doptg_17"));
    m_ui->cancelButton->setText(languageTexts->value("doptg_18"));
    // Handles the pending events so the captions just set are drawn before the constructor
    // returns.
    QApplication::processEvents();
}

void OptionsWindow::onShown()
{
    // This must come first, because each currentValue below reads from the selected group.
    dataModule->selectSettingsGroup(QStringLiteral("opcoes_gerais"));
    m_ui->currencySymbolCombo->setEditText(currentValue("simbolo_moeda"));
    m_ui->currencyFormatCombo->setCurrentIndex(indexFrom(currentValue("formato_moeda")));
    m_ui->thousandsSeparatorCombo->setEditText(currentValue("simbolo_milhar"));
    m_ui->decimalSeparatorCombo->setEditText(currentValue("simbolo_decimal"));
    selectText(m_ui->decimalPlacesCombo, currentValue("casas_decimais"));
    // The date and time separators are cut to one character, matching the limit of their editors.
    m_ui->dateSeparatorCombo->setEditText(currentValue("sep_data").left(1));
    m_ui->timeSeparatorCombo->setEditText(currentValue("sep_hora").left(1));
    m_ui->shortDateFormatEdit->setText(currentValue("data_abr"));
    m_ui->longDateFormatEdit->setText(currentValue("data_ext"));
    m_ui->amSymbolCombo->setEditText(currentValue("simb_am"));
    m_ui->pmSymbolCombo->setEditText(currentValue("simb_pm"));
    m_ui->shortTimeFormatEdit->setText(currentValue("hora_abr"));
    m_ui->longTimeFormatEdit->setText(currentValue("hora_ext"));
}

void OptionsWindow::onSave()
{
    // Numbers could not be read back if both separators were the same character.
    const QString thousands = m_ui->thousandsSeparatorCombo->currentText().trimmed();
    const QString decimal = m_ui->decimalSeparatorCombo->currentText().trimmed();
    // Only the first characters are compared, so thousands "." and decimal ".," clash. An empty
    // decimal separator skips the check.
    if (!decimal.isEmpty() && thousands.left(1) == decimal.left(1)) {
        showWarning(languageTexts->value("doptg_19"));
        m_ui->decimalSeparatorCombo->setFocus();
        m_ui->decimalSeparatorCombo->lineEdit()->selectAll();
        return;
    }
    // The order must follow kRegionalSettings, since value k is written under that entry's
    // configName.
    const QString values[13] = {
        m_ui->currencySymbolCombo->currentText(),
        QString::number(m_ui->currencyFormatCombo->currentIndex()),
        m_ui->thousandsSeparatorCombo->currentText(),
        m_ui->decimalSeparatorCombo->currentText(),
        m_ui->decimalPlacesCombo->currentText(),
        m_ui->dateSeparatorCombo->currentText(),
        m_ui->timeSeparatorCombo->currentText(),
        m_ui->shortDateFormatEdit->text(),
        m_ui->longDateFormatEdit->text(),
        m_ui->amSymbolCombo->currentText(),
        m_ui->pmSymbolCombo->currentText(),
        m_ui->shortTimeFormatEdit->text(),
        m_ui->longTimeFormatEdit->text(),
    };
    bool allStored = true;
    // Every value is attempted even after one fails, and a throw counts as a failure, so one
    // warning covers them all.
    for (int k = 0; k < 13; ++k) {
        bool stored = false;
        try {
            stored = dataModule->writeSetting(QString::fromLatin1(kRegionalSettings[k].configName), values[k]);
        } catch (...) {
            stored = false;
        }
        allStored = allStored && stored;
    }
    if (!allStored)
        showWarning(languageTexts->value("nao_possivel_salvar_confs"));
    // What is stored now takes effect at once; the windows draw again with it.
    applyStartUpRegionalSettings();
    for (QWidget *window : QApplication::topLevelWidgets())
        window->update();
    // The dialog closes as accepted even when some values were not stored.
    accept();
}

void OptionsWindow::onCancel()
{
    reject();
}

void OptionsWindow::onRestoreDefaults()
{
    m_ui->currencySymbolCombo->setEditText(languageTexts->value("currencystring"));
    // A missing or non-numeric default leaves no currency format chosen.
    m_ui->currencyFormatCombo->setCurrentIndex(indexFrom(languageTexts->value("currencyformat")));
    m_ui->thousandsSeparatorCombo->setEditText(languageTexts->value("thousandseparator"));
    m_ui->decimalSeparatorCombo->setEditText(languageTexts->value("decimalseparator"));
    selectText(m_ui->decimalPlacesCombo, languageTexts->value("currencydecimals"));
    m_ui->dateSeparatorCombo->setEditText(languageTexts->value("dateseparator"));
    m_ui->timeSeparatorCombo->setEditText(languageTexts->value("timeseparator"));
    m_ui->shortDateFormatEdit->setText(languageTexts->value("shortdateformat"));
    m_ui->longDateFormatEdit->setText(languageTexts->value("longdateformat"));
    m_ui->amSymbolCombo->setEditText(languageTexts->value("timeamstring"));
    m_ui->pmSymbolCombo->setEditText(languageTexts->value("timepmstring"));
    m_ui->shortTimeFormatEdit->setText(languageTexts->value("shorttimeformat"));
    m_ui->longTimeFormatEdit->setText(languageTexts->value("longtimeformat"));
}

void OptionsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for reloads the values; a spontaneous show from the window
    // system keeps unsaved edits.
    if (!event->spontaneous())
        onShown();
}

void OptionsWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape goes through onCancel instead of QDialog's handling, so both ways out take the same
    // path.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        onCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}
