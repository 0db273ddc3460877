// The language texts of the main window, one table per form.
#include "mainwindow/MainWindowTexts.h"

namespace {

// forms/MainWindow.ui: tool bar, menus, page titles, side panel and status bar. The language
// menu's items take their captions from kLanguages.
const InterfaceText kFrame[] = {
    caption("connectionsButton", "gerenciar"),
    hint("connectionsButton", "gerenciar_hint"),
    caption("sqlEditorButton", "scriptssql"),
    caption("newDatabaseButton", "novo_banco"),
    caption("newTableButton", "nova_tabela"),
    caption("newViewButton", "nova_visao"),
    caption("newRoutineButton", "nova_rotina"),
    caption("newTriggerButton", "novo_gatilho"),
    caption("newEventButton", "novo_evento"),
    caption("newUserButton", "novo_usuario"),
    caption("moreButton", "outros"),

    caption("mainFileMenu", "arquivo"),
    caption("mainViewMenu", "exibir"),
    caption("mainToolsMenu", "ferramentas"),
    caption("optionsAction", "opcoes"),
    caption("mainHelpMenu", "ajuda"),
    caption("runAsAdministratorAction", "exec_admin"),
    caption("normalToolBarAction", "barra_fer_normal"),
    caption("reducedToolBarAction", "barra_fer_reduzida"),
    caption("sidePanelAction", "exibir_painel_lateral"),
    caption("sqlEditorAction", "ed_cons_scripts"),
    caption("languageMenu", "linguagem"),
    caption("manualAction", "manual"),
    caption("webSiteAction", "web_site"),
    caption("forumAction", "forum"),
    caption("aboutAction", "sobre"),
    caption("connectionManagerAction", "lg_conexao"),
    caption("menuConnectAction", "conectar"),
    caption("menuReconnectAction", "reconectar"),
    caption("menuDisconnectAction", "desconectar"),
    caption("createNewMenu", "criar_novo"),
    caption("menuNewDatabaseAction", "novo_banco"),
    caption("newTableAction", "nova_tabela"),
    caption("newViewAction", "nova_visao"),
    caption("newRoutineAction", "nova_rotina"),
    caption("newTriggerAction", "novo_gatilho"),
    caption("newEventAction", "novo_evento"),
    caption("newUserAction", "novo_usuario"),
    caption("menuDropDatabasesAction", "exc_bancos"),
    caption("dumpDatabaseAction", "exporta_db"),
    caption("notesAction", "panotacoes"),
    caption("checkVersionAction", "ver_nova_versao"),
    caption("mainExitAction", "sair"),

    tabTitle("TablesPage", "tabelas"),
    tabTitle("dataTab", "dados"),

    caption("connectionStatusLabel", "status_con"),
};

// The one entry binds kFrame to the form name "MainWindow". The span built from kFrame carries its
// length, so rows added to kFrame need no count here. Any further form table added to this array
// is walked the same way.
const MainWindowTextTable kTables[] = {
    {"MainWindow", kFrame},
};

} // namespace

// Returns a span over a static array, so the tables live for the whole run and callers may keep
// the span. The array converts to a span of its fixed size, here one table.
std::span<const MainWindowTextTable> mainWindowTextTables()
{
    return kTables;
}
