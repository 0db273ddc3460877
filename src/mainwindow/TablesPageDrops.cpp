// Dropping from the tables page: the selected tables, the selected fields, keys and foreign
// keys of the current table, and deleting every row of a table. Each action asks, builds one
// script (sql/DropStatements.h) and runs it through ProcessadorSQL on the main thread, then
// reloads what changed (also after a failure part-way) and reports.
#include "mainwindow/TablesPage.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/DataModule.h"
#include "db/SqlException.h"
#include "sql/DropStatements.h"
#include "ui_TablesPage.h"

#include <initializer_list>

namespace {

// The list's controls stay disabled while its drop runs.
class DisabledControls {
public:
    DisabledControls(std::initializer_list<QWidget *> controls) : m_controls(controls)
    {
        for (QWidget *control : m_controls)
            control->setEnabled(false);
    }
    ~DisabledControls()
    {
        for (QWidget *control : m_controls)
            control->setEnabled(true);
    }
    DisabledControls(const DisabledControls &) = delete;
    DisabledControls &operator=(const DisabledControls &) = delete;

private:
    QList<QWidget *> m_controls;
};

// The rows selected while the grid multi-selects; none otherwise.
QList<int> selectedRows(const ObjectGrid *grid)
{
    return grid && grid->multiSelecao() ? grid->linhasSelecionadas() : QList<int>{};
}

// The rows to drop, in list order, once the user said yes: the selected rows (asked with
// `several` and their number) or the current row (asked with `one`). Empty: nothing to do.
QList<int> askDrop(const ObjectGrid *grid, const db::Dataset *list, const QString &several, const QString &one)
{
    QList<int> rows = selectedRows(grid);
    const bool many = !rows.isEmpty();
    if (!many && list->recNo() >= 0)
        rows << list->recNo();
    if (rows.isEmpty())
        return {};
    if (!askYesNo(many ? formatPercentS(several, {QString::number(rows.size())}) : one))
        return {};
    return rows;
}

// The column's texts of the rows; empty texts for a column the list does not have.
QStringList texts(const db::Dataset *list, const QList<int> &rows, int column)
{
    QStringList names;
    for (int row : rows)
        names << (column >= 0 ? list->text(row, column) : QString());
    return names;
}

// The grid back to single selection: the selection of the dropped rows is gone.
void endSelection(ObjectGrid *grid)
{
    if (grid)
        grid->setMultiSelecao(false);
}

bool alwaysReconnects(db::Family family)
{
    return family == db::Family::Firebird || family == db::Family::PostgreSQL || family == db::Family::SQLite;
}

} // namespace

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

void TablesPage::runDrop(const QString &script, bool reconnect, const std::function<void()> &reload,
                         const QString &success)
{
    ProcessadorSQL->clear();
    ProcessadorSQL->setScript(script);
    showHourglass();
    try {
        // Firebird, PostgreSQL and SQLite hold the dropped object while the data tab reads it.
        if (reconnect) {
            if (m_dataTab.close)
                m_dataTab.close();
            Conexao->reconnect();
        }
        ProcessadorSQL->execute();
        reload();
        restoreDefaultCursor();
        showInformation(success);
    } catch (const db::SqlException &e) {
        // What ran before the failing statement stays done: the list shows the server's state.
        const QString message = e.message();
        reload();
        restoreDefaultCursor();
        showError(failureText("nao_possivel_acao_sql", message));
    }
}

// --- tables and their rows -----------------------------------------------------------------

void TablesPage::onDropTables()
{
    if (!m_tables->active() || m_tables->isEmpty())
        return;
    ObjectGrid *grid = objectGrid(ui->tablesGrid);
    const QList<int> rows = askDrop(grid, m_tables, Idioma->value("excluir_tbs_select"),
                                    formatPercentS(Idioma->value("excluir_tb_select"), {currentTable()}));
    // The reload of the tables list starts the data tab afresh.
    if (rows.isEmpty() || !mayResetDataTab())
        return;
    const DisabledControls controls{ui->tablesGrid, ui->tablesToolBar};
    const QStringList tables = texts(m_tables, rows, m_tables->fieldIndex(QStringLiteral("nome_tabela")));
    endSelection(grid);
    runDrop(
        sql::dropTablesScript(Conexao->family(), tables), alwaysReconnects(Conexao->family()),
        [this] { onRefreshTables(); }, Idioma->value("sucesso_excluir_tabelas"));
}

void TablesPage::onDeleteAllRows()
{
    if (!m_tables->active() || m_tables->isEmpty() || m_tables->recNo() < 0)
        return;
    const QString table = currentTable();
    if (!askYesNo(formatPercentS(Idioma->value("conf_exc_dados_tabela"), {table})))
        return;
    // The data tab shows the rows again afterwards: its pending edits are settled first.
    if (dataTabOpen() && !mayResetDataTab())
        return;
    const db::Family family = Conexao->family();
    runDrop(
        sql::deleteAllRowsScript(family, table), family == db::Family::SQLite,
        [this, table] {
            if (m_dataTab.rereadTable)
                m_dataTab.rereadTable(table);
        },
        formatPercentS(Idioma->value("sucesso_excluir_tabela"), {table}));
}

// --- the table's fields, keys and foreign keys -------------------------------------------------

void TablesPage::reloadStructure()
{
    loadShowingErrors([this] { loadProperties(); });
    if (m_dataTab.reread)
        m_dataTab.reread();
}

void TablesPage::onDropFields()
{
    if (m_fields->isEmpty() || m_tables->isEmpty() || m_tables->recNo() < 0)
        return;
    const QString table = currentTable();
    ObjectGrid *grid = objectGrid(ui->tableFieldsGrid);
    // Without any field left there is no table: the table itself is dropped.
    if (m_fields->rowCount() == 1 || selectedRows(grid).size() == m_fields->rowCount()) {
        dropTableFromFields(table);
        return;
    }
    const QList<int> rows =
        askDrop(grid, m_fields, Idioma->value("excluir_campos_sel"),
                formatPercentS(Idioma->value("conf_excluir_campo"), {m_fields->text(m_fields->recNo(), 0)}));
    if (rows.isEmpty() || (dataTabOpen() && !mayResetDataTab()))
        return;
    const DisabledControls controls{ui->tableFieldsGrid, ui->tableFieldsToolBar};
    const QStringList fields = texts(m_fields, rows, 0);
    endSelection(grid);
    runDrop(
        sql::dropFieldsScript(Conexao->family(), table, fields), false, [this] { reloadStructure(); },
        Idioma->value("sucesso_exc_campos"));
}

void TablesPage::dropTableFromFields(const QString &table)
{
    if (!askYesNo(Idioma->value("sel_todos_campos_excl_tabela")) || !mayResetDataTab())
        return;
    const db::Family family = Conexao->family();
    runDrop(
        sql::dropTablesScript(family, {table}), family == db::Family::Firebird || family == db::Family::SQLite,
        [this] {
            onRefreshTables();
            endSelection(objectGrid(ui->tablesGrid));
            endSelection(objectGrid(ui->tableFieldsGrid));
        },
        Idioma->value("tab_exc_sucesso"));
}

void TablesPage::onDropKeys()
{
    if (m_keys->isEmpty() || m_tables->isEmpty() || m_tables->recNo() < 0)
        return;
    const QString table = currentTable();
    ObjectGrid *grid = objectGrid(ui->tableKeysGrid);
    const QList<int> rows =
        askDrop(grid, m_keys, Idioma->value("excluir_chaves_sel"),
                formatPercentS(Idioma->value("conf_excluir_chave"), {m_keys->text(m_keys->recNo(), 0)}));
    if (rows.isEmpty() || (dataTabOpen() && !mayResetDataTab()))
        return;
    const DisabledControls controls{ui->tableKeysGrid, ui->tableKeysToolBar};
    const QStringList keys = texts(m_keys, rows, 0);
    endSelection(grid);
    runDrop(
        sql::dropKeysScript(Conexao->family(), table, keys), false, [this] { reloadStructure(); },
        Idioma->value("sucesso_exc_chaves"));
}

void TablesPage::onDropForeignKeys()
{
    if (m_foreignKeys->isEmpty() || m_tables->isEmpty() || m_tables->recNo() < 0)
        return;
    const QString table = currentTable();
    ObjectGrid *grid = objectGrid(ui->tableForeignKeysGrid);
    const QList<int> rows =
        askDrop(grid, m_foreignKeys, Idioma->value("excluir_chavesestr_sel"),
                formatPercentS(Idioma->value("conf_excluir_chaveestr"), {m_foreignKeys->text(m_foreignKeys->recNo(), 0)}));
    if (rows.isEmpty() || (dataTabOpen() && !mayResetDataTab()))
        return;
    const DisabledControls controls{ui->tableForeignKeysGrid, ui->tableForeignKeysToolBar};
    const QStringList constraints = texts(m_foreignKeys, rows, 0);
    endSelection(grid);
    runDrop(
        sql::dropForeignKeysScript(Conexao->family(), table, constraints), false, [this] { reloadStructure(); },
        Idioma->value("sucesso_exc_chavesestr"));
}
