// The SELECT of a view, and the pop-up items that put it and the CREATE and DROP texts of the
// current view, routine, trigger or event on the clipboard (the tables page has its own).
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

// Compares the global TipoBanco text. The CREATE and DROP items for views, routines and triggers
// do nothing unless it matches, while the event items do not check it.
bool familiaMySql()
{
    return TipoBanco == QLatin1String("mysql");
}

// A list that has a current row to act on.
bool temLinha(const db::Dataset *lista)
{
    // Besides being open and non-empty, the list needs a current record, so every menu item reads
    // its fields from a real row.
    return lista->active() && !lista->isEmpty() && lista->recNo() >= 0;
}

// The clipboard is reached through the desktop seam rather than directly through QClipboard.
void copia(const QString &texto)
{
    desktop::seam().setClipboardText(texto);
}

} // namespace

void TfrmInicial::ConectaGeradores()
{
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

void TfrmInicial::GeraSelectView(QString &Resultado)
{
    // Cleared first, so that an exception from the steps below leaves the caller with an empty
    // text.
    Resultado.clear();
    // A hidden properties page means mCampVisoes was not loaded for it; in that case the columns
    // are read here and discarded afterwards.
    const bool carregou = ui->pgVisoesProp->isHidden();
    // The guard closes and clears the columns on every exit, including exceptions, but only when
    // this method loaded them, so the columns of a visible page survive.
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
    // Column 0 of each row names a view column. A dataset with no fields ends the loop at once and
    // gives an empty column list.
    for (int linha = 0; linha < mCampVisoes->rowCount() && mCampVisoes->fieldCount() > 0; ++linha)
        colunas << mCampVisoes->text(linha, 0);
    Resultado = sql::viewSelectScript(Conexao->family(), mVisoes->fieldText(QStringLiteral("nome_tabela")), colunas);
}

// --- clipboard: views, routines, triggers, events --------------------------------------------

void TfrmInicial::MenuItem139Click()
{
    if (!temLinha(mVisoes) || !familiaMySql())
        return;
    QString ddl;
    ObtemDDLViewMariaDB(mVisoes->fieldText(QStringLiteral("nome_tabela")), ddl);
    // The DDL is copied with a ';' appended.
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
    // An empty result leaves the clipboard unchanged.
    GeraSelectView(texto);
    if (!texto.isEmpty())
        copia(texto);
}

void TfrmInicial::MenuItem160Click()
{
    if (!temLinha(mRotinas) || !familiaMySql())
        return;
    QString ddl;
    // Both the name and the "tipo" of the current row are passed to fetch the routine's DDL.
    ObtemDDLRotinaMariaDB(mRotinas->fieldText(QStringLiteral("nome")), mRotinas->fieldText(QStringLiteral("tipo")), ddl);
    copia(ddl + QLatin1Char(';'));
}

void TfrmInicial::MenuItem161Click()
{
    // routineType turns the row's "tipo" text into the object type used by the DROP statement.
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
    // Unlike the other CREATE items, the event items do not check familiaMySql.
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
