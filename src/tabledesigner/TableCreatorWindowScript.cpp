// The table creator's script page: the editor of the generated script with its tool bar,
// context menu and keys, find and replace, completion, saving, rebuilding, running and help.
#include "tabledesigner/TableCreatorWindow.h"

#include "core/EditorScrollWidth.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScriptSavePath.h"
#include "core/SqlHighlighter.h"
#include "core/WebAddresses.h"
#include "core/DataModule.h"
#include "db/SqlException.h"
#include "desktop/Desktop.h"
#include "sql/EditorTemplates.h"
#include "sqleditor/CompletionPopup.h"
#include "sqleditor/EditorCompletion.h"
#include "sqleditor/EditorGlyphs.h"
#include "sqleditor/EditorSearch.h"
#include "sqleditor/EditorTools.h"
#include "sqleditor/ScriptFile.h"
#include "ui_TableCreatorWindow.h"

#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace {

// One command of the script page: its tool button, its context-menu item with the key shown
// there, and what it does.
struct Command {
    // Object name of a tool button that must already exist in the form, looked up with findChild;
    // a null value is what makes an entry a separator.
    const char *button;
    // Language key of the button's tooltip; captionKey is the key of the menu item's text.
    const char *tipKey;
    // Object name given to the created QAction; updateEditActions finds the undo, redo, copy, cut
    // and paste items again by this name.
    const char *item;
    const char *captionKey;
    // Shown only as text after a tab in the menu item, and no QAction shortcut is set from it;
    // handleKey matches the keys themselves. Null leaves the caption without a key.
    const char *key;
    EditorGlyph glyph;
    // Called by both the menu item and the tool button; null only for the exit entry, whose two
    // controls call close() instead.
    void (TableCreatorWindow::*action)();
};

// In the order of the context menu; nullptr marks a separator.
const Command kCommands[] = {
    {"refreshButton", languageKey("btools_sinc_tab"), "refreshAction", languageKey("btools_sinc_tab2"), "F5", EditorGlyph::Refresh, &TableCreatorWindow::onRefreshScript},
    {"saveButton", languageKey("btools_salvar_script"), "saveAction", languageKey("btools_salvar_script2"), "Ctrl+S", EditorGlyph::Save, &TableCreatorWindow::onSave},
    {"runScriptButton", languageKey("btools_exec_tab"), "runScriptAction", languageKey("btools_exec_tab2"), "F9", EditorGlyph::RunScript, &TableCreatorWindow::onRunScript},
    {},
    {"undoButton", languageKey("btools_desfazer"), "undoAction", languageKey("btools_desfazer2"), "Ctrl+Z", EditorGlyph::Undo, &TableCreatorWindow::onUndo},
    {"redoButton", languageKey("btools_refazer"), "redoAction", languageKey("btools_refazer2"), "Ctrl+Shift+Z", EditorGlyph::Redo, &TableCreatorWindow::onRedo},
    {},
    {"cutButton", languageKey("btools_recortar"), "cutAction", languageKey("btools_recortar2"), "Ctrl+X", EditorGlyph::Cut, &TableCreatorWindow::onCut},
    {"copyButton", languageKey("btools_copiar"), "copyAction", languageKey("btools_copiar2"), "Ctrl+C", EditorGlyph::Copy, &TableCreatorWindow::onCopy},
    {"pasteButton", languageKey("btools_colar"), "pasteAction", languageKey("btools_colar2"), "Ctrl+V", EditorGlyph::Paste, &TableCreatorWindow::onPaste},
    {"clearButton", languageKey("btools_excluir"), "clearAction", languageKey("btools_excluir"), nullptr, EditorGlyph::Clear, &TableCreatorWindow::onClear},
    {},
    {"indentButton", languageKey("btools_avancar"), "indentAction", languageKey("btools_avancar2"), "Tab", EditorGlyph::Indent, &TableCreatorWindow::onIndent},
    {"unindentButton", languageKey("btools_recuar"), "unindentAction", languageKey("btools_recuar2"), "Shift+Tab", EditorGlyph::Unindent, &TableCreatorWindow::onUnindent},
    {"upperCaseButton", languageKey("btools_maiusculas"), "upperCaseAction", languageKey("btools_maiusculas"), nullptr, EditorGlyph::UpperCase, &TableCreatorWindow::onUpperCase},
    {"lowerCaseButton", languageKey("btools_minusculas"), "lowerCaseAction", languageKey("btools_minusculas"), nullptr, EditorGlyph::LowerCase, &TableCreatorWindow::onLowerCase},
    {"swapCaseButton", languageKey("btools_alternacaixa"), "swapCaseAction", languageKey("btools_alternacaixa"), nullptr, EditorGlyph::SwapCase, &TableCreatorWindow::onSwapCase},
    {},
    {"findButton", languageKey("btools_localizar"), "findAction", languageKey("btools_localizar2"), "Ctrl+F", EditorGlyph::Find, &TableCreatorWindow::onFind},
    {"replaceButton", languageKey("btools_substituir"), "replaceAction", languageKey("btools_substituir2"), "Ctrl+R", EditorGlyph::Replace, &TableCreatorWindow::onReplace},
    {"commentButton", languageKey("btools_comentar"), "commentAction", languageKey("btools_comentar2"), "Ctrl+D", EditorGlyph::Comment, &TableCreatorWindow::onComment},
    {"selectAllButton", languageKey("btools_selecionar"), "selectAllAction", languageKey("btools_selecionar2"), "Ctrl+A", EditorGlyph::SelectAll, &TableCreatorWindow::onSelectAll},
    {},
    {"exitButton", languageKey("sair"), "exitAction", languageKey("sair"), "Esc", EditorGlyph::Exit, nullptr},
};

// The vendor's reference page for CREATE TABLE of a family ("" for none).
QString createTableReferencePage(const QString &family)
{
    // The family is passed as Latin-1 bytes and the returned text is read back as Latin-1; the
    // topic is always CreateTable.
    return QLatin1String(web::referencePage(family.toLatin1().constData(), web::ReferenceTopic::CreateTable));
}

} // namespace

// Builds the editor, the menu and their connections. It must run before the other members here,
// since each of them dereferences scriptEditor, scriptMenu, search or the completion popups
// created below.
void TableCreatorWindow::setUpScriptPage()
{
    // The editor of the generated script, editable by hand until the page is left or F5.
    scriptEditor = new QsciScintilla(ui->scriptPage);
    scriptEditor->setObjectName(QStringLiteral("scriptEditor"));
    scriptEditor->setUtf8(true);
    // Line breaks entered in the editor are CR LF on every platform.
    scriptEditor->setEolMode(QsciScintilla::EolWindows);
    const QFont editorFont = SqlHighlighter::fixedPitchFont();
    scriptEditor->setFont(editorFont);
    // With no data module or no lexer, the script shows as plain text.
    if (dataModule && dataModule->sqlLexer)
        scriptEditor->setLexer(dataModule->sqlLexer);
    // Indentation steps are two spaces and never tab characters.
    scriptEditor->setTabWidth(2);
    scriptEditor->setIndentationsUseTabs(false);
    scriptEditor->setTabIndents(true);
    scriptEditor->setAutoIndent(true);
    scriptEditor->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    scrollWidthFollowsText(scriptEditor);
    // A column selection may reach past the end of shorter lines.
    scriptEditor->SendScintilla(QsciScintilla::SCI_SETVIRTUALSPACEOPTIONS, QsciScintilla::SCVS_RECTANGULARSELECTION);
    scriptEditor->setMarginType(0, QsciScintilla::NumberMargin);
    scriptEditor->setMarginLineNumbers(0, true);
    // The margin is as wide as the text "00000", which leaves room for five-digit line numbers.
    scriptEditor->setMarginWidth(0, QStringLiteral("00000"));
    // Margin 1 marks lines edited since the last rebuild or save; onRefreshScript clears these
    // marks and onSave settles them.
    editortools::showChangedLines(scriptEditor, 1);
    // Turns off QScintilla's own menu; the signal connected below opens scriptMenu at the click
    // point instead.
    scriptEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->scriptPage->layout()->addWidget(scriptEditor);

    // Tool bar and context menu.
    scriptMenu = new QMenu(this);
    scriptMenu->setObjectName(QStringLiteral("scriptMenu"));
    // Entries become menu items in table order. An entry with no button name adds a separator and
    // skips the button setup.
    for (const Command &command : kCommands) {
        if (!command.button) {
            scriptMenu->addSeparator();
            continue;
        }
        QAction *item = scriptMenu->addAction(editorGlyph(command.glyph), languageTexts->value(command.captionKey));
        item->setObjectName(QString::fromLatin1(command.item));
        if (command.key)
            item->setText(item->text() + QLatin1Char('\t') + QString::fromLatin1(command.key));
        auto *button = findChild<QToolButton *>(QString::fromLatin1(command.button));
        button->setIcon(editorGlyph(command.glyph));
        button->setToolTip(languageTexts->value(command.tipKey));
        if (command.action) {
            connectHandler(item, &QAction::triggered, this, command.action);
            connectHandler(button, &QToolButton::clicked, this, command.action);
        } else {
            connectHandler(item, &QAction::triggered, this, [this] { close(); });
            connectHandler(button, &QToolButton::clicked, this, [this] { close(); });
        }
    }
    connect(scriptEditor, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        scriptMenu->exec(scriptEditor->mapToGlobal(position));
    });
    // Undo, redo, copy, cut and paste follow the text, the selection and the system clipboard, so
    // a copy made in another program enables Paste here.
    connectHandler(scriptEditor, &QsciScintilla::textChanged, this, &TableCreatorWindow::updateEditActions);
    connectHandler(scriptEditor, &QsciScintilla::selectionChanged, this, &TableCreatorWindow::updateEditActions);
    connectHandler(QApplication::clipboard(), &QClipboard::dataChanged, this, &TableCreatorWindow::updateEditActions);
    // Sets the initial states. It needs the actions named in the loop above, so it cannot move
    // ahead of that loop.
    updateEditActions();

    // The search object gets the editor through a function instead of the pointer itself; what the
    // key passed with it is used for is left to EditorSearch.
    search = new EditorSearch(
        this, [this] { return scriptEditor; }, languageKey("dctab_c2"));

    // Word completion (Ctrl+Space, and after a typed ".") and the statement templates (Ctrl+J).
    completion = new EditorCompletion(scriptEditor);
    // The word list and its timer stay with the completion object. The window keeps pointers to
    // them so that handleKey can tell whether a list is open.
    wordCompletion = completion->popup();
    completionTimer = completion->timer();
    templateCompletion = new CompletionPopup(scriptEditor);
    templateCompletion->setObjectName(QStringLiteral("templateCompletion"));
    // Every item in this list is classed as a template, whatever its text.
    templateCompletion->setKindOf([](const QString &) { return CompletionKind::Template; });
    templateCompletion->setVisibleRows(6);
    templateCompletion->setItems(sql::statementTemplates());
    // An accepted item is inserted through replaceTypedWord with the template's full text.
    connectHandler(templateCompletion, &CompletionPopup::accepted, this,
                   [this](const QString &templateText) { templateCompletion->replaceTypedWord(templateText); });

    connectHandler(ui->helpButton, &QPushButton::clicked, this, &TableCreatorWindow::onHelp);
    // The window sees keys before its controls (handleKey).
    qApp->installEventFilter(this);
}

void TableCreatorWindow::updateEditActions()
{
    const bool canUndo = scriptEditor->isUndoAvailable();
    const bool canRedo = scriptEditor->isRedoAvailable();
    const bool hasSelection = scriptEditor->hasSelectedText();
    // SCI_CANPASTE returns nonzero when the editor can take a paste, and the result is used as a
    // bool.
    const bool canPaste = scriptEditor->SendScintilla(QsciScintilla::SCI_CANPASTE);
    // Each tool button with its context-menu item.
    const struct {
        const char *button;
        const char *item;
        bool enabled;
    } states[] = {
        {"undoButton", "undoAction", canUndo},
        {"redoButton", "redoAction", canRedo},
        {"copyButton", "copyAction", hasSelection},
        {"cutButton", "cutAction", hasSelection},
        {"pasteButton", "pasteAction", canPaste},
    };
    // Each pair of button and menu item always ends with the same state. Both names must exist in
    // the form and the menu.
    for (const auto &state : states) {
        findChild<QToolButton *>(QLatin1String(state.button))->setEnabled(state.enabled);
        scriptMenu->findChild<QAction *>(QLatin1String(state.item))->setEnabled(state.enabled);
    }
}

// --- simple commands -----------------------------------------------------------------------

void TableCreatorWindow::onUndo()
{
    // Undo changes what can be undone and redone, so the states are refreshed right after it.
    scriptEditor->undo();
    updateEditActions();
}

void TableCreatorWindow::onRedo()
{
    scriptEditor->redo();
    updateEditActions();
}

void TableCreatorWindow::onCopy()
{
    scriptEditor->copy();
    updateEditActions();
}

void TableCreatorWindow::onCut()
{
    scriptEditor->cut();
    updateEditActions();
}

void TableCreatorWindow::onPaste()
{
    // No refresh is needed here, because the paste changes the text and textChanged calls
    // updateEditActions.
    scriptEditor->paste();
}

void TableCreatorWindow::onSelectAll()
{
    scriptEditor->selectAll();
}

void TableCreatorWindow::onClear()
{
    editortools::clearAll(scriptEditor);
}

void TableCreatorWindow::onIndent()
{
    editortools::indent(scriptEditor);
}

void TableCreatorWindow::onUnindent()
{
    editortools::unindent(scriptEditor);
}

void TableCreatorWindow::onUpperCase()
{
    // The conversion is passed as a DataModule member function, and editortools applies it to the
    // selection.
    editortools::changeSelectionCase(scriptEditor, &DataModule::toUpperText);
}

void TableCreatorWindow::onLowerCase()
{
    editortools::changeSelectionCase(scriptEditor, &DataModule::toLowerText);
}

void TableCreatorWindow::onSwapCase()
{
    editortools::changeSelectionCase(scriptEditor, &DataModule::toggleCase);
}

void TableCreatorWindow::onComment()
{
    editortools::toggleComment(scriptEditor);
}

// --- the script ------------------------------------------------------------------------------

void TableCreatorWindow::onRefreshScript()
{
    // The script built from the design replaces everything in the editor, including any hand
    // edits.
    scriptEditor->setText(buildScript());
    // The undo buffer is emptied after setText, so the rebuild itself cannot be undone and Ctrl+Z
    // never brings back text from before F5.
    scriptEditor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editortools::clearChangedLines(scriptEditor);
    // Undo and redo now show as unavailable.
    updateEditActions();
}

void TableCreatorWindow::onSave()
{
    const QString path = askScriptSavePath(this, QStringLiteral("Salvar Script SQL como"),
                                           QDir::home().filePath(QStringLiteral("script.sql")));
    // An empty path ends the save with nothing written.
    if (path.isEmpty())
        return;
    try {
        writeScriptFile(path, scriptEditor->text(), ScriptEncoding::Utf8);
        // Lines count as saved only after the write succeeds; a failure leaves their marks as they
        // were.
        editortools::markChangedLinesSaved(scriptEditor);
    } catch (const std::exception &) {
        // Any std::exception from the write becomes an error box built from key dedit_12 and the
        // current failure message. The editor's text is not touched.
        showError(failureText(QStringLiteral("dedit_12"), currentFailureMessage()));
    }
}

// Runs the text as the editor holds it, hand edits included, and not a freshly built script.
void TableCreatorWindow::onRunScript()
{
    // The design and the editor stay as they are, whatever the outcome.
    runScript(scriptEditor->text());
}

void TableCreatorWindow::onHelp()
{
    const QString address = createTableReferencePage(serverFamily);
    // A family with no reference page does nothing. If the desktop cannot open the page, a warning
    // shows with the address formatted into the language text.
    if (!address.isEmpty() && !desktop::seam().openUrl(address))
        showWarning(formatPercentS(languageTexts->value("nao_possivel_abrir_endereco"), {address}));
}

// --- find and replace ------------------------------------------------------------------------

void TableCreatorWindow::onFind()
{
    search->showFind();
    // The dialog pointer is read only after showFind returns, so findDialog holds what the search
    // object reports at that point.
    findDialog = search->findDialog();
}

void TableCreatorWindow::onReplace()
{
    search->showReplace();
    replaceDialog = search->replaceDialog();
}

// These three members pass straight to the search object and return its result unchanged.
bool TableCreatorWindow::findNext()
{
    return search->find();
}

bool TableCreatorWindow::findForReplace()
{
    return search->findForReplace();
}

void TableCreatorWindow::replaceFound(bool all)
{
    search->replace(all);
}

// --- keys ------------------------------------------------------------------------------------

bool TableCreatorWindow::handleKey(QKeyEvent *event, bool toEditor)
{
    // The keypad flag is dropped so that keypad keys compare like the main keys. The order of
    // checks matters. F1 works on any page. F5, F9 and the Ctrl keys work only on the script page,
    // but from any control there. The remaining keys work only in the editor itself, and only
    // while no popup list is open. A return of true means the key was consumed.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (key == Qt::Key_F1 && mods == Qt::NoModifier) {
        ui->helpButton->click();
        return true;
    }
    if (ui->pages->currentWidget() != ui->scriptPage)
        return false;
    if (mods == Qt::NoModifier && key == Qt::Key_F5) {
        onRefreshScript();
        return true;
    }
    if (mods == Qt::NoModifier && key == Qt::Key_F9) {
        onRunScript();
        return true;
    }
    // Ctrl+F, D, R and S work from any control of the script page; other Ctrl keys fall through to
    // the checks below.
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_F: onFind(); return true;
        case Qt::Key_D: onComment(); return true;
        case Qt::Key_R: onReplace(); return true;
        case Qt::Key_S: onSave(); return true;
        default: break;
        }
    }
    // The keys of the context menu's items, in the editor while no popup list is open (an open
    // list takes Tab and Escape itself).
    if (!toEditor || wordCompletion->isVisible() || templateCompletion->isVisible())
        return false;
    // Ctrl+J opens the template list only when neither list is open, so a Ctrl+J pressed inside an
    // open list is left to that list.
    if (mods == Qt::ControlModifier && key == Qt::Key_J) {
        templateCompletion->popUp();
        return true;
    }
    // Only Ctrl+Shift+Z is taken here. Ctrl+Z and the cut, copy, paste and select-all keys are not
    // consumed and reach the editor's own key bindings.
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Z) {
        onRedo();
        return true;
    }
    // A plain Tab goes to onIndent instead of the editor's own Tab handling.
    if (mods == Qt::NoModifier && key == Qt::Key_Tab) {
        onIndent();
        return true;
    }
    // Shift+Tab usually arrives as Key_Backtab, which is accepted with any modifiers.
    if ((mods == Qt::ShiftModifier && key == Qt::Key_Tab) || key == Qt::Key_Backtab) {
        onUnindent();
        return true;
    }
    // Escape closes the window only from the editor; on other controls this method does not handle
    // it.
    if (mods == Qt::NoModifier && key == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}
