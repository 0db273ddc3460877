// The SQL editor (its tool button and menu entry) and the texts the main window writes into a
// new editor tab: templates of new objects, the DDL of an object rewritten for editing, and
// the scripts of the current object. Nothing here changes the server.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
#include "mainwindow/uPrincipal_ui.h"
#include "sql/DropStatements.h"
#include "sql/EditorTemplates.h"
#include "sqleditor/SqlEditorWindow.h"
#include "sqleditor/SqlEditorTab.h"

#include <Qsci/qsciscintilla.h>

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

// Where the server replaces a routine or trigger in one statement, the edit text does so.
bool servidorSubstitui()
{
    return sql::serverHasCreateOrReplace(VersaoServidor) || sql::serverHasCreateOrReplace(Conexao->serverVersion());
}

} // namespace

void TfrmInicial::ConectaAcoesScripts()
{
    connectHandler(ui->btScript, &QToolButton::clicked, this, &TfrmInicial::btScriptClick);
    connectHandler(ui->mnEditorScripts, &QAction::triggered, this, &TfrmInicial::btScriptClick);

    // Templates: tool bar, the "create new" menu (main menu and databases pop-up) and the lists' pop-ups.
    for (auto [botao, menu, popup, acao] :
         {std::tuple{ui->btNvisao, ui->mnNovaVisao, MenuItemNovaVisao, &TfrmInicial::btNvisaoClick},
          std::tuple{ui->btNrotina, ui->mnNovaRotina, MenuItemNovaRotina, &TfrmInicial::btNrotinaClick},
          std::tuple{ui->btNgatilho, ui->mnNovoGatilho, MenuItemNovoGatilho, &TfrmInicial::btNgatilhoClick},
          std::tuple{ui->btNevento, ui->mnNovoEvento, MenuItemNovoEvento, &TfrmInicial::btNeventoClick}}) {
        connectHandler(botao, &QToolButton::clicked, this, acao);
        connectHandler(menu, &QAction::triggered, this, acao);
        connectHandler(popup, &QAction::triggered, this, acao);
    }
    for (QAction *item : MenuItensGatilhoTabela)
        connectHandler(item, &QAction::triggered, this, [this, item] { NovoGatilhoTabelaClick(item); });

    // Edit: the tab's button (also the list's double click) and the pop-up item.
    for (auto [botao, popup, acao] :
         {std::tuple{ui->btEditarVisao, MenuItemEditarVisao, &TfrmInicial::ToolButton29Click},
          std::tuple{ui->btEditarRotina, MenuItemEditarRotina, &TfrmInicial::ToolButton24Click},
          std::tuple{ui->btEditarGatilho, MenuItemEditarGatilho, &TfrmInicial::ToolButton33Click},
          std::tuple{ui->btEditarEvento, MenuItemEditarEvento, &TfrmInicial::ToolButton38Click}}) {
        connectHandler(botao, &QToolButton::clicked, this, acao);
        connectHandler(popup, &QAction::triggered, this, acao);
    }

    // Scripts for a new editor tab.
    for (auto [item, acao] : {std::pair{MenuItem131, &TfrmInicial::MenuItem131Click},
                              std::pair{MenuItem132, &TfrmInicial::MenuItem132Click},
                              std::pair{MenuItem134, &TfrmInicial::MenuItem134Click},
                              std::pair{MenuItem155, &TfrmInicial::MenuItem155Click},
                              std::pair{MenuItem156, &TfrmInicial::MenuItem156Click},
                              std::pair{MenuItem170, &TfrmInicial::MenuItem170Click},
                              std::pair{MenuItem171, &TfrmInicial::MenuItem171Click},
                              std::pair{MenuItem188, &TfrmInicial::MenuItem188Click},
                              std::pair{MenuItem189, &TfrmInicial::MenuItem189Click},
                              std::pair{MenuItem53, &TfrmInicial::MenuItem53Click},
                              std::pair{MenuItem56, &TfrmInicial::MenuItem56Click},
                              std::pair{MenuItem58, &TfrmInicial::MenuItem58Click},
                              std::pair{MenuItem59, &TfrmInicial::MenuItem59Click},
                              std::pair{MenuItem60, &TfrmInicial::MenuItem60Click},
                              std::pair{MenuItem61, &TfrmInicial::MenuItem61Click}})
        connectHandler(item, &QAction::triggered, this, acao);
}

void TfrmInicial::btScriptClick()
{
    SqlEditorWindow::openOrRaise(this);
}

void TfrmInicial::textoEmNovaAba(const std::function<QString()> &texto, bool mysqlOnly)
{
    SqlEditorTab *painel = SqlEditorWindow::openNewTab(this);
    if (!painel)
        return;
    // The tab is open already: another family sees it empty.
    if (mysqlOnly && TipoBanco != QLatin1String("mysql"))
        return;
    painel->scriptEditor()->setText(texto());
}

// --- templates -------------------------------------------------------------------------------

void TfrmInicial::btNvisaoClick()
{
    textoEmNovaAba(&sql::newViewTemplate);
}

void TfrmInicial::btNrotinaClick()
{
    textoEmNovaAba(&sql::newProcedureTemplate);
}

void TfrmInicial::btNgatilhoClick()
{
    textoEmNovaAba(&sql::newTriggerTemplate);
}

void TfrmInicial::btNeventoClick()
{
    textoEmNovaAba(&sql::newEventTemplate);
}

void TfrmInicial::NovoGatilhoTabelaClick(QAction *Sender)
{
    if (mTabelas->isEmpty() || mTabelas->recNo() < 0 || !Sender)
        return;
    const QString momento = Sender->text();
    const QString tabela = nomeAtual(mTabelas, "nome_tabela");
    textoEmNovaAba([&] { return sql::tableTriggerTemplate(momento, tabela); });
}

// --- editing existing objects ----------------------------------------------------------------

void TfrmInicial::ToolButton29Click()
{
    if (!temLinha(mVisoes))
        return;
    textoEmNovaAba([this] {
        QString ddl;
        ObtemDDLViewMariaDB(nomeAtual(mVisoes, "nome_tabela"), ddl);
        return sql::editViewText(ddl);
    });
}

void TfrmInicial::ToolButton24Click()
{
    if (!temLinha(mRotinas))
        return;
    textoEmNovaAba([this] {
        const QString nome = nomeAtual(mRotinas, "nome");
        const QString tipo = nomeAtual(mRotinas, "tipo");
        QString ddl;
        ObtemDDLRotinaMariaDB(nome, tipo, ddl);
        return sql::editRoutineText(tipo, nome, ddl, servidorSubstitui());
    });
}

void TfrmInicial::ToolButton33Click()
{
    if (!temLinha(mGatilhos))
        return;
    textoEmNovaAba([this] {
        const QString nome = nomeAtual(mGatilhos, "nome");
        QString ddl;
        ObtemDDLGatilhoMariaDB(nome, ddl);
        return sql::editTriggerText(nome, ddl, servidorSubstitui());
    });
}

void TfrmInicial::ToolButton38Click()
{
    if (!temLinha(mEventos))
        return;
    textoEmNovaAba([this] {
        QString ddl;
        ObtemDDLEventoMariaDB(nomeAtual(mEventos, "nome"), ddl);
        return sql::editEventText(ddl);
    });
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

void TfrmInicial::MenuItem131Click()
{
    if (temLinha(mVisoes))
        textoEmNovaAba([this] { return ddlComPontoEVirgula(&ObtemDDLViewMariaDB, nomeAtual(mVisoes, "nome_tabela")); });
}

void TfrmInicial::MenuItem132Click()
{
    if (temLinha(mVisoes))
        textoEmNovaAba(
            [this] { return sql::dropStatementMySql(sql::ObjectType::View, nomeAtual(mVisoes, "nome_tabela")); });
}

void TfrmInicial::MenuItem134Click()
{
    if (!temLinha(mVisoes))
        return;
    textoEmNovaAba(
        [this] {
            QString texto;
            GeraSelectView(texto);
            return texto;
        },
        false);
}

void TfrmInicial::MenuItem155Click()
{
    if (!temLinha(mRotinas))
        return;
    textoEmNovaAba([this] {
        QString ddl;
        ObtemDDLRotinaMariaDB(nomeAtual(mRotinas, "nome"), nomeAtual(mRotinas, "tipo"), ddl);
        return ddl + QLatin1Char(';');
    });
}

void TfrmInicial::MenuItem156Click()
{
    if (temLinha(mRotinas))
        textoEmNovaAba([this] {
            return sql::dropStatementMySql(sql::routineType(nomeAtual(mRotinas, "tipo")), nomeAtual(mRotinas, "nome"));
        });
}

void TfrmInicial::MenuItem170Click()
{
    if (temLinha(mGatilhos))
        textoEmNovaAba([this] { return ddlComPontoEVirgula(&ObtemDDLGatilhoMariaDB, nomeAtual(mGatilhos, "nome")); });
}

void TfrmInicial::MenuItem171Click()
{
    if (temLinha(mGatilhos))
        textoEmNovaAba([this] { return sql::dropStatementMySql(sql::ObjectType::Trigger, nomeAtual(mGatilhos, "nome")); });
}

void TfrmInicial::MenuItem188Click()
{
    if (temLinha(mEventos))
        textoEmNovaAba([this] { return ddlComPontoEVirgula(&ObtemDDLEventoMariaDB, nomeAtual(mEventos, "nome")); },
                       false);
}

void TfrmInicial::MenuItem189Click()
{
    if (temLinha(mEventos))
        textoEmNovaAba([this] { return sql::dropStatementMySql(sql::ObjectType::Event, nomeAtual(mEventos, "nome")); },
                       false);
}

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
