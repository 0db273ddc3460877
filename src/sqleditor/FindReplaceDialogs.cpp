/*
 * Builds the find dialog and its replace variant in code: a grid of text rows, the case and
 * whole-word boxes next to an up/down group, an outcome label, and a button column on the right.
 * The dialogs only collect input; button clicks go out as signals, and options() reads the current
 * widget state for the caller to search with. The replace dialog extends the base through the
 * protected addTextRow and addButton, so the base constructor must already have built the grid and
 * the button column.
 */
#include "sqleditor/FindReplaceDialogs.h"

#include "core/Messages.h"
#include "core/DataModule.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FindTextDialog::FindTextDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("findDialog"));
    setWindowTitle(languageTexts->value("btools_localizar"));
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    m_rows = new QGridLayout;
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("findEdit"));
    m_rows->addWidget(new QLabel(languageTexts->value("dedit_texto"), this), 0, 0);
    m_rows->addWidget(m_find, 0, 1);
    left->addLayout(m_rows);

    auto *optionsRow = new QHBoxLayout;
    auto *checks = new QVBoxLayout;
    m_matchCase = new QCheckBox(languageTexts->value("dedit_maiusculas"), this);
    m_matchCase->setObjectName(QStringLiteral("matchCaseCheck"));
    m_wholeWord = new QCheckBox(languageTexts->value("dedit_palavra"), this);
    m_wholeWord->setObjectName(QStringLiteral("wholeWordCheck"));
    checks->addWidget(m_wholeWord);
    checks->addWidget(m_matchCase);
    checks->addStretch();
    optionsRow->addLayout(checks);
    auto *direction = new QGroupBox(languageTexts->value("dedit_direcao"), this);
    auto *directionLayout = new QVBoxLayout(direction);
    m_up = new QRadioButton(languageTexts->value("dedit_acima"), direction);
    m_up->setObjectName(QStringLiteral("upRadio"));
    m_down = new QRadioButton(languageTexts->value("dedit_abaixo"), direction);
    m_down->setObjectName(QStringLiteral("downRadio"));
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);
    optionsRow->addWidget(direction);
    left->addLayout(optionsRow);
    m_outcome = new QLabel(this);
    m_outcome->setObjectName(QStringLiteral("resultLabel"));
    left->addWidget(m_outcome);
    outer->addLayout(left, 1);

    m_buttons = new QVBoxLayout;
    m_findNext = new QPushButton(languageTexts->value("dedit_proximo"), this);
    m_findNext->setObjectName(QStringLiteral("findNextButton"));
    m_findNext->setDefault(true);
    m_buttons->addWidget(m_findNext);
    auto *close = new QPushButton(languageTexts->value("fechar"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    m_buttons->addWidget(close);
    m_buttons->addStretch();
    outer->addLayout(m_buttons);

    connect(m_findNext, &QPushButton::clicked, this, &FindTextDialog::findRequested);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // An empty find text disables Find next, and any edit clears an old not-found message.
    connect(m_find, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_findNext->setEnabled(!text.isEmpty());
        m_outcome->clear();
    });
    // Disabled from the start because the field begins empty and no textChanged has fired yet.
    m_findNext->setEnabled(false);
    // Default options: down is false, so Up is checked and both boxes start off.
    setOptions({});
}

FindOptions FindTextDialog::options() const
{
    FindOptions options;
    options.text = m_find->text();
    // Only the replace dialog has a replacement row; the find dialog hands back an empty string.
    options.replacement = m_replacement ? m_replacement->text() : QString();
    options.down = m_down->isChecked();
    options.matchCase = m_matchCase->isChecked();
    options.wholeWord = m_wholeWord->isChecked();
    return options;
}

void FindTextDialog::setOptions(const FindOptions &options)
{
    // Both radio buttons are set, so exactly one is checked even on the first call.
    m_down->setChecked(options.down);
    m_up->setChecked(!options.down);
    m_matchCase->setChecked(options.matchCase);
    m_wholeWord->setChecked(options.wholeWord);
}

void FindTextDialog::showOutcome(bool found)
{
    // A hit clears the label; a miss shows the not-found text formatted with the current find
    // text.
    m_outcome->setText(found ? QString() : formatPercentS(languageTexts->value("dedit_nao_encontrado"), {m_find->text()}));
}

void FindTextDialog::setFindText(const QString &text)
{
    m_find->setText(text);
    // Selecting the whole text lets the next typing replace it.
    m_find->selectAll();
}

QLineEdit *FindTextDialog::addTextRow(const QString &label, const QString &objectName)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    // rowCount() is the next free row, so the new row goes below the find text and above the
    // options, which sit outside the grid.
    const int row = m_rows->rowCount();
    m_rows->addWidget(new QLabel(label, this), row, 0);
    m_rows->addWidget(edit, row, 1);
    // Tab goes from the find text straight to this one.
    setTabOrder(m_find, edit);
    // Kept so that options() can read the replacement text.
    m_replacement = edit;
    return edit;
}

void FindTextDialog::addButton(QPushButton *button)
{
    // Inserts before the last two items, Close and the stretch. With Find next, Close and stretch
    // (count 3), the first button goes to index 1; the next (count 4) goes to index 2. The column
    // then reads Find next, Replace, Replace all, Close.
    m_buttons->insertWidget(m_buttons->count() - 2, button);
}

ReplaceTextDialog::ReplaceTextDialog(QWidget *parent) : FindTextDialog(parent)
{
    setObjectName(QStringLiteral("replaceDialog"));
    setWindowTitle(languageTexts->value("btools_substituir"));
    m_replacement = addTextRow(languageTexts->value("dedit_substituir_por"), QStringLiteral("edSubstituir"));
    m_replace = new QPushButton(languageTexts->value("dedit_substituir"), this);
    m_replace->setObjectName(QStringLiteral("replaceButton"));
    m_replaceAll = new QPushButton(languageTexts->value("dedit_substituir_tudo"), this);
    m_replaceAll->setObjectName(QStringLiteral("replaceAllButton"));
    addButton(m_replace);
    addButton(m_replaceAll);
    connect(m_replace, &QPushButton::clicked, this, &ReplaceTextDialog::replaceRequested);
    connect(m_replaceAll, &QPushButton::clicked, this, &ReplaceTextDialog::replaceAllRequested);
    // A second handler on the same find field: Replace and Replace all follow the same empty-text
    // rule as Find next.
    connect(findEdit(), &QLineEdit::textChanged, this, [this](const QString &text) {
        m_replace->setEnabled(!text.isEmpty());
        m_replaceAll->setEnabled(!text.isEmpty());
    });
    // Off at the start for the same reason as Find next.
    m_replace->setEnabled(false);
    m_replaceAll->setEnabled(false);
}
