// The SQL editor: its tool button and its entry in the main menu.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "sqleditor/uScriptSQL.h"
#include "ui_uPrincipal.h"

void TfrmInicial::ConectaAcoesScripts()
{
    connectHandler(ui->btScript, &QToolButton::clicked, this, &TfrmInicial::btScriptClick);
    connectHandler(ui->mnEditorScripts, &QAction::triggered, this, &TfrmInicial::btScriptClick);
}

void TfrmInicial::btScriptClick()
{
    TfScriptSQL::abre(this);
}
