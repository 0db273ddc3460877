// The database dump: its entry in the Tools menu and in the databases' pop-up.
#include "mainwindow/MainWindow.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/DataModule.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/StartPage.h"
#include "sqleditor/DumpWindow.h"
#include "ui_MainWindow.h"

void MainWindow::connectDumpActions()
{
    // One action in both places: its text and its enabled state follow the connection.
    m_serverPage->addDumpAction(ui->dumpDatabaseAction);
    connectHandler(ui->dumpDatabaseAction, &QAction::triggered, this, &MainWindow::onDumpDatabase);
}

void MainWindow::onDumpDatabase()
{
    if (!serverConnection || !serverConnection->connected()) {
        showInformation(languageTexts->value("precisa_conexao"));
        return;
    }
    DumpWindow dialog(this);
    dialog.defaultCharset = m_startPage->databaseCharset();
    dialog.defaultCollation = m_startPage->databaseCollation();
    dialog.exec();
}
