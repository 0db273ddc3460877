// "Show data" of the tables and views pages: the data tab opened on the object.
#include "mainwindow/MainWindow.h"

#include "mainwindow/DataTab.h"
#include "mainwindow/MainWindowUi.h"

void MainWindow::openDataTabOn(const QString &name)
{
    if (dataTab()->showTable(name))
        ui->pageTabs->setCurrentWidget(dataTab());
}
