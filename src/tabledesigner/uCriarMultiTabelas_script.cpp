// The table creator's script page: the editor of the generated script with its tool bar,
// context menu and keys, find and replace, completion, saving, rebuilding, running and help.
#include "tabledesigner/uCriarMultiTabelas.h"

#include "core/EditorScrollWidth.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScriptSavePath.h"
#include "core/SqlHighlighter.h"
#include "core/WebAddresses.h"
#include "core/uDados.h"
#include "db/SqlException.h"
#include "desktop/Desktop.h"
#include "sql/EditorTemplates.h"
#include "sqleditor/CompletionPopup.h"
#include "sqleditor/EditorCompletion.h"
#include "sqleditor/EditorGlyphs.h"
#include "sqleditor/EditorSearch.h"
#include "sqleditor/EditorTools.h"
#include "sqleditor/ScriptFile.h"
#include "ui_uCriarMultiTabelas.h"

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
struct Comando {
    // Object name of the tool button, found with findChild in criaPaginaScript and used without a
    // null check, so each entry needs a matching button in the form; an entry with nullptr here is
    // a separator, and the loop reads no other member of it.
    const char *botao;
    // Language key of the tool button's tooltip, looked up in Idioma.
    const char *dicaKey;
    // Object name of the context-menu action; EditorSQLChange finds the undo, redo, copy, cut and
    // paste items by these names, so a rename must also be made in its table.
    const char *item;
    const char *legendaKey;
    // Only shown after a tab in the menu item's text; it binds no key, since the keys are handled
    // in FormKeyDown, so changing it here changes no behaviour.
    const char *tecla;
    EditorGlyph glyph;
    // Called by both the button and the menu item; only the exit entry has nullptr, and for it
    // both close the window.
    void (TfCriarMultiTabelas::*acao)();
};

// In the order of the context menu; nullptr marks a separator.
const Comando kComandos[] = {
    {"btedAtualizar", languageKey("btools_sinc_tab"), "miAtualizar", languageKey("btools_sinc_tab2"), "F5", EditorGlyph::Refresh, &TfCriarMultiTabelas::btedAtualizarClick},
    {"btedSalvar", languageKey("btools_salvar_script"), "miExecutarScript", languageKey("btools_salvar_script2"), "Ctrl+S", EditorGlyph::Save, &TfCriarMultiTabelas::btedSalvarClick},
    {"btedExecutarScript", languageKey("btools_exec_tab"), "miExecutar", languageKey("btools_exec_tab2"), "F9", EditorGlyph::RunScript, &TfCriarMultiTabelas::btedExecutarScriptClick},
    {},
    {"btedDesfazer", languageKey("btools_desfazer"), "mDesfazer", languageKey("btools_desfazer2"), "Ctrl+Z", EditorGlyph::Undo, &TfCriarMultiTabelas::btedDesfazerClick},
    {"btedRefaser", languageKey("btools_refazer"), "mRefazer", languageKey("btools_refazer2"), "Ctrl+Shift+Z", EditorGlyph::Redo, &TfCriarMultiTabelas::btedRefaserClick},
    {},
    {"btedRecortar", languageKey("btools_recortar"), "mRecortar", languageKey("btools_recortar2"), "Ctrl+X", EditorGlyph::Cut, &TfCriarMultiTabelas::btedRecortarClick},
    {"btedCopiar", languageKey("btools_copiar"), "mCopiar", languageKey("btools_copiar2"), "Ctrl+C", EditorGlyph::Copy, &TfCriarMultiTabelas::btedCopiarClick},
    {"btedColar", languageKey("btools_colar"), "mColar", languageKey("btools_colar2"), "Ctrl+V", EditorGlyph::Paste, &TfCriarMultiTabelas::btedColarClick},
    {"btedExcluirTexto", languageKey("btools_excluir"), "MenuItem14", languageKey("btools_excluir"), nullptr, EditorGlyph::Clear, &TfCriarMultiTabelas::btedExcluirTextoClick},
    {},
    {"btedAvancarBloco", languageKey("btools_avancar"), "MenuItem12", languageKey("btools_avancar2"), "Tab", EditorGlyph::Indent, &TfCriarMultiTabelas::btedAvancarBlocoClick},
    {"btedRecuarBloco", languageKey("btools_recuar"), "MenuItem11", languageKey("btools_recuar2"), "Shift+Tab", EditorGlyph::Unindent, &TfCriarMultiTabelas::btedRecuarBlocoClick},
    {"btedConvMaiuscula", languageKey("btools_maiusculas"), "MenuItem10", languageKey("btools_maiusculas"), nullptr, EditorGlyph::UpperCase, &TfCriarMultiTabelas::btedConvMaiusculaClick},
    {"btedConvMinuscula", languageKey("btools_minusculas"), "MenuItem9", languageKey("btools_minusculas"), nullptr, EditorGlyph::LowerCase, &TfCriarMultiTabelas::btedConvMinusculaClick},
    {"btedAlternaCaixa", languageKey("btools_alternacaixa"), "MenuItem8", languageKey("btools_alternacaixa"), nullptr, EditorGlyph::SwapCase, &TfCriarMultiTabelas::btedAlternaCaixaClick},
    {},
    {"btedLocalizar", languageKey("btools_localizar"), "MenuItem6", languageKey("btools_localizar2"), "Ctrl+F", EditorGlyph::Find, &TfCriarMultiTabelas::btedLocalizarClick},
    {"btedSubstituir", languageKey("btools_substituir"), "MenuItem1", languageKey("btools_substituir2"), "Ctrl+R", EditorGlyph::Replace, &TfCriarMultiTabelas::btedSubstituirClick},
    {"btedComentar", languageKey("btools_comentar"), "MenuItem2", languageKey("btools_comentar2"), "Ctrl+D", EditorGlyph::Comment, &TfCriarMultiTabelas::btedComentarClick},
    {"btedSelecionarTudo", languageKey("btools_selecionar"), "MenuItem4", languageKey("btools_selecionar2"), "Ctrl+A", EditorGlyph::SelectAll, &TfCriarMultiTabelas::btedSelecionarTudoClick},
    {},
    {"btedSair", languageKey("sair"), "mSair", languageKey("sair"), "Esc", EditorGlyph::Exit, nullptr},
};

// The vendor's reference page for CREATE TABLE of a family ("" for none).
QString paginaReferencia(const QString &familia)
{
    // The family is passed as Latin-1 bytes and the returned address is read back as Latin-1.
    return QLatin1String(web::referencePage(familia.toLatin1().constData(), web::ReferenceTopic::CreateTable));
}

} // namespace

// EditorSQLChange and FormKeyDown use EditorSQL, PopupMenu1, SynCompletion1 and SynCompletion2
// with no null checks, so this must run before either can be reached.
void TfCriarMultiTabelas::criaPaginaScript()
{
    // The editor of the generated script, editable by hand until the page is left or F5.
    EditorSQL = new QsciScintilla(ui->TabSheet2);
    EditorSQL->setObjectName(QStringLiteral("EditorSQL"));
    EditorSQL->setUtf8(true);
    // Lines typed into the editor end in CR LF, and so do the text that is saved and the text that
    // is run.
    EditorSQL->setEolMode(QsciScintilla::EolWindows);
    const QFont fonte = SqlHighlighter::fixedPitchFont();
    EditorSQL->setFont(fonte);
    // Without the data module or its SQL lexer, the editor stays plain text with no highlighting.
    if (dm && dm->SynSQLSyn1)
        EditorSQL->setLexer(dm->SynSQLSyn1);
    EditorSQL->setTabWidth(2);
    EditorSQL->setIndentationsUseTabs(false);
    EditorSQL->setTabIndents(true);
    EditorSQL->setAutoIndent(true);
    EditorSQL->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    scrollWidthFollowsText(EditorSQL);
    // A column selection may reach past the end of shorter lines.
    EditorSQL->SendScintilla(QsciScintilla::SCI_SETVIRTUALSPACEOPTIONS, QsciScintilla::SCVS_RECTANGULARSELECTION);
    EditorSQL->setMarginType(0, QsciScintilla::NumberMargin);
    EditorSQL->setMarginLineNumbers(0, true);
    // The number margin is as wide as the text "00000", which fits five digits.
    EditorSQL->setMarginWidth(0, QStringLiteral("00000"));
    // Margin 1 marks the lines changed by hand; F5 clears the marks and saving marks them as
    // saved.
    editortools::showChangedLines(EditorSQL, 1);
    // A custom policy stops the editor's own menu, so the request below can open PopupMenu1 at the
    // click point.
    EditorSQL->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->TabSheet2->layout()->addWidget(EditorSQL);

    // Tool bar and context menu.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (const Comando &comando : kComandos) {
        if (!comando.botao) {
            PopupMenu1->addSeparator();
            continue;
        }
        QAction *item = PopupMenu1->addAction(editorGlyph(comando.glyph), Idioma->value(comando.legendaKey));
        item->setObjectName(QString::fromLatin1(comando.item));
        // QMenu shows the text after a tab in its shortcut column, for example "Refresh\tF5".
        if (comando.tecla)
            item->setText(item->text() + QLatin1Char('\t') + QString::fromLatin1(comando.tecla));
        auto *botao = findChild<QToolButton *>(QString::fromLatin1(comando.botao));
        botao->setIcon(editorGlyph(comando.glyph));
        botao->setToolTip(Idioma->value(comando.dicaKey));
        if (comando.acao) {
            connectHandler(item, &QAction::triggered, this, comando.acao);
            connectHandler(botao, &QToolButton::clicked, this, comando.acao);
        } else {
            connectHandler(item, &QAction::triggered, this, [this] { close(); });
            connectHandler(botao, &QToolButton::clicked, this, [this] { close(); });
        }
    }
    connect(EditorSQL, &QWidget::customContextMenuRequested, this, [this](const QPoint &onde) {
        PopupMenu1->exec(EditorSQL->mapToGlobal(onde));
    });
    // Undo, redo and selection change with the text or the selection, and paste availability
    // changes with the clipboard, so all three signals re-run the same check.
    connectHandler(EditorSQL, &QsciScintilla::textChanged, this, &TfCriarMultiTabelas::EditorSQLChange);
    connectHandler(EditorSQL, &QsciScintilla::selectionChanged, this, &TfCriarMultiTabelas::EditorSQLChange);
    connectHandler(QApplication::clipboard(), &QClipboard::dataChanged, this, &TfCriarMultiTabelas::EditorSQLChange);
    // Sets the initial state: with an empty editor, undo, redo, copy and cut start disabled.
    EditorSQLChange();

    // The lambda hands over the editor each time the search needs it, rather than a pointer fixed
    // at this moment.
    busca = new EditorSearch(
        this, [this] { return EditorSQL; }, languageKey("dctab_c2"));

    // Word completion (Ctrl+Space, and after a typed ".") and the statement templates (Ctrl+J).
    completion = new EditorCompletion(EditorSQL);
    SynCompletion1 = completion->popup();
    // The popup and timer of the word completion are kept so that FormKeyDown can see whether a
    // list is open.
    Timer3 = completion->timer();
    SynCompletion2 = new CompletionPopup(EditorSQL);
    SynCompletion2->setObjectName(QStringLiteral("SynCompletion2"));
    // Every entry of this list is a statement template, whatever its text.
    SynCompletion2->setKindOf([](const QString &) { return CompletionKind::Template; });
    SynCompletion2->setVisibleRows(6);
    SynCompletion2->setItems(sql::statementTemplates());
    connectHandler(SynCompletion2, &CompletionPopup::accepted, this,
                   [this](const QString &modelo) { SynCompletion2->replaceTypedWord(modelo); });

    connectHandler(ui->btAjuda, &QPushButton::clicked, this, &TfCriarMultiTabelas::btAjudaClick);
    // The window sees keys before its controls (FormKeyDown).
    qApp->installEventFilter(this);
}

void TfCriarMultiTabelas::EditorSQLChange()
{
    const bool desfaz = EditorSQL->isUndoAvailable();
    const bool refaz = EditorSQL->isRedoAvailable();
    const bool selecao = EditorSQL->hasSelectedText();
    // Paste is asked of Scintilla itself, since QsciScintilla has no query for it.
    const bool cola = EditorSQL->SendScintilla(QsciScintilla::SCI_CANPASTE);
    // Each tool button with its context-menu item.
    const struct {
        const char *botao;
        const char *item;
        bool ativo;
    } estados[] = {
        {"btedDesfazer", "mDesfazer", desfaz},
        {"btedRefaser", "mRefazer", refaz},
        {"btedCopiar", "mCopiar", selecao},
        {"btedRecortar", "mRecortar", selecao},
        {"btedColar", "mColar", cola},
    };
    // Each button and its menu item are enabled or disabled together; a missing object name would
    // make findChild return null here.
    for (const auto &estado : estados) {
        findChild<QToolButton *>(QLatin1String(estado.botao))->setEnabled(estado.ativo);
        PopupMenu1->findChild<QAction *>(QLatin1String(estado.item))->setEnabled(estado.ativo);
    }
}

// --- simple commands -----------------------------------------------------------------------

void TfCriarMultiTabelas::btedDesfazerClick()
{
    EditorSQL->undo();
    // Refreshes the buttons at once, rather than waiting for a change signal.
    EditorSQLChange();
}

void TfCriarMultiTabelas::btedRefaserClick()
{
    EditorSQL->redo();
    EditorSQLChange();
}

void TfCriarMultiTabelas::btedCopiarClick()
{
    EditorSQL->copy();
    EditorSQLChange();
}

void TfCriarMultiTabelas::btedRecortarClick()
{
    EditorSQL->cut();
    EditorSQLChange();
}

void TfCriarMultiTabelas::btedColarClick()
{
    // No refresh follows, because the pasted text fires textChanged.
    EditorSQL->paste();
}

void TfCriarMultiTabelas::btedSelecionarTudoClick()
{
    EditorSQL->selectAll();
}

void TfCriarMultiTabelas::btedExcluirTextoClick()
{
    editortools::clearAll(EditorSQL);
}

void TfCriarMultiTabelas::btedAvancarBlocoClick()
{
    editortools::indent(EditorSQL);
}

void TfCriarMultiTabelas::btedRecuarBlocoClick()
{
    editortools::unindent(EditorSQL);
}

void TfCriarMultiTabelas::btedConvMaiusculaClick()
{
    // The Tdm converter is applied to the selected text only.
    editortools::changeSelectionCase(EditorSQL, &Tdm::ConverteMaiusculas);
}

void TfCriarMultiTabelas::btedConvMinusculaClick()
{
    editortools::changeSelectionCase(EditorSQL, &Tdm::ConverteMinusculas);
}

void TfCriarMultiTabelas::btedAlternaCaixaClick()
{
    editortools::changeSelectionCase(EditorSQL, &Tdm::AlternaCaixa);
}

void TfCriarMultiTabelas::btedComentarClick()
{
    editortools::toggleComment(EditorSQL);
}

// --- the script ------------------------------------------------------------------------------

void TfCriarMultiTabelas::btedAtualizarClick()
{
    // Drops any hand edits, and clears the undo history so that undo cannot bring back the old
    // text; the change marks start again from this text.
    EditorSQL->setText(MontaScript());
    EditorSQL->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editortools::clearChangedLines(EditorSQL);
    EditorSQLChange();
}

void TfCriarMultiTabelas::btedSalvarClick()
{
    // The suggested path is script.sql in the home folder; an empty answer means the dialog was
    // cancelled, and nothing is written.
    const QString caminho = askScriptSavePath(this, QStringLiteral("Salvar Script SQL como"),
                                              QDir::home().filePath(QStringLiteral("script.sql")));
    if (caminho.isEmpty())
        return;
    try {
        writeScriptFile(caminho, EditorSQL->text(), ScriptEncoding::Utf8);
        // Lines are marked as saved only after a write that succeeds; a failed write leaves the
        // marks and shows the failure text.
        editortools::markChangedLinesSaved(EditorSQL);
    } catch (const std::exception &) {
        showError(failureText(QStringLiteral("dedit_12"), currentFailureMessage()));
    }
}

void TfCriarMultiTabelas::btedExecutarScriptClick()
{
    // The design and the editor stay as they are, whatever the outcome.
    executaScript(EditorSQL->text());
}

void TfCriarMultiTabelas::btAjudaClick()
{
    // TipoBanco picks the family; with no page for it nothing happens, and a warning appears only
    // when the desktop cannot open the address.
    const QString endereco = paginaReferencia(TipoBanco);
    if (!endereco.isEmpty() && !desktop::seam().openUrl(endereco))
        showWarning(formatPercentS(Idioma->value("nao_possivel_abrir_endereco"), {endereco}));
}

// --- find and replace ------------------------------------------------------------------------

void TfCriarMultiTabelas::btedLocalizarClick()
{
    busca->mostraLocalizar();
    // The dialog pointer is read again after each show, so the field follows the dialog the search
    // holds.
    FindDialog1 = busca->findDialog();
}

void TfCriarMultiTabelas::btedSubstituirClick()
{
    busca->mostraSubstituir();
    ReplaceDialog1 = busca->replaceDialog();
}

bool TfCriarMultiTabelas::FindSynEdit()
{
    return busca->localiza();
}

bool TfCriarMultiTabelas::FindReplaceSynEdit()
{
    return busca->localizaParaSubstituir();
}

void TfCriarMultiTabelas::ReplaceSynEdit(bool todos)
{
    busca->substitui(todos);
}

// --- keys ------------------------------------------------------------------------------------

bool TfCriarMultiTabelas::FormKeyDown(QKeyEvent *event, bool paraEditor)
{
    // The keypad modifier is masked off, so Enter or digits on the keypad count like the main
    // keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int tecla = event->key();
    // F1 works on every page of the window; all other keys below work only on the script page.
    if (tecla == Qt::Key_F1 && mods == Qt::NoModifier) {
        ui->btAjuda->click();
        return true;
    }
    if (ui->PageControl1->currentWidget() != ui->TabSheet2)
        return false;
    if (mods == Qt::NoModifier && tecla == Qt::Key_F5) {
        btedAtualizarClick();
        return true;
    }
    if (mods == Qt::NoModifier && tecla == Qt::Key_F9) {
        btedExecutarScriptClick();
        return true;
    }
    // These four work on the script page wherever the focus is, even outside the editor.
    if (mods == Qt::ControlModifier) {
        switch (tecla) {
        case Qt::Key_F: btedLocalizarClick(); return true;
        case Qt::Key_D: btedComentarClick(); return true;
        case Qt::Key_R: btedSubstituirClick(); return true;
        case Qt::Key_S: btedSalvarClick(); return true;
        default: break;
        }
    }
    // The keys of the context menu's items, in the editor while no popup list is open (an open
    // list takes Tab and Escape itself).
    if (!paraEditor || SynCompletion1->isVisible() || SynCompletion2->isVisible())
        return false;
    if (mods == Qt::ControlModifier && tecla == Qt::Key_J) {
        SynCompletion2->popUp();
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && tecla == Qt::Key_Z) {
        btedRefaserClick();
        return true;
    }
    if (mods == Qt::NoModifier && tecla == Qt::Key_Tab) {
        btedAvancarBlocoClick();
        return true;
    }
    // Shift+Tab often arrives as Key_Backtab, which is accepted whatever its modifiers.
    if ((mods == Qt::ShiftModifier && tecla == Qt::Key_Tab) || tecla == Qt::Key_Backtab) {
        btedRecuarBlocoClick();
        return true;
    }
    // Escape closes the window only from the editor and only when no list is open; an open list
    // takes Escape itself.
    if (mods == Qt::NoModifier && tecla == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}
