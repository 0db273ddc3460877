// The table creator: its tool button and its entry in the main menu.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "tabledesigner/TableCreatorWindow.h"
#include "ui_uPrincipal.h"

void TfrmInicial::ConectaAcoesCriarTabelas()
{
    connectHandler(ui->btNtabela, &QToolButton::clicked, this, &TfrmInicial::btNtabelaClick);
    connectHandler(ui->mnNovaTabela, &QAction::triggered, this, &TfrmInicial::btNtabelaClick);
}

void TfrmInicial::btNtabelaClick()
{
    const bool nova = !activeTableCreator;
    TableCreatorWindow::open(this);
    if (!nova || !activeTableCreator)
        return;
    // What the creator ran may have added tables: the list is read again, on the same table.
    connectHandler(activeTableCreator, &TableCreatorWindow::objectsChanged, m_tablesPage,
                   &TablesPage::reloadOnCurrentTable);
}
