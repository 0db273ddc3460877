// The SQL editor (its tool button and menu entry) and texts the pages put into a new editor
// tab. Nothing here changes the server.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
#include "mainwindow/EditorTabText.h"
#include "mainwindow/uPrincipal_ui.h"
#include "sql/DropStatements.h"
#include "sql/EditorTemplates.h"
#include "sqleditor/SqlEditorWindow.h"

void TfrmInicial::ConectaAcoesScripts()
{
    connectHandler(ui->btScript, &QToolButton::clicked, this, &TfrmInicial::btScriptClick);
    connectHandler(ui->mnEditorScripts, &QAction::triggered, this, &TfrmInicial::btScriptClick);
}

void TfrmInicial::btScriptClick()
{
    SqlEditorWindow::openOrRaise(this);
}

void TfrmInicial::textoEmNovaAba(const std::function<QString()> &texto, bool mysqlOnly)
{
    textInNewEditorTab(this, texto, mysqlOnly);
}
