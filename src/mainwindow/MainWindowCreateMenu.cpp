// The main menu's "create new" sub-menu, also offered in the databases pop-up. The pages build
// their own pop-up menus.
#include "mainwindow/MainWindow.h"

#include "mainwindow/ServerPage.h"
#include "mainwindow/MainWindowUi.h"

void MainWindow::shareCreateNewMenu()
{
    // The templates of new objects also sit in the databases pop-up: the main menu's sub-menu.
    m_serverPage->addCreateMenu(ui->createNewMenu);
}
