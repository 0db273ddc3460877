// The loaders: each reloads one object list, property list or DDL view of the main window
// (the tables page has its own) from the catalogue of the connected server. Only the MySQL
// family loads anything.
#include "mainwindow/uPrincipal.h"

#include "core/ScreenCursor.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB.h"
#include "mainwindow/ServerVersionGate.h"
#include "sql/QuotedText.h"
#include "ui_uPrincipal.h"

#include <Qsci/qsciscintilla.h>

namespace {

bool isMySqlFamily()
{
    return TipoBanco == QLatin1String("mysql");
}

// Every list shows all its rows after a reload: the filter text and the filter edit are emptied.
void clearListFilter(db::Dataset *list, QLineEdit *filterEdit)
{
    list->setFilter(QString());
    filterEdit->clear();
}

// The text of a field of the current row; "" when the list has no current row.
QString currentText(const db::Dataset *list, const char *field)
{
    if (list->recNo() < 0)
        return QString();
    return list->fieldText(QLatin1String(field));
}

// A DDL reader's text, or the empty text when the reader fails: the view then shows nothing
// rather than a stale definition of another object.
template <typename Reader>
QString readDdl(Reader reader)
{
    QString ddl;
    try {
        reader(ddl);
    } catch (const db::SqlException &) {
        ddl.clear();
    }
    return ddl;
}

} // namespace

void TfrmInicial::AtualizaBancos()
{
    if (isMySqlFamily())
        CarregaBancosMariaDB(ui->GridBancos, mBancos, Conexao->database());
}

void TfrmInicial::AtualizaVisoes()
{
    clearListFilter(mVisoes, ui->edFiltrar4);
    if (isMySqlFamily())
        CarregaVisoesMariaDB(ui->GridVisoes, mVisoes);
}

void TfrmInicial::AtualizaRotinas()
{
    clearListFilter(mRotinas, ui->edFiltrar3);
    if (isMySqlFamily())
        CarregaRotinasMariaDB(ui->GridRotinas, mRotinas);
}

void TfrmInicial::AtualizaGatilhos()
{
    clearListFilter(mGatilhos, ui->edFiltrar6);
    if (isMySqlFamily())
        CarregaGatilhosMariaDB(ui->GridGatilhos, mGatilhos);
}

void TfrmInicial::AtualizaEventos()
{
    if (serverLacksEvents(VersaoServidor))
        return;
    clearListFilter(mEventos, ui->edFiltrar7);
    if (isMySqlFamily())
        CarregaEventosMariaDB(ui->GridEventos, mEventos);
}

void TfrmInicial::AtualizaUsuarios()
{
    clearListFilter(mUsuarios, ui->edFiltrar8);
    if (!isMySqlFamily())
        return;
    try {
        CarregaUsuariosMariaDB(ui->GridUsuarios, mUsuarios);
    } catch (const db::SqlException &) {
        // An account without rights on the server's user table simply sees no users.
        mUsuarios->clear();
        restoreDefaultCursor();
    }
}

void TfrmInicial::AtualizaCamposVisao()
{
    if (isMySqlFamily())
        CarregaCamposVisaoMariaDB(currentText(mVisoes, "nome_tabela"), ui->GridCamposVisoes, mCampVisoes);
}

void TfrmInicial::AtualizaCollationsCharsets()
{
    if (isMySqlFamily())
        CarregaColacoesMariaDB();
}

void TfrmInicial::AtualizaDDLView()
{
    if (mVisoes->isEmpty()) {
        ui->SynMemoDDLVisao->clear();
        return;
    }
    if (!isMySqlFamily())
        return;
    const QString visao = currentText(mVisoes, "nome_tabela");
    ui->SynMemoDDLVisao->setText(readDdl([&](QString &ddl) { ObtemDDLViewMariaDB(visao, ddl); }));
}

void TfrmInicial::AtualizaDDLRotina()
{
    if (mRotinas->isEmpty()) {
        ui->SynMemoDDLRotinas->clear();
        return;
    }
    if (!isMySqlFamily())
        return;
    const QString nome = currentText(mRotinas, "nome");
    const QString tipo = currentText(mRotinas, "tipo");
    ui->SynMemoDDLRotinas->setText(readDdl([&](QString &ddl) { ObtemDDLRotinaMariaDB(nome, tipo, ddl); }));
}

void TfrmInicial::AtualizaDDLGatilho()
{
    if (mGatilhos->isEmpty()) {
        ui->SynMemoDDLGatilhos->clear();
        return;
    }
    if (!isMySqlFamily())
        return;
    const QString nome = currentText(mGatilhos, "nome");
    ui->SynMemoDDLGatilhos->setText(readDdl([&](QString &ddl) { ObtemDDLGatilhoMariaDB(nome, ddl); }));
}

void TfrmInicial::AtualizaDDLEvento()
{
    if (mEventos->isEmpty()) {
        ui->SynMemoDDLEventos->clear();
        return;
    }
    if (!isMySqlFamily())
        return;
    const QString nome = currentText(mEventos, "nome");
    const QString ddl = readDdl([&](QString &texto) { ObtemDDLEventoMariaDB(nome, texto); });
    ui->SynMemoDDLEventos->setText(sql::wrapOutsideQuotes(ddl, 70, QStringLiteral(" -\t"), QStringLiteral("\r\n")));
}
