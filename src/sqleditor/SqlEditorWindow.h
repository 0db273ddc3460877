#pragma once
// The SQL editor window: any number of editor tabs (each a SqlEditorTab, SqlEditorTab.h)
// with the toolbar, menus and keys that act on the active tab, beside the main window.
//
//   SqlEditorWindow::abre(mainWindow);                 // opens or raises it (one new tab at first)
//   fScriptSQL->btedNovoClick();                   // a new tab, the last page
//   panelOfTab(last page)->scriptEditor()->setText(ddl);
//   fScriptSQL->close(); if (fScriptSQL && fScriptSQL->FechamentoCancelado) stop();
//
// A tab closes only once its text is saved or the user chose not to save it: a cancelled or
// failed save keeps the tab and its text, and a window that was closing stays open with
// FechamentoCancelado set. Files are written atomically in the encoding and line ends they
// were read with.
#include "sqleditor/FindReplaceDialogs.h"

#include <QMainWindow>
#include <memory>

class EditorSearch;
class QAction;
class QMenu;
class QsciScintilla;
class SqlEditorTab;
namespace Ui {
class SqlEditorWindow;
}

class SqlEditorWindow : public QMainWindow {
    Q_OBJECT
public:
    // `owner` is the main window: the window stays beside it and is freed with it.
    explicit SqlEditorWindow(QWidget *owner = nullptr);
    ~SqlEditorWindow() override;

    std::unique_ptr<Ui::SqlEditorWindow> ui;
    bool FechamentoCancelado = false;
    int Tag = 0;
    QMenu *editorMenu = nullptr;
    // The find and replace dialogs once shown (kept by `busca`, EditorSearch.h).
    FindTextDialog *findDialog = nullptr;
    ReplaceTextDialog *replaceDialog = nullptr;
    EditorSearch *busca = nullptr;

    // The main window's SQL editor button: without a connection an information box and
    // nothing else; otherwise the window is created when needed, its status bar copied from
    // `owner`'s labels and pictures of the same names, and shown in front.
    static void abre(QWidget *owner);
    // A new, empty tab as the last page and its panel, the window in front: a new tab of the
    // open window, or the window opened by abre with its first tab. nullptr when the window
    // did not open (no connection: abre has said so).
    //
    //   if (SqlEditorTab *p = SqlEditorWindow::abreNovaAba(this)) p->scriptEditor()->setText(ddl);
    static SqlEditorTab *abreNovaAba(QWidget *owner);

    // The active tab and its panel (nullptr when there is none).
    QWidget *abaAtiva() const;
    SqlEditorTab *painelAtivo() const;
    static SqlEditorTab *painelDaAba(QWidget *aba);
    // Tab state: modified (ImageIndex 1) or not (0).
    static bool abaModificada(QWidget *aba);
    void marcaAba(QWidget *aba, bool modificada);

    void FormShow(); // also the refresh after a switch of the current database
    void FormActivate();
    void btedNovoClick();
    void btedAbrirClick();
    bool btedSalvarClick(); // false when the tab is still unsaved (cancelled or failed)
    bool btedSalvarComoClick();
    void btedSalvarTudoClick();
    void btedVisualizarImprimirClick();
    void btedImprimirClick();
    void btedExecutarConsultaClick();
    void btedExecutarScriptClick();
    void btedApagarScriptClick();
    void btedAvancarBlocoClick();
    void btedRecuarBlocoClick();
    void btedFonteMaiusculaClick();
    void btedFonteMinusculaClick();
    void btedFonteAlternaClick();
    void btedLocalizarClick();
    void btedSubstituirClick();
    void btedComentarClick();
    void btedPainelInferiorClick();
    // Closes the active tab after the save question; false when it stays (Cancel, or a save
    // that was cancelled or failed).
    bool mFecharClick();
    void onEditorTabChanged();

    // The searches the find and replace dialogs ask for; both return whether text was found.
    bool FindSynEdit();
    bool FindReplaceSynEdit();
    // Replace (the selection, then the next match) or replace all (with its count shown).
    void ReplaceSynEdit(bool todos);

    // The caret position label and the undo/redo/cut/copy/paste enabling, for the active editor.
    void atualizaEstadoEditor();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void criaComandos();
    QWidget *owner() const;
    // paraEditor: the key goes to the active tab's editor.
    bool FormKeyDown(QKeyEvent *event, bool paraEditor);
    QsciScintilla *editorAtivo() const;
    // Asks the save question for the tab and saves on Yes; false when the tab must stay.
    bool perguntaSalvar(QWidget *aba);
    bool salvaAba(QWidget *aba, bool pedeNome);
    void fechaPainel(QWidget *aba);
    void imprime(bool previa);

    QAction *m_desfazer = nullptr;
    QAction *m_refazer = nullptr;
    QAction *m_recortar = nullptr;
    QAction *m_copiar = nullptr;
    QAction *m_colar = nullptr;
};

// The window while it exists, else nullptr.
extern SqlEditorWindow *fScriptSQL;
