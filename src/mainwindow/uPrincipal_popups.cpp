// The pop-up menus of the lists and where they open; their handlers are wired where each
// action is built.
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

    PopupVisoes = popup("PopupVisoes");
    MenuItemAtVisoes = item(PopupVisoes, "MenuItemAtVisoes");
    MenuItemNovaVisao = item(PopupVisoes, "MenuItemNovaVisao");
    MenuItemEditarVisao = item(PopupVisoes, "MenuItemEditarVisao");
    MenuItem126 = item(PopupVisoes, "MenuItem126");
    MenuItem127 = item(PopupVisoes, "MenuItem127");
    MenuItem128 = item(PopupVisoes, "MenuItem128");
    MenuItem124 = item(PopupVisoes, "MenuItem124");
    MenuItem123 = item(PopupVisoes, "MenuItem123");
    PopupVisoes->addSeparator();
    editor = subMenu(PopupVisoes, "MenuItemScriptEditorVisoes");
    MenuItem131 = script(editor, "MenuItem131", "CREATE");
    MenuItem132 = script(editor, "MenuItem132", "DROP");
    MenuItem134 = script(editor, "MenuItem134", "SELECT");
    area = subMenu(PopupVisoes, "MenuItemScriptAreaVisoes");
    MenuItem139 = script(area, "MenuItem139", "CREATE");
    MenuItem140 = script(area, "MenuItem140", "DROP");
    MenuItem142 = script(area, "MenuItem142", "SELECT");
    PopupVisoes->addSeparator();
    MenuItem147 = item(PopupVisoes, "MenuItem147");

    PopupRotinas = popup("PopupRotinas");
    MenuItemAtRotinas = item(PopupRotinas, "MenuItemAtRotinas");
    MenuItemNovaRotina = item(PopupRotinas, "MenuItemNovaRotina");
    MenuItemEditarRotina = item(PopupRotinas, "MenuItemEditarRotina");
    MenuItem149 = item(PopupRotinas, "MenuItem149");
    MenuItem151 = item(PopupRotinas, "MenuItem151");
    MenuItem152 = item(PopupRotinas, "MenuItem152");
    MenuItem144 = item(PopupRotinas, "MenuItem144");
    PopupRotinas->addSeparator();
    editor = subMenu(PopupRotinas, "MenuItemScriptEditorRotinas");
    MenuItem155 = script(editor, "MenuItem155", "CREATE");
    MenuItem156 = script(editor, "MenuItem156", "DROP");
    area = subMenu(PopupRotinas, "MenuItemScriptAreaRotinas");
    MenuItem160 = script(area, "MenuItem160", "CREATE");
    MenuItem161 = script(area, "MenuItem161", "DROP");
    PopupRotinas->addSeparator();
    MenuItem202 = item(PopupRotinas, "MenuItem202");

    PopupGatilhos = popup("PopupGatilhos");
    MenuItemAtGatilhos = item(PopupGatilhos, "MenuItemAtGatilhos");
    MenuItemNovoGatilho = item(PopupGatilhos, "MenuItemNovoGatilho");
    MenuItemEditarGatilho = item(PopupGatilhos, "MenuItemEditarGatilho");
    MenuItem165 = item(PopupGatilhos, "MenuItem165");
    MenuItem166 = item(PopupGatilhos, "MenuItem166");
    MenuItem167 = item(PopupGatilhos, "MenuItem167");
    MenuItem162 = item(PopupGatilhos, "MenuItem162");
    PopupGatilhos->addSeparator();
    editor = subMenu(PopupGatilhos, "MenuItemScriptEditorGatilhos");
    MenuItem170 = script(editor, "MenuItem170", "CREATE");
    MenuItem171 = script(editor, "MenuItem171", "DROP");
    area = subMenu(PopupGatilhos, "MenuItemScriptAreaGatilhos");
    MenuItem173 = script(area, "MenuItem173", "CREATE");
    MenuItem174 = script(area, "MenuItem174", "DROP");

    PopupEventos = popup("PopupEventos");
    MenuItemAtEventos = item(PopupEventos, "MenuItemAtEventos");
    MenuItemNovoEvento = item(PopupEventos, "MenuItemNovoEvento");
    MenuItemEditarEvento = item(PopupEventos, "MenuItemEditarEvento");
    MenuItem183 = item(PopupEventos, "MenuItem183");
    MenuItem184 = item(PopupEventos, "MenuItem184");
    MenuItem185 = item(PopupEventos, "MenuItem185");
    MenuItem179 = item(PopupEventos, "MenuItem179");
    PopupEventos->addSeparator();
    editor = subMenu(PopupEventos, "MenuItemScriptEditorEventos");
    MenuItem188 = script(editor, "MenuItem188", "CREATE");
    MenuItem189 = script(editor, "MenuItem189", "DROP");
    area = subMenu(PopupEventos, "MenuItemScriptAreaEventos");
    MenuItem191 = script(area, "MenuItem191", "CREATE");
    MenuItem192 = script(area, "MenuItem192", "DROP");

    PopupUsuarios = popup("PopupUsuarios");
    MenuItemAtUsuarios = item(PopupUsuarios, "MenuItemAtUsuarios");
    MenuItemNovoUsuario = item(PopupUsuarios, "MenuItemNovoUsuario");
    MenuItemEditarUsuario = item(PopupUsuarios, "MenuItemEditarUsuario");
    MenuItemExcluirUsuarios = item(PopupUsuarios, "MenuItemExcluirUsuarios");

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
    // Each list's pop-up opens on a right click in its grid and under its menu button.
    const std::pair<QTableView *, QMenu *> grades[] = {
        {ui->GridVisoes, PopupVisoes},
        {ui->GridRotinas, PopupRotinas},
        {ui->GridGatilhos, PopupGatilhos},
        {ui->GridEventos, PopupEventos},
        {ui->GridUsuarios, PopupUsuarios},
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
    const std::pair<QToolButton *, QMenu *> botoes[] = {
        {ui->btMenuVisoes, PopupVisoes},
        {ui->btMenuRotinas, PopupRotinas},
        {ui->btMenuGatilhos, PopupGatilhos},
        {ui->btMenuEventos, PopupEventos},
        {ui->btMenuUsuarios, PopupUsuarios},
    };
    for (auto [botao, menu] : botoes) {
        QToolButton *b = botao;
        QMenu *m = menu;
        connectHandler(botao, &QToolButton::clicked, this, [b, m] { m->popup(b->mapToGlobal(QPoint(0, b->height()))); });
    }

    // Items that do what a tool bar button of their list does.
    const std::pair<QAction *, void (TfrmInicial::*)()> itens[] = {
        {MenuItemAtTabelas, &TfrmInicial::btAtualizaTabelasClick},
        {MenuItemAtVisoes, &TfrmInicial::btAtualizaVisoesClick},
        {MenuItemAtRotinas, &TfrmInicial::btAtualizaRotinasClick},
        {MenuItemAtGatilhos, &TfrmInicial::btAtualizarGatilhosClick},
        {MenuItemAtEventos, &TfrmInicial::btAtualizarEventosClick},
        {MenuItemAtUsuarios, &TfrmInicial::btAtualizarUsuariosClick},
        {MenuItemNovoUsuario, &TfrmInicial::btNusuarioClick},
        {MenuItemEditarUsuario, &TfrmInicial::ToolButton42Click},
        {MenuItemExcluirUsuarios, &TfrmInicial::ToolButton43Click},
        // The table-options editor is where a table is renamed and its comment changed.
        {MenuItemRenomear, &TfrmInicial::btEditarOpcoesTabelaClick},
        {MenuItemEditComent, &TfrmInicial::btEditarOpcoesTabelaClick},
    };
    for (auto [acao, manipulador] : itens)
        connectHandler(acao, &QAction::triggered, this, manipulador);
}
