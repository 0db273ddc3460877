// The main menu's "create new" sub-menu, also offered in the databases pop-up. The pages build
// their own pop-up menus.
#include "mainwindow/uPrincipal.h"

#include "mainwindow/ServerPage.h"
#include "mainwindow/uPrincipal_ui.h"

void TfrmInicial::criaMenusSuspensos()
{
    // The templates of new objects also sit in the databases pop-up: the main menu's sub-menu.
    m_serverPage->addCreateMenu(ui->mnCriarNovo);
}
