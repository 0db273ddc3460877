/*
 * Serves the server tab. It holds two datasets owned by the page, databases and schemas, each
 * shown through a DatasetModel and drawn by DatabaseListDelegate with pictures for the current and
 * the other databases. reloadDatabases reads the databases only when serverFamily is "mysql", and
 * markCurrentDatabase then writes MARCADO on each row and sets currentDatabaseRow. Switching
 * databases, creating, reconnecting, disconnecting, opening the manager, the fallback after a drop
 * and read failures leave the page as signals. The frame inserts its dump action and create
 * sub-menu into the pop-up the constructor builds.
 */
#include "mainwindow/ServerPage.h"

#include "connections/DropDatabasesDialog.h"
#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "core/MenuItems.h"
#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "mainwindow/DatabaseListDelegate.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/StatusIcons.h"
#include "ui_ServerPage.h"

#include <QHeaderView>
#include <QMenu>

namespace {

// The database a drop of the current one leaves the connection on.
const QString kFallbackDatabase = QStringLiteral("information_schema");

// Widget names paired with interface-text keys, applied by retranslate.
const InterfaceText kTexts[] = {
    tabTitle("ServerPage", "servidor"),
    caption("refreshDatabasesButton", "refrescar"),
    caption("dropDatabasesButton", "excluir_bancos"),
    caption("dropSchemasButton", "excluir_esquemas"),
    caption("useDatabaseAction", "conectar"),
    caption("refreshDatabasesAction", "at_bancos"),
    caption("newDatabaseOnServerAction", "criar_nbanco"),
    caption("dropDatabasesAction", "excluir_bancos"),
    caption("maintenanceAction", "manutencoes"),
    caption("reconnectToServerAction", "reconectar"),
    caption("disconnectFromServerAction", "desconectar"),
    caption("openManagerFromServerAction", "abr_gerenc"),
};

} // namespace

ServerPage::ServerPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::ServerPage>())
{
    ui->setupUi(this);
    m_databases = new db::Dataset(this);
    m_schemas = new db::Dataset(this);
    // The two pictures are made once and shared by both delegates.
    const QPixmap current = makeDatabasePicture(true);
    const QPixmap other = makeDatabasePicture(false);

    QTableView *grid = ui->databasesGrid;
    grid->setItemDelegate(new DatabaseListDelegate(m_databases, current, other, grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setModel(new db::DatasetModel(m_databases, grid));
    grid->verticalHeader()->hide();
    grid->setShowGrid(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    m_databasesGrid = new ObjectGrid(grid, m_databases, this);
    // A double click on a database asks to switch to it, like the pop-up's first item.
    m_databasesGrid->onDoubleClick = [this] { onUseDatabase(); };
    // The databases list selects one row only.
    m_databasesGrid->allowMultiSelection = false;

    // The schemas list (never filled) draws like the databases.
    new ObjectGrid(ui->schemasGrid, m_schemas, this);
    ui->schemasGrid->setItemDelegate(new DatabaseListDelegate(m_schemas, current, other, ui->schemasGrid));

    // The pop-up is built in the constructor, so addDumpAction and addCreateMenu find m_popup
    // already there.
    createPopup();
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connectHandler(grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        // The request's position is in viewport coordinates and is mapped to the screen for the
        // menu.
        m_popup->popup(ui->databasesGrid->viewport()->mapToGlobal(position));
    });
    connectHandler(ui->refreshDatabasesButton, &QToolButton::clicked, this, &ServerPage::onRefreshDatabases);
    connectHandler(ui->dropDatabasesButton, &QToolButton::clicked, this, &ServerPage::dropDatabases);
}

ServerPage::~ServerPage() = default;

void ServerPage::createPopup()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("serverMenu"));
    connectHandler(addNamedItem(m_popup, "useDatabaseAction"), &QAction::triggered, this, &ServerPage::onUseDatabase);
    connectHandler(addNamedItem(m_popup, "refreshDatabasesAction"), &QAction::triggered, this, &ServerPage::onRefreshDatabases);
    connect(addNamedItem(m_popup, "newDatabaseOnServerAction"), &QAction::triggered, this, &ServerPage::newDatabaseRequested);
    connectHandler(addNamedItem(m_popup, "dropDatabasesAction"), &QAction::triggered, this, &ServerPage::dropDatabases);
    // No action yet: shown disabled.
    m_maintenanceAction = addNamedItem(m_popup, "maintenanceAction");
    m_maintenanceAction->setEnabled(false);
    m_popup->addSeparator();
    connect(addNamedItem(m_popup, "reconnectToServerAction"), &QAction::triggered, this, &ServerPage::reconnectRequested);
    connect(addNamedItem(m_popup, "disconnectFromServerAction"), &QAction::triggered, this, &ServerPage::disconnectRequested);
    connect(addNamedItem(m_popup, "openManagerFromServerAction"), &QAction::triggered, this, &ServerPage::managerRequested);
}

void ServerPage::addDumpAction(QAction *dump)
{
    m_popup->insertAction(m_maintenanceAction, dump);
}

void ServerPage::addCreateMenu(QMenu *createNew)
{
    m_popup->addSeparator();
    m_popup->addMenu(createNew);
}

QStringList ServerPage::retranslate(const LanguageTexts &texts)
{
    return applyInterfaceTexts(this, kTexts, texts);
}

// The tool bars laid out anew whenever the tab comes to the front.
void ServerPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    for (QWidget *toolBar : {ui->databasesToolBar, ui->schemasToolBar}) {
        toolBar->hide();
        toolBar->show();
    }
}

void ServerPage::setListsShown(bool shown)
{
    // Showing resets the inner panels to databases only; hiding leaves them as they are and hides
    // only the outer panel.
    if (shown) {
        ui->databasesPanel->show();
        ui->schemasDivider->hide();
        ui->schemasPanel->hide();
    }
    ui->listsPanel->setVisible(shown);
}

void ServerPage::clearLists()
{
    m_databases->clear();
    m_schemas->clear();
}

void ServerPage::reloadDatabases()
{
    // For any other family the lists stay as they are.
    if (serverFamily == QLatin1String("mysql"))
        loadDatabases(ui->databasesGrid, m_databases, serverConnection->database());
}

void ServerPage::onUseDatabase()
{
    // Nothing is requested without an active list, rows and a current record.
    if (!m_databases->active() || m_databases->isEmpty() || m_databases->recNo() < 0)
        return;
    emit switchRequested(m_databases->fieldText(QStringLiteral("SCHEMA_NAME")));
}

void ServerPage::markCurrentDatabase(const QString &database)
{
    if (m_databases->active()) {
        // The editing loop below moves the current record, so the user's row is kept to be
        // restored.
        const int selected = m_databases->recNo();
        const int marked = m_databases->fieldIndex(QStringLiteral("MARCADO"));
        const int name = m_databases->fieldIndex(QStringLiteral("SCHEMA_NAME"));
        if (marked >= 0 && name >= 0) {
            int current = -1;
            for (int row = 0; row < m_databases->rowCount(); ++row) {
                const bool chosen = m_databases->text(row, name) == database;
                if (chosen)
                    current = row;
                // Only rows whose mark differs are written. For database "b" with rows a(1), b(0),
                // c(0), row a gets 0 and row b gets 1.
                if ((m_databases->text(row, marked) == QLatin1String("1")) == chosen)
                    continue;
                m_databases->setRecNo(row);
                m_databases->edit();
                m_databases->setFieldValue(marked, chosen ? 1 : 0);
                m_databases->post();
            }
            // With no row selected before, the cursor goes to the current database's row, or to
            // row 0 when none matched.
            m_databases->setRecNo(selected >= 0 ? selected : qMax(0, current));
            // currentDatabaseRow counts from 1; 0 means the database was not in the list.
            currentDatabaseRow = current + 1;
        }
    }

    const int column = qobject_cast<db::DatasetModel *>(ui->databasesGrid->model())->columnOfField(0);
    if (column >= 0)
        ui->databasesGrid->setColumnWidth(column, 3000);
}

void ServerPage::onRefreshDatabases()
{
    // Both paths restore the cursor; on failure, the message is taken inside the handler and
    // emitted after the cursor is back.
    showHourglass();
    try {
        reloadDatabases();
        restoreDefaultCursor();
    } catch (...) {
        const QString message = currentFailureMessage();
        restoreDefaultCursor();
        emit readFailed(message);
    }
}

QStringList ServerPage::databaseNames() const
{
    QStringList names;
    for (int row = 0; row < m_databases->rowCount(); ++row)
        names << m_databases->text(row, 0);
    return names;
}

void ServerPage::dropDatabases()
{
    // Only when the connection state is "sim" and the list has been read.
    if (connectedState != QLatin1String("sim") || !m_databases->active())
        return;
    DropDatabasesDialog dialog(this);
    dialog.setDatabases(databaseNames());
    // A drop that fails part-way: the list follows the server before the error shows.
    dialog.reloadDatabases = [this] {
        reloadDatabases();
        return databaseNames();
    };
    if (dialog.exec() == QDialog::Accepted)
        reloadDatabases();
    // Also after a drop that failed part-way: the list was reloaded before its error showed.
    if (!databaseNames().contains(serverConnection->database()))
        emit currentDatabaseDropped(kFallbackDatabase);
}
