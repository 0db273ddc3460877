// The pop-up menus of the lists; their handlers are wired where each action is built.
#include "mainwindow/uPrincipal.h"

#include "ui_uPrincipal.h"

void TfrmInicial::criaMenusSuspensos()
{
    auto item = [this](QMenu *menu, const char *name) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        return action;
    };

    PopupConexoes = new QMenu(this);
    PopupConexoes->setObjectName(QStringLiteral("PopupConexoes"));
    MenuItem89 = item(PopupConexoes, "MenuItem89");
    MenuItem205 = item(PopupConexoes, "MenuItem205");
    MenuItem234 = item(PopupConexoes, "MenuItem234");
    PopupConexoes->addSeparator();
    MenuItem211c = item(PopupConexoes, "MenuItem211c");
    MenuItem212c = item(PopupConexoes, "MenuItem212c");
    MenuItem204c = item(PopupConexoes, "MenuItem204c");
    MenuItemNovoBancoConexoes = item(PopupConexoes, "MenuItemNovoBancoConexoes");

    PopupServidor = new QMenu(this);
    PopupServidor->setObjectName(QStringLiteral("PopupServidor"));
    MenuItem214 = item(PopupServidor, "MenuItem214");
    MenuItemAtBancos = item(PopupServidor, "MenuItemAtBancos");
    MenuItemNovoBancoServidor = item(PopupServidor, "MenuItemNovoBancoServidor");
    MenuItemManutencoes = item(PopupServidor, "MenuItemManutencoes");
    PopupServidor->addSeparator();
    MenuItem211s = item(PopupServidor, "MenuItem211s");
    MenuItem212s = item(PopupServidor, "MenuItem212s");
    MenuItem204s = item(PopupServidor, "MenuItem204s");

    PopupTabelas = new QMenu(this);
    PopupTabelas->setObjectName(QStringLiteral("PopupTabelas"));
    MenuItem41 = item(PopupTabelas, "MenuItem41");
    MenuItemExcluirDados = item(PopupTabelas, "MenuItemExcluirDados");
    MenuItemScriptEditor = item(PopupTabelas, "MenuItemScriptEditor");
    MenuItemScriptArea = item(PopupTabelas, "MenuItemScriptArea");
    MenuItemRenomear = item(PopupTabelas, "MenuItemRenomear");
    MenuItemEditComent = item(PopupTabelas, "MenuItemEditComent");
    MenuItemVoDDL = item(PopupTabelas, "MenuItemVoDDL");
    PopupTabelas->addSeparator();
    MenuItem52 = item(PopupTabelas, "MenuItem52");
    MenuItem248 = item(PopupTabelas, "MenuItem248");

    PopupDDL = new QMenu(this);
    PopupDDL->setObjectName(QStringLiteral("PopupDDL"));
    MenuItem1 = item(PopupDDL, "MenuItem1");
    PopupDDL->addSeparator();
    MenuItem3 = item(PopupDDL, "MenuItem3");
    MenuItem4 = item(PopupDDL, "MenuItem4");

    PopupDados = new QMenu(this);
    PopupDados->setObjectName(QStringLiteral("PopupDados"));
    MenuItem29 = item(PopupDados, "MenuItem29");
    MenuItem210 = item(PopupDados, "MenuItem210");
    MenuItem211 = item(PopupDados, "MenuItem211");
    PopupDados->addSeparator();
    MenuItem209 = item(PopupDados, "MenuItem209");
    MenuItem30 = item(PopupDados, "MenuItem30");
    MenuItem85 = item(PopupDados, "MenuItem85");
    MenuItem84 = item(PopupDados, "MenuItem84");
    MenuItem88 = item(PopupDados, "MenuItem88");
    MenuItem108 = item(PopupDados, "MenuItem108");
    PopupDados->addSeparator();
    MenuItem87 = item(PopupDados, "MenuItem87");
    MenuItem113 = item(PopupDados, "MenuItem113");
    PopupDados->addSeparator();
    MenuItem111 = item(PopupDados, "MenuItem111");
    MenuItem112 = item(PopupDados, "MenuItem112");
    PopupDados->addSeparator();
    MenuItem115 = item(PopupDados, "MenuItem115");
    MenuItem116 = item(PopupDados, "MenuItem116");
    PopupDados->addSeparator();
    MenuItem207 = item(PopupDados, "MenuItem207");
    MenuItem208 = item(PopupDados, "MenuItem208");
}
