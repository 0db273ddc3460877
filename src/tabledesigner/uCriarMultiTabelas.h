#pragma once
// The table creator: a tool window beside the main window in which one new table at a time is
// designed as rows of a grid (one row per field) and created with its CREATE TABLE script.
//
//   TfCriarMultiTabelas::abre(mainWindow);   // the main window's new-table button
//   fCriarMultiTabelas->close();
//   if (fCriarMultiTabelas && fCriarMultiTabelas->FechamentoCancelado) stop();
//
// The grid's rows live in the dataset MultiCreateTables and are normalised as they are posted
// (CreateTableRows.h). The script page shows the script built from the grid, anew on every
// visit and on F5; it is an SQL editor with the SQL editor's tools, completion (Ctrl+Space)
// and statement templates (Ctrl+J), and F9 runs its text as the create button runs the
// design's script, stopping at the first failing statement (uCriarMultiTabelas_script.cpp).
// Main thread only.
#include "sql/CreateTableStatements.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

class CompletionPopup;
class DesignGridModel;
class EditorCompletion;
class EditorSearch;
class FindTextDialog;
class QKeyEvent;
class QMenu;
class QsciScintilla;
class QTimer;
class ReplaceTextDialog;
namespace db {
class Dataset;
}
namespace Ui {
class TfCriarMultiTabelas;
}

class TfCriarMultiTabelas : public QWidget {
    Q_OBJECT
public:
    // `owner` is the main window: the window stays beside it and is freed with it.
    explicit TfCriarMultiTabelas(QWidget *owner = nullptr);
    ~TfCriarMultiTabelas() override;

    // The main window's new-table button: creates the window when there is none, restores it
    // when minimised, shows its first page and brings it forward (a design is kept).
    static void abre(QWidget *owner);

    // The clock of the script's header; tests put a fixed one in.
    static std::function<QDateTime()> &relogio();

    std::unique_ptr<Ui::TfCriarMultiTabelas> ui;
    db::Dataset *MultiCreateTables = nullptr;
    DesignGridModel *modeloGrade = nullptr;
    QsciScintilla *EditorSQL = nullptr;
    QTimer *Timer1 = nullptr;

    // The script page's context menu, find and replace (the dialogs once shown), word
    // completion (SynCompletion1, opened after a typed "." by Timer3) and statement templates.
    QMenu *PopupMenu1 = nullptr;
    EditorSearch *busca = nullptr;
    FindTextDialog *FindDialog1 = nullptr;
    ReplaceTextDialog *ReplaceDialog1 = nullptr;
    EditorCompletion *completion = nullptr;
    CompletionPopup *SynCompletion1 = nullptr;
    CompletionPopup *SynCompletion2 = nullptr;
    QTimer *Timer3 = nullptr;

    int ContadorLinhas = 0;
    QString ListaDominios;
    QString UltimaLinhaClicada;
    bool FechamentoCancelado = false;

private:
    bool linhaInseridaAlterada = false;

public:
    // Also the refresh after the main window switched the current database.
    void FormShow();
    void Timer1Timer();
    void TabSheet1Show();
    void TabSheet2Show();

    // The script of the current family from the design (posting a pending row first).
    QString MontaScriptTabelaMySQL();
    QString MontaScriptTabelaFirebird();
    QString MontaScriptTabelaSQLite();
    QString MontaScriptTabelaPostgreSQL();
    QString MontaScript();

    void SpeedButton1Click(); // row up
    void SpeedButton2Click(); // row down
    void SpeedButton3Click(); // insert a row at the cursor and post it
    void SpeedButton4Click(); // append a row, left in insert state
    void SpeedButton5Click(); // delete the selected rows
    void SpeedButton6Click(); // create the table

    // The script page's commands.
    void btedDesfazerClick();
    void btedRefaserClick();
    void btedCopiarClick();
    void btedColarClick();
    void btedRecortarClick();
    void btedSalvarClick(); // the editor's text to a file the user names
    void btedSelecionarTudoClick();
    void btedExcluirTextoClick();
    void btedExecutarScriptClick(); // F9: the editor's text on the script runner
    void btedAvancarBlocoClick();
    void btedRecuarBlocoClick();
    void btedAtualizarClick(); // F5: the script built anew from the design
    void btedConvMaiusculaClick();
    void btedConvMinusculaClick();
    void btedAlternaCaixaClick();
    void btedComentarClick();
    void btedLocalizarClick();
    void btedSubstituirClick();
    bool FindSynEdit();
    bool FindReplaceSynEdit();
    void ReplaceSynEdit(bool todos);
    // The vendor's reference page for CREATE TABLE of the current family (F1).
    void btAjudaClick();
    // Undo, redo, cut, copy and paste enabled as the editor allows.
    void EditorSQLChange();

    // The pick list of a grid column at a row (empty: free text).
    QStringList listaEscolha(const QString &campo, int linha) const;

signals:
    // A script of the window ran (the create button, F9), to its end or up to a statement
    // after the first that failed: the database's objects may have changed, so lists of them
    // are due for a reload.
    void objetosAlterados();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void configuraGrade();
    void criaPaginaScript();
    // `paraEditor`: the key goes to the script editor.
    bool FormKeyDown(QKeyEvent *event, bool paraEditor);
    void MultiCreateTablesAfterInsert();
    void MultiCreateTablesBeforePost();
    void atualizaNumCampos();
    // Runs a script of the window (SQLite: inside one transaction) on the shared script
    // processor; it stops at the first statement that fails and says which in the error box.
    // Success is told in an information box. True when the whole script ran.
    bool executaScript(const QString &script);
    // The rows of the grid in order, for the builders.
    sql::CreateTableDesign desenho();
    sql::CreateTableColumn linhaAtual() const;
    sql::CreateTableColumn linhaDe(int row) const;
    void gravaLinhaAtual(const sql::CreateTableColumn &linha);
    QString prefixoCampoNovo() const;
    void trocaLinhas(int de, int para);
    QList<int> linhasSelecionadas() const;
    // The collation choices: the empty item (no COLLATE option: the table takes its database's
    // default), then the collations of the current database's character set, then the others.
    // The choice made stays.
    void ordenaColacoes();
};

// The window while it exists, else nullptr.
extern TfCriarMultiTabelas *fCriarMultiTabelas;
