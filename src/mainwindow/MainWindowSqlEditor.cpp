// The SQL editor (its tool button and menu entry) and texts the pages put into a new editor
// tab. Nothing here changes the server.
#include "mainwindow/MainWindow.h"

#include "core/Handlers.h"
#include "core/DataModule.h"
#include "mainwindow/EditorTabText.h"
#include "mainwindow/MainWindowUi.h"
#include "sqleditor/SqlEditorWindow.h"

void MainWindow::connectSqlEditorActions()
{
    connectHandler(ui->sqlEditorButton, &QToolButton::clicked, this, &MainWindow::onSqlEditor);
    connectHandler(ui->sqlEditorAction, &QAction::triggered, this, &MainWindow::onSqlEditor);
}

void MainWindow::onSqlEditor()
{
    SqlEditorWindow::openOrRaise(this);
}

void MainWindow::textInNewEditorTabOf(const std::function<QString()> &text, bool mysqlOnly)
{
    textInNewEditorTab(this, text, mysqlOnly);
}
