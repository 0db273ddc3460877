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

    tabTitle("AbaInicio", "inicial"),
    tabTitle("AbaTabelas", "tabelas"),
    tabTitle("AbaVisoes", "visoes"),
    tabTitle("AbaRotinas", "rotinas"),
    tabTitle("AbaGatilhos", "gatilhos"),
    tabTitle("AbaEventos", "eventos"),
    tabTitle("AbaUsuarios", "usuarios"),
    tabTitle("AbaDados", "dados"),

    tabTitle("TabSheet3", "servidor"),
    tabTitle("TabSheet7", "conexoes"),
    caption("btAtualizaBancos", "refrescar"),
    caption("btExcluirBancos", "excluir_bancos"),
    caption("btExcluirEsquemas", "excluir_esquemas"),
    itemText("ComboBox1", 0, "todos"),

    caption("lbStatusInicial", "status_con"),
};

const InterfaceText kAbaInicio[] = {
    caption("lbInfoBd", "info_bd"),
    caption("lbInfoCon", "info_con"),
    caption("lbInfoRecursos", "info_recursos"),
    caption("lbInfoRecTitulo1", "info_rec_titulo1"),
    caption("lbInfoRecTexto1", "info_rec_texto1"),
    caption("lbInfoRecTitulo2", "info_rec_titulo2"),
    caption("lbInfoRecTexto2", "info_rec_texto2"),
    caption("lbInfoRecTitulo3", "info_rec_titulo3"),
    caption("lbInfoRecTexto3", "info_rec_texto3"),
    caption("SpeedButton43", "manual"),
    caption("SpeedButton4", "web_site"),
    caption("SpeedButton42", "forum"),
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

const InterfaceText kAbaVisoes[] = {
    caption("btAtualizaVisoes", "refrescar"),
    caption("btEditarVisao", "editar_visao"),
    caption("btExcluirVisao", "excluir_visao"),
    caption("btVerOcultPropVisoes", "vo_propriedades"),
    caption("btMenuVisoes", "menu"),
    tabTitle("AbaCamposVisoes", "campos"),
    caption("ToolButton11", "salvar_sql"),
    caption("ToolButton12", "selecionar_tudo"),
    caption("ToolButton13", "copiar"),
};

const InterfaceText kAbaRotinas[] = {
    caption("btAtualizaRotinas", "refrescar"),
    caption("btEditarRotina", "editar_rotina"),
    caption("btExcluirRotinas", "excluir_rotinas"),
    caption("btVerOcultRotinaDDL", "vo_ddl"),
    caption("btMenuRotinas", "menu"),
    caption("ToolButton14", "salvar_sql"),
    caption("ToolButton15", "selecionar_tudo"),
    caption("ToolButton16", "copiar"),
};

const InterfaceText kAbaGatilhos[] = {
    caption("btAtualizarGatilhos", "refrescar"),
    caption("btEditarGatilho", "editar_gatilho"),
    caption("btExcluirGatilhos", "excluir_gatilhos"),
    caption("btVerOcultGatilhoDDL", "vo_ddl"),
    caption("btMenuGatilhos", "menu"),
    caption("ToolButton17", "salvar_sql"),
    caption("ToolButton18", "selecionar_tudo"),
    caption("ToolButton19", "copiar"),
};

const InterfaceText kAbaEventos[] = {
    caption("btAtualizarEventos", "refrescar"),
    caption("btEditarEvento", "editar_evento"),
    caption("btExcluirEventos", "excluir_eventos"),
    caption("btVerOcultEventoDDL", "vo_ddl"),
    caption("btMenuEventos", "menu"),
    caption("ToolButton20", "salvar_sql"),
    caption("ToolButton21", "selecionar_tudo"),
    caption("ToolButton22", "copiar"),
};

const InterfaceText kAbaUsuarios[] = {
    caption("btAtualizarUsuarios", "refrescar"),
    caption("btEditarUsuario", "editar_usuario"),
    caption("btExcluirUsuarios", "excluir_usuarios"),
    caption("btMenuUsuarios", "menu"),
};

const InterfaceText kAbaDados[] = {
    caption("LabelTabelasVisoes", "tabelas_visoes"),
    caption("LabelLT", "total_de_reg"),
    caption("LabelRegPorPg", "reg_por_pg"),
    caption("cbLimitarRegistros", "Limitar"),
    caption("btIrParaPagina", "ir"),
    caption("btAtualizaGridDados", "refrescar"),
    hint("edFiltrar", "filtrar"),
    hint("btExportarDados", "exportar"),
    hint("btImprimirDados", "imprimir"),
    hint("btAplicaFiltro", "aplicar_filtro"),
    hint("btRemoveFiltro", "remover_filtro"),
    hint("btNovoGridDados", "inserir"),
    hint("btEditarGridDados", "editar"),
    hint("btSalvarGridDados", "salvar"),
    hint("btCancelarGridDados", "cancelar"),
    hint("btExcluirGridDados", "excluir"),
    hint("btCommitGridDados", "gravar_trans"),
    hint("btRollbackGridDados", "anular_trans"),
    hint("btCampoImagem", "vo_campo_blob"),
    hint("btCampoMemo", "vo_campo_memo"),
    hint("btOrdemAsc", "ordem_asc"),
    hint("btOrdemDesc", "ordem_desc"),
    hint("btCorAternaLinha", "cor_alt_grid"),
    hintPart("btNavPrimeiro", 0, "bd_navegador"),
    hintPart("btNavAnterior", 1, "bd_navegador"),
    hintPart("btNavProximo", 2, "bd_navegador"),
    hintPart("btNavUltimo", 3, "bd_navegador"),
    hintPart("btNavInserir", 4, "bd_navegador"),
    hintPart("btNavExcluir", 5, "bd_navegador"),
    hintPart("btNavEditar", 6, "bd_navegador"),
    hintPart("btNavGravar", 7, "bd_navegador"),
    hintPart("btNavCancelar", 8, "bd_navegador"),
    hintPart("btNavAtualizar", 9, "bd_navegador"),
};

// The pop-up menus of the lists (built in uPrincipal_popups.cpp).
const InterfaceText kPopups[] = {
    caption("MenuItem89", "conectar"),
    caption("MenuItem214", "conectar"),
    caption("MenuItem205", "at_conexoes"),
    caption("MenuItem234", "exc_conexao"),
    caption("MenuItem211c", "reconectar"),
    caption("MenuItem212c", "desconectar"),
    caption("MenuItem204c", "abr_gerenc"),
    caption("MenuItem211s", "reconectar"),
    caption("MenuItem212s", "desconectar"),
    caption("MenuItem204s", "abr_gerenc"),
    caption("MenuItemNovoBancoConexoes", "criar_nbanco"),
    caption("MenuItemNovoBancoServidor", "criar_nbanco"),
    caption("MenuItemAtBancos", "at_bancos"),
    caption("MenuItemManutencoes", "manutencoes"),
    caption("MenuItem1", "salvar_sql"),
    caption("MenuItem3", "selecionar_tudo"),
    caption("MenuItem4", "copiar"),
    caption("MenuItem41", "mostrar_dados"),
    caption("MenuItemExcluirDados", "excluir_dados"),
    caption("MenuItemScriptEditor", "script_para_editor"),
    caption("MenuItemScriptArea", "script_para_area"),
    caption("MenuItemRenomear", "renomear"),
    caption("MenuItemEditComent", "edit_coment"),
    caption("MenuItemVoDDL", "vo_ddl"),
    caption("MenuItem29", "copiar"),
    caption("MenuItem210", "colar"),
    caption("MenuItem211", "valor_null"),
    caption("PopupTabelasDDLSalvar", "salvar_sql"),
    caption("PopupTabelasDDLSelecionarTudo", "selecionar_tudo"),
    caption("PopupTabelasDDLCopiar", "copiar"),
    caption("PopupVisoesDDLSalvar", "salvar_sql"),
    caption("PopupVisoesDDLSelecionarTudo", "selecionar_tudo"),
    caption("PopupVisoesDDLCopiar", "copiar"),
    caption("PopupRotinasDDLSalvar", "salvar_sql"),
    caption("PopupRotinasDDLSelecionarTudo", "selecionar_tudo"),
    caption("PopupRotinasDDLCopiar", "copiar"),
    caption("PopupGatilhosDDLSalvar", "salvar_sql"),
    caption("PopupGatilhosDDLSelecionarTudo", "selecionar_tudo"),
    caption("PopupGatilhosDDLCopiar", "copiar"),
    caption("PopupEventosDDLSalvar", "salvar_sql"),
    caption("PopupEventosDDLSelecionarTudo", "selecionar_tudo"),
    caption("PopupEventosDDLCopiar", "copiar"),
    caption("MenuItem209", "refrescar"),
    caption("MenuItem115", "ordem_asc"),
    caption("MenuItem116", "ordem_desc"),
    caption("MenuItem207", "exportar"),
    caption("MenuItem208", "imprimir"),
    caption("MenuItem52", "exportar"),
    caption("MenuItem248", "imprimir"),
};

const MainWindowTextTable kTables[] = {
    {"uPrincipal", kFrame},
    {"uPrincipal_AbaInicio", kAbaInicio},
    {"uPrincipal_AbaTabelas", kAbaTabelas},
    {"uPrincipal_AbaVisoes", kAbaVisoes},
    {"uPrincipal_AbaRotinas", kAbaRotinas},
    {"uPrincipal_AbaGatilhos", kAbaGatilhos},
    {"uPrincipal_AbaEventos", kAbaEventos},
    {"uPrincipal_AbaUsuarios", kAbaUsuarios},
    {"uPrincipal_AbaDados", kAbaDados},
    {"popups", kPopups},
};

const ColumnTitle kConnectionGridColumns[] = {
    columnTitle("nome", "gcon_nome"),
    columnTitle("banco", "gcon_banco"),
    columnTitle("host", "gcon_host"),
    columnTitle("tipo", "gcon_tipo"),
    columnTitle("charset", "gcon_charset"),
};

} // namespace

std::span<const MainWindowTextTable> mainWindowTextTables()
{
    return kTables;
}

std::span<const ColumnTitle> connectionGridColumns()
{
    return kConnectionGridColumns;
}
