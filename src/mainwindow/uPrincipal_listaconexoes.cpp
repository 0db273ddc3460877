// The registered-connections list of the main window: its grid, drawing, type filter,
// refresh, delete and right-click selection.
#include "mainwindow/uPrincipal.h"

#include "connections/HostStore.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/uDados.h"
#include "mainwindow/ConnectionListDelegate.h"
#include "ui_uPrincipal.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <functional>

namespace {

// Reports the mouse presses on a widget (the connections grid's cells) before it handles them.
class MousePressWatcher : public QObject {
public:
    // Parented to the watched widget, the watcher is destroyed with it and needs no other owner.
    MousePressWatcher(QWidget *watched, std::function<void(QMouseEvent *)> onPress)
        : QObject(watched), m_onPress(std::move(onPress))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_onPress(static_cast<QMouseEvent *>(event));
        // Returning false lets the viewport still handle the press, so selection and the context
        // menu behave normally.
        return false;
    }

private:
    std::function<void(QMouseEvent *)> m_onPress;
};

} // namespace

void TfrmInicial::ConectaListaConexoes()
{
    // The delegate is parented to the grid and draws from mConexoes, using the two images as
    // fallback pictures.
    auto *delegate = new ConnectionListDelegate(mConexoes, ui->GridConexoes);
    delegate->setFallbackPictures(Image4, Image5);
    ui->GridConexoes->setItemDelegate(delegate);
    ui->GridConexoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->GridConexoes->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The grid's current row is the list's current row, both ways.
    connectHandler(ui->GridConexoes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &current) {
                       // Each direction acts only when the rows differ, so the two connections
                       // settle instead of calling each other in a loop.
                       if (current.isValid() && current.row() != mConexoes->recNo())
                           mConexoes->setRecNo(current.row());
                   });
    connectHandler(mConexoes, &db::Dataset::currentRowChanged, this, [this](int row) {
        if (row >= 0 && ui->GridConexoes->currentIndex().row() != row)
            selecionaLinhaConexoes(row);
    });
    connectHandler(mConexoes, &db::Dataset::wasReset, this, &TfrmInicial::mConexoesAfterOpen);

    connectHandler(ui->GridConexoes, &QAbstractItemView::doubleClicked, this, &TfrmInicial::GridConexoesDblClick);
    // A right press makes the clicked row current before customContextMenuRequested opens
    // PopupConexoes, so the menu acts on the row under the pointer.
    new MousePressWatcher(ui->GridConexoes->viewport(),
                          [this](QMouseEvent *event) { GridConexoesMouseDown(event->button(), event->position().toPoint()); });
    ui->GridConexoes->setContextMenuPolicy(Qt::CustomContextMenu);
    connectHandler(ui->GridConexoes, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        PopupConexoes->popup(ui->GridConexoes->viewport()->mapToGlobal(position));
    });
    connectHandler(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmInicial::ComboBox1Change);
    connectHandler(MenuItem205, &QAction::triggered, this, &TfrmInicial::MenuItem205Click);
    connectHandler(MenuItem234, &QAction::triggered, this, &TfrmInicial::MenuItem234Click);
    // A list opened before these connections existed never emitted wasReset, so the after-open
    // work runs once here.
    if (mConexoes->isOpen())
        mConexoesAfterOpen();
}

void TfrmInicial::mConexoesAfterOpen()
{
    const int tipo = mConexoes->fieldIndex(QStringLiteral("tipo"));
    // notifyFieldLayout is sent only when the "tipo" column really changes to hidden, not on every
    // reset.
    if (tipo >= 0 && mConexoes->field(tipo).visible) {
        mConexoes->field(tipo).visible = false;
        mConexoes->notifyFieldLayout();
    }
    // A reset of the grid's model forgets which columns it hides.
    configuraGridConexoes();
    if (mConexoes->recNo() >= 0)
        selecionaLinhaConexoes(mConexoes->recNo());
}

void TfrmInicial::selecionaLinhaConexoes(int linha)
{
    // Rows out of range are ignored, for example the qMin(…, rowCount() - 1) of -1 passed by
    // callers when the reopened list is empty.
    if (linha < 0 || linha >= mConexoes->rowCount())
        return;
    if (mConexoes->recNo() != linha)
        mConexoes->setRecNo(linha);
    QTableView *grid = ui->GridConexoes;
    const QModelIndex current = grid->currentIndex();
    // If the grid's current row is already this row, its current column is kept.
    if (current.isValid() && current.row() == linha)
        return;
    const QHeaderView *header = grid->horizontalHeader();
    int coluna = 0;
    // The first unhidden column in visual order is chosen, so the current index never falls on a
    // hidden column.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) {
            coluna = logical;
            break;
        }
    }
    grid->setCurrentIndex(grid->model()->index(linha, coluna));
}

void TfrmInicial::recarregaConexoes()
{
    // The row is remembered only while the list is open. For example, row 5 with 3 rows after
    // reopening selects row 2.
    const int linha = mConexoes->isOpen() ? mConexoes->recNo() : -1;
    mConexoes->close();
    mConexoes->open();
    if (linha >= 0)
        selecionaLinhaConexoes(qMin(linha, mConexoes->rowCount() - 1));
}

void TfrmInicial::MenuItem205Click()
{
    // The list is reopened without restoring the row it was on.
    mConexoes->close();
    mConexoes->open();
}

void TfrmInicial::MenuItem234Click()
{
    if (!mConexoes->isOpen() || mConexoes->isEmpty())
        return;
    if (!askYesNo(Idioma->value("excluir_conexao")))
        return;
    const int linha = mConexoes->recNo();
    // The host of the current row is removed, and the same position is selected after reopening.
    // For example, deleting row 3 of 4 leaves 3 rows, and qMin(3, 2) selects row 2.
    hosts::remove(hosts::rowAt(*mConexoes, linha));
    mConexoes->close();
    mConexoes->open();
    selecionaLinhaConexoes(qMin(linha, mConexoes->rowCount() - 1));
}

void TfrmInicial::ComboBox1Change()
{
    // Index 0, and any index not listed, clears the filter. The patterns use '*' as their
    // wildcard, and index 3 also matches Interbase types.
    switch (ui->ComboBox1->currentIndex()) {
    case 1:
        mConexoes->setFilter(QStringLiteral("tipo like 'MySQL*'"));
        break;
    case 2:
        mConexoes->setFilter(QStringLiteral("tipo like 'Postgre*'"));
        break;
    case 3:
        mConexoes->setFilter(QStringLiteral("(tipo like 'Firebird*') or (tipo like 'Interbase*')"));
        break;
    case 4:
        mConexoes->setFilter(QStringLiteral("tipo like 'SQLite*'"));
        break;
    default:
        mConexoes->setFilter(QString());
        break;
    }
}

void TfrmInicial::GridConexoesMouseDown(Qt::MouseButton button, const QPoint &position)
{
    // Only right presses on a cell select its row; presses on empty space are ignored.
    if (button != Qt::RightButton)
        return;
    const QModelIndex index = ui->GridConexoes->indexAt(position);
    if (!index.isValid())
        return;
    selecionaLinhaConexoes(index.row());
    // Focus moves to the grid so the selected row shows as active while the pop-up is open.
    ui->GridConexoes->setFocus();
}
