// The script generator: SELECT / INSERT / UPDATE / DELETE of a table with named parameters,
// the SELECT of a view, and the pop-up items that put these and the CREATE and DROP texts of
// the current object on the clipboard.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
#include "db/SqlException.h"
#include "desktop/Desktop.h"
#include "mainwindow/uPrincipal_ui.h"
#include "sql/DropStatements.h"
#include "sql/GeneratedScripts.h"

#include <QScopeGuard>

namespace {

bool familiaMySql()
{
    return TipoBanco == QLatin1String("mysql");
}

// A list that has a current row to act on.
bool temLinha(const db::Dataset *lista)
{
    return lista->active() && !lista->isEmpty() && lista->recNo() >= 0;
}

void copia(const QString &texto)
{
    desktop::seam().setClipboardText(texto);
}

QList<sql::ScriptField> camposDoScript(const db::Dataset *campos)
{
    const int nome = campos->fieldIndex(QStringLiteral("nome_campo"));
    const int chave = campos->fieldIndex(QStringLiteral("chave"));
    const int dimensao = campos->fieldIndex(QStringLiteral("dimensao"));
    QList<sql::ScriptField> lista;
    for (int linha = 0; linha < campos->rowCount(); ++linha) {
        const QString tipoChave = chave >= 0 ? campos->text(linha, chave) : QString();
        lista.append({campos->text(linha, nome >= 0 ? nome : 0),
                      tipoChave == QLatin1String("PRI") || tipoChave == QLatin1String("PRIMARY KEY"),
                      dimensao >= 0 ? campos->text(linha, dimensao).toInt() : 0});
    }
    return lista;
}

} // namespace

void TfrmInicial::ConectaGeradores()
{
    connectHandler(MenuItem54, &QAction::triggered, this, &TfrmInicial::MenuItem54Click);
    connectHandler(MenuItem63, &QAction::triggered, this, &TfrmInicial::MenuItem63Click);
    connectHandler(MenuItem65, &QAction::triggered, this, &TfrmInicial::MenuItem65Click);
    connectHandler(MenuItem66, &QAction::triggered, this, &TfrmInicial::MenuItem66Click);
    connectHandler(MenuItem67, &QAction::triggered, this, &TfrmInicial::MenuItem67Click);
    connectHandler(MenuItem68, &QAction::triggered, this, &TfrmInicial::MenuItem68Click);
    connectHandler(MenuItem139, &QAction::triggered, this, &TfrmInicial::MenuItem139Click);
    connectHandler(MenuItem140, &QAction::triggered, this, &TfrmInicial::MenuItem140Click);
    connectHandler(MenuItem142, &QAction::triggered, this, &TfrmInicial::MenuItem142Click);
    connectHandler(MenuItem160, &QAction::triggered, this, &TfrmInicial::MenuItem160Click);
    connectHandler(MenuItem161, &QAction::triggered, this, &TfrmInicial::MenuItem161Click);
    connectHandler(MenuItem173, &QAction::triggered, this, &TfrmInicial::MenuItem173Click);
    connectHandler(MenuItem174, &QAction::triggered, this, &TfrmInicial::MenuItem174Click);
    connectHandler(MenuItem191, &QAction::triggered, this, &TfrmInicial::MenuItem191Click);
    connectHandler(MenuItem192, &QAction::triggered, this, &TfrmInicial::MenuItem192Click);
}

// --- the generators ------------------------------------------------------------------------

void TfrmInicial::GeraScripts(const QString &Tipo, const QString &Tabela, QString &Resultado)
{
    Resultado.clear();
    const std::optional<sql::ScriptKind> tipo = sql::scriptKindFromText(Tipo);
    if (!tipo)
        return;

    // 2. The Firebird data tab asks for a table that need not be the current row.
    int linhaAnterior = -1;
    if (*tipo == sql::ScriptKind::SelectFirebird && mTabelas->fieldText(QStringLiteral("nome_tabela")) != Tabela) {
        linhaAnterior = mTabelas->recNo();
        mTabelas->locate(QStringLiteral("nome_tabela"), Tabela);
    }
    const auto volta = qScopeGuard([this, linhaAnterior] {
        if (linhaAnterior >= 0)
            mTabelas->setRecNo(linhaAnterior);
    });

    // 3. With the properties panel hidden the fields are not loaded: read them for this once.
    const bool carregou = ui->pgcPropTabela->isHidden();
    const auto descarta = qScopeGuard([this, carregou] {
        if (carregou) {
            mCampos->setActive(false);
            mCampos->clear();
        }
    });
    if (carregou) {
        WaitCursor cursor;
        try {
            AtualizaCamposTabela();
        } catch (const db::SqlException &e) {
            cursor.restore();
            restoreDefaultCursor();
            showError(failureText("nao_possivel_acao_sql", e.message()));
            return;
        }
    }

    // 4. to 7.
    Resultado = sql::tableScript(*tipo, Conexao->family(), Tabela, camposDoScript(mCampos));
}

void TfrmInicial::GeraSelectView(QString &Resultado)
{
    Resultado.clear();
    const bool carregou = ui->pgVisoesProp->isHidden();
    const auto descarta = qScopeGuard([this, carregou] {
        if (carregou) {
            mCampVisoes->setActive(false);
            mCampVisoes->clear();
        }
    });
    if (carregou) {
        WaitCursor cursor;
        try {
            AtualizaCamposVisao();
        } catch (const db::SqlException &e) {
            // The SELECT is built from what was read.
            cursor.restore();
            restoreDefaultCursor();
            showError(failureText("nao_possivel_acao_sql", e.message()));
        }
    }
    QStringList colunas;
    for (int linha = 0; linha < mCampVisoes->rowCount() && mCampVisoes->fieldCount() > 0; ++linha)
        colunas << mCampVisoes->text(linha, 0);
    Resultado = sql::viewSelectScript(Conexao->family(), mVisoes->fieldText(QStringLiteral("nome_tabela")), colunas);
}

// --- clipboard: tables -----------------------------------------------------------------------

void TfrmInicial::MenuItem54Click()
{
    if (!temLinha(mTabelas) || !familiaMySql())
        return;
    QString ddl;
    ObtemDDLTabelaMariaDB(mTabelas->fieldText(QStringLiteral("nome_tabela")), ddl);
    copia(ddl + QLatin1Char(';'));
}

void TfrmInicial::MenuItem63Click()
{
    if (temLinha(mTabelas) && familiaMySql())
        copia(sql::dropStatementMySql(sql::ObjectType::Table, mTabelas->fieldText(QStringLiteral("nome_tabela"))));
}

namespace {

// The generator's text of the current table to the clipboard; nothing when it came out empty
// (the fields could not be read, and that was said).
void copiaScriptTabela(TfrmInicial *janela, const char *tipo)
{
    if (!temLinha(janela->mTabelas))
        return;
    QString texto;
    janela->GeraScripts(QLatin1String(tipo), janela->mTabelas->fieldText(QStringLiteral("nome_tabela")), texto);
    if (!texto.isEmpty())
        copia(texto);
}

} // namespace

void TfrmInicial::MenuItem65Click()
{
    copiaScriptTabela(this, "SELECT");
}

void TfrmInicial::MenuItem66Click()
{
    copiaScriptTabela(this, "INSERT");
}

void TfrmInicial::MenuItem67Click()
{
    copiaScriptTabela(this, "UPDATE");
}

void TfrmInicial::MenuItem68Click()
{
    copiaScriptTabela(this, "DELETE");
}

// --- clipboard: views, routines, triggers, events --------------------------------------------

void TfrmInicial::MenuItem139Click()
{
    if (!temLinha(mVisoes) || !familiaMySql())
        return;
    QString ddl;
    ObtemDDLViewMariaDB(mVisoes->fieldText(QStringLiteral("nome_tabela")), ddl);
    copia(ddl + QLatin1Char(';'));
}

void TfrmInicial::MenuItem140Click()
{
    if (temLinha(mVisoes) && familiaMySql())
        copia(sql::dropStatementMySql(sql::ObjectType::View, mVisoes->fieldText(QStringLiteral("nome_tabela"))));
}

void TfrmInicial::MenuItem142Click()
{
    if (!temLinha(mVisoes))
        return;
    QString texto;
    GeraSelectView(texto);
    if (!texto.isEmpty())
        copia(texto);
}

void TfrmInicial::MenuItem160Click()
{
    if (!temLinha(mRotinas) || !familiaMySql())
        return;
    QString ddl;
    ObtemDDLRotinaMariaDB(mRotinas->fieldText(QStringLiteral("nome")), mRotinas->fieldText(QStringLiteral("tipo")), ddl);
    copia(ddl + QLatin1Char(';'));
}

void TfrmInicial::MenuItem161Click()
{
    if (temLinha(mRotinas) && familiaMySql())
        copia(sql::dropStatementMySql(sql::routineType(mRotinas->fieldText(QStringLiteral("tipo"))),
                                      mRotinas->fieldText(QStringLiteral("nome"))));
}

void TfrmInicial::MenuItem173Click()
{
    if (!temLinha(mGatilhos) || !familiaMySql())
        return;
    QString ddl;
    ObtemDDLGatilhoMariaDB(mGatilhos->fieldText(QStringLiteral("nome")), ddl);
    copia(ddl + QLatin1Char(';'));
}

void TfrmInicial::MenuItem174Click()
{
    if (temLinha(mGatilhos) && familiaMySql())
        copia(sql::dropStatementMySql(sql::ObjectType::Trigger, mGatilhos->fieldText(QStringLiteral("nome"))));
}

void TfrmInicial::MenuItem191Click()
{
    if (!temLinha(mEventos))
        return;
    QString ddl;
    ObtemDDLEventoMariaDB(mEventos->fieldText(QStringLiteral("nome")), ddl);
    copia(ddl + QLatin1Char(';'));
}

void TfrmInicial::MenuItem192Click()
{
    if (temLinha(mEventos))
        copia(sql::dropStatementMySql(sql::ObjectType::Event, mEventos->fieldText(QStringLiteral("nome"))));
}
