/*
 * Builds the dialog frame the structure editors share: an SQL page with a read-only QScintilla
 * editor, its tool bar and context menu, plus an Execute/Cancel panel, all wired to the handlers
 * here. The text shown, and the text Execute runs, come from buildScript, which dispatches on
 * serverFamily to per-family virtual builders that a subclass overrides; loadData dispatches to
 * the loaders in the same way. Entering the SQL page rebuilds its text unless the edit box is
 * ticked. Leaving it, or any other reset page, unticks the box unless there are hand edits.
 * prepare runs once, on the first show that is not spontaneous.
 */
#include "tabledesigner/StructureEditorFrame.h"

#include "core/EditorScrollWidth.h"
#include "core/ErrorHook.h"
#include "core/Handlers.h"
#include "core/LanguageTexts.h"
#include "core/Messages.h"
#include "core/ScriptSavePath.h"
#include "core/StatementRunner.h"
#include "core/DataModule.h"
#include "core/MenuItems.h"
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

// Must run after the subclass's setupUi, because the button panel is appended to the dialog's
// existing layout; with no layout the panel is created but placed in none. Captions are not set
// here: applyFrameTexts reads the stored m_texts later.
void StructureEditorFrame::buildFrame(QTabWidget *tabs, const StructureEditorTexts &texts, QList<QWidget *> resetPages)
{
    m_texts = texts;
    pages = tabs;

    sqlPage = new QWidget(pages);
    sqlPage->setObjectName(QStringLiteral("sqlPage"));
    auto *pageLayout = new QVBoxLayout(sqlPage);
    pageLayout->setContentsMargins(2, 2, 2, 2);
    pageLayout->setSpacing(2);

    sqlToolBar = new QToolBar(sqlPage);
    sqlToolBar->setObjectName(QStringLiteral("sqlToolBar"));
    sqlToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Every tool button starts disabled. The updateSqlActions call at the end enables them from
    // the editor's text and selection.
    auto button = [this](const char *name) {
        auto *b = new QToolButton(sqlToolBar);
        b->setObjectName(QLatin1String(name));
        b->setEnabled(false);
        sqlToolBar->addWidget(b);
        return b;
    };
    saveSqlButton = button("saveSqlButton");
    selectSqlButton = button("selectSqlButton");
    copySqlButton = button("copySqlButton");
    auto *spacer = new QWidget(sqlToolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sqlToolBar->addWidget(spacer);
    editByHandCheck = new QCheckBox(sqlToolBar);
    editByHandCheck->setObjectName(QStringLiteral("editByHandCheck"));
    sqlToolBar->addWidget(editByHandCheck);
    pageLayout->addWidget(sqlToolBar);

    sqlEditor = new QsciScintilla(sqlPage);
    sqlEditor->setObjectName(QStringLiteral("sqlEditor"));
    sqlEditor->setReadOnly(true);
    sqlEditor->setUtf8(true);
    sqlEditor->setEolMode(QsciScintilla::EolWindows);
    scrollWidthFollowsText(sqlEditor);
    if (dataModule && dataModule->sqlLexer)
        sqlEditor->setLexer(dataModule->sqlLexer);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    sqlEditor->setFont(font);
    sqlEditor->setMarginType(0, QsciScintilla::NumberMargin);
    sqlEditor->setMarginLineNumbers(0, true);
    sqlEditor->setMarginWidth(0, QStringLiteral("0000"));
    editortools::showChangedLines(sqlEditor, 1);
    sqlEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    sqlEditor->installEventFilter(this);
    pageLayout->addWidget(sqlEditor);
    pages->addTab(sqlPage, languageTexts->value("aba_script_sql"));

    sqlMenu = new QMenu(this);
    sqlMenu->setObjectName(QStringLiteral("sqlMenu"));
    saveSqlAction = addNamedItem(sqlMenu, "saveSqlAction");
    sqlMenu->addSeparator()->setObjectName(QStringLiteral("sqlMenuSeparator"));
    selectSqlAction = addNamedItem(sqlMenu, "selectSqlAction");
    selectSqlAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    copySqlAction = addNamedItem(sqlMenu, "copySqlAction");
    copySqlAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));

    buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    auto *panelLayout = new QHBoxLayout(buttonPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addStretch();
    executeButton = new QPushButton(buttonPanel);
    executeButton->setObjectName(QStringLiteral("executeButton"));
    // Execute is the default button, so Enter in the dialog's other controls runs it; Cancel is
    // kept from becoming the default when it takes focus.
    executeButton->setDefault(true);
    executeButton->setAutoDefault(true);
    cancelButton = new QPushButton(buttonPanel);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    panelLayout->addWidget(executeButton);
    panelLayout->addWidget(cancelButton);
    // The panel goes below the pages in the dialog's own layout. A box layout takes it through
    // QBoxLayout::addWidget, any other layout through QLayout::addWidget.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->addWidget(buttonPanel);
    else if (layout())
        layout()->addWidget(buttonPanel);

    // The SQL page always comes first among the reset pages, ahead of any the editor passes in.
    m_resetPages = resetPages;
    m_resetPages.prepend(sqlPage);

    connectHandler(pages, &QTabWidget::currentChanged, this, [this](int index) { onPageChanged(index); });
    connectHandler(editByHandCheck, &QCheckBox::toggled, this, &StructureEditorFrame::onEditByHandToggled);
    connectHandler(sqlEditor, &QsciScintilla::textChanged, this, &StructureEditorFrame::updateSqlActions);
    connectHandler(sqlEditor, &QsciScintilla::selectionChanged, this, &StructureEditorFrame::updateSqlActions);
    connectHandler(sqlEditor, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint &at) { sqlMenu->popup(sqlEditor->mapToGlobal(at)); });
    connectHandler(saveSqlButton, &QToolButton::clicked, this, &StructureEditorFrame::onSaveSql);
    connectHandler(saveSqlAction, &QAction::triggered, this, &StructureEditorFrame::onSaveSql);
    connectHandler(selectSqlButton, &QToolButton::clicked, this, &StructureEditorFrame::onSelectSql);
    connectHandler(selectSqlAction, &QAction::triggered, this, &StructureEditorFrame::onSelectSql);
    connectHandler(copySqlButton, &QToolButton::clicked, this, &StructureEditorFrame::onCopySql);
    connectHandler(copySqlAction, &QAction::triggered, this, &StructureEditorFrame::onCopySql);
    connectHandler(executeButton, &QPushButton::clicked, this, &StructureEditorFrame::onExecute);
    connectHandler(cancelButton, &QPushButton::clicked, this, &StructureEditorFrame::onCancel);

    // m_previousPage is recorded after page 0 is made current. If the tab widget is already on
    // page 0, setCurrentIndex emits nothing, so onPageChanged first runs on the user's first page
    // change.
    pages->setCurrentIndex(0);
    m_previousPage = pages->currentWidget();
    updateSqlActions();
}

// Families are tested in order. A family outside these four gives "", which onExecute reports as
// nothing to run.
QString StructureEditorFrame::buildScript()
{
    if (serverFamily == QLatin1String("sqlite"))
        return buildSqliteScript();
    if (serverFamily == QLatin1String("postgresql"))
        return buildPostgresScript();
    if (serverFamily == QLatin1String("mysql"))
        return buildMySqlScript();
    if (serverFamily == QLatin1String("firebird"))
        return buildFirebirdScript();
    return {};
}

// A family outside the four loads nothing.
void StructureEditorFrame::loadData()
{
    if (serverFamily == QLatin1String("sqlite"))
        loadSqlite();
    else if (serverFamily == QLatin1String("postgresql"))
        loadPostgres();
    else if (serverFamily == QLatin1String("mysql"))
        loadMySql();
    else if (serverFamily == QLatin1String("firebird"))
        loadFirebird();
}

// m_shown makes prepare run only once, on the first show the application requests; shows that the
// window system sends are skipped. An exception from prepare goes to handleUnhandledException, and
// the dialog stays open with whatever was loaded.
void StructureEditorFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    try {
        prepare();
    } catch (...) {
        handleUnhandledException(std::current_exception());
    }
}

// Returns the rest of the first line that starts with name followed by '=', untrimmed and matched
// case-sensitively. Example: lines {"table=t1", "tab=x"} with name "tab" give "x", because the
// prefix "tab=" does not match "table=t1". A missing name gives an empty QString.
QString lineValue(const QStringList &lines, const QString &name)
{
    const QString prefix = name + QLatin1Char('=');
    for (const QString &line : lines)
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return {};
}

// Must follow buildFrame, which creates these widgets and stores m_texts. Each menu action copies
// its button's caption, so both show the same translation.
void StructureEditorFrame::applyFrameTexts()
{
    executeButton->setText(languageTexts->value(QLatin1String(m_texts.execute)));
    cancelButton->setText(languageTexts->value(QLatin1String(m_texts.cancel)));
    saveSqlButton->setText(languageTexts->value(QLatin1String(m_texts.save)));
    saveSqlAction->setText(saveSqlButton->text());
    selectSqlButton->setText(languageTexts->value(QLatin1String(m_texts.selectAll)));
    selectSqlAction->setText(selectSqlButton->text());
    copySqlButton->setText(languageTexts->value(QLatin1String(m_texts.copy)));
    copySqlAction->setText(copySqlButton->text());
    editByHandCheck->setText(languageTexts->value(QLatin1String(m_texts.editBox)));
    m_saveTitle = languageTexts->value(QLatin1String(m_texts.saveTitle));
}

void StructureEditorFrame::showScript(const QString &text)
{
    // Read-only is lifted around setText and then restored, so the call works the same whether or
    // not the box is ticked.
    const bool readOnly = sqlEditor->isReadOnly();
    sqlEditor->setReadOnly(false);
    sqlEditor->setText(text);
    sqlEditor->setReadOnly(readOnly);
    // What the frame puts there is no hand change.
    sqlEditor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editortools::clearChangedLines(sqlEditor);
    updateSqlActions();
}

// Hand changes are judged by the undo stack. showScript empties it, so only typing since the last
// generated text makes undo available.
bool StructureEditorFrame::hasHandChanges() const
{
    return sqlEditor->isUndoAvailable();
}

// m_previousPage is swapped first so the page being left is known. Example: going from the SQL
// page to page 1 runs onSqlPageLeft; coming back from page 1 to the SQL page rebuilds the text
// when the box is unticked.
void StructureEditorFrame::onPageChanged(int index)
{
    QWidget *page = pages->widget(index);
    QWidget *left = m_previousPage;
    m_previousPage = page;
    if (left && left != page && m_resetPages.contains(left))
        onSqlPageLeft();
    if (page == sqlPage)
        onSqlPageShown();
}

void StructureEditorFrame::onSqlPageShown()
{
    // With the box ticked, the hand-edited text is kept unchanged.
    if (!editByHandCheck->isChecked())
        showScript(buildScript());
}

// Hand edits made with the box ticked survive leaving the page. Otherwise the box is unticked
// under m_ignoreEditToggle, so onEditByHandToggled asks nothing, and the editor becomes read-only
// again.
void StructureEditorFrame::onSqlPageLeft()
{
    if (editByHandCheck->isChecked() && hasHandChanges())
        return;
    m_ignoreEditToggle = true;
    editByHandCheck->setChecked(false);
    m_ignoreEditToggle = false;
    sqlEditor->setReadOnly(true);
}

// Unticking the box with hand changes asks first. Yes rebuilds the generated text. No ticks the
// box again, guarded so this handler does not run a second time. In every case the editor's
// read-only state then follows the box.
void StructureEditorFrame::onEditByHandToggled()
{
    if (m_ignoreEditToggle)
        return;
    if (!editByHandCheck->isChecked() && hasHandChanges()) {
        if (askYesNo(languageTexts->value(QLatin1String(m_texts.discardQuestion)))) {
            sqlEditor->setReadOnly(true);
            showScript(buildScript());
        } else {
            m_ignoreEditToggle = true;
            editByHandCheck->setChecked(true);
            m_ignoreEditToggle = false;
        }
    }
    sqlEditor->setReadOnly(!editByHandCheck->isChecked());
}

// Save and select-all need some text, while copy needs a selection. It is also called directly
// after changes made by code, so the actions follow them.
void StructureEditorFrame::updateSqlActions()
{
    const bool hasText = !sqlEditor->text().isEmpty();
    saveSqlButton->setEnabled(hasText);
    saveSqlAction->setEnabled(hasText);
    selectSqlButton->setEnabled(hasText);
    selectSqlAction->setEnabled(hasText);
    const bool selected = sqlEditor->hasSelectedText();
    copySqlButton->setEnabled(selected);
    copySqlAction->setEnabled(selected);
}

// An empty path means nothing is written. The file receives the editor's text as UTF-8, and the
// changed-line marks are then set to saved.
void StructureEditorFrame::onSaveSql()
{
    const QString file = askScriptSavePath(this, m_saveTitle, QStringLiteral("script.sql"));
    if (file.isEmpty())
        return;
    files::writeWholeFile(file, sqlEditor->text().toUtf8());
    editortools::markChangedLinesSaved(sqlEditor);
}

void StructureEditorFrame::onSelectSql()
{
    // The actions are refreshed right after selecting, so copy is enabled at once.
    sqlEditor->selectAll(true);
    updateSqlActions();
}

void StructureEditorFrame::onCopySql()
{
    desktop::seam().setClipboardText(sqlEditor->selectedText());
}

// The editor's text runs only when the box is ticked and the SQL page is the page shown; otherwise
// the script is rebuilt from the controls. Example: with the box ticked and page 1 shown,
// buildScript's text runs and the hand text is ignored. A failed run leaves the dialog open;
// success shows the success text and accepts.
void StructureEditorFrame::onExecute()
{
    const bool handText = editByHandCheck->isChecked() && pages->currentWidget() == sqlPage;
    const QString script = handText ? sqlEditor->text() : buildScript();
    if (script.isEmpty()) {
        showInformation(languageTexts->value(QLatin1String(m_texts.nothingToRun)));
        return;
    }
    if (!runScript(script))
        return;
    showInformation(languageTexts->value(QLatin1String(m_texts.success)));
    accept();
}

bool StructureEditorFrame::runScript(const QString &script)
{
    return runStatementScript(script, false, true);
}

void StructureEditorFrame::onCancel()
{
    reject();
}

// Escape is accepted here and rejects the dialog; other keys get QDialog's handling, including
// Enter for the default Execute button.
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
    if (watched == sqlEditor && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Returning true keeps the editor from ever seeing Escape; all other events pass through
        // QDialog's filter.
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
