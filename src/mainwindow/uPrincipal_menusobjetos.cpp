// The object pop-ups' other items: the database vendor's reference pages, the data of the
// current view, and which items each family sees.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/WebAddresses.h"
#include "core/uDados.h"
#include "desktop/Desktop.h"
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
    connectHandler(MenuItem147, &QAction::triggered, this, &TfrmInicial::MenuItem147Click);
    connectHandler(MenuItem202, &QAction::triggered, this, &TfrmInicial::MenuItem202Click);
    connectHandler(MenuItem124, &QAction::triggered, this, &TfrmInicial::MenuItem124Click);
    connectHandler(PopupVisoes, &QMenu::aboutToShow, this, &TfrmInicial::PopupVisoesPopup);
    connectHandler(PopupGatilhos, &QMenu::aboutToShow, this, &TfrmInicial::PopupGatilhosPopup);
}

void TfrmInicial::MenuItem147Click()
{
    abrePaginaReferencia(web::ReferenceTopic::CreateView);
}

void TfrmInicial::MenuItem202Click()
{
    abrePaginaReferencia(web::ReferenceTopic::CreateProcedure);
}

void TfrmInicial::mostraDados(const QString &nome)
{
    const int indice = ui->cbTabelas->findText(nome);
    if (indice < 0)
        return;
    ui->cbTabelas->setCurrentIndex(indice);
    cbTabelasChange();
    ui->PageControl1->setCurrentWidget(ui->AbaDados);
}

void TfrmInicial::MenuItem124Click()
{
    if (temLinhas(mVisoes))
        mostraDados(mVisoes->fieldText(QStringLiteral("nome_tabela")));
}

void TfrmInicial::PopupVisoesPopup()
{
    MenuItem128->setVisible(!familia("mysql") && !familia("sqlite"));
}

void TfrmInicial::PopupGatilhosPopup()
{
    MenuItem167->setVisible(!familia("mysql") && !familia("sqlite"));
}
