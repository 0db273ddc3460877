// Renaming a view, a routine, a trigger or an event from its pop-up. Views and events are
// renamed by the server in place; routines and triggers have no rename statement and are
// created again under the new name from the server's own CREATE text, then the old one is
// dropped. The script runs through ExecutaSQL, which reports a failure itself; a failing
// CREATE leaves the old object untouched.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/uDBUtils.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
#include "desktop/Desktop.h"
#include "mainwindow/DataTab.h"
#include "sql/DropStatements.h"
#include "sql/RenameStatements.h"

namespace {

bool isMySqlFamily()
{
    return TipoBanco == QLatin1String("mysql");
}

// The new name the user typed (trimmed); empty when the action ends: cancelled, blank or the
// old name again.
QString perguntaNovoNome(const QString &titulo, const QString &antigo)
{
    QString novo = antigo;
    if (!desktop::inputBox(titulo + u' ' + antigo, Idioma->value("novo_nome"), novo))
        return {};
    novo = novo.trimmed();
    return novo == antigo ? QString() : novo;
}

// The rebuild script, or the message that the name was not where the text should hold it.
bool scriptEncontrado(const QString &script, const QString &antigo)
{
    if (script.isEmpty())
        showError(formatPercentS(Idioma->value("nome_nao_encontrado"), {antigo}));
    return !script.isEmpty();
}

} // namespace

void TfrmInicial::ConectaRenomear()
{
    connectHandler(MenuItem127, &QAction::triggered, this, &TfrmInicial::MenuItem127Click);
    connectHandler(MenuItem151, &QAction::triggered, this, &TfrmInicial::MenuItem151Click);
    connectHandler(MenuItem166, &QAction::triggered, this, &TfrmInicial::MenuItem166Click);
    connectHandler(MenuItem184, &QAction::triggered, this, &TfrmInicial::MenuItem184Click);
}

void TfrmInicial::MenuItem127Click()
{
    if (!mVisoes->active() || mVisoes->isEmpty())
        return;
    const QString antigo = mVisoes->fieldText(QStringLiteral("nome_tabela"));
    const QString novo = perguntaNovoNome(Idioma->value("renomear_visao"), antigo);
    // The views list is read again afterwards, which starts the data tab afresh: asked before
    // the view changes its name, not after.
    if (novo.isEmpty() || !isMySqlFamily() || !dataTab()->mayReset())
        return;
    // The server renames the view in place: its query text stays exactly as stored, whatever
    // the account may read of its definition.
    showHourglass();
    const bool sucesso = ExecutaSQL(sql::renameViewStatement(antigo, novo), true, true);
    restoreDefaultCursor();
    if (sucesso)
        btAtualizaVisoesClick();
}

void TfrmInicial::MenuItem151Click()
{
    if (!mRotinas->active() || mRotinas->isEmpty())
        return;
    const QString antigo = mRotinas->fieldText(QStringLiteral("nome"));
    const QString novo = perguntaNovoNome(Idioma->value("renomear_rotina"), antigo);
    if (novo.isEmpty())
        return;
    if (isMySqlFamily()) {
        const bool funcao = sql::routineType(mRotinas->fieldText(QStringLiteral("tipo"))) == sql::ObjectType::Function;
        QString ddl;
        ObtemDDLRotinaMariaDB(antigo, mRotinas->fieldText(QStringLiteral("tipo")), ddl);
        const QString script = sql::rebuildUnderNewNameScript(
            funcao ? QStringLiteral("FUNCTION") : QStringLiteral("PROCEDURE"), ddl, antigo, novo);
        if (scriptEncontrado(script, antigo))
            ExecutaSQL(script, true, true);
    }
    btAtualizaRotinasClick();
}

void TfrmInicial::MenuItem166Click()
{
    if (!mGatilhos->active() || mGatilhos->isEmpty())
        return;
    const QString antigo = mGatilhos->fieldText(QStringLiteral("nome"));
    const QString novo = perguntaNovoNome(Idioma->value("renomear_gatilho"), antigo);
    if (novo.isEmpty())
        return;
    QString script;
    bool montado = false;
    if (isMySqlFamily()) {
        QString ddl;
        ObtemDDLGatilhoMariaDB(antigo, ddl);
        script = sql::rebuildUnderNewNameScript(QStringLiteral("TRIGGER"), ddl, antigo, novo);
        montado = true;
    } else if (TipoBanco == QLatin1String("sqlite")) {
        script = sql::renameSqliteTriggerScript(mGatilhos->fieldText(QStringLiteral("sql")), antigo, novo);
        montado = true;
    }
    if (montado && scriptEncontrado(script, antigo))
        ExecutaSQL(script, true, true);
    btAtualizarGatilhosClick();
}

void TfrmInicial::MenuItem184Click()
{
    if (!mEventos->active() || mEventos->isEmpty())
        return;
    const QString antigo = mEventos->fieldText(QStringLiteral("nome"));
    const QString novo = perguntaNovoNome(Idioma->value("renomear_evento"), antigo);
    if (novo.isEmpty())
        return;
    // The server renames the event in place: its schedule and state stay.
    if (isMySqlFamily())
        ExecutaSQL(sql::renameEventStatement(antigo, novo), true, true);
    btAtualizarEventosClick();
}
