// The character sets and collations of the connected server, read for the windows that offer
// them. Only the MySQL family has them.
#include "mainwindow/MainWindow.h"

#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"

void MainWindow::loadCollationsAndCharsets()
{
    if (serverFamily == QLatin1String("mysql"))
        loadCollations();
}
