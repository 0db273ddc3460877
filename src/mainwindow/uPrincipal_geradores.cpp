// The script generator: SELECT / INSERT / UPDATE / DELETE of a table with named parameters,
// and the tables pop-up's items that put these and the table's CREATE and DROP texts on the
// clipboard.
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
