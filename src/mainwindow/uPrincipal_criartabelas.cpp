// The table creator: its tool button and its entry in the main menu.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "tabledesigner/uCriarMultiTabelas.h"
#include "ui_uPrincipal.h"

void TfrmInicial::ConectaAcoesCriarTabelas()
{
    connectHandler(ui->btNtabela, &QToolButton::clicked, this, &TfrmInicial::btNtabelaClick);
    connectHandler(ui->mnNovaTabela, &QAction::triggered, this, &TfrmInicial::btNtabelaClick);
}

void TfrmInicial::btNtabelaClick()
{
    const bool nova = !fCriarMultiTabelas;
    TfCriarMultiTabelas::abre(this);
    if (!nova || !fCriarMultiTabelas)
        return;
    // What the creator ran may have added tables: the list is read again, on the same table.
    connectHandler(fCriarMultiTabelas, &TfCriarMultiTabelas::objetosAlterados, m_tablesPage,
                   &TablesPage::reloadOnCurrentTable);
}
