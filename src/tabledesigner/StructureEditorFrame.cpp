#include "tabledesigner/StructureEditorFrame.h"

#include "core/EditorScrollWidth.h"
#include "core/ErrorHook.h"
#include "core/Handlers.h"
#include "core/LanguageTexts.h"
#include "core/Messages.h"
#include "core/ScriptSavePath.h"
#include "core/uDBUtils.h"
#include "core/uDados.h"
#include "desktop/Desktop.h"
#include "files/AtomicFile.h"
#include "sqleditor/EditorTools.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>
#include <stdexcept>

StructureEditorFrame::StructureEditorFrame(QWidget *parent) : QDialog(parent)
{
    // A fixed dialog border with the system menu only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
}

StructureEditorFrame::~StructureEditorFrame() = default;

void StructureEditorFrame::montaMoldura(QTabWidget *pages, const StructureEditorTexts &texts, QList<QWidget *> resetPages)
{
    m_texts = texts;
    PageControl1 = pages;

    TabSheet5 = new QWidget(pages);
    TabSheet5->setObjectName(QStringLiteral("TabSheet5"));
    auto *pageLayout = new QVBoxLayout(TabSheet5);
    pageLayout->setContentsMargins(2, 2, 2, 2);
    pageLayout->setSpacing(2);

    ToolBar5 = new QToolBar(TabSheet5);
    ToolBar5->setObjectName(QStringLiteral("ToolBar5"));
    ToolBar5->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto button = [this](const char *name) {
        auto *b = new QToolButton(ToolBar5);
        b->setObjectName(QLatin1String(name));
        b->setEnabled(false);
        ToolBar5->addWidget(b);
        return b;
    };
    btSalvarDDL = button(texts.saveButton);
    btSelDDL = button(texts.selectButton);
    btCopyDDL = button(texts.copyButton);
    auto *spacer = new QWidget(ToolBar5);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ToolBar5->addWidget(spacer);
    CheckBox7 = new QCheckBox(ToolBar5);
    CheckBox7->setObjectName(QStringLiteral("CheckBox7"));
    ToolBar5->addWidget(CheckBox7);
    pageLayout->addWidget(ToolBar5);

    ScriptSQL = new QsciScintilla(TabSheet5);
    ScriptSQL->setObjectName(QStringLiteral("ScriptSQL"));
    ScriptSQL->setReadOnly(true);
    ScriptSQL->setUtf8(true);
    ScriptSQL->setEolMode(QsciScintilla::EolWindows);
    scrollWidthFollowsText(ScriptSQL);
    if (dm && dm->SynSQLSyn1)
        ScriptSQL->setLexer(dm->SynSQLSyn1);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    ScriptSQL->setFont(font);
    ScriptSQL->setMarginType(0, QsciScintilla::NumberMargin);
    ScriptSQL->setMarginLineNumbers(0, true);
    ScriptSQL->setMarginWidth(0, QStringLiteral("0000"));
    editortools::showChangedLines(ScriptSQL, 1);
    ScriptSQL->setContextMenuPolicy(Qt::CustomContextMenu);
    ScriptSQL->installEventFilter(this);
    pageLayout->addWidget(ScriptSQL);
    pages->addTab(TabSheet5, Idioma->value("aba_script_sql"));

    PopupDDL = new QMenu(this);
    PopupDDL->setObjectName(QStringLiteral("PopupDDL"));
    auto item = [this](const char *name) {
        auto *a = new QAction(PopupDDL);
        a->setObjectName(QLatin1String(name));
        PopupDDL->addAction(a);
        return a;
    };
    MenuItem1 = item(texts.saveItem);
    PopupDDL->addSeparator()->setObjectName(QStringLiteral("MenuItem2"));
    MenuItem3 = item(texts.selectItem);
    MenuItem3->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    MenuItem4 = item(texts.copyItem);
    MenuItem4->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addStretch();
    BitBtn1 = new QPushButton(Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn2 = new QPushButton(Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    panelLayout->addWidget(BitBtn1);
    panelLayout->addWidget(BitBtn2);
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->addWidget(Panel1);
    else if (layout())
        layout()->addWidget(Panel1);

    m_resetPages = resetPages;
    m_resetPages.prepend(TabSheet5);

    connectHandler(pages, &QTabWidget::currentChanged, this, [this](int index) { paginaTrocada(index); });
    connectHandler(CheckBox7, &QCheckBox::toggled, this, &StructureEditorFrame::CheckBox7Change);
    connectHandler(ScriptSQL, &QsciScintilla::textChanged, this, &StructureEditorFrame::ScriptSQLPaint);
    connectHandler(ScriptSQL, &QsciScintilla::selectionChanged, this, &StructureEditorFrame::ScriptSQLPaint);
    connectHandler(ScriptSQL, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint &at) { PopupDDL->popup(ScriptSQL->mapToGlobal(at)); });
    connectHandler(btSalvarDDL, &QToolButton::clicked, this, &StructureEditorFrame::btSalvarDDLClick);
    connectHandler(MenuItem1, &QAction::triggered, this, &StructureEditorFrame::btSalvarDDLClick);
    connectHandler(btSelDDL, &QToolButton::clicked, this, &StructureEditorFrame::btSelDDLClick);
    connectHandler(MenuItem3, &QAction::triggered, this, &StructureEditorFrame::btSelDDLClick);
    connectHandler(btCopyDDL, &QToolButton::clicked, this, &StructureEditorFrame::btCopyDDLClick);
    connectHandler(MenuItem4, &QAction::triggered, this, &StructureEditorFrame::btCopyDDLClick);
    connectHandler(BitBtn1, &QPushButton::clicked, this, &StructureEditorFrame::BitBtn1Click);
    connectHandler(BitBtn2, &QPushButton::clicked, this, &StructureEditorFrame::BitBtn2Click);

    pages->setCurrentIndex(0);
    m_paginaAnterior = pages->currentWidget();
    ScriptSQLPaint();
}

QString StructureEditorFrame::MontaScript()
{
    if (TipoBanco == QLatin1String("sqlite"))
        return MontaScriptSQLite();
    if (TipoBanco == QLatin1String("postgresql"))
        return MontaScriptPostgreSQL();
    if (TipoBanco == QLatin1String("mysql"))
        return MontaScriptMySQL();
    if (TipoBanco == QLatin1String("firebird"))
        return MontaScriptFirebird();
    return {};
}

void StructureEditorFrame::CarregaDados()
{
    if (TipoBanco == QLatin1String("sqlite"))
        CarregaDadosSQLite();
    else if (TipoBanco == QLatin1String("postgresql"))
        CarregaDadosPostgreSQL();
    else if (TipoBanco == QLatin1String("mysql"))
        CarregaDadosMySQL();
    else if (TipoBanco == QLatin1String("firebird"))
        CarregaDadosFirebird();
}

void StructureEditorFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado || event->spontaneous())
        return;
    m_mostrado = true;
    try {
        FormShow();
    } catch (...) {
        handleUnhandledException(std::current_exception());
    }
}

QString valorDaLinha(const QStringList &linhas, const QString &nome)
{
    const QString prefixo = nome + QLatin1Char('=');
    for (const QString &linha : linhas)
        if (linha.startsWith(prefixo))
            return linha.mid(prefixo.size());
    return {};
}

void StructureEditorFrame::aplicaTextosMoldura()
{
    BitBtn1->setText(Idioma->value(QLatin1String(m_texts.execute)));
    BitBtn2->setText(Idioma->value(QLatin1String(m_texts.cancel)));
    btSalvarDDL->setText(Idioma->value(QLatin1String(m_texts.save)));
    MenuItem1->setText(btSalvarDDL->text());
    btSelDDL->setText(Idioma->value(QLatin1String(m_texts.selectAll)));
    MenuItem3->setText(btSelDDL->text());
    btCopyDDL->setText(Idioma->value(QLatin1String(m_texts.copy)));
    MenuItem4->setText(btCopyDDL->text());
    CheckBox7->setText(Idioma->value(QLatin1String(m_texts.editBox)));
    m_saveTitle = Idioma->value(QLatin1String(m_texts.saveTitle));
}

void StructureEditorFrame::mostraScript(const QString &text)
{
    const bool readOnly = ScriptSQL->isReadOnly();
    ScriptSQL->setReadOnly(false);
    ScriptSQL->setText(text);
    ScriptSQL->setReadOnly(readOnly);
    // What the frame puts there is no hand change.
    ScriptSQL->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editortools::clearChangedLines(ScriptSQL);
    ScriptSQLPaint();
}

bool StructureEditorFrame::temAlteracoesManuais() const
{
    return ScriptSQL->isUndoAvailable();
}

void StructureEditorFrame::paginaTrocada(int index)
{
    QWidget *page = PageControl1->widget(index);
    QWidget *left = m_paginaAnterior;
    m_paginaAnterior = page;
    if (left && left != page && m_resetPages.contains(left))
        TabSheet5Hide();
    if (page == TabSheet5)
        TabSheet5Show();
}

void StructureEditorFrame::TabSheet5Show()
{
    if (!CheckBox7->isChecked())
        mostraScript(MontaScript());
}

void StructureEditorFrame::TabSheet5Hide()
{
    if (CheckBox7->isChecked() && temAlteracoesManuais())
        return;
    m_ignorarCheckBox = true;
    CheckBox7->setChecked(false);
    m_ignorarCheckBox = false;
    ScriptSQL->setReadOnly(true);
}

void StructureEditorFrame::CheckBox7Change()
{
    if (m_ignorarCheckBox)
        return;
    if (!CheckBox7->isChecked() && temAlteracoesManuais()) {
        if (askYesNo(Idioma->value(QLatin1String(m_texts.discardQuestion)))) {
            ScriptSQL->setReadOnly(true);
            mostraScript(MontaScript());
        } else {
            m_ignorarCheckBox = true;
            CheckBox7->setChecked(true);
            m_ignorarCheckBox = false;
        }
    }
    ScriptSQL->setReadOnly(!CheckBox7->isChecked());
}

void StructureEditorFrame::ScriptSQLPaint()
{
    const bool hasText = !ScriptSQL->text().isEmpty();
    btSalvarDDL->setEnabled(hasText);
    MenuItem1->setEnabled(hasText);
    btSelDDL->setEnabled(hasText);
    MenuItem3->setEnabled(hasText);
    const bool selected = ScriptSQL->hasSelectedText();
    btCopyDDL->setEnabled(selected);
    MenuItem4->setEnabled(selected);
}

void StructureEditorFrame::btSalvarDDLClick()
{
    const QString file = askScriptSavePath(this, m_saveTitle, QStringLiteral("script.sql"));
    if (file.isEmpty())
        return;
    files::writeWholeFile(file, ScriptSQL->text().toUtf8());
    editortools::markChangedLinesSaved(ScriptSQL);
}

void StructureEditorFrame::btSelDDLClick()
{
    ScriptSQL->selectAll(true);
    ScriptSQLPaint();
}

void StructureEditorFrame::btCopyDDLClick()
{
    desktop::seam().setClipboardText(ScriptSQL->selectedText());
}

void StructureEditorFrame::BitBtn1Click()
{
    const bool handText = CheckBox7->isChecked() && PageControl1->currentWidget() == TabSheet5;
    const QString script = handText ? ScriptSQL->text() : MontaScript();
    if (script.isEmpty()) {
        showInformation(Idioma->value(QLatin1String(m_texts.nothingToRun)));
        return;
    }
    if (!executaScript(script))
        return;
    showInformation(Idioma->value(QLatin1String(m_texts.success)));
    accept();
}

bool StructureEditorFrame::executaScript(const QString &script)
{
    return ExecutaSQL(script, false, true);
}

void StructureEditorFrame::BitBtn2Click()
{
    reject();
}

void StructureEditorFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool StructureEditorFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The editor keeps Escape for itself; the dialog sees it first.
    if (watched == ScriptSQL && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
