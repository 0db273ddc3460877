// The tables pop-up's other items: the database vendor's reference page, the data of the
// current table, a new field, key or foreign key of the current table, and which items each
// family sees.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/WebAddresses.h"
#include "core/uDados.h"
#include "desktop/Desktop.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/uPrincipal_ui.h"

namespace {

// A page that cannot be opened is let go without a message.
void abrePaginaReferencia(web::ReferenceTopic topico)
{
    if (const char *pagina = web::referencePage(TipoBanco.toLatin1().constData(), topico))
        desktop::seam().openUrl(QLatin1String(pagina));
}

bool temLinhas(const db::Dataset *lista)
{
    return lista->active() && !lista->isEmpty();
}

bool familia(const char *nome)
{
    return TipoBanco == QLatin1String(nome);
}

} // namespace

void TfrmInicial::ConectaMenusObjetos()
{
    connectHandler(MenuItem200, &QAction::triggered, this, &TfrmInicial::MenuItem200Click);
    connectHandler(MenuItem41, &QAction::triggered, this, &TfrmInicial::MenuItem41Click);
    connectHandler(MenuItem237, &QAction::triggered, this, &TfrmInicial::MenuItem237Click);
    connectHandler(MenuItem238, &QAction::triggered, this, &TfrmInicial::MenuItem238Click);
    connectHandler(MenuItem239, &QAction::triggered, this, &TfrmInicial::MenuItem239Click);
    connectHandler(PopupTabelas, &QMenu::aboutToShow, this, &TfrmInicial::PopupTabelasPopup);
}

void TfrmInicial::MenuItem200Click()
{
    abrePaginaReferencia(web::ReferenceTopic::CreateTable);
}

void TfrmInicial::mostraDados(const QString &nome)
{
    if (dataTab()->showTable(nome))
        ui->PageControl1->setCurrentWidget(dataTab());
}

void TfrmInicial::MenuItem41Click()
{
    if (temLinhas(mTabelas))
        mostraDados(mTabelas->fieldText(QStringLiteral("nome_tabela")));
}

void TfrmInicial::novoItemTabela(int pagina, QAbstractButton *botao)
{
    if (!temLinhas(mTabelas))
        return;
    ui->pgcPropTabela->setCurrentIndex(pagina);
    if (ui->pgcPropTabela->isHidden())
        ui->btVerOcultProp->click();
    botao->click();
}

void TfrmInicial::MenuItem237Click()
{
    novoItemTabela(0, ui->btNovoCampo);
}

void TfrmInicial::MenuItem238Click()
{
    novoItemTabela(1, ui->btNovaChave);
}

void TfrmInicial::MenuItem239Click()
{
    novoItemTabela(2, ui->btNovoRelac);
}

void TfrmInicial::PopupTabelasPopup()
{
    const bool exporta = !familia("firebird") && !familia("sqlite");
    MenuItem52->setVisible(exporta);
    MenuItem199->setVisible(exporta);
}
