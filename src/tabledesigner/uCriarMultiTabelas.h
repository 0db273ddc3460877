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
// visit. Main thread only.
#include "sql/CreateTableStatements.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

class QsciScintilla;
class QTimer;
class DesignGridModel;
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

    // The pick list of a grid column at a row (empty: free text).
    QStringList listaEscolha(const QString &campo, int linha) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void configuraGrade();
    void MultiCreateTablesAfterInsert();
    void MultiCreateTablesBeforePost();
    void atualizaNumCampos();
    // The rows of the grid in order, for the builders.
    sql::CreateTableDesign desenho();
    sql::CreateTableColumn linhaAtual() const;
    sql::CreateTableColumn linhaDe(int row) const;
    void gravaLinhaAtual(const sql::CreateTableColumn &linha);
    QString prefixoCampoNovo() const;
    void trocaLinhas(int de, int para);
    QList<int> linhasSelecionadas() const;
    QString colacaoPadrao() const;
};

// The window while it exists, else nullptr.
extern TfCriarMultiTabelas *fCriarMultiTabelas;
