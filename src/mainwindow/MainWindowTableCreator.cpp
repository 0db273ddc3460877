// The table creator: its tool button and its entry in the main menu.
#include "mainwindow/MainWindow.h"

#include "core/Handlers.h"
#include "tabledesigner/TableCreatorWindow.h"
#include "ui_MainWindow.h"

void MainWindow::connectTableCreatorActions()
{
    connectHandler(ui->newTableButton, &QToolButton::clicked, this, &MainWindow::onNewTable);
    connectHandler(ui->newTableAction, &QAction::triggered, this, &MainWindow::onNewTable);
}

void MainWindow::onNewTable()
{
    const bool isNew = !activeTableCreator;
    TableCreatorWindow::open(this);
    if (!isNew || !activeTableCreator)
        return;
    // What the creator ran may have added tables: the list is read again, on the same table.
    connectHandler(activeTableCreator, &TableCreatorWindow::objectsChanged, m_tablesPage,
                   &TablesPage::reloadOnCurrentTable);
}
