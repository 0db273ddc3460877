#include "core/OptionsWindow.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/RegionalSettings.h"
#include "core/uDados.h"
#include "ui_OptionsWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>

namespace {

QString currentValue(const char *name)
{
    return currentConfig(QString::fromLatin1(name));
}

// An item index from a stored number; -1 (nothing chosen) when it is not one.
int indexFrom(const QString &value)
{
    bool ok = false;
    const int index = value.trimmed().toInt(&ok);
    return ok ? index : -1;
}

// A fixed list shows the matching item, or none.
void selectText(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text));
}

} // namespace

OptionsWindow::OptionsWindow(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::OptionsWindow>())
{
    m_ui->setupUi(this);
    setFixedSize(508, 564);
    for (QComboBox *combo : {m_ui->ComboBox2, m_ui->ComboBox13, m_ui->ComboBox14})
        combo->lineEdit()->setMaxLength(100);
    for (QComboBox *combo : {m_ui->ComboBox6, m_ui->ComboBox4, m_ui->ComboBox7, m_ui->ComboBox8})
        combo->lineEdit()->setMaxLength(1);

    connectHandler(m_ui->btSalvar, &QPushButton::clicked, this, &OptionsWindow::btSalvarClick);
    connectHandler(m_ui->btCancelar, &QPushButton::clicked, this, &OptionsWindow::btCancelarClick);
    connectHandler(m_ui->Button2, &QPushButton::clicked, this, &OptionsWindow::Button2Click);
    FormCreate();
}

OptionsWindow::~OptionsWindow() = default;

void OptionsWindow::FormCreate()
{
    setWindowTitle(Idioma->value("doptg_titulo"));
    m_ui->PageControl1->setTabText(m_ui->PageControl1->indexOf(m_ui->AbaConfReg), Idioma->value("doptg_1"));
    m_ui->Label1->setText(Idioma->value("doptg_2"));
    m_ui->Label2->setText(Idioma->value("doptg_3"));
    m_ui->Label3->setText(Idioma->value("doptg_4"));
    m_ui->Label4->setText(Idioma->value("doptg_5"));
    m_ui->Label5->setText(Idioma->value("doptg_6"));
    m_ui->Label6->setText(Idioma->value("doptg_7"));
    m_ui->Label7->setText(Idioma->value("doptg_8"));
    m_ui->Label8->setText(Idioma->value("doptg_9"));
    m_ui->Label9->setText(Idioma->value("doptg_10"));
    m_ui->Label10->setText(Idioma->value("doptg_11"));
    m_ui->Label11->setText(Idioma->value("doptg_12"));
    m_ui->Label12->setText(Idioma->value("doptg_13"));
    m_ui->Label13->setText(Idioma->value("doptg_14"));
    m_ui->Label14->setText(Idioma->value("doptg_15"));
    m_ui->Button2->setText(Idioma->value("doptg_16"));
    m_ui->btSalvar->setText(Idioma->value("doptg_17"));
    m_ui->btCancelar->setText(Idioma->value("doptg_18"));
    QApplication::processEvents();
}

void OptionsWindow::FormShow()
{
    dm->SelecionaGrupoConfig(QStringLiteral("opcoes_gerais"));
    m_ui->ComboBox2->setEditText(currentValue("simbolo_moeda"));
    m_ui->ComboBox3->setCurrentIndex(indexFrom(currentValue("formato_moeda")));
    m_ui->ComboBox6->setEditText(currentValue("simbolo_milhar"));
    m_ui->ComboBox4->setEditText(currentValue("simbolo_decimal"));
    selectText(m_ui->ComboBox5, currentValue("casas_decimais"));
    m_ui->ComboBox7->setEditText(currentValue("sep_data").left(1));
    m_ui->ComboBox8->setEditText(currentValue("sep_hora").left(1));
    m_ui->Edit3->setText(currentValue("data_abr"));
    m_ui->Edit2->setText(currentValue("data_ext"));
    m_ui->ComboBox13->setEditText(currentValue("simb_am"));
    m_ui->ComboBox14->setEditText(currentValue("simb_pm"));
    m_ui->Edit5->setText(currentValue("hora_abr"));
    m_ui->Edit4->setText(currentValue("hora_ext"));
}

void OptionsWindow::btSalvarClick()
{
    // Numbers could not be read back if both separators were the same character.
    const QString thousands = m_ui->ComboBox6->currentText().trimmed();
    const QString decimal = m_ui->ComboBox4->currentText().trimmed();
    if (!decimal.isEmpty() && thousands.left(1) == decimal.left(1)) {
        showWarning(Idioma->value("doptg_19"));
        m_ui->ComboBox4->setFocus();
        m_ui->ComboBox4->lineEdit()->selectAll();
        return;
    }
    const QString values[13] = {
        m_ui->ComboBox2->currentText(),
        QString::number(m_ui->ComboBox3->currentIndex()),
        m_ui->ComboBox6->currentText(),
        m_ui->ComboBox4->currentText(),
        m_ui->ComboBox5->currentText(),
        m_ui->ComboBox7->currentText(),
        m_ui->ComboBox8->currentText(),
        m_ui->Edit3->text(),
        m_ui->Edit2->text(),
        m_ui->ComboBox13->currentText(),
        m_ui->ComboBox14->currentText(),
        m_ui->Edit5->text(),
        m_ui->Edit4->text(),
    };
    bool allStored = true;
    for (int k = 0; k < 13; ++k) {
        bool stored = false;
        try {
            stored = dm->GravaConfig(QString::fromLatin1(kRegionalSettings[k].configName), values[k]);
        } catch (...) {
            stored = false;
        }
        allStored = allStored && stored;
    }
    if (!allStored)
        showWarning(Idioma->value("nao_possivel_salvar_confs"));
    // What is stored now takes effect at once; the windows draw again with it.
    AplicaConfiguracoesRegionaisInicio();
    for (QWidget *window : QApplication::topLevelWidgets())
        window->update();
    accept();
}

void OptionsWindow::btCancelarClick()
{
    reject();
}

void OptionsWindow::Button2Click()
{
    m_ui->ComboBox2->setEditText(Idioma->value("currencystring"));
    m_ui->ComboBox3->setCurrentIndex(indexFrom(Idioma->value("currencyformat")));
    m_ui->ComboBox6->setEditText(Idioma->value("thousandseparator"));
    m_ui->ComboBox4->setEditText(Idioma->value("decimalseparator"));
    selectText(m_ui->ComboBox5, Idioma->value("currencydecimals"));
    m_ui->ComboBox7->setEditText(Idioma->value("dateseparator"));
    m_ui->ComboBox8->setEditText(Idioma->value("timeseparator"));
    m_ui->Edit3->setText(Idioma->value("shortdateformat"));
    m_ui->Edit2->setText(Idioma->value("longdateformat"));
    m_ui->ComboBox13->setEditText(Idioma->value("timeamstring"));
    m_ui->ComboBox14->setEditText(Idioma->value("timepmstring"));
    m_ui->Edit5->setText(Idioma->value("shorttimeformat"));
    m_ui->Edit4->setText(Idioma->value("longtimeformat"));
}

void OptionsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void OptionsWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        btCancelarClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
