// The language texts of the main window, one table per form.
#include "mainwindow/uPrincipal_textos.h"

namespace {

// forms/uPrincipal.ui: tool bar, menus, page titles, side panel and status bar. The language
// menu's items take their captions from kLanguages.
const InterfaceText kFrame[] = {
    caption("btConDesc", "gerenciar"),
    hint("btConDesc", "gerenciar_hint"),
    caption("btScript", "scriptssql"),
    caption("btNbanco", "novo_banco"),
    caption("btNtabela", "nova_tabela"),
    caption("btNvisao", "nova_visao"),
    caption("btNrotina", "nova_rotina"),
    caption("btNgatilho", "novo_gatilho"),
    caption("btNevento", "novo_evento"),
    caption("btNusuario", "novo_usuario"),
    caption("btOutros", "outros"),

    caption("mnArquivo", "arquivo"),
    caption("mnExibir", "exibir"),
    caption("mnFerramentas", "ferramentas"),
    caption("MenuItem19", "opcoes"),
    caption("mnAjuda", "ajuda"),
    caption("MenuItem32", "exec_admin"),
    caption("MenuItem35", "barra_fer_normal"),
    caption("MenuItem34", "barra_fer_reduzida"),
    caption("MenuItem36", "exibir_painel_lateral"),
    caption("mnEditorScripts", "ed_cons_scripts"),
    caption("MenuItem20", "linguagem"),
    caption("MenuItem8", "manual"),
    caption("MenuItem11", "web_site"),
    caption("MenuItem12", "forum"),
    caption("MenuItem14", "sobre"),
    caption("MenuItem204", "lg_conexao"),
    caption("MenuItem17", "conectar"),
    caption("MenuItem211b", "reconectar"),
    caption("MenuItem212", "desconectar"),
    caption("mnCriarNovo", "criar_novo"),
    caption("mnNovoBanco", "novo_banco"),
    caption("mnNovaTabela", "nova_tabela"),
    caption("mnNovaVisao", "nova_visao"),
    caption("mnNovaRotina", "nova_rotina"),
    caption("mnNovoGatilho", "novo_gatilho"),
    caption("mnNovoEvento", "novo_evento"),
    caption("mnNovoUsuario", "novo_usuario"),
    caption("mnExcluirBancos", "exc_bancos"),
    caption("MenuItem231", "exporta_db"),
    caption("mnAnotacoes", "panotacoes"),
    caption("MenuItem82", "ver_nova_versao"),
    caption("MenuItem27", "sair"),

    tabTitle("TablesPage", "tabelas"),
    tabTitle("dataTab", "dados"),

    caption("lbStatusInicial", "status_con"),
};

// The only entry pairs the form name "uPrincipal" with the frame's table. A page or pop-up that
// needs its own texts gets another line here, naming its form and its array.
const MainWindowTextTable kTables[] = {
    {"uPrincipal", kFrame},
};

} // namespace

// All the tables in the order listed. The array converts to a span over its whole length. Because
// it has static storage, the span stays valid for as long as the program runs, so callers may keep
// it.
std::span<const MainWindowTextTable> mainWindowTextTables()
{
    // The span's length comes from the array's declared size, so a new entry in kTables is picked
    // up with no count to update.
    return kTables;
}
