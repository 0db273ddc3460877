// The pop-up menus of the connections, databases and tables lists, the table's property grids
// and the data grid, and where they open; their handlers are wired where each action is
// built. The other object pages build their own.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/uPrincipal_ui.h"

#include <utility>

void TfrmInicial::criaMenusSuspensos()
{
    auto item = [](QMenu *menu, const char *name) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        return action;
    };

    // A sub-menu whose own item carries `name` (for its caption).
    auto subMenu = [](QMenu *menu, const char *name) {
        auto *sub = new QMenu(menu);
        sub->setObjectName(QLatin1String(name) + QLatin1String("Menu"));
        sub->menuAction()->setObjectName(QLatin1String(name));
        menu->addMenu(sub);
        return sub;
    };
    // A script item whose caption is the statement word itself.
    auto script = [&item](QMenu *menu, const char *name, const char *word) {
        QAction *action = item(menu, name);
        action->setText(QLatin1String(word));
        return action;
    };
    auto popup = [this](const char *name) {
        auto *menu = new QMenu(this);
        menu->setObjectName(QLatin1String(name));
        return menu;
    };

    PopupTabelas = popup("PopupTabelas");
    MenuItemAtTabelas = item(PopupTabelas, "MenuItemAtTabelas");
    MenuItem41 = item(PopupTabelas, "MenuItem41");
    MenuItem44 = item(PopupTabelas, "MenuItem44");
    MenuItem43 = item(PopupTabelas, "MenuItem43");
    PopupTabelas->addSeparator();
    MenuItem237 = item(PopupTabelas, "MenuItem237");
    MenuItem238 = item(PopupTabelas, "MenuItem238");
    MenuItem239 = item(PopupTabelas, "MenuItem239");
    PopupTabelas->addSeparator();
    QMenu *gatilhoTabela = subMenu(PopupTabelas, "MenuItemNovoGatilhoTabela");
    for (const char *momento : {"BEFORE INSERT", "BEFORE UPDATE", "BEFORE DELETE", "AFTER INSERT", "AFTER UPDATE",
                                "AFTER DELETE"}) {
        // The timing items keep their captions: the trigger template takes its words from them.
        QAction *acao = gatilhoTabela->addAction(QLatin1String(momento));
        acao->setObjectName(QStringLiteral("MenuItemGatilho") + QString::fromLatin1(momento).remove(QLatin1Char(' ')));
        MenuItensGatilhoTabela.append(acao);
    }
    QMenu *editor = subMenu(PopupTabelas, "MenuItemScriptEditor");
    MenuItemScriptEditor = editor->menuAction();
    MenuItem53 = script(editor, "MenuItem53", "CREATE");
    MenuItem56 = script(editor, "MenuItem56", "DROP");
    MenuItem58 = script(editor, "MenuItem58", "SELECT");
    MenuItem59 = script(editor, "MenuItem59", "INSERT");
    MenuItem60 = script(editor, "MenuItem60", "UPDATE");
    MenuItem61 = script(editor, "MenuItem61", "DELETE");
    QMenu *area = subMenu(PopupTabelas, "MenuItemScriptArea");
    MenuItemScriptArea = area->menuAction();
    MenuItem54 = script(area, "MenuItem54", "CREATE");
    MenuItem63 = script(area, "MenuItem63", "DROP");
    MenuItem65 = script(area, "MenuItem65", "SELECT");
    MenuItem66 = script(area, "MenuItem66", "INSERT");
    MenuItem67 = script(area, "MenuItem67", "UPDATE");
    MenuItem68 = script(area, "MenuItem68", "DELETE");
    PopupTabelas->addSeparator();
    MenuItemRenomear = item(PopupTabelas, "MenuItemRenomear");
    MenuItemEditComent = item(PopupTabelas, "MenuItemEditComent");
    MenuItemVoDDL = item(PopupTabelas, "MenuItemVoDDL");
    PopupTabelas->addSeparator();
    MenuItem52 = item(PopupTabelas, "MenuItem52");
    MenuItem248 = item(PopupTabelas, "MenuItem248");
    MenuItem199 = PopupTabelas->addSeparator();
    MenuItem199->setObjectName(QStringLiteral("MenuItem199"));
    MenuItem200 = item(PopupTabelas, "MenuItem200");

    // The table's property grids.
    PopupCampos = popup("PopupCampos");
    MenuItem251 = item(PopupCampos, "MenuItem251");
    PopupChaves = popup("PopupChaves");
    MenuItem272 = item(PopupChaves, "MenuItem272");
    PopupChavesEstr = popup("PopupChavesEstr");
    MenuItem278 = item(PopupChavesEstr, "MenuItem278");

    // The templates of new objects also sit in the databases pop-up: the main menu's sub-menu.
    m_serverPage->addCreateMenu(ui->mnCriarNovo);

    PopupDDL = new QMenu(this);
    PopupDDL->setObjectName(QStringLiteral("PopupDDL"));
    MenuItem1 = item(PopupDDL, "MenuItem1");
    PopupDDL->addSeparator();
    MenuItem3 = item(PopupDDL, "MenuItem3");
    MenuItem4 = item(PopupDDL, "MenuItem4");
}

void TfrmInicial::ConectaMenusSuspensos()
{
    // The pop-ups of the table's property grids open on a right click in their grid.
    const std::pair<QTableView *, QMenu *> grades[] = {
        {ui->GridCamposTabela, PopupCampos},
        {ui->GridChaves, PopupChaves},
        {ui->GridChavesEstr, PopupChavesEstr},
    };
    for (auto [grade, menu] : grades) {
        grade->setContextMenuPolicy(Qt::CustomContextMenu);
        QTableView *g = grade;
        QMenu *m = menu;
        connectHandler(grade, &QWidget::customContextMenuRequested, this,
                       [g, m](const QPoint &posicao) { m->popup(g->viewport()->mapToGlobal(posicao)); });
    }
    // Items that do what a tool bar button of their list does.
    const std::pair<QAction *, void (TfrmInicial::*)()> itens[] = {
        {MenuItemAtTabelas, &TfrmInicial::btAtualizaTabelasClick},
        // The table-options editor is where a table is renamed and its comment changed.
        {MenuItemRenomear, &TfrmInicial::btEditarOpcoesTabelaClick},
        {MenuItemEditComent, &TfrmInicial::btEditarOpcoesTabelaClick},
    };
    for (auto [acao, manipulador] : itens)
        connectHandler(acao, &QAction::triggered, this, manipulador);
}
