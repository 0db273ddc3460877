// Dropping the selected objects of the lists (tables, views, routines, triggers, events), the
// selected fields, keys and foreign keys of the current table, and deleting every row of a
// table. Each action asks, builds one script (sql/DropStatements.h) and runs it through
// ProcessadorSQL on the main thread, then reloads what changed and reports.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/uDados.h"
#include "db/SqlException.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/uPrincipal_ui.h"
#include "sql/DropStatements.h"

#include <initializer_list>

namespace {

// The list's controls stay disabled while its drop runs.
class ControlesDesativados {
public:
    ControlesDesativados(std::initializer_list<QWidget *> controles) : m_controles(controles)
    {
        for (QWidget *controle : m_controles)
            controle->setEnabled(false);
    }
    ~ControlesDesativados()
    {
        for (QWidget *controle : m_controles)
            controle->setEnabled(true);
    }
    ControlesDesativados(const ControlesDesativados &) = delete;
    ControlesDesativados &operator=(const ControlesDesativados &) = delete;

private:
    QList<QWidget *> m_controles;
};

// The rows selected while the grid multi-selects; none otherwise.
QList<int> selecionadas(const ObjectGrid *grade)
{
    return grade && grade->multiSelecao() ? grade->linhasSelecionadas() : QList<int>{};
}

// The rows to drop, in list order, once the user said yes: the selected rows (asked with
// `varias` and their number) or the current row (asked with `uma`). Empty: nothing to do.
QList<int> perguntaExclusao(const ObjectGrid *grade, const db::Dataset *lista, const QString &varias,
                            const QString &uma)
{
    QList<int> linhas = selecionadas(grade);
    const bool muitas = !linhas.isEmpty();
    if (!muitas && lista->recNo() >= 0)
        linhas << lista->recNo();
    if (linhas.isEmpty())
        return {};
    if (!askYesNo(muitas ? formatPercentS(varias, {QString::number(linhas.size())}) : uma))
        return {};
    return linhas;
}

// The column's texts of the rows; empty texts for a column the list does not have.
QStringList textos(const db::Dataset *lista, const QList<int> &linhas, int coluna)
{
    QStringList nomes;
    for (int linha : linhas)
        nomes << (coluna >= 0 ? lista->text(linha, coluna) : QString());
    return nomes;
}

QStringList textos(const db::Dataset *lista, const QList<int> &linhas, const char *campo)
{
    return textos(lista, linhas, lista->fieldIndex(QLatin1String(campo)));
}

// The grid back to single selection: the selection of the dropped rows is gone.
void encerraSelecao(ObjectGrid *grade)
{
    if (grade)
        grade->setMultiSelecao(false);
}

bool reconectaSempre(db::Family familia)
{
    return familia == db::Family::Firebird || familia == db::Family::PostgreSQL || familia == db::Family::SQLite;
}

} // namespace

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
    connectHandler(ui->btExcluirVisao, &QToolButton::clicked, this, &TfrmInicial::ToolButton32Click);
    connectHandler(MenuItem126, &QAction::triggered, this, &TfrmInicial::ToolButton32Click);
    connectHandler(ui->btExcluirRotinas, &QToolButton::clicked, this, &TfrmInicial::ToolButton25Click);
    connectHandler(MenuItem149, &QAction::triggered, this, &TfrmInicial::ToolButton25Click);
    connectHandler(ui->btExcluirGatilhos, &QToolButton::clicked, this, &TfrmInicial::ToolButton35Click);
    connectHandler(MenuItem165, &QAction::triggered, this, &TfrmInicial::ToolButton35Click);
    connectHandler(ui->btExcluirEventos, &QToolButton::clicked, this, &TfrmInicial::ToolButton39Click);
    connectHandler(MenuItem183, &QAction::triggered, this, &TfrmInicial::ToolButton39Click);
}

void TfrmInicial::executaExclusao(const QString &script, bool reconecta, const std::function<void()> &recarga,
                                  const QString &sucesso)
{
    ProcessadorSQL->clear();
    ProcessadorSQL->setScript(script);
    showHourglass();
    try {
        // Firebird, PostgreSQL and SQLite hold the dropped object while the data tab reads it.
        if (reconecta) {
            dataTab()->closeRows(DataTab::Forget::Nothing);
            Conexao->reconnect();
        }
        ProcessadorSQL->execute();
        recarga();
        restoreDefaultCursor();
        showInformation(sucesso);
    } catch (const db::SqlException &e) {
        // What ran before the failing statement stays done: the list shows the server's state.
        const QString mensagem = e.message();
        recarga();
        restoreDefaultCursor();
        showError(failureText("nao_possivel_acao_sql", mensagem));
    }
}

// --- the object lists ------------------------------------------------------------------------

void TfrmInicial::btExcluirTabelaClick()
{
    if (!mTabelas->active() || mTabelas->isEmpty())
        return;
    ObjectGrid *grade = gradeObjetos(ui->GridTabelas);
    const QList<int> linhas =
        perguntaExclusao(grade, mTabelas, Idioma->value("excluir_tbs_select"),
                         formatPercentS(Idioma->value("excluir_tb_select"), {mTabelas->fieldText(QStringLiteral("nome_tabela"))}));
    // The reload of the tables list starts the data tab afresh.
    if (linhas.isEmpty() || !dataTab()->mayReset())
        return;
    const ControlesDesativados controles{ui->GridTabelas, ui->ToolBar7};
    const QStringList tabelas = textos(mTabelas, linhas, "nome_tabela");
    encerraSelecao(grade);
    executaExclusao(
        sql::dropTablesScript(Conexao->family(), tabelas), reconectaSempre(Conexao->family()),
        [this] { btAtualizaTabelasClick(); }, Idioma->value("sucesso_excluir_tabelas"));
}

void TfrmInicial::ToolButton32Click()
{
    if (!mVisoes->active() || mVisoes->isEmpty())
        return;
    ObjectGrid *grade = gradeObjetos(ui->GridVisoes);
    const QList<int> linhas =
        perguntaExclusao(grade, mVisoes, Idioma->value("excluir_visoes_select"),
                         formatPercentS(Idioma->value("excluir_visao_select"), {mVisoes->fieldText(QStringLiteral("nome_tabela"))}));
    if (linhas.isEmpty() || !dataTab()->mayReset())
        return;
    const ControlesDesativados controles{ui->GridVisoes, ui->ToolBar9};
    const QStringList visoes = textos(mVisoes, linhas, "nome_tabela");
    encerraSelecao(grade);
    executaExclusao(
        sql::dropViewsScript(Conexao->family(), visoes), reconectaSempre(Conexao->family()),
        [this] { btAtualizaVisoesClick(); }, Idioma->value("sucesso_excluir_visoes"));
}

void TfrmInicial::ToolButton25Click()
{
    if (!mRotinas->active() || mRotinas->isEmpty())
        return;
    ObjectGrid *grade = gradeObjetos(ui->GridRotinas);
    const QList<int> linhas =
        perguntaExclusao(grade, mRotinas, Idioma->value("excluir_rotinas_select"),
                         formatPercentS(Idioma->value("excluir_rotina_select"), {mRotinas->fieldText(QStringLiteral("nome"))}));
    if (linhas.isEmpty())
        return;
    const ControlesDesativados controles{ui->GridRotinas, ui->ToolBar10};
    const QStringList nomes = textos(mRotinas, linhas, "nome");
    const QStringList tipos = textos(mRotinas, linhas, "tipo");
    const QStringList argumentos = textos(mRotinas, linhas, "proarguments");
    QList<sql::RoutineRef> rotinas;
    for (int i = 0; i < nomes.size(); ++i)
        rotinas.append({nomes.at(i), tipos.value(i), argumentos.value(i)});
    encerraSelecao(grade);
    const db::Family familia = Conexao->family();
    executaExclusao(
        sql::dropRoutinesScript(familia, rotinas),
        familia == db::Family::Firebird || familia == db::Family::PostgreSQL,
        [this] { btAtualizaRotinasClick(); }, Idioma->value("sucesso_excluir_rotinas"));
}

void TfrmInicial::ToolButton35Click()
{
    if (!mGatilhos->active() || mGatilhos->isEmpty())
        return;
    ObjectGrid *grade = gradeObjetos(ui->GridGatilhos);
    const QList<int> linhas =
        perguntaExclusao(grade, mGatilhos, Idioma->value("excluir_gatilhos_select"),
                         formatPercentS(Idioma->value("excluir_gatilho_select"), {mGatilhos->fieldText(QStringLiteral("nome"))}));
    if (linhas.isEmpty())
        return;
    const ControlesDesativados controles{ui->GridGatilhos, ui->ToolBar16};
    const QStringList nomes = textos(mGatilhos, linhas, "nome");
    const QStringList tabelas = textos(mGatilhos, linhas, "tablename");
    QList<sql::TriggerRef> gatilhos;
    for (int i = 0; i < nomes.size(); ++i)
        gatilhos.append({nomes.at(i), tabelas.value(i)});
    encerraSelecao(grade);
    executaExclusao(
        sql::dropTriggersScript(Conexao->family(), gatilhos), reconectaSempre(Conexao->family()),
        [this] { btAtualizarGatilhosClick(); }, Idioma->value("sucesso_excluir_gatilhos"));
}

void TfrmInicial::ToolButton39Click()
{
    if (!mEventos->active() || mEventos->isEmpty())
        return;
    ObjectGrid *grade = gradeObjetos(ui->GridEventos);
    const QList<int> linhas =
        perguntaExclusao(grade, mEventos, Idioma->value("excluir_eventos_select"),
                         formatPercentS(Idioma->value("excluir_evento_select"), {mEventos->fieldText(QStringLiteral("nome"))}));
    if (linhas.isEmpty())
        return;
    const ControlesDesativados controles{ui->GridEventos, ui->ToolBar17};
    const QStringList eventos = textos(mEventos, linhas, "nome");
    encerraSelecao(grade);
    executaExclusao(
        sql::dropEventsScript(eventos), false, [this] { btAtualizarEventosClick(); },
        Idioma->value("sucesso_excluir_eventos"));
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
    if (mCampos->rowCount() == 1 || selecionadas(grade).size() == mCampos->rowCount()) {
        excluiTabelaDosCampos(tabela);
        return;
    }
    const QList<int> linhas =
        perguntaExclusao(grade, mCampos, Idioma->value("excluir_campos_sel"),
                         formatPercentS(Idioma->value("conf_excluir_campo"), {mCampos->text(mCampos->recNo(), 0)}));
    if (linhas.isEmpty() || (dataTab()->isOpen() && !dataTab()->mayReset()))
        return;
    const ControlesDesativados controles{ui->GridCamposTabela, ui->ToolBar11};
    const QStringList campos = textos(mCampos, linhas, 0);
    encerraSelecao(grade);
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
            encerraSelecao(gradeObjetos(ui->GridTabelas));
            encerraSelecao(gradeObjetos(ui->GridCamposTabela));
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
        perguntaExclusao(grade, mChaves, Idioma->value("excluir_chaves_sel"),
                         formatPercentS(Idioma->value("conf_excluir_chave"), {mChaves->text(mChaves->recNo(), 0)}));
    if (linhas.isEmpty() || (dataTab()->isOpen() && !dataTab()->mayReset()))
        return;
    const ControlesDesativados controles{ui->GridChaves, ui->ToolBar12};
    const QStringList chaves = textos(mChaves, linhas, 0);
    encerraSelecao(grade);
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
    const QList<int> linhas = perguntaExclusao(
        grade, mChavesEstr, Idioma->value("excluir_chavesestr_sel"),
        formatPercentS(Idioma->value("conf_excluir_chaveestr"), {mChavesEstr->text(mChavesEstr->recNo(), 0)}));
    if (linhas.isEmpty() || (dataTab()->isOpen() && !dataTab()->mayReset()))
        return;
    const ControlesDesativados controles{ui->GridChavesEstr, ui->ToolBar14};
    const QStringList restricoes = textos(mChavesEstr, linhas, 0);
    encerraSelecao(grade);
    executaExclusao(
        sql::dropForeignKeysScript(Conexao->family(), tabela, restricoes), false,
        [this] { recarregaEstruturaTabela(); }, Idioma->value("sucesso_exc_chavesestr"));
}
