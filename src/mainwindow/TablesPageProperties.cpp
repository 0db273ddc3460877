// The tables page's property tabs below the list: loading the current table's fields and DDL
// (the keys and foreign keys are read from the DDL), the grids' layout, their refresh buttons,
// the field order kept in memory, the DDL view's save / select all / copy, and the button
// that shows and hides the tabs: they are filled for the current table when shown and emptied
// when hidden, so hidden tabs cost no query.
#include "mainwindow/TablesPage.h"

#include "core/Handlers.h"
#include "core/SqlHighlighter.h"
#include "core/YesNoCheckDelegate.h"
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "db/DatasetModel.h"
#include "db/SqlException.h"
#include "mainwindow/DdlPanel.h"
#include "mainwindow/DdlView.h"
#include "mainwindow/RowIcons.h"
#include "ui_TablesPage.h"

#include <QHeaderView>
#include <QMenu>
#include <Qsci/qsciscintilla.h>

namespace {

constexpr int kIconRoom = 24;      // the row icon painted before the first column's text
constexpr int kCommentWidth = 400; // widest the fields grid's comment column is laid out
constexpr int kCommentField = 9;   // comentario, the tenth field of the fields list
constexpr int kListHeight = 173;   // the list's height when the tabs first show below it

bool isMySqlFamily()
{
    return serverFamily == QLatin1String("mysql");
}

QString rowText(const db::Dataset &data, int row, const char *field)
{
    const int column = data.fieldIndex(QLatin1String(field));
    return column < 0 ? QString() : data.text(row, column);
}

// A DDL reader's text, or the empty text when the reader fails: the view then shows nothing
// rather than a stale definition of another table.
QString readTableDdl(const QString &table)
{
    QString ddl;
    try {
        fetchTableDdl(table, ddl);
    } catch (const db::SqlException &) {
        ddl.clear();
    }
    return ddl;
}

// A row chosen in the grid becomes the list's current row. Bound again with each new
// selection model.
void followCurrentRow(QTableView *grid, db::Dataset *list)
{
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [list](const QModelIndex &current) {
                         if (current.isValid() && current.row() != list->recNo())
                             list->setRecNo(current.row());
                     });
}

// Shows the list in the grid (a model of its own, its columns following the list's fields),
// sizes the columns to their content, widens the first for the row icon and cuts the comment
// column (a field index, -1 for none) to kCommentWidth.
void layoutPropertyGrid(QTableView *grid, db::Dataset *list, int commentField)
{
    auto *model = qobject_cast<db::DatasetModel *>(grid->model());
    if (!model || model->dataset() != list) {
        model = new db::DatasetModel(list, grid);
        QItemSelectionModel *oldSelection = grid->selectionModel();
        grid->setModel(model);
        delete oldSelection;
        followCurrentRow(grid, list);
    }
    if (model->columnCount() == 0)
        return;
    grid->resizeColumnsToContents();
    const int first = grid->horizontalHeader()->logicalIndex(0);
    grid->setColumnWidth(first, grid->columnWidth(first) + kIconRoom);
    if (commentField >= 0) {
        const int comment = model->columnOfField(commentField);
        if (comment >= 0 && grid->columnWidth(comment) > kCommentWidth)
            grid->setColumnWidth(comment, kCommentWidth);
    }
}

QList<QVariant> rowValues(const db::Dataset *list, int row)
{
    QList<QVariant> values;
    values.reserve(list->fieldCount());
    for (int column = 0; column < list->fieldCount(); ++column)
        values.append(list->value(row, column));
    return values;
}

void writeCurrentRow(db::Dataset *list, const QList<QVariant> &values)
{
    list->edit();
    for (int column = 0; column < values.size(); ++column)
        list->setFieldValue(column, values[column]);
    list->post();
}

// Swaps the current row with its neighbour `step` rows away (-1 above, 1 below) and keeps the
// moved row current; at the start or end of the list nothing moves.
void swapWithNeighbour(db::Dataset *list, int step)
{
    const int row = list->recNo();
    const int neighbour = row + step;
    if (row < 0 || neighbour < 0 || neighbour >= list->rowCount())
        return;
    const QList<QVariant> moved = rowValues(list, row);
    const QList<QVariant> other = rowValues(list, neighbour);
    list->setRecNo(neighbour);
    writeCurrentRow(list, moved);
    list->setRecNo(row);
    writeCurrentRow(list, other);
    list->setRecNo(neighbour);
}

// The list's current row, moved by code, becomes the grid's current row.
void showCurrentRow(QTableView *grid, db::Dataset *list)
{
    QObject::connect(list, &db::Dataset::currentRowChanged, grid, [grid](int row) {
        QAbstractItemModel *model = grid->model();
        if (!model || row < 0 || row >= model->rowCount() || grid->currentIndex().row() == row)
            return;
        const int column = qMax(0, grid->currentIndex().column());
        grid->selectionModel()->setCurrentIndex(model->index(row, column),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

} // namespace

// --- wiring --------------------------------------------------------------------------------

void TablesPage::connectProperties()
{
    ObjectGrid *g = newObjectGrid(ui->tableFieldsGrid, m_fields, {"nome_campo", "name"},
                                  [](const db::Dataset &fields, int row) {
                                      const QString key = rowText(fields, row, "chave");
                                      return rowIcon(key == QLatin1String("PRI") || key == QLatin1String("PRIMARY KEY")
                                                         ? RowIcon::PrimaryKey
                                                         : RowIcon::Field);
                                  });
    g->onDoubleClick = [this] { ui->editFieldButton->click(); };
    g = newObjectGrid(ui->tableKeysGrid, m_keys, {"nome"}, [](const db::Dataset &keys, int row) {
        if (rowText(keys, row, "nome") == QLatin1String("PRIMARY"))
            return rowIcon(RowIcon::PrimaryKey);
        const int unique = keys.fieldIndex(QStringLiteral("indice_unico"));
        const bool isUnique = unique >= 0 && keys.value(row, unique).toBool();
        return rowIcon(isUnique ? RowIcon::UniqueKey : RowIcon::IndexKey);
    });
    g->onDoubleClick = [this] { ui->editKeyButton->click(); };
    g = newObjectGrid(ui->tableForeignKeysGrid, m_foreignKeys, {"nome"},
                      [](const db::Dataset &, int) { return rowIcon(RowIcon::ForeignKey); });
    g->onDoubleClick = [this] { ui->editForeignKeyButton->click(); };
    newObjectGrid(ui->tableIndexesGrid, m_indexes, {"nome"}, [](const db::Dataset &, int) { return rowIcon(RowIcon::Index); });
    newObjectGrid(ui->tableValidatorsGrid, m_validators, {"nome"},
                  [](const db::Dataset &, int) { return rowIcon(RowIcon::Validator); });

    // The nullable column of the fields shows check boxes on the servers that say YES / NO.
    connectHandler(m_fields, &db::Dataset::fieldLayoutChanged, this, &TablesPage::configureNullColumn);
    connectHandler(m_fields, &db::Dataset::wasReset, this, &TablesPage::configureNullColumn);

    showCurrentRow(ui->tableFieldsGrid, m_fields);
    showCurrentRow(ui->tableKeysGrid, m_keys);
    showCurrentRow(ui->tableForeignKeysGrid, m_foreignKeys);
    connectHandler(ui->refreshTableFieldsButton, &QToolButton::clicked, this, &TablesPage::onRefreshFields);
    connectHandler(ui->refreshKeysButton, &QToolButton::clicked, this, &TablesPage::onRefreshKeys);
    connectHandler(ui->refreshForeignKeysButton, &QToolButton::clicked, this, &TablesPage::onRefreshForeignKeys);
    connectHandler(ui->moveFieldUpButton, &QToolButton::clicked, this, &TablesPage::onMoveFieldUp);
    connectHandler(ui->moveFieldDownButton, &QToolButton::clicked, this, &TablesPage::onMoveFieldDown);
    // Saving the field order has no statement behind it, and the indexes and validators tabs
    // list nothing on the servers this program connects to: saveFieldOrderButton and the edit
    // and drop buttons of those tabs have nothing to act on and are left unconnected.

    // The field order buttons only reorder the list on screen and the order is never saved:
    // they stay hidden.
    for (QToolButton *button : {ui->moveFieldUpButton, ui->moveFieldDownButton, ui->saveFieldOrderButton})
        button->hide();
    ui->moveFieldUpButton->setArrowType(Qt::UpArrow);
    ui->moveFieldDownButton->setArrowType(Qt::DownArrow);

    connectHandler(m_newFieldAction, &QAction::triggered, this, [this] { newTableItem(0, ui->newFieldButton); });
    connectHandler(m_newKeyAction, &QAction::triggered, this, [this] { newTableItem(1, ui->newKeyButton); });
    connectHandler(m_newForeignKeyAction, &QAction::triggered, this, [this] { newTableItem(2, ui->newForeignKeyButton); });
}

void TablesPage::configureNullColumn()
{
    QTableView *grid = ui->tableFieldsGrid;
    auto *model = qobject_cast<db::DatasetModel *>(grid->model());
    if (!model)
        return;
    for (int column = 0; column < model->columnCount(); ++column)
        if (qobject_cast<YesNoCheckDelegate *>(grid->itemDelegateForColumn(column)))
            grid->setItemDelegateForColumn(column, nullptr);
    const bool family = serverFamily == QLatin1String("mysql") || serverFamily == QLatin1String("postgresql");
    if (!family || m_fields->isEmpty())
        return;
    const int column = model->columnOfField(m_fields->fieldIndex(QStringLiteral("aceita_nulo")));
    if (column < 0)
        return;
    if (!m_nullColumn)
        m_nullColumn = new YesNoCheckDelegate(grid);
    grid->setItemDelegateForColumn(column, m_nullColumn);
}

// --- loading -------------------------------------------------------------------------------

void TablesPage::reloadFields()
{
    if (isMySqlFamily())
        loadTableFields(currentTable(), m_fields);
}

void TablesPage::reloadDdl()
{
    if (m_tables->isEmpty()) {
        ui->tableDdlView->clear();
        return;
    }
    if (!isMySqlFamily())
        return;
    ui->tableDdlView->setText(readTableDdl(currentTable()));
    // The keys and foreign keys are read from the text the view now shows.
    const QString shown = ui->tableDdlView->text();
    loadIndexes(shown, m_keys);
    loadForeignKeys(shown, m_foreignKeys);
}

// The validators and indexes have no list of their own on these servers.
void TablesPage::loadProperties()
{
    reloadFields();
    reloadDdl();
    layoutPropertyGrids();
}

void TablesPage::layoutPropertyGrids()
{
    if (!isMySqlFamily())
        return;
    layoutPropertyGrid(ui->tableFieldsGrid, m_fields, kCommentField);
    layoutPropertyGrid(ui->tableKeysGrid, m_keys, -1);
    layoutPropertyGrid(ui->tableForeignKeysGrid, m_foreignKeys, -1);
}

// The keys and foreign keys are parsed out of the table's DDL, so reading the DDL again
// refreshes them.
void TablesPage::onRefreshFields()
{
    reloadFields();
    reloadDdl();
}

void TablesPage::onRefreshKeys()
{
    reloadDdl();
}

void TablesPage::onRefreshForeignKeys()
{
    reloadDdl();
}

void TablesPage::onMoveFieldUp()
{
    swapWithNeighbour(m_fields, -1);
}

void TablesPage::onMoveFieldDown()
{
    swapWithNeighbour(m_fields, 1);
}

void TablesPage::newTableItem(int tab, QAbstractButton *button)
{
    if (!m_tables->active() || m_tables->isEmpty())
        return;
    ui->tablePropertyTabs->setCurrentIndex(tab);
    if (ui->tablePropertyTabs->isHidden())
        ui->toggleTablePropertiesButton->click();
    button->click();
}

// --- show / hide ---------------------------------------------------------------------------

void TablesPage::onToggleProperties()
{
    togglePanel(
        ui->tablePropertyTabs, ui->toggleTablePropertiesButton, m_tablesPopup, m_togglePropertiesAction, kListHeight,
        [this] {
            reloadFields();
            layoutPropertyGrids();
            reloadDdl();
        },
        [this] {
            for (db::Dataset *list : {m_fields, m_keys, m_foreignKeys, m_validators})
                list->clear();
            ui->tableDdlView->clear();
        });
    if (!ui->tablePropertyTabs->isHidden() && ui->tablePropertyTabs->currentWidget() == ui->tableDdlTab)
        onDdlTabShown();
}

// The one highlighter colours every SQL view: the dialect chosen here stays for all of them.
void TablesPage::onDdlTabShown()
{
    if (auto *highlighter = qobject_cast<SqlHighlighter *>(dataModule ? dataModule->sqlLexer : nullptr))
        highlighter->setDialect(SqlHighlighter::dialectOfFamily(serverFamily));
}

// --- the DDL view --------------------------------------------------------------------------

void TablesPage::connectDdl()
{
    QsciScintilla *view = ui->tableDdlView;
    wireDdlView(this, view, {ui->saveTableDdlButton, ui->selectAllTableDdlButton, ui->copyTableDdlButton},
                "tableDdlPopup", {"saveTableDdlAction", "selectAllTableDdlAction", "copyTableDdlAction"}, [this, view] {
                    if (m_saveDdl)
                        m_saveDdl(view);
                });

    connectHandler(ui->toggleTablePropertiesButton, &QToolButton::clicked, this, &TablesPage::onToggleProperties);
    connectHandler(m_togglePropertiesAction, &QAction::triggered, this, &TablesPage::onToggleProperties);
    ui->tablePropertyTabs->hide();
    connectHandler(ui->tablePropertyTabs, &QTabWidget::currentChanged, this, [this] {
        if (ui->tablePropertyTabs->currentWidget() == ui->tableDdlTab)
            onDdlTabShown();
    });
}
