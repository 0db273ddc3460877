// The server's accounts: a new account, editing the current one (both in the account editor)
// and dropping the selected ones.
#include "mainwindow/uPrincipal.h"

#include "connections/UserAccountEditor.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
#include "db/SqlException.h"
#include "mainwindow/RowWorkedOn.h"
#include "sql/UserStatements.h"
#include "mainwindow/uPrincipal_ui.h"

#include <QItemSelectionModel>
#include <QScopeGuard>
#include <algorithm>

// The new-account button and menu entry share one handler. The edit and drop buttons act on the
// users grid.
void TfrmInicial::ConectaAcoesUsuarios()
{
    connectHandler(ui->btNusuario, &QToolButton::clicked, this, &TfrmInicial::btNusuarioClick);
    connectHandler(ui->mnNovoUsuario, &QAction::triggered, this, &TfrmInicial::btNusuarioClick);
    connectHandler(ui->btEditarUsuario, &QToolButton::clicked, this, &TfrmInicial::ToolButton42Click);
    connectHandler(ui->btExcluirUsuarios, &QToolButton::clicked, this, &TfrmInicial::ToolButton43Click);
}

// Takes the grid's current index when it points at a row the table holds. Otherwise it falls back
// to the table's own record number. Callers treat a negative result as "no row".
int TfrmInicial::linhaUsuarioAtual() const
{
    const QModelIndex current = ui->GridUsuarios->currentIndex();
    if (current.isValid() && current.row() < mUsuarios->rowCount())
        return current.row();
    return mUsuarios->recNo();
}

// selectedIndexes() returns one index per selected cell, so a row with three selected cells
// appears three times. The contains() check keeps one of each. Sorting puts the accounts in grid
// order, for example selections on rows 4, 1 and 4 give {1, 4}.
QList<int> TfrmInicial::usuariosSelecionados() const
{
    QList<int> rows;
    if (const QItemSelectionModel *selection = ui->GridUsuarios->selectionModel()) {
        for (const QModelIndex &index : selection->selectedIndexes())
            if (index.row() < mUsuarios->rowCount() && !rows.contains(index.row()))
                rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The editor is told the table's columns and is pre-filled with the connection's host. After a
// save, the list is read again and the saved account's row is selected.
void TfrmInicial::btNusuarioClick()
{
    UserAccountEditor dialogo(this);
    dialogo.adaptToUserTable(*mUsuarios);
    dialogo.prepareNewAccount(Conexao->hostName());
    if (dialogo.exec() == QDialog::Accepted)
        recarregaUsuarios(dialogo.savedAccount.account);
}

// Edits the account on the current row. Nothing happens when the table is closed, empty or has no
// current row.
void TfrmInicial::ToolButton42Click()
{
    if (!mUsuarios->active() || mUsuarios->isEmpty())
        return;
    const int linha = linhaUsuarioAtual();
    if (linha < 0)
        return;
    UserAccountEditor dialogo(this);
    dialogo.adaptToUserTable(*mUsuarios);
    dialogo.loadAccount(*mUsuarios, linha);
    if (dialogo.exec() == QDialog::Accepted)
        recarregaUsuarios(dialogo.savedAccount.account);
}

// Drops the selected accounts after one confirmation. When nothing is selected, the current row
// alone is dropped.
void TfrmInicial::ToolButton43Click()
{
    if (!mUsuarios->active() || mUsuarios->isEmpty())
        return;
    QList<int> linhas = usuariosSelecionados();
    // linhaUsuarioAtual() is called twice here. Nothing changes the grid in between, so both calls
    // give the same row.
    if (linhas.isEmpty() && linhaUsuarioAtual() >= 0)
        linhas << linhaUsuarioAtual();
    if (linhas.isEmpty())
        return;

    const int nome = mUsuarios->fieldIndex(QStringLiteral("nome"));
    const int host = mUsuarios->fieldIndex(QStringLiteral("Host"));
    // fieldIndex gives -1 when the table has no is_role column. Each account is then treated as a
    // plain user, not a role.
    const int papel = mUsuarios->fieldIndex(QStringLiteral("is_role"));
    QList<sql::UserAccount> contas;
    for (int linha : linhas)
        contas.append({mUsuarios->text(linha, nome), mUsuarios->text(linha, host),
                       papel >= 0 && mUsuarios->text(linha, papel) == QLatin1String("Y")});

    // With two or more accounts the question shows only their count. With one it shows the account
    // as user'@'host.
    const QString pergunta =
        contas.size() > 1
            ? formatPercentS(Idioma->value("excluir_usuarios_sel"), {QString::number(contas.size())})
            : formatPercentS(Idioma->value("conf_excluir_usuario"),
                             {contas.front().user + QStringLiteral("'@'") + contas.front().host});
    if (!askYesNo(pergunta))
        return;

    // Disabling the grid and toolbar keeps a second drop from starting while the script runs. The
    // scope guard turns them back on at every exit, including an early return or an exception that
    // is not a SqlException.
    ui->GridUsuarios->setEnabled(false);
    ui->ToolBar18->setEnabled(false);
    const auto reativa = qScopeGuard([this] {
        ui->GridUsuarios->setEnabled(true);
        ui->ToolBar18->setEnabled(true);
    });
    // The processor is cleared before the new script is set. The selection is dropped because the
    // list is about to be read again.
    ProcessadorSQL->clear();
    ProcessadorSQL->setScript(sql::dropAccountsScript(contas, mysqlLiteral));
    if (QItemSelectionModel *selection = ui->GridUsuarios->selectionModel())
        selection->clearSelection();

    // The cursor is restored before each message box, so the dialog does not show the hourglass.
    showHourglass();
    try {
        ProcessadorSQL->execute();
        AtualizaUsuarios();
        restoreDefaultCursor();
        showInformation(Idioma->value("sucesso_exc_usuarios"));
    } catch (const db::SqlException &e) {
        // The accounts dropped before the failure are gone: the list shows what the server has.
        AtualizaUsuarios();
        restoreDefaultCursor();
        showError(failureText("nao_possivel_acao_sql", e.message()));
    }
}

// Reloads the users and moves back to the row whose nome and Host match the saved account. The
// wait cursor lasts until the function returns.
void TfrmInicial::recarregaUsuarios(const sql::UserAccount &salva)
{
    WaitCursor cursor;
    recarregaNaLinhaTrabalhada(
        mUsuarios, {QStringLiteral("nome"), QStringLiteral("Host")}, [this] { AtualizaUsuarios(); },
        {salva.user, salva.host});
}
