// The table's property tabs below the tables grid: the layout of the fields, keys and
// foreign-key grids, their refresh buttons, and the field order kept in memory.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/uDados.h"
#include "db/DatasetModel.h"
#include "ui_uPrincipal.h"

#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

namespace {

constexpr int kIconRoom = 24;      // the row icon painted before the first column's text
constexpr int kCommentWidth = 400; // widest the fields grid's comment column is laid out
constexpr int kCommentField = 9;   // comentario, the tenth field of the fields list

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

void TfrmInicial::ConectaPropriedades()
{
    showCurrentRow(ui->GridCamposTabela, mCampos);
    showCurrentRow(ui->GridChaves, mChaves);
    showCurrentRow(ui->GridChavesEstr, mChavesEstr);
    connectHandler(ui->btAtualizarCampos, &QToolButton::clicked, this, &TfrmInicial::btAtualizarCamposClick);
    connectHandler(ui->btAtualizarChaves, &QToolButton::clicked, this, &TfrmInicial::btAtualizarChavesClick);
    connectHandler(ui->btAtualizarRelac, &QToolButton::clicked, this, &TfrmInicial::ToolButton1Click);
    connectHandler(ui->ToolButton41, &QToolButton::clicked, this, &TfrmInicial::ToolButton41Click);
    connectHandler(ui->ToolButton49, &QToolButton::clicked, this, &TfrmInicial::ToolButton49Click);
    connectHandler(ui->ToolButton50, &QToolButton::clicked, this, &TfrmInicial::ToolButton50Click);
    connectHandler(ui->ToolButton44, &QToolButton::clicked, this, &TfrmInicial::ToolButton44Click);
    connectHandler(ui->ToolButton45, &QToolButton::clicked, this, &TfrmInicial::ToolButton45Click);
    connectHandler(ui->ToolButton47, &QToolButton::clicked, this, &TfrmInicial::ToolButton47Click);
    connectHandler(ui->ToolButton48, &QToolButton::clicked, this, &TfrmInicial::ToolButton48Click);

    // The field order buttons only reorder the list on screen and the order is never saved:
    // they stay hidden.
    for (QToolButton *botao : {ui->ToolButton41, ui->ToolButton49, ui->ToolButton50})
        botao->hide();
    ui->ToolButton41->setArrowType(Qt::UpArrow);
    ui->ToolButton49->setArrowType(Qt::DownArrow);
}

void TfrmInicial::ConfGridsTabela()
{
    if (TipoBanco != QLatin1String("mysql"))
        return;
    layoutPropertyGrid(ui->GridCamposTabela, mCampos, kCommentField);
    layoutPropertyGrid(ui->GridChaves, mChaves, -1);
    layoutPropertyGrid(ui->GridChavesEstr, mChavesEstr, -1);
}

void TfrmInicial::btAtualizarCamposClick()
{
    AtualizaCamposTabela();
    AtualizaDDLTabela();
}

// The keys and foreign keys are parsed out of the table's DDL, so reading the DDL again
// refreshes them.
void TfrmInicial::btAtualizarChavesClick()
{
    AtualizaChavesTabela();
    AtualizaDDLTabela();
}

void TfrmInicial::ToolButton1Click()
{
    AtualizaChavesEstrangeirasTabela();
    AtualizaDDLTabela();
}

void TfrmInicial::ToolButton41Click()
{
    swapWithNeighbour(mCampos, -1);
}

void TfrmInicial::ToolButton49Click()
{
    swapWithNeighbour(mCampos, 1);
}

// Saving the field order has no statement behind it.
void TfrmInicial::ToolButton50Click() {}

// The indexes and validators tabs list nothing on the servers this program connects to; their
// edit and drop buttons have nothing to act on.
void TfrmInicial::ToolButton44Click() {}
void TfrmInicial::ToolButton45Click() {}
void TfrmInicial::ToolButton47Click() {}
void TfrmInicial::ToolButton48Click() {}
