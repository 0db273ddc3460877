// The language texts of the tables page (forms/TablesPage.ui and the page's pop-up menus).
#include "mainwindow/TablesPageTexts.h"

namespace {

// The DDL tab keeps the fixed title its form gives it.
const InterfaceText kTexts[] = {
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

    // The pop-up menus.
    caption("refreshTablesAction", "refrescar"),
    caption("showDataAction", "mostrar_dados"),
    caption("deleteAllRowsAction", "excluir_dados"),
    caption("dropTablesAction", "excluir_tabelas"),
    caption("newTriggerAction", "novo_gatilho"),
    caption("scriptToEditorAction", "script_para_editor"),
    caption("scriptToClipboardAction", "script_para_area"),
    caption("newFieldAction", "novo_campo"),
    caption("newKeyAction", "nova_chave"),
    caption("newForeignKeyAction", "novo_relac"),
    caption("referencePageAction", "ajuda_online"),
    caption("renameTableAction", "renomear"),
    caption("editTableCommentAction", "edit_coment"),
    caption("togglePropertiesAction", "vo_ddl"),
    caption("exportTableAction", "exportar"),
    caption("printTablesAction", "imprimir"),
    caption("dropFieldsAction", "excluir_campos"),
    caption("dropKeysAction", "excluir_chaves"),
    caption("dropForeignKeysAction", "excluir_relac"),
    caption("saveDdlAction", "salvar_sql"),
    caption("selectAllDdlAction", "selecionar_tudo"),
    caption("copyDdlAction", "copiar"),
};

} // namespace

std::span<const InterfaceText> tablesPageTexts()
{
    return kTexts;
}
