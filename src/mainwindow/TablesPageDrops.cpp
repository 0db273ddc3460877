// Dropping from the tables page: the selected tables, the selected fields, keys and foreign
// keys of the current table, and deleting every row of a table. Each action asks, builds one
// script (sql/DropStatements.h) and runs it through scriptProcessor on the main thread, then
// reloads what changed (also after a failure part-way) and reports.
#include "mainwindow/TablesPage.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/DataModule.h"
#include "db/SqlException.h"
#include "mainwindow/ObjectDrops.h"
#include "mainwindow/ListReloads.h"
#include "sql/DropStatements.h"
#include "ui_TablesPage.h"



// Every drop except deleting all rows has both a tool button and a pop-up action, and both are
// routed to the same handler; deleting all rows has only its action.
void TablesPage::connectDrops()
{
    connectHandler(ui->dropTablesButton, &QToolButton::clicked, this, &TablesPage::onDropTables);
    connectHandler(m_dropTablesAction, &QAction::triggered, this, &TablesPage::onDropTables);
    connectHandler(m_deleteAllRowsAction, &QAction::triggered, this, &TablesPage::onDeleteAllRows);
    connectHandler(ui->dropFieldsButton, &QToolButton::clicked, this, &TablesPage::onDropFields);
    connectHandler(m_dropFieldsAction, &QAction::triggered, this, &TablesPage::onDropFields);
    connectHandler(ui->dropKeysButton, &QToolButton::clicked, this, &TablesPage::onDropKeys);
    connectHandler(m_dropKeysAction, &QAction::triggered, this, &TablesPage::onDropKeys);
    connectHandler(ui->dropForeignKeysButton, &QToolButton::clicked, this, &TablesPage::onDropForeignKeys);
    connectHandler(m_dropForeignKeysAction, &QAction::triggered, this, &TablesPage::onDropForeignKeys);
}

// Passes the script, the reconnect flag, the reload and the success text on to runDropScript
// unchanged, together with a step that closes the data tab through m_dataTab.close.
void TablesPage::runDrop(const QString &script, bool reconnect, const std::function<void()> &reload,
                         const QString &success)
{
    runDropScript(
        script, reconnect,
        [this] {
            // The close callback may be unset, and then the step does nothing.
            if (m_dataTab.close)
                m_dataTab.close();
        },
        reload, success);
}

// --- tables and their rows -----------------------------------------------------------------

void TablesPage::onDropTables()
{
    // With a list that is not open or has no rows there is nothing to drop.
    if (!m_tables->active() || m_tables->isEmpty())
        return;
    ObjectGrid *grid = objectGrid(ui->tablesGrid);
    // There are two questions: one for the grid's multi-selection, and one that names the current
    // table. An empty result, whether from no choice or from a refusal, ends the action below.
    const QList<int> rows = askDropRows(grid, m_tables, languageTexts->value("excluir_tbs_select"),
                                    formatPercentS(languageTexts->value("excluir_tb_select"), {currentTable()}));
    // The reload of the tables list starts the data tab afresh.
    if (rows.isEmpty() || !mayResetDataTab())
        return;
    // Kept for the rest of the method, so the grid and tool bar are held for as long as the script
    // runs.
    const DisabledWhileDropping controls{ui->tablesGrid, ui->tablesToolBar};
    // The names come from the nome_tabela column of the chosen rows and are read before the
    // multi-selection is ended on the next line.
    const QStringList tables = rowTexts(m_tables, rows, m_tables->fieldIndex(QStringLiteral("nome_tabela")));
    endMultiSelection(grid);
    // Whether to reconnect depends on the server family, through reconnectsForDrop. The reload
    // reads the whole tables list again.
    runDrop(
        sql::dropTablesScript(serverConnection->family(), tables), reconnectsForDrop(serverConnection->family()),
        [this] { onRefreshTables(); }, languageTexts->value("sucesso_excluir_tabelas"));
}

void TablesPage::onDeleteAllRows()
{
    // A negative recNo means there is no current row, so currentTable has no table to give.
    if (!m_tables->active() || m_tables->isEmpty() || m_tables->recNo() < 0)
        return;
    const QString table = currentTable();
    if (!askYesNo(formatPercentS(languageTexts->value("conf_exc_dados_tabela"), {table})))
        return;
    // The data tab shows the rows again afterwards: its pending edits are settled first.
    if (dataTabOpen() && !mayResetDataTab())
        return;
    // After deleting rows only SQLite reconnects. Dropping a whole table from the fields tab also
    // reconnects on Firebird.
    const db::Family family = serverConnection->family();
    runDrop(
        sql::deleteAllRowsScript(family, table), family == db::Family::SQLite,
        [this, table] {
            // Only this table is read again in the data tab, and only when the callback is set.
            if (m_dataTab.rereadTable)
                m_dataTab.rereadTable(table);
        },
        formatPercentS(languageTexts->value("sucesso_excluir_tabela"), {table}));
}

// --- the table's fields, keys and foreign keys -------------------------------------------------

void TablesPage::reloadStructure()
{
    ::loadProperties([this] { loadProperties(); });
    // The free ::loadProperties is given the member loadProperties (fields, DDL, grid layout) to
    // run, and the data tab then rereads its rows if it can.
    if (m_dataTab.reread)
        m_dataTab.reread();
}

void TablesPage::onDropFields()
{
    // The fields and a current table are both needed, because the table's name comes from the
    // tables list.
    if (m_fields->isEmpty() || m_tables->isEmpty() || m_tables->recNo() < 0)
        return;
    const QString table = currentTable();
    ObjectGrid *grid = objectGrid(ui->tableFieldsGrid);
    // Without any field left there is no table: the table itself is dropped.
    if (m_fields->rowCount() == 1 || multiSelectedRows(grid).size() == m_fields->rowCount()) {
        // For example, with three fields and all three selected in the grid, the whole table is
        // dropped rather than all of its fields.
        dropTableFromFields(table);
        return;
    }
    // The single-row question names the current field, taken from column 0.
    const QList<int> rows =
        askDropRows(grid, m_fields, languageTexts->value("excluir_campos_sel"),
                formatPercentS(languageTexts->value("conf_excluir_campo"), {m_fields->text(m_fields->recNo(), 0)}));
    // The data tab is asked to reset only when it is open. A closed tab does not stop the drop.
    if (rows.isEmpty() || (dataTabOpen() && !mayResetDataTab()))
        return;
    const DisabledWhileDropping controls{ui->tableFieldsGrid, ui->tableFieldsToolBar};
    // The field names come from column 0 of the chosen rows.
    const QStringList fields = rowTexts(m_fields, rows, 0);
    endMultiSelection(grid);
    // A field drop never reconnects. Afterwards the fields, the DDL-based keys and the data tab
    // are read again.
    runDrop(
        sql::dropFieldsScript(serverConnection->family(), table, fields), false, [this] { reloadStructure(); },
        languageTexts->value("sucesso_exc_campos"));
}

void TablesPage::dropTableFromFields(const QString &table)
{
    // Here mayResetDataTab is asked even when the data tab is closed, unlike in the field path.
    if (!askYesNo(languageTexts->value("sel_todos_campos_excl_tabela")) || !mayResetDataTab())
        return;
    const db::Family family = serverConnection->family();
    // For this single-table drop, Firebird and SQLite reconnect and other families do not.
    runDrop(
        sql::dropTablesScript(family, {table}), family == db::Family::Firebird || family == db::Family::SQLite,
        [this] {
            onRefreshTables();
            // The fields grid's multi-selection covered every field of a table that no longer
            // exists, so it is ended along with the tables grid's.
            endMultiSelection(objectGrid(ui->tablesGrid));
            endMultiSelection(objectGrid(ui->tableFieldsGrid));
        },
        languageTexts->value("tab_exc_sucesso"));
}

void TablesPage::onDropKeys()
{
    if (m_keys->isEmpty() || m_tables->isEmpty() || m_tables->recNo() < 0)
        return;
    const QString table = currentTable();
    ObjectGrid *grid = objectGrid(ui->tableKeysGrid);
    const QList<int> rows =
        askDropRows(grid, m_keys, languageTexts->value("excluir_chaves_sel"),
                formatPercentS(languageTexts->value("conf_excluir_chave"), {m_keys->text(m_keys->recNo(), 0)}));
    if (rows.isEmpty() || (dataTabOpen() && !mayResetDataTab()))
        return;
    const DisabledWhileDropping controls{ui->tableKeysGrid, ui->tableKeysToolBar};
    const QStringList keys = rowTexts(m_keys, rows, 0);
    endMultiSelection(grid);
    runDrop(
        sql::dropKeysScript(serverConnection->family(), table, keys), false, [this] { reloadStructure(); },
        languageTexts->value("sucesso_exc_chaves"));
}

void TablesPage::onDropForeignKeys()
{
    if (m_foreignKeys->isEmpty() || m_tables->isEmpty() || m_tables->recNo() < 0)
        return;
    const QString table = currentTable();
    ObjectGrid *grid = objectGrid(ui->tableForeignKeysGrid);
    const QList<int> rows =
        askDropRows(grid, m_foreignKeys, languageTexts->value("excluir_chavesestr_sel"),
                formatPercentS(languageTexts->value("conf_excluir_chaveestr"), {m_foreignKeys->text(m_foreignKeys->recNo(), 0)}));
    if (rows.isEmpty() || (dataTabOpen() && !mayResetDataTab()))
        return;
    const DisabledWhileDropping controls{ui->tableForeignKeysGrid, ui->tableForeignKeysToolBar};
    const QStringList constraints = rowTexts(m_foreignKeys, rows, 0);
    endMultiSelection(grid);
    runDrop(
        sql::dropForeignKeysScript(serverConnection->family(), table, constraints), false, [this] { reloadStructure(); },
        languageTexts->value("sucesso_exc_chavesestr"));
}
