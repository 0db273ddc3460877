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
    TfCriarMultiTabelas::abre(this);
}
