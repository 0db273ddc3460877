// The loaders: each reloads one object list, property list or DDL view of the main window
// from the catalogue of the connected server. Only the MySQL family loads anything.
#include "mainwindow/uPrincipal.h"

#include "core/ScreenCursor.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB.h"
#include "mainwindow/DdlView.h"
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

} // namespace

void TfrmInicial::AtualizaTabelas()
{
    clearListFilter(mTabelas, ui->edFiltrar5);
    if (isMySqlFamily())
        CarregaTabelasMariaDB(ui->GridTabelas, mTabelas);
}

void TfrmInicial::AtualizaCamposTabela()
{
    if (isMySqlFamily())
        CarregaCamposTabelaMariaDB(currentText(mTabelas, "nome_tabela"), mCampos);
}

void TfrmInicial::AtualizaCollationsCharsets()
{
    if (isMySqlFamily())
        CarregaColacoesMariaDB();
}

void TfrmInicial::AtualizaDDLTabela()
{
    if (mTabelas->isEmpty()) {
        ui->SynMemoDDLTabela->clear();
        return;
    }
    if (!isMySqlFamily())
        return;
    const QString tabela = currentText(mTabelas, "nome_tabela");
    ui->SynMemoDDLTabela->setText(ddlOrEmpty([&](QString &ddl) { ObtemDDLTabelaMariaDB(tabela, ddl); }));
    // The keys and foreign keys are read from the text the view now shows.
    const QString mostrado = ui->SynMemoDDLTabela->text();
    CarregaIndicesMariaDB(mostrado, mChaves);
    CarregaChavesEstrangeirasMariaDB(mostrado, mChavesEstr);
}

// The keys and foreign keys come from AtualizaDDLTabela; validators and indexes have no list
// of their own on these servers. The callers still call these.
void TfrmInicial::AtualizaChavesTabela() {}
void TfrmInicial::AtualizaChavesEstrangeirasTabela() {}
void TfrmInicial::AtualizaValidadores() {}
void TfrmInicial::AtualizaIndices() {}
