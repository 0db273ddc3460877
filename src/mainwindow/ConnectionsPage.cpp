/*
 * Shows the settings database's "hosts" rows in a read-only grid, through a DatasetModel over a
 * db::Query owned by the page. The grid's current row and the query's record number are kept equal
 * in both directions, and chosenConnection reads the query's current row. Every reset of the query
 * goes through onListOpened, which lays out the columns and reselects the current row. The pop-up
 * and a double click only emit signals, so the owner does the connecting. Deleting, refreshing and
 * filtering by kind change the query and let the grid follow.
 */
#include "mainwindow/ConnectionsPage.h"

#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/Messages.h"
#include "core/DataModule.h"
#include "core/MenuItems.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "mainwindow/ConnectionListDelegate.h"
#include "mainwindow/StatusIcons.h"
#include "ui_ConnectionsPage.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <functional>
#include <span>

namespace {

// Widget or action object name paired with the language key for its text; retranslate applies them
// all.
const InterfaceText kTexts[] = {
    tabTitle("ConnectionsPage", "conexoes"),
    itemText("kindFilterBox", 0, "todos"),
    caption("connectAction", "conectar"),
    caption("refreshConnectionsAction", "at_conexoes"),
    caption("deleteConnectionAction", "exc_conexao"),
    caption("reconnectAction", "reconectar"),
    caption("disconnectAction", "desconectar"),
    caption("openManagerAction", "abr_gerenc"),
    caption("newDatabaseAction", "criar_nbanco"),
};

// The columns the grid shows, in this order, and their titles.
const ColumnTitle kColumns[] = {
    columnTitle("nome", "gcon_nome"),
    columnTitle("banco", "gcon_banco"),
    columnTitle("host", "gcon_host"),
    columnTitle("tipo", "gcon_tipo"),
    columnTitle("charset", "gcon_charset"),
};

// Reports the mouse presses on a widget (the grid's cells) before it handles them.
class MousePressWatcher : public QObject {
public:
    // The watcher is parented to the watched widget, so it is destroyed with it and needs no
    // owner.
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
        // Returning false lets the grid go on to handle the press as usual.
        return false;
    }

private:
    std::function<void(QMouseEvent *)> m_onPress;
};

} // namespace

ConnectionsPage::ConnectionsPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::ConnectionsPage>())
{
    ui->setupUi(this);
    // Opened later, by refresh, reload, openMySqlOnly or by its owner through connections().
    m_connections = new db::Query(dataModule->settingsDatabase, this);
    hosts::prepareQuery(*m_connections);
    // Read-only: the grid shows and chooses rows, and deletion goes through hosts::remove, not
    // through the grid.
    m_connections->setReadOnly(true);
    m_connectionsModel = new db::DatasetModel(m_connections, this);
    QTableView *grid = ui->connectionsGrid;
    grid->setModel(m_connectionsModel);
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The item order must match the cases in onKindFilterChanged: index 0 clears the filter and 1
    // to 4 select a family.
    ui->kindFilterBox->addItems({QStringLiteral("Todas"), QStringLiteral("MySQL"), QStringLiteral("PostgreSQL"),
                                 QStringLiteral("Firebird/Interbase"), QStringLiteral("SQLite / SQLite 3")});

    auto *delegate = new ConnectionListDelegate(m_connections, grid);
    // These pixmaps are used for kinds that contain none of the family names pictureIndex tests.
    delegate->setFallbackPictures(makeDatabasePicture(true), makeDatabasePicture(false));
    grid->setItemDelegate(delegate);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Must run before the handlers below, since the context-menu handler pops up m_popup.
    createPopup();

    // The grid's current row is the list's current row, both ways.
    connectHandler(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &current) {
                       // The record-number check keeps the two handlers from setting each other's
                       // row again.
                       if (current.isValid() && current.row() != m_connections->recNo())
                           m_connections->setRecNo(current.row());
                   });
    connectHandler(m_connections, &db::Dataset::currentRowChanged, this, [this](int row) {
        // A row of -1, as on an empty list, leaves the grid's current cell as it is.
        if (row >= 0 && ui->connectionsGrid->currentIndex().row() != row)
            selectRow(row);
    });
    // A reset makes the model forget hidden columns and the current cell, so both are restored
    // there.
    connectHandler(m_connections, &db::Dataset::wasReset, this, &ConnectionsPage::onListOpened);

    connect(grid, &QAbstractItemView::doubleClicked, this, &ConnectionsPage::connectRequested);
    // A right press first makes the row under the pointer current, so the pop-up that follows acts
    // on that row.
    new MousePressWatcher(grid->viewport(), [this](QMouseEvent *event) { onMousePress(event); });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connectHandler(grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        m_popup->popup(ui->connectionsGrid->viewport()->mapToGlobal(position));
    });
    connectHandler(ui->kindFilterBox, &QComboBox::currentIndexChanged, this, &ConnectionsPage::onKindFilterChanged);
}

ConnectionsPage::~ConnectionsPage() = default;

void ConnectionsPage::createPopup()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("connectionsMenu"));
    // Connecting is left to the signal's receiver; the page itself only emits.
    connect(addNamedItem(m_popup, "connectAction"), &QAction::triggered, this, &ConnectionsPage::connectRequested);
    connectHandler(addNamedItem(m_popup, "refreshConnectionsAction"), &QAction::triggered, this, &ConnectionsPage::refresh);
    connectHandler(addNamedItem(m_popup, "deleteConnectionAction"), &QAction::triggered, this, &ConnectionsPage::onDeleteConnection);
    m_popup->addSeparator();
    m_reconnectAction = addNamedItem(m_popup, "reconnectAction");
    connect(m_reconnectAction, &QAction::triggered, this, &ConnectionsPage::reconnectRequested);
    m_disconnectAction = addNamedItem(m_popup, "disconnectAction");
    connect(m_disconnectAction, &QAction::triggered, this, &ConnectionsPage::disconnectRequested);
    connect(addNamedItem(m_popup, "openManagerAction"), &QAction::triggered, this, &ConnectionsPage::managerRequested);
    connect(addNamedItem(m_popup, "newDatabaseAction"), &QAction::triggered, this, &ConnectionsPage::newDatabaseRequested);
}

bool ConnectionsPage::hasChosenConnection() const
{
    return m_connections->isOpen() && !m_connections->isEmpty();
}

HostRow ConnectionsPage::chosenConnection() const
{
    // With no current record (-1) the first row is used, so callers must check hasChosenConnection
    // first.
    return hosts::rowAt(*m_connections, qMax(0, m_connections->recNo()));
}

void ConnectionsPage::openMySqlOnly()
{
    ui->kindFilterBox->hide();
    m_connections->open();
    // The filter is set after opening, and layOutColumns runs last, once the fields exist.
    m_connections->setFilter(QStringLiteral("tipo like 'MySQL*'"));
    layOutColumns();
}

void ConnectionsPage::repaintList()
{
    ui->connectionsGrid->viewport()->update();
}

void ConnectionsPage::setConnected(bool connected)
{
    // Reconnect and disconnect only make sense while a connection is open.
    m_reconnectAction->setEnabled(connected);
    m_disconnectAction->setEnabled(connected);
}

QStringList ConnectionsPage::retranslate(const LanguageTexts &texts)
{
    // Column titles are not in kTexts: layOutColumns applies them from the global language texts.
    const QStringList missed = applyInterfaceTexts(this, kTexts, texts);
    layOutColumns();
    return missed;
}

void ConnectionsPage::layOutColumns()
{
    // Shown columns, in the order of the table; the password and the bookkeeping columns never are.
    QTableView *grid = ui->connectionsGrid;
    // Before the first open there are no fields, so there is nothing to lay out.
    if (m_connections->fieldCount() == 0)
        return;
    if (languageTexts)
        applyColumnTitles(m_connections, kColumns, *languageTexts);
    // Every column starts hidden; the loop below shows only the kColumns fields.
    for (int column = 0; column < m_connectionsModel->columnCount(); ++column)
        grid->setColumnHidden(column, true);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        const int field = m_connections->fieldIndex(QLatin1String(kColumns[i].field));
        if (field < 0)
            continue;
        const int column = m_connectionsModel->columnOfField(field);
        // A field the model does not show as a column is skipped, leaving the rest in order.
        if (column < 0)
            continue;
        grid->setColumnHidden(column, false);
        QHeaderView *header = grid->horizontalHeader();
        // Moving each shown column to visual place i puts them in kColumns order, e.g. "host"
        // becomes the third shown column whatever its place in the table.
        header->moveSection(header->visualIndex(column), i);
    }
    // Makes the header repaint the titles just applied.
    emit m_connectionsModel->headerDataChanged(Qt::Horizontal, 0, m_connectionsModel->columnCount() - 1);
}

void ConnectionsPage::onListOpened()
{
    const int type = m_connections->fieldIndex(QStringLiteral("tipo"));
    // Changed only while still visible, so the notification, and the relayout it causes, happens
    // once rather than on every reset.
    if (type >= 0 && m_connections->field(type).visible) {
        m_connections->field(type).visible = false;
        m_connections->notifyFieldLayout();
    }
    // A reset of the grid's model forgets which columns it hides.
    layOutColumns();
    // A list reopened with a current record gets its grid cell back.
    if (m_connections->recNo() >= 0)
        selectRow(m_connections->recNo());
}

void ConnectionsPage::selectRow(int row)
{
    // Out-of-range rows, including -1 from an empty list, are ignored.
    if (row < 0 || row >= m_connections->rowCount())
        return;
    if (m_connections->recNo() != row)
        m_connections->setRecNo(row);
    QTableView *grid = ui->connectionsGrid;
    const QModelIndex current = grid->currentIndex();
    // Already current: leaving the cell as it is keeps the user's column.
    if (current.isValid() && current.row() == row)
        return;
    const QHeaderView *header = grid->horizontalHeader();
    int column = 0;
    // The current cell goes in the first shown column, since a hidden one cannot be shown as
    // current; column 0 if none is shown.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) {
            column = logical;
            break;
        }
    }
    grid->setCurrentIndex(grid->model()->index(row, column));
}

void ConnectionsPage::reload()
{
    // A closed list has no row to keep, so none is selected after reopening.
    const int row = m_connections->isOpen() ? m_connections->recNo() : -1;
    m_connections->close();
    m_connections->open();
    if (row >= 0)
        selectRow(qMin(row, m_connections->rowCount() - 1));
}

void ConnectionsPage::refresh()
{
    m_connections->close();
    m_connections->open();
}

void ConnectionsPage::onDeleteConnection()
{
    if (!m_connections->isOpen() || m_connections->isEmpty())
        return;
    // Nothing is deleted unless the user confirms the language's "excluir_conexao" question.
    if (!askYesNo(languageTexts->value("excluir_conexao")))
        return;
    const int row = m_connections->recNo();
    // The row is read before the list is closed, since closing drops the rows.
    hosts::remove(hosts::rowAt(*m_connections, row));
    m_connections->close();
    m_connections->open();
    // Example: deleting row 4 of 5 leaves 4 rows, so row 3, the new last one, becomes current.
    selectRow(qMin(row, m_connections->rowCount() - 1));
}

void ConnectionsPage::onKindFilterChanged()
{
    switch (ui->kindFilterBox->currentIndex()) {
    case 1:
        m_connections->setFilter(QStringLiteral("tipo like 'MySQL*'"));
        break;
    case 2:
        m_connections->setFilter(QStringLiteral("tipo like 'Postgre*'"));
        break;
    case 3:
        // Both Firebird and Interbase kinds are shown under the one filter item.
        m_connections->setFilter(QStringLiteral("(tipo like 'Firebird*') or (tipo like 'Interbase*')"));
        break;
    case 4:
        m_connections->setFilter(QStringLiteral("tipo like 'SQLite*'"));
        break;
    default:
        // "Todas" and any index outside 1 to 4 remove the filter.
        m_connections->setFilter(QString());
        break;
    }
}

void ConnectionsPage::onMousePress(QMouseEvent *event)
{
    // Only the right button is handled; left presses are left to the grid alone.
    if (event->button() != Qt::RightButton)
        return;
    const QModelIndex index = ui->connectionsGrid->indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    selectRow(index.row());
    // Focus moves to the grid so the selection is shown as active while the pop-up is open.
    ui->connectionsGrid->setFocus();
}
