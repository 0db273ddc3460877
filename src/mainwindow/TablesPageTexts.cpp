// The language texts of the tables page (forms/TablesPage.ui and the page's pop-up menus).
#include "mainwindow/TablesPageTexts.h"

namespace {

// The DDL tab keeps the fixed title its form gives it.
const InterfaceText kTexts[] = {
    caption("refreshTablesButton", "refrescar"),
    caption("dropTablesButton", "excluir_tabelas"),
    caption("tableOptionsButton", "editar_opcoes"),
    caption("toggleTablePropertiesButton", "vo_propriedades"),
    caption("tablesMenuButton", "menu"),
    tabTitle("tableFieldsTab", "campos"),
    tabTitle("tableKeysTab", "chaves"),
    tabTitle("tableForeignKeysTab", "relacionamentos"),
    caption("refreshTableFieldsButton", "refrescar"),
    caption("newFieldButton", "novo_campo"),
    caption("editFieldButton", "editar_campo"),
    caption("dropFieldsButton", "excluir_campos"),
    caption("refreshKeysButton", "refrescar"),
    caption("newKeyButton", "nova_chave"),
    caption("editKeyButton", "editar_chave"),
    caption("dropKeysButton", "excluir_chaves"),
    caption("refreshIndexesButton", "refrescar"),
    caption("refreshForeignKeysButton", "refrescar"),
    caption("newForeignKeyButton", "novo_relac"),
    caption("editForeignKeyButton", "editar_relac"),
    caption("dropForeignKeysButton", "excluir_relac"),
    caption("refreshValidatorsButton", "refrescar"),
    tabTitle("tableIndexesTab", "indices"),
    tabTitle("tableValidatorsTab", "validadores"),
    caption("newIndexButton", "novo_indice"),
    caption("editIndexButton", "editar_indice"),
    caption("dropIndexButton", "excluir_indice"),
    caption("newValidatorButton", "novo_validador"),
    caption("editValidatorButton", "editar_validador"),
    caption("dropValidatorButton", "excluir_validador"),
    caption("saveTableDdlButton", "salvar_sql"),
    caption("selectAllTableDdlButton", "selecionar_tudo"),
    caption("copyTableDdlButton", "copiar"),

    // The pop-up menus.
    caption("refreshTablesAction", "refrescar"),
    caption("showTableDataAction", "mostrar_dados"),
    caption("deleteAllRowsAction", "excluir_dados"),
    caption("dropTablesAction", "excluir_tabelas"),
    caption("newTableTriggerAction", "novo_gatilho"),
    caption("tableScriptToEditorAction", "script_para_editor"),
    caption("tableScriptToClipboardAction", "script_para_area"),
    caption("newFieldAction", "novo_campo"),
    caption("newKeyAction", "nova_chave"),
    caption("newForeignKeyAction", "novo_relac"),
    caption("tableReferencePageAction", "ajuda_online"),
    caption("renameTableAction", "renomear"),
    caption("editTableCommentAction", "edit_coment"),
    caption("toggleTablePropertiesAction", "vo_ddl"),
    caption("exportTableAction", "exportar"),
    caption("printTablesAction", "imprimir"),
    caption("dropFieldsAction", "excluir_campos"),
    caption("dropKeysAction", "excluir_chaves"),
    caption("dropForeignKeysAction", "excluir_relac"),
    caption("saveTableDdlAction", "salvar_sql"),
    caption("selectAllTableDdlAction", "selecionar_tudo"),
    caption("copyTableDdlAction", "copiar"),
};

} // namespace

// Returns a view of the file-scope table, not a copy. The array has static storage, so the span
// stays valid for the whole program and callers may keep it. Each entry pairs a widget or pop-up
// item object name with a language key, and keys repeat freely: "refrescar" serves every refresh
// button and the refresh action. A button and its menu twin usually share a key, but not always:
// the properties toggle button shows "vo_propriedades" while its action shows "vo_ddl".
std::span<const InterfaceText> tablesPageTexts()
{
    // The array converts to std::span<const InterfaceText> with its length taken from the
    // declaration, so entries can be added or removed above with no count to keep in step. Their
    // order makes no difference to this function.
    return kTexts;
}
