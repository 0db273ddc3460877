// Dropping the selected objects of the lists (views, routines, triggers, events). Each action
// asks, builds one script (sql/DropStatements.h) and runs it through
// ProcessadorSQL on the main thread, then reloads what changed and reports.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/uDados.h"
#include "db/SqlException.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/uPrincipal_ui.h"
#include "sql/DropStatements.h"

#include <initializer_list>

namespace {

// The list's controls stay disabled while its drop runs.
class ControlesDesativados {
public:
    // The constructor disables each control and the destructor enables them again, so every way
    // out of the handler's scope re-enables them, including an exception that executaExclusao does
    // not catch.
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
    // Copying is deleted because each copy's destructor would enable the same controls again.
    ControlesDesativados(const ControlesDesativados &) = delete;
    ControlesDesativados &operator=(const ControlesDesativados &) = delete;

private:
    // The widgets captured at construction; they must outlive this object, because the destructor
    // dereferences each one.
    QList<QWidget *> m_controles;
};

// The rows selected while the grid multi-selects; none otherwise.
QList<int> selecionadas(const ObjectGrid *grade)
{
    // A null grid, or one in single-selection mode, gives an empty list, so perguntaExclusao falls
    // back to the list's current record.
    return grade && grade->multiSelecao() ? grade->linhasSelecionadas() : QList<int>{};
}

// The rows to drop, in list order, once the user said yes: the selected rows (asked with
// `varias` and their number) or the current row (asked with `uma`). Empty: nothing to do.
QList<int> perguntaExclusao(const ObjectGrid *grade, const db::Dataset *lista, const QString &varias,
                            const QString &uma)
{
    QList<int> linhas = selecionadas(grade);
    const bool muitas = !linhas.isEmpty();
    // With nothing multi-selected, the current record is the only candidate; a negative recNo
    // leaves the list empty and no question is asked.
    if (!muitas && lista->recNo() >= 0)
        linhas << lista->recNo();
    if (linhas.isEmpty())
        return {};
    // With three selected rows, "3" is the one argument formatted into `varias`; with a single
    // row, `uma` is asked as the caller already formatted it. A "no" answer returns empty, as when
    // nothing was selected.
    if (!askYesNo(muitas ? formatPercentS(varias, {QString::number(linhas.size())}) : uma))
        return {};
    return linhas;
}

// The column's texts of the rows; empty texts for a column the list does not have.
QStringList textos(const db::Dataset *lista, const QList<int> &linhas, int coluna)
{
    // One entry per row, in the order of `linhas`, so lists read from different columns line up by
    // index when the callers zip them.
    QStringList nomes;
    for (int linha : linhas)
        nomes << (coluna >= 0 ? lista->text(linha, coluna) : QString());
    return nomes;
}

// The field name is resolved once for all rows; a name the list lacks reaches the overload above
// as a negative column.
QStringList textos(const db::Dataset *lista, const QList<int> &linhas, const char *campo)
{
    return textos(lista, linhas, lista->fieldIndex(QLatin1String(campo)));
}

// The grid back to single selection: the selection of the dropped rows is gone.
void encerraSelecao(ObjectGrid *grade)
{
    // Called after the names are read, because leaving multi-selection drops the selection they
    // came from.
    if (grade)
        grade->setMultiSelecao(false);
}

// Views and triggers reconnect before dropping for these three families; routines use their own
// test without SQLite, and events never reconnect.
bool reconectaSempre(db::Family familia)
{
    return familia == db::Family::Firebird || familia == db::Family::PostgreSQL || familia == db::Family::SQLite;
}

} // namespace

// Each list's tool button and its pop-up item share one handler, so both paths ask, disable and
// reload alike.
void TfrmInicial::ConectaExclusoes()
{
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
    // The hourglass covers the reconnect as well as the script; both the success and the failure
    // branch restore the default cursor.
    showHourglass();
    try {
        // Firebird, PostgreSQL and SQLite hold the dropped object while the data tab reads it.
        if (reconecta) {
            tbDados->close();
            Conexao->reconnect();
        }
        // A db::SqlException thrown here skips the success message but not the reload below.
        ProcessadorSQL->execute();
        // The reload runs before the cursor is restored and the message is shown, so the dialog
        // opens over the refreshed list.
        recarga();
        restoreDefaultCursor();
        showInformation(sucesso);
    } catch (const db::SqlException &e) {
        // What ran before the failing statement stays done: the list shows the server's state.
        const QString mensagem = e.message();
        // Copied out of the exception before the reload, which runs further database work.
        recarga();
        restoreDefaultCursor();
        showError(failureText("nao_possivel_acao_sql", mensagem));
    }
}

// --- the object lists ------------------------------------------------------------------------

void TfrmInicial::ToolButton32Click()
{
    // An inactive or empty list has nothing to drop and gives no feedback.
    if (!mVisoes->active() || mVisoes->isEmpty())
        return;
    ObjectGrid *grade = gradeObjetos(ui->GridVisoes);
    // The single-row question is formatted from the current record, even though it is only used
    // when no rows are multi-selected.
    const QList<int> linhas =
        perguntaExclusao(grade, mVisoes, Idioma->value("excluir_visoes_select"),
                         formatPercentS(Idioma->value("excluir_visao_select"), {mVisoes->fieldText(QStringLiteral("nome_tabela"))}));
    // Only views also ask PodeReabrirDados, after the user has agreed and before any control is
    // disabled; false abandons the drop.
    if (linhas.isEmpty() || !PodeReabrirDados())
        return;
    // The grid and its tool bar stay disabled through the reload and the final message, until this
    // handler returns.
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
    // Lists without a "proarguments" column give empty argument texts for every routine.
    const QStringList argumentos = textos(mRotinas, linhas, "proarguments");
    QList<sql::RoutineRef> rotinas;
    // value(i) yields an empty string past the end, though all three lists share the length of
    // `linhas`.
    for (int i = 0; i < nomes.size(); ++i)
        rotinas.append({nomes.at(i), tipos.value(i), argumentos.value(i)});
    encerraSelecao(grade);
    const db::Family familia = Conexao->family();
    // Routines reconnect only for Firebird and PostgreSQL; SQLite runs on the open connection.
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
    // Each trigger is paired with its table by index.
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
    // The events script takes no family, and the connection is never reopened for it.
    executaExclusao(
        sql::dropEventsScript(eventos), false, [this] { btAtualizarEventosClick(); },
        Idioma->value("sucesso_excluir_eventos"));
}
