// The SQL editor (its tool button and menu entry) and the texts of the tables list for a new
// editor tab: the trigger templates of the current table and its scripts. Nothing here
// changes the server.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
#include "mainwindow/EditorTabText.h"
#include "mainwindow/uPrincipal_ui.h"
#include "sql/DropStatements.h"
#include "sql/EditorTemplates.h"
#include "sqleditor/uScriptSQL.h"

namespace {

// The list has a current row to act on.
bool temLinha(const db::Dataset *lista)
{
    return lista->active() && !lista->isEmpty() && lista->recNo() >= 0;
}

QString nomeAtual(const db::Dataset *lista, const char *campo)
{
    return lista->fieldText(QLatin1String(campo));
}

} // namespace

void TfrmInicial::ConectaAcoesScripts()
{
    connectHandler(ui->btScript, &QToolButton::clicked, this, &TfrmInicial::btScriptClick);
    connectHandler(ui->mnEditorScripts, &QAction::triggered, this, &TfrmInicial::btScriptClick);

    // The templates of new views, routines, triggers and events are their pages' (wired in
    // the constructor).
    for (QAction *item : MenuItensGatilhoTabela)
        connectHandler(item, &QAction::triggered, this, [this, item] { NovoGatilhoTabelaClick(item); });

    // Scripts for a new editor tab.
    for (auto [item, acao] : {std::pair{MenuItem53, &TfrmInicial::MenuItem53Click},
                              std::pair{MenuItem56, &TfrmInicial::MenuItem56Click},
                              std::pair{MenuItem58, &TfrmInicial::MenuItem58Click},
                              std::pair{MenuItem59, &TfrmInicial::MenuItem59Click},
                              std::pair{MenuItem60, &TfrmInicial::MenuItem60Click},
                              std::pair{MenuItem61, &TfrmInicial::MenuItem61Click}})
        connectHandler(item, &QAction::triggered, this, acao);
}

void TfrmInicial::btScriptClick()
{
    TfScriptSQL::abre(this);
}

void TfrmInicial::textoEmNovaAba(const std::function<QString()> &texto, bool mysqlOnly)
{
    textInNewEditorTab(this, texto, mysqlOnly);
}

// --- templates -------------------------------------------------------------------------------

void TfrmInicial::NovoGatilhoTabelaClick(QAction *Sender)
{
    if (mTabelas->isEmpty() || mTabelas->recNo() < 0 || !Sender)
        return;
    const QString momento = Sender->text();
    const QString tabela = nomeAtual(mTabelas, "nome_tabela");
    textoEmNovaAba([&] { return sql::tableTriggerTemplate(momento, tabela); });
}

// --- scripts of the current object -----------------------------------------------------------

namespace {

// The object's DDL followed by ";".
QString ddlComPontoEVirgula(void (*leitor)(const QString &, QString &), const QString &nome)
{
    QString ddl;
    leitor(nome, ddl);
    return ddl + QLatin1Char(';');
}

} // namespace

void TfrmInicial::MenuItem53Click()
{
    if (temLinha(mTabelas))
        textoEmNovaAba([this] { return ddlComPontoEVirgula(&ObtemDDLTabelaMariaDB, nomeAtual(mTabelas, "nome_tabela")); });
}

void TfrmInicial::MenuItem56Click()
{
    if (temLinha(mTabelas))
        textoEmNovaAba(
            [this] { return sql::dropStatementMySql(sql::ObjectType::Table, nomeAtual(mTabelas, "nome_tabela")); });
}

namespace {

void scriptTabelaEmNovaAba(TfrmInicial *janela, const char *tipo)
{
    if (!temLinha(janela->mTabelas))
        return;
    janela->textoEmNovaAba(
        [janela, tipo] {
            QString texto;
            janela->GeraScripts(QLatin1String(tipo), nomeAtual(janela->mTabelas, "nome_tabela"), texto);
            return texto;
        },
        false);
}

} // namespace

void TfrmInicial::MenuItem58Click()
{
    scriptTabelaEmNovaAba(this, "SELECT");
}

void TfrmInicial::MenuItem59Click()
{
    scriptTabelaEmNovaAba(this, "INSERT");
}

void TfrmInicial::MenuItem60Click()
{
    scriptTabelaEmNovaAba(this, "UPDATE");
}

void TfrmInicial::MenuItem61Click()
{
    scriptTabelaEmNovaAba(this, "DELETE");
}
