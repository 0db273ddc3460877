// The comments of views, routines, triggers and events, edited in the memo editor. Routines
// and events change their comment with one ALTER statement, which leaves the body, the grants
// and an event's schedule as they are. A Firebird view takes COMMENT ON VIEW; the other
// families keep no comment on views, and no family on triggers.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
#include "db/SqlException.h"
#include "sql/CommentStatements.h"
#include "sql/DropStatements.h"
#include "sqleditor/MemoEditor.h"

namespace {

// The current row's "comentario"; "" for a list without that column.
QString comentarioAtual(const db::Dataset *lista)
{
    const int coluna = lista->fieldIndex(QStringLiteral("comentario"));
    return coluna < 0 ? QString() : lista->text(lista->recNo(), coluna);
}

// The comment edited in the memo editor; false when the user cancelled.
bool editaComentario(QWidget *parent, const QString &atual, QString &novo)
{
    MemoEditor editor(parent);
    editor.memoText = atual;
    if (editor.exec() != QDialog::Accepted)
        return false;
    novo = editor.memoText;
    return true;
}

// Runs the one statement; a failure shows its message and the action goes on.
void executaComentario(const QString &statement)
{
    try {
        Conexao->executeDirect(statement);
    } catch (const db::SqlException &e) {
        showError(failureText(QStringLiteral("nao_possivel_acao_sql"), e.message()));
    }
}

// Firebird keeps a connection's view of the schema until it reconnects.
void reconectaFirebird()
{
    if (TipoBanco == QLatin1String("firebird"))
        Conexao->reconnect();
}

} // namespace

void TfrmInicial::ConectaComentarios()
{
    connectHandler(MenuItem128, &QAction::triggered, this, &TfrmInicial::MenuItem128Click);
    connectHandler(MenuItem152, &QAction::triggered, this, &TfrmInicial::MenuItem152Click);
    connectHandler(MenuItem167, &QAction::triggered, this, &TfrmInicial::MenuItem167Click);
    connectHandler(MenuItem185, &QAction::triggered, this, &TfrmInicial::MenuItem185Click);
}

void TfrmInicial::MenuItem128Click()
{
    if (!mVisoes->active() || mVisoes->isEmpty())
        return;
    QString comentario;
    if (!editaComentario(this, comentarioAtual(mVisoes), comentario))
        return;
    if (TipoBanco == QLatin1String("firebird")) {
        const QString visao = mVisoes->text(mVisoes->recNo(), 0);
        executaComentario(sql::firebirdViewCommentStatement(visao, comentario));
    }
    reconectaFirebird();
    btAtualizaVisoesClick();
}

void TfrmInicial::MenuItem152Click()
{
    if (!mRotinas->active() || mRotinas->isEmpty())
        return;
    QString comentario;
    if (!editaComentario(this, comentarioAtual(mRotinas), comentario))
        return;
    if (TipoBanco == QLatin1String("mysql")) {
        const bool funcao = sql::routineType(mRotinas->fieldText(QStringLiteral("tipo"))) == sql::ObjectType::Function;
        executaComentario(sql::alterCommentStatement(funcao ? QStringLiteral("FUNCTION") : QStringLiteral("PROCEDURE"),
                                                     mRotinas->fieldText(QStringLiteral("nome")), comentario,
                                                     mysqlLiteral));
    }
    reconectaFirebird();
    btAtualizaRotinasClick();
}

void TfrmInicial::MenuItem167Click()
{
    if (!mGatilhos->active() || mGatilhos->isEmpty())
        return;
    // No family keeps a comment on a trigger: the text goes nowhere.
    QString comentario;
    if (!editaComentario(this, comentarioAtual(mGatilhos), comentario))
        return;
    reconectaFirebird();
    btAtualizarGatilhosClick();
}

void TfrmInicial::MenuItem185Click()
{
    if (!mEventos->active() || mEventos->isEmpty())
        return;
    QString comentario;
    if (!editaComentario(this, comentarioAtual(mEventos), comentario))
        return;
    if (TipoBanco == QLatin1String("mysql"))
        executaComentario(sql::alterCommentStatement(QStringLiteral("EVENT"), mEventos->fieldText(QStringLiteral("nome")),
                                                     comentario, mysqlLiteral));
    reconectaFirebird();
    btAtualizarEventosClick();
}
