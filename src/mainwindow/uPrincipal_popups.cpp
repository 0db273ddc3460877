// The pop-up menus of the lists and where they open; their handlers are wired where each
// action is built.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "mainwindow/uPrincipal_ui.h"

#include <utility>

void TfrmInicial::criaMenusSuspensos()
{
    auto item = [](QMenu *menu, const char *name) {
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
    MenuItemExcluirBancos = item(PopupServidor, "MenuItemExcluirBancos");
    MenuItemManutencoes = item(PopupServidor, "MenuItemManutencoes");
    MenuItemManutencoes->setEnabled(false);
    PopupServidor->addSeparator();
    MenuItem211s = item(PopupServidor, "MenuItem211s");
    MenuItem212s = item(PopupServidor, "MenuItem212s");
    MenuItem204s = item(PopupServidor, "MenuItem204s");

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
    QMenu *editor = subMenu(PopupVisoes, "MenuItemScriptEditorVisoes");
    MenuItem131 = script(editor, "MenuItem131", "CREATE");
    MenuItem132 = script(editor, "MenuItem132", "DROP");
    MenuItem134 = script(editor, "MenuItem134", "SELECT");
    QMenu *area = subMenu(PopupVisoes, "MenuItemScriptAreaVisoes");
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

    // The templates of new objects also sit in the databases pop-up: the main menu's sub-menu.
    PopupServidor->addSeparator();
    PopupServidor->addMenu(ui->mnCriarNovo);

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

void TfrmInicial::ConectaMenusSuspensos()
{
    // Each list's pop-up opens on a right click in its grid and under its menu button.
    const std::pair<QTableView *, QMenu *> grades[] = {
        {ui->GridVisoes, PopupVisoes},
        {ui->GridRotinas, PopupRotinas},
        {ui->GridGatilhos, PopupGatilhos},
        {ui->GridEventos, PopupEventos},
        {ui->GridUsuarios, PopupUsuarios},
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
        {MenuItemAtVisoes, &TfrmInicial::btAtualizaVisoesClick},
        {MenuItemAtRotinas, &TfrmInicial::btAtualizaRotinasClick},
        {MenuItemAtGatilhos, &TfrmInicial::btAtualizarGatilhosClick},
        {MenuItemAtEventos, &TfrmInicial::btAtualizarEventosClick},
        {MenuItemAtUsuarios, &TfrmInicial::btAtualizarUsuariosClick},
        {MenuItemNovoUsuario, &TfrmInicial::btNusuarioClick},
        {MenuItemEditarUsuario, &TfrmInicial::ToolButton42Click},
        {MenuItemExcluirUsuarios, &TfrmInicial::ToolButton43Click},
        {MenuItemExcluirBancos, &TfrmInicial::btExcluirBancosClick},
    };
    for (auto [acao, manipulador] : itens)
        connectHandler(acao, &QAction::triggered, this, manipulador);
}
