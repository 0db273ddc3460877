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

    tabTitle("AbaTabelas", "tabelas"),
    tabTitle("dataTab", "dados"),


    caption("lbStatusInicial", "status_con"),
};

// The DDL tabs keep the fixed title their form gives them.
const InterfaceText kAbaTabelas[] = {
    caption("btAtualizaTabelas", "refrescar"),
    caption("btExcluirTabela", "excluir_tabelas"),
    caption("btEditarOpcoes", "editar_opcoes"),
    caption("btVerOcultProp", "vo_propriedades"),
    caption("btMenuTabelas", "menu"),
    tabTitle("AbaCampos", "campos"),
    tabTitle("AbaChaves", "chaves"),
    tabTitle("AbaRelacionamentos", "relacionamentos"),
    caption("btAtualizarCampos", "refrescar"),
    caption("btNovoCampo", "novo_campo"),
    caption("btEditarCampo", "editar_campo"),
    caption("btExcluirCampos", "excluir_campos"),
    caption("btAtualizarChaves", "refrescar"),
    caption("btNovaChave", "nova_chave"),
    caption("btEditarChave", "editar_chave"),
    caption("btExcluirChaves", "excluir_chaves"),
    caption("btAtualizarIndices", "refrescar"),
    caption("btAtualizarRelac", "refrescar"),
    caption("btNovoRelac", "novo_relac"),
    caption("btEditarRelac", "editar_relac"),
    caption("btExcluirRelac", "excluir_relac"),
    caption("btAtualizarValidadores", "refrescar"),
    tabTitle("AbaIndices", "indices"),
    tabTitle("AbaValidadores", "validadores"),
    caption("ToolButton46", "novo_indice"),
    caption("ToolButton47", "editar_indice"),
    caption("ToolButton48", "excluir_indice"),
    caption("ToolButton23", "novo_validador"),
    caption("ToolButton44", "editar_validador"),
    caption("ToolButton45", "excluir_validador"),
    caption("ToolButton8", "salvar_sql"),
    caption("ToolButton9", "selecionar_tudo"),
    caption("ToolButton10", "copiar"),
};

// The pop-up menus of the lists (built in uPrincipal_popups.cpp).
const InterfaceText kPopups[] = {
    caption("MenuItemAtTabelas", "refrescar"),
    caption("MenuItem1", "salvar_sql"),
    caption("MenuItem3", "selecionar_tudo"),
    caption("MenuItem4", "copiar"),
    caption("MenuItem41", "mostrar_dados"),
    caption("MenuItem44", "excluir_dados"),
    caption("MenuItem43", "excluir_tabelas"),
    caption("MenuItemNovoGatilhoTabela", "novo_gatilho"),
    caption("MenuItemScriptEditor", "script_para_editor"),
    caption("MenuItemScriptArea", "script_para_area"),
    caption("MenuItem237", "novo_campo"),
    caption("MenuItem238", "nova_chave"),
    caption("MenuItem239", "novo_relac"),
    caption("MenuItem200", "ajuda_online"),
    caption("MenuItem251", "excluir_campos"),
    caption("MenuItem272", "excluir_chaves"),
    caption("MenuItem278", "excluir_relac"),
    caption("MenuItemRenomear", "renomear"),
    caption("MenuItemEditComent", "edit_coment"),
    caption("MenuItemVoDDL", "vo_ddl"),
    caption("PopupTabelasDDLSalvar", "salvar_sql"),
    caption("PopupTabelasDDLSelecionarTudo", "selecionar_tudo"),
    caption("PopupTabelasDDLCopiar", "copiar"),
    caption("MenuItem52", "exportar"),
    caption("MenuItem248", "imprimir"),
};

const MainWindowTextTable kTables[] = {
    {"uPrincipal", kFrame},
    {"uPrincipal_AbaTabelas", kAbaTabelas},
    {"popups", kPopups},
};

} // namespace

std::span<const MainWindowTextTable> mainWindowTextTables()
{
    return kTables;
}
