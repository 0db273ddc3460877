// Dropping the selected tables, the selected fields, keys and foreign keys of the current
// table, and deleting every row of a table. Each action asks, builds one script
// (sql/DropStatements.h) and runs it through ProcessadorSQL on the main thread, then reloads
// what changed and reports.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/uDados.h"
#include "db/SqlException.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/ObjectDrops.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/uPrincipal_ui.h"
#include "sql/DropStatements.h"

void TfrmInicial::ConectaExclusoes()
{
    connectHandler(ui->btExcluirTabela, &QToolButton::clicked, this, &TfrmInicial::btExcluirTabelaClick);
    connectHandler(MenuItem43, &QAction::triggered, this, &TfrmInicial::btExcluirTabelaClick);
    connectHandler(MenuItem44, &QAction::triggered, this, &TfrmInicial::MenuItem44Click);
    connectHandler(ui->btExcluirCampos, &QToolButton::clicked, this, &TfrmInicial::btExcluirCamposClick);
    connectHandler(MenuItem251, &QAction::triggered, this, &TfrmInicial::btExcluirCamposClick);
    connectHandler(ui->btExcluirChaves, &QToolButton::clicked, this, &TfrmInicial::ToolButton4Click);
    connectHandler(MenuItem272, &QAction::triggered, this, &TfrmInicial::ToolButton4Click);
    connectHandler(ui->btExcluirRelac, &QToolButton::clicked, this, &TfrmInicial::ToolButton7Click);
    connectHandler(MenuItem278, &QAction::triggered, this, &TfrmInicial::ToolButton7Click);
}

void TfrmInicial::executaExclusao(const QString &script, bool reconecta, const std::function<void()> &recarga,
                                  const QString &sucesso)
{
    runDropScript(
        script, reconecta, [this] { dataTab()->closeRows(DataTab::Forget::Nothing); }, recarga, sucesso);
}

// --- the object lists ------------------------------------------------------------------------

void TfrmInicial::btExcluirTabelaClick()
{
    if (!mTabelas->active() || mTabelas->isEmpty())
        return;
    ObjectGrid *grade = gradeObjetos(ui->GridTabelas);
    const QList<int> linhas =
        askDropRows(grade, mTabelas, Idioma->value("excluir_tbs_select"),
                    formatPercentS(Idioma->value("excluir_tb_select"), {mTabelas->fieldText(QStringLiteral("nome_tabela"))}));
    // The reload of the tables list starts the data tab afresh.
    if (linhas.isEmpty() || !dataTab()->mayReset())
        return;
    const DisabledWhileDropping controles{ui->GridTabelas, ui->ToolBar7};
    const QStringList tabelas = rowTexts(mTabelas, linhas, "nome_tabela");
    endMultiSelection(grade);
    executaExclusao(
        sql::dropTablesScript(Conexao->family(), tabelas), reconnectsForDrop(Conexao->family()),
        [this] { btAtualizaTabelasClick(); }, Idioma->value("sucesso_excluir_tabelas"));
}

void TfrmInicial::MenuItem44Click()
{
    if (!mTabelas->active() || mTabelas->isEmpty() || mTabelas->recNo() < 0)
        return;
    const QString tabela = mTabelas->fieldText(QStringLiteral("nome_tabela"));
    if (!askYesNo(formatPercentS(Idioma->value("conf_exc_dados_tabela"), {tabela})))
        return;
    // The data tab shows the rows again afterwards: its pending edits are settled first.
    if (dataTab()->isOpen() && !dataTab()->mayReset())
        return;
    const db::Family familia = Conexao->family();
    executaExclusao(
        sql::deleteAllRowsScript(familia, tabela), familia == db::Family::SQLite,
        [this, tabela] {
            if (dataTab()->chosenTable() == tabela)
                dataTab()->openChosenTable();
        },
        formatPercentS(Idioma->value("sucesso_excluir_tabela"), {tabela}));
}

// --- the table's fields, keys and foreign keys -------------------------------------------------

void TfrmInicial::recarregaEstruturaTabela()
{
    carregaPropriedades([this] {
        AtualizaCamposTabela();
        AtualizaChavesTabela();
        AtualizaChavesEstrangeirasTabela();
        AtualizaDDLTabela();
        ConfGridsTabela();
    });
    if (dataTab()->isOpen())
        dataTab()->openChosenTable();
}

void TfrmInicial::btExcluirCamposClick()
{
    if (mCampos->isEmpty() || mTabelas->isEmpty() || mTabelas->recNo() < 0)
        return;
    const QString tabela = mTabelas->fieldText(QStringLiteral("nome_tabela"));
    ObjectGrid *grade = gradeObjetos(ui->GridCamposTabela);
    // Without any field left there is no table: the table itself is dropped.
    if (mCampos->rowCount() == 1 || multiSelectedRows(grade).size() == mCampos->rowCount()) {
        excluiTabelaDosCampos(tabela);
        return;
    }
    const QList<int> linhas =
        askDropRows(grade, mCampos, Idioma->value("excluir_campos_sel"),
                    formatPercentS(Idioma->value("conf_excluir_campo"), {mCampos->text(mCampos->recNo(), 0)}));
    if (linhas.isEmpty() || (dataTab()->isOpen() && !dataTab()->mayReset()))
        return;
    const DisabledWhileDropping controles{ui->GridCamposTabela, ui->ToolBar11};
    const QStringList campos = rowTexts(mCampos, linhas, 0);
    endMultiSelection(grade);
    executaExclusao(
        sql::dropFieldsScript(Conexao->family(), tabela, campos), false,
        [this] { recarregaEstruturaTabela(); }, Idioma->value("sucesso_exc_campos"));
}

void TfrmInicial::excluiTabelaDosCampos(const QString &tabela)
{
    if (!askYesNo(Idioma->value("sel_todos_campos_excl_tabela")) || !dataTab()->mayReset())
        return;
    const db::Family familia = Conexao->family();
    executaExclusao(
        sql::dropTablesScript(familia, {tabela}), familia == db::Family::Firebird || familia == db::Family::SQLite,
        [this] {
            btAtualizaTabelasClick();
            endMultiSelection(gradeObjetos(ui->GridTabelas));
            endMultiSelection(gradeObjetos(ui->GridCamposTabela));
        },
        Idioma->value("tab_exc_sucesso"));
}

void TfrmInicial::ToolButton4Click()
{
    if (mChaves->isEmpty() || mTabelas->isEmpty() || mTabelas->recNo() < 0)
        return;
    const QString tabela = mTabelas->fieldText(QStringLiteral("nome_tabela"));
    ObjectGrid *grade = gradeObjetos(ui->GridChaves);
    const QList<int> linhas =
        askDropRows(grade, mChaves, Idioma->value("excluir_chaves_sel"),
                    formatPercentS(Idioma->value("conf_excluir_chave"), {mChaves->text(mChaves->recNo(), 0)}));
    if (linhas.isEmpty() || (dataTab()->isOpen() && !dataTab()->mayReset()))
        return;
    const DisabledWhileDropping controles{ui->GridChaves, ui->ToolBar12};
    const QStringList chaves = rowTexts(mChaves, linhas, 0);
    endMultiSelection(grade);
    executaExclusao(
        sql::dropKeysScript(Conexao->family(), tabela, chaves), false,
        [this] { recarregaEstruturaTabela(); }, Idioma->value("sucesso_exc_chaves"));
}

void TfrmInicial::ToolButton7Click()
{
    if (mChavesEstr->isEmpty() || mTabelas->isEmpty() || mTabelas->recNo() < 0)
        return;
    const QString tabela = mTabelas->fieldText(QStringLiteral("nome_tabela"));
    ObjectGrid *grade = gradeObjetos(ui->GridChavesEstr);
    const QList<int> linhas = askDropRows(
        grade, mChavesEstr, Idioma->value("excluir_chavesestr_sel"),
        formatPercentS(Idioma->value("conf_excluir_chaveestr"), {mChavesEstr->text(mChavesEstr->recNo(), 0)}));
    if (linhas.isEmpty() || (dataTab()->isOpen() && !dataTab()->mayReset()))
        return;
    const DisabledWhileDropping controles{ui->GridChavesEstr, ui->ToolBar14};
    const QStringList restricoes = rowTexts(mChavesEstr, linhas, 0);
    endMultiSelection(grade);
    executaExclusao(
        sql::dropForeignKeysScript(Conexao->family(), tabela, restricoes), false,
        [this] { recarregaEstruturaTabela(); }, Idioma->value("sucesso_exc_chavesestr"));
}
