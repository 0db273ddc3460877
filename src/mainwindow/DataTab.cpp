// The data tab: its construction, what it offers the window, choosing a table or view, the row
// count, the page size and page navigation, the search over every column, ordering by a column,
// the alternate row colour and the fitting of the columns after every reopen. The query texts
// come from the data module's routines (DataModule::pageQuery, searchQuery, orderQuery,
// countTableRows).
#include "mainwindow/DataTab.h"

#include "connections/ConnectSequence.h"
#include "core/DataGridDelegate.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/PaintingWait.h"
#include "core/ScreenCursor.h"
#include "core/ServerWait.h"
#include "core/DataModule.h"
#include "core/MySqlUtilities.h"
#include "core/MenuItems.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "db/SqlException.h"
#include "mainwindow/ToolBarIcons.h"
#include "sql/DataQueries.h"
#include "sql/NameLists.h"
#include "ui_DataTab.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <limits>

namespace {

// The tab's widgets and its pop-up's items -> language key.
const InterfaceText kTexts[] = {
    caption("tablesViewsLabel", "tabelas_visoes"),
    caption("rowCountCaption", "total_de_reg"),
    caption("rowsPerPageLabel", "reg_por_pg"),
    caption("limitRowsCheck", "Limitar"),
    caption("goToPageButton", "ir"),
    caption("refreshRowsButton", "refrescar"),
    hint("searchEdit", "filtrar"),
    hint("exportButton", "exportar"),
    hint("printButton", "imprimir"),
    hint("applySearchButton", "aplicar_filtro"),
    hint("removeSearchButton", "remover_filtro"),
    hint("insertRowButton", "inserir"),
    hint("editRowButton", "editar"),
    hint("postRowButton", "salvar"),
    hint("cancelRowButton", "cancelar"),
    hint("deleteRowsButton", "excluir"),
    hint("commitButton", "gravar_trans"),
    hint("rollbackButton", "anular_trans"),
    hint("picturePanelButton", "vo_campo_blob"),
    hint("memoPanelButton", "vo_campo_memo"),
    hint("sortAscendingButton", "ordem_asc"),
    hint("sortDescendingButton", "ordem_desc"),
    hint("alternateRowColourButton", "cor_alt_grid"),
    caption("copyCellAction", "copiar"),
    caption("pasteCellAction", "colar"),
    caption("setCellNullAction", "valor_null"),
    caption("refreshRowsAction", "refrescar"),
    caption("insertRowAction", "inserir"),
    caption("editRowAction", "editar"),
    caption("postRowAction", "salvar"),
    caption("cancelRowAction", "cancelar"),
    caption("deleteRowsAction", "excluir"),
    caption("commitAction", "gravar_trans"),
    caption("rollbackAction", "anular_trans"),
    caption("picturePanelAction", "vo_campo_blob"),
    caption("memoPanelAction", "vo_campo_memo"),
    caption("sortAscendingAction", "ordem_asc"),
    caption("sortDescendingAction", "ordem_desc"),
    caption("exportAction", "exportar"),
    caption("printAction", "imprimir"),
};

// Columns fitted to their contents are never wider than this.
constexpr int kMaxColumnWidth = 400;

// A 16 by 16 transparent icon with a 13 by 13 square of the colour, framed by the pen, for the
// alternate-colour button.
QIcon colourSwatch(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x55, 0x5B, 0x64));
    p.setBrush(colour);
    p.drawRect(1, 1, 13, 13);
    return QIcon(pixmap);
}

} // namespace

// --- construction --------------------------------------------------------------------------

DataTab::DataTab(desktop::DataExporter &exporter, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::DataTab>()), m_exporter(exporter)
{
    ui->setupUi(this);
    // The query starts with no connection; setConnection gives it one once the window connects.
    m_rows = new db::Query(nullptr, this);
    // The menu's actions must exist before connectTab, which connects several of them.
    createRowsMenu();
    connectTab();
    connectExport();
}

DataTab::~DataTab() = default;

void DataTab::createRowsMenu()
{
    rowsMenu = new QMenu(this);
    rowsMenu->setObjectName(QStringLiteral("rowsMenu"));
    copyCellAction = addNamedItem(rowsMenu, "copyCellAction");
    pasteCellAction = addNamedItem(rowsMenu, "pasteCellAction");
    setCellNullAction = addNamedItem(rowsMenu, "setCellNullAction");
    rowsMenu->addSeparator();
    refreshRowsAction = addNamedItem(rowsMenu, "refreshRowsAction");
    insertRowAction = addNamedItem(rowsMenu, "insertRowAction");
    editRowAction = addNamedItem(rowsMenu, "editRowAction");
    postRowAction = addNamedItem(rowsMenu, "postRowAction");
    cancelRowAction = addNamedItem(rowsMenu, "cancelRowAction");
    deleteRowsAction = addNamedItem(rowsMenu, "deleteRowsAction");
    rowsMenu->addSeparator();
    commitAction = addNamedItem(rowsMenu, "commitAction");
    rollbackAction = addNamedItem(rowsMenu, "rollbackAction");
    rowsMenu->addSeparator();
    picturePanelAction = addNamedItem(rowsMenu, "picturePanelAction");
    memoPanelAction = addNamedItem(rowsMenu, "memoPanelAction");
    rowsMenu->addSeparator();
    sortAscendingAction = addNamedItem(rowsMenu, "sortAscendingAction");
    sortDescendingAction = addNamedItem(rowsMenu, "sortDescendingAction");
    rowsMenu->addSeparator();
    exportAction = addNamedItem(rowsMenu, "exportAction");
    printAction = addNamedItem(rowsMenu, "printAction");
}

void DataTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The palette may change before the tab is first shown, so the swatch is redrawn from it on
    // every show.
    updateColourSwatch();
}

// --- what the tab offers the window ----------------------------------------------------------

void DataTab::retranslate()
{
    applyInterfaceTexts(this, kTexts, *languageTexts);
}

std::span<const InterfaceText> DataTab::interfaceTexts()
{
    return kTexts;
}

bool DataTab::showTable(const QString &name)
{
    const int index = ui->tableChooser->findText(name);
    if (index < 0)
        return false;
    ui->tableChooser->setCurrentIndex(index);
    // Opens the table at once, as the user's choice in the list would.
    onTableChosen();
    return true;
}

void DataTab::openChosenTable()
{
    onTableChosen();
}

bool DataTab::isOpen() const
{
    return m_rows->isOpen();
}

QString DataTab::chosenTable() const
{
    return ui->tableChooser->currentText();
}

void DataTab::closeRows(Forget what)
{
    m_rows->close();
    // Forget::Nothing closes the rows and keeps the search text, the filter and the chosen table.
    if (what == Forget::Nothing)
        return;
    ui->searchEdit->clear();
    m_rows->setFilter(QString());
    if (what == Forget::SearchAndChoice)
        ui->tableChooser->setCurrentIndex(-1);
}

void DataTab::setSidePanelsFollow(bool follow)
{
    m_sidePanelsFollow = follow;
}

void DataTab::setConnection(db::Connection *connection)
{
    m_rows->setConnection(connection);
}

void DataTab::disconnected()
{
    // Panels stop following the grid before the buttons are clicked, so hiding them does not react
    // to rows.
    m_sidePanelsFollow = false;
    // Each pressed toggle hides its panel when clicked.
    for (QToolButton *button : {ui->picturePanelButton, ui->memoPanelButton}) {
        if (button->isChecked()) {
            // Clicking a checked toggle runs its own handler, which hides the panel; setChecked
            // then makes sure it is up.
            button->click();
            button->setChecked(false);
        }
    }
    ui->searchEdit->clear();
    // Back to the starting paging state: 100 rows a page, page 1, paging on.
    ui->rowsPerPageEdit->setText(QStringLiteral("100"));
    ui->pageEdit->setText(QStringLiteral("1"));
    ui->limitRowsCheck->setChecked(true);
    ui->pageControlsPanel->setEnabled(true);
    clearRowCount();
}

void DataTab::clearRowCount()
{
    ui->rowCountCaption->setText(languageTexts->value("total_de_reg"));
    // Placeholder shown while no table has been counted.
    ui->rowCountLabel->setText(QStringLiteral("000000"));
}

void DataTab::applySearch()
{
    // Goes through the button so the search runs exactly as a user click would, including its
    // checks.
    ui->applySearchButton->click();
}

void DataTab::setGoToPageWidth(int width)
{
    ui->goToPageButton->setFixedWidth(width);
}

void DataTab::setFirebirdSelect(std::function<QString(const QString &)> builder)
{
    m_firebirdSelect = std::move(builder);
}

void DataTab::markStructureChanged()
{
    // Kept as an int; only the value 1 counts as changed.
    m_structureChanged = 1;
}

bool DataTab::structureChanged() const
{
    return m_structureChanged == 1;
}

int DataTab::lastTableIndex() const
{
    return m_lastTableIndex;
}

db::Query *DataTab::rows() const
{
    return m_rows;
}

db::DatasetModel *DataTab::rowsModel() const
{
    return m_rowsModel;
}

// --- wiring --------------------------------------------------------------------------------

void DataTab::connectTab()
{
    // The model follows m_rows, so each reopen of the query refills the grid.
    m_rowsModel = new db::DatasetModel(m_rows, this);
    QTableView *grid = ui->rowsGrid;
    grid->setModel(m_rowsModel);
    m_cells = new DataGridDelegate(grid);
    grid->setItemDelegate(m_cells);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setWordWrap(false);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setHighlightSections(true);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);

    // The digits only; an empty page size becomes "1" at the next navigation.
    for (QLineEdit *numberEdit : {ui->rowsPerPageEdit, ui->pageEdit})
        numberEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), numberEdit));
    ui->alternateRowColourButton->setCheckable(false);
    ui->applySearchButton->setText(QStringLiteral("\u2713"));
    ui->removeSearchButton->setText(QStringLiteral("\u2715"));
    ui->sortAscendingButton->setText(QStringLiteral("\u25B2"));
    ui->sortDescendingButton->setText(QStringLiteral("\u25BC"));

    // activated: the user's choice only; refilling the list opens nothing.
    connectHandler(ui->tableChooser, &QComboBox::activated, this, &DataTab::onTableChosen);
    connectHandler(ui->refreshRowsButton, &QToolButton::clicked, this, &DataTab::onRefreshRows);
    connectHandler(refreshRowsAction, &QAction::triggered, this, &DataTab::onRefreshRows);
    connectHandler(ui->limitRowsCheck, &QCheckBox::clicked, this, &DataTab::onLimitRowsToggled);
    connectHandler(ui->firstPageButton, &QToolButton::clicked, this, &DataTab::onFirstPage);
    connectHandler(ui->previousPageButton, &QToolButton::clicked, this, &DataTab::onPreviousPage);
    connectHandler(ui->nextPageButton, &QToolButton::clicked, this, &DataTab::onNextPage);
    connectHandler(ui->lastPageButton, &QToolButton::clicked, this, &DataTab::onLastPage);
    connectHandler(ui->goToPageButton, &QPushButton::clicked, this, &DataTab::onGoToPage);
    for (QLineEdit *numberEdit : {ui->rowsPerPageEdit, ui->pageEdit})
        connectHandler(numberEdit, &QLineEdit::returnPressed, this, &DataTab::onPageEnter);
    connectHandler(ui->applySearchButton, &QToolButton::clicked, this, &DataTab::onApplySearch);
    // Enter in the search box acts as a click on the apply button.
    connectHandler(ui->searchEdit, &QLineEdit::returnPressed, this, [this] { ui->applySearchButton->click(); });
    connectHandler(ui->removeSearchButton, &QToolButton::clicked, this, &DataTab::onRemoveSearch);
    connectHandler(ui->sortAscendingButton, &QToolButton::clicked, this, &DataTab::onSortAscending);
    connectHandler(sortAscendingAction, &QAction::triggered, this, &DataTab::onSortAscending);
    connectHandler(ui->sortDescendingButton, &QToolButton::clicked, this, &DataTab::onSortDescending);
    connectHandler(sortDescendingAction, &QAction::triggered, this, &DataTab::onSortDescending);
    connectHandler(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &DataTab::onTitleClicked);
    connectHandler(m_cells, &DataGridDelegate::ellipsisClicked, this, &DataTab::editCellInDialog);
    connectHandler(grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &where) {
        // The right-clicked cell is handled first, so the pop-up's items act on it.
        onGridMouseDown(Qt::RightButton, where);
        rowsMenu->popup(ui->rowsGrid->viewport()->mapToGlobal(where));
    });
    connectHandler(ui->alternateRowColourButton, &QToolButton::clicked, this, [this] {
        const QColor colour = QColorDialog::getColor(ui->rowsGrid->palette().color(QPalette::AlternateBase), this);
        // A cancelled colour dialog returns an invalid colour, which changes nothing.
        if (colour.isValid())
            setAlternateRowColour(colour);
    });
    // Shows the grid's current alternate colour before any is chosen.
    updateColourSwatch();
    connectEditing();
}

// --- the table chooser ---------------------------------------------------------------------

void DataTab::reloadTableChooser()
{
    ui->tableChooser->clear();
    const QStringList tables = sql::splitQuotedNames(tableNameList);
    // Tables come first in the list, so indices up to this one are tables and later ones views;
    // e.g. 3 tables and 2 views give 2, with the views at 3 and 4; no tables gives -1.
    m_lastTableIndex = static_cast<int>(tables.size()) - 1;
    const QIcon table = makeTableIcon(false);
    for (const QString &name : tables)
        ui->tableChooser->addItem(table, name);
    if (!viewNameList.trimmed().isEmpty()) {
        const QIcon view = makeTableIcon(true);
        for (const QString &name : sql::splitQuotedNames(viewNameList))
            ui->tableChooser->addItem(view, name);
    }
    // Nothing is chosen after a refill; the user's pick triggers activated and opens the table.
    ui->tableChooser->setCurrentIndex(-1);
}

void DataTab::reset()
{
    m_sidePanelsFollow = false;
    m_rows->close();
    ui->searchEdit->clear();
    m_rows->setFilter(QString());
    m_searchCondition.clear();
    m_openTable.clear();
    reloadTableChooser();
    // Panels are kept from following while everything is cleared, then allowed again.
    m_sidePanelsFollow = true;
    clearRowCount();
}

void DataTab::prepareCachedUpdates()
{
    // Only for MySQL are the rows prepared for cached updates through the helper; other families
    // use the statement already set.
    if (serverFamily == QLatin1String("mysql"))
        prepareMySqlTableQuery(ui->tableChooser->currentText(), m_rows);
}

// --- opening a table -----------------------------------------------------------------------

void DataTab::onTableChosen()
{
    // No chosen table, as right after a refill: nothing to open.
    if (ui->tableChooser->currentText().isEmpty())
        return;
    if (!mayReset()) {
        // Pending edits kept: the list goes back to the table still shown; with none open,
        // findText gives -1 and nothing is chosen.
        ui->tableChooser->setCurrentIndex(ui->tableChooser->findText(m_openTable));
        return;
    }
    // Cleared first so a failed open leaves no table recorded as shown.
    m_openTable.clear();

    // 1.
    m_sidePanelsFollow = false;
    showHourglass();
    // Runs on every exit, including an exception not caught below, and puts back panel following
    // and the cursor.
    auto restore = qScopeGuard([this] {
        m_sidePanelsFollow = true;
        restoreDefaultCursor();
    });
    // Pending cached changes of the previous table are dropped before its rows are closed, and the
    // transaction buttons are disabled.
    m_rows->cancelUpdates();
    ui->commitButton->setEnabled(false);
    ui->rollbackButton->setEnabled(false);
    m_rows->close();

    // 2. A Firebird table is read through its generated SELECT, which casts array fields.
    if (serverFamily == QLatin1String("firebird") && ui->tableChooser->currentIndex() <= m_lastTableIndex
        && m_firebirdSelect) {
        const QString statement = m_firebirdSelect(ui->tableChooser->currentText());
        m_rows->setFilter(QString());
        m_rows->setSQL(statement);
    } else {
        prepareCachedUpdates();
    }

    // 3.
    ui->searchEdit->clear();
    m_searchCondition.clear();
    ui->rowCountCaption->setText(languageTexts->value("total_de_reg"));
    // An ellipsis stands in while the count is pending, since step 5 counts only after the rows
    // are shown.
    ui->rowCountLabel->setText(QStringLiteral("\u2026"));

    // 4. A live connection is used as it stands: reconnecting would end the SQL editor's open
    // transaction, its temporary tables and variables. The statement is simply run again, so
    // a column added meanwhile is read too. One the server dropped is opened again once.
    try {
        if (connectedState == QLatin1String("sim"))
            reopenSharedConnectionIfDropped();
        // 6. The first page needs no row count; the count follows once the rows are shown,
        // so a big table opens in about the time of one page.
        if (ui->limitRowsCheck->isChecked()) {
            // The count is not known yet, so the largest qint64 is passed as the total.
            openPage(1, std::numeric_limits<qint64>::max());
            ui->pageControlsPanel->setEnabled(true);
        }
        // 7.
        if (!m_rows->isOpen()) {
            m_rows->open(ServerWait::stepOn(*serverConnection));
            fitColumns();
        }
        // Recorded only on success, so a table that failed to open is not restored as the shown
        // one by a later refusal.
        m_openTable = ui->tableChooser->currentText();
    } catch (const db::SqlException &) {
        const QString message = currentFailureMessage();
        // The guard is dismissed and its work done by hand, so the cursor is normal before the
        // error message appears.
        restore.dismiss();
        m_sidePanelsFollow = true;
        restoreDefaultCursor();
        ui->rowCountLabel->setText(QStringLiteral("000000"));
        showError(failureText(QStringLiteral("erro_acesso_dados"), message));
        return;
    }
    m_sidePanelsFollow = true;
    // Lets the grid paint the new rows before the count may keep the server busy.
    paintPendingEvents();

    // 5.
    countRows();
}

void DataTab::onRefreshRows()
{
    onTableChosen();
}

bool DataTab::countRows()
{
    const QString table = ui->tableChooser->currentText();
    // The count uses the condition of the search in force, so it matches the rows shown.
    const QString condition = m_searchCondition;
    QString total;
    bool counted = false;
    {
        const WaitCursor hourglass;
        ServerWait::run(*serverConnection, [&] { counted = DataModule::countTableRows(table, total, condition); });
    }
    ui->rowCountLabel->setText(total);
    // With paging off, the rows closed or the count failed, the total is shown and no page is
    // corrected.
    if (!counted || !ui->limitRowsCheck->isChecked() || !m_rows->isOpen())
        return counted;
    // A page past the last one (the rows shrank, or a search found fewer) goes back to it.
    // A page 0 left by an empty result becomes page 1 once there are rows again.
    const qint64 page = typedPage();
    // Example: page 0 left by an empty result with countedRows now 40 becomes 1, and page 1 is
    // opened.
    const qint64 clamped = page < 1 && countedRows > 0 ? 1 : sql::clampedPage(page, countedRows, rowsPerPage());
    if (clamped == page)
        return true;
    if (clamped > 0)
        openPage(clamped, countedRows);
    else
        ui->pageEdit->setText(QStringLiteral("0"));
    return true;
}

// --- paging --------------------------------------------------------------------------------

int DataTab::rowsPerPage()
{
    bool ok = false;
    const int limit = ui->rowsPerPageEdit->text().toInt(&ok);
    if (ok && limit >= 1)
        return limit;
    // An empty or zero entry, e.g. "" or "0", is written back as "1" so the field shows the size
    // used.
    ui->rowsPerPageEdit->setText(QStringLiteral("1"));
    return 1;
}

qint64 DataTab::typedPage() const
{
    bool ok = false;
    const qint64 page = ui->pageEdit->text().toLongLong(&ok);
    // The validator allows digits only, so a failed parse means an empty field, read as page 1;
    // "0" stays 0.
    return ok ? page : 1;
}

void DataTab::reopenRows(const std::function<void()> &reopen)
{
    m_sidePanelsFollow = false;
    const WaitCursor hourglass;
    // Panels follow the grid again even when the reopen throws; fitColumns is then skipped.
    const auto restore = qScopeGuard([this] { m_sidePanelsFollow = true; });
    reopen();
    fitColumns();
}

void DataTab::openPage(qint64 page, qint64 total)
{
    const int perPage = rowsPerPage();
    reopenRows([&] { DataModule::pageQuery(m_rows, perPage, page, total); });
    // Written only after the reopen succeeded, so a failure leaves the typed page as it was.
    ui->pageEdit->setText(QString::number(page));
}

void DataTab::onLimitRowsToggled()
{
    if (!mayReset())
        return;
    if (ui->limitRowsCheck->isChecked()) {
        // Paging is turned on only when a table is chosen and the rows have a statement to page.
        if (ui->tableChooser->currentText().isEmpty() || m_rows->sql().isEmpty())
            return;
        openPage(1, countedRows);
        ui->pageControlsPanel->setEnabled(true);
        return;
    }
    if (!m_rows->isOpen())
        return;
    reopenRows([this] { DataModule::removeQueryPaging(m_rows); });
    // Showing all rows leaves the page controls nothing to do, so they are disabled.
    ui->pageControlsPanel->setEnabled(false);
}

namespace {

// Each page button's wanted page from the page typed.
qint64 firstOf(qint64) { return 1; }
// Never below page 1: e.g. page 1 gives 1 and page 5 gives 4.
qint64 previousOf(qint64 page) { return page - 1 < 1 ? 1 : page - 1; }
// A page below 1, such as 0 after an empty result, moves to 1 rather than to 0 + 1 by chance; page
// 3 gives 4.
qint64 nextOf(qint64 page) { return page < 1 ? 1 : page + 1; }
qint64 typedOf(qint64 page) { return page < 1 ? 1 : page; }

} // namespace

void DataTab::onFirstPage()
{
    if (m_rows->isOpen() && mayReset())
        openPage(firstOf(typedPage()), countedRows);
}

void DataTab::onPreviousPage()
{
    if (m_rows->isOpen() && mayReset())
        openPage(previousOf(typedPage()), countedRows);
}

void DataTab::onNextPage()
{
    if (m_rows->isOpen() && mayReset())
        openPage(nextOf(typedPage()), countedRows);
}

void DataTab::onLastPage()
{
    // The clamp turns the row count into the last page.
    if (m_rows->isOpen() && mayReset())
        openPage(countedRows < 1 ? 1 : countedRows, countedRows);
}

void DataTab::onGoToPage()
{
    if (m_rows->isOpen() && mayReset())
        openPage(typedOf(typedPage()), countedRows);
}

void DataTab::onPageEnter()
{
    // Enter goes to the page only while no row is being edited or inserted.
    if (m_rows->isOpen() && m_rows->state() == db::Dataset::State::Browse)
        onGoToPage();
}

// --- search and order ----------------------------------------------------------------------

void DataTab::onApplySearch()
{
    if (!m_rows->isOpen() || !mayReset())
        return;
    const QString typed = ui->searchEdit->text();
    // A blank search is ignored; the remove button clears a search.
    if (typed.trimmed().isEmpty())
        return;
    // The condition is built from the rows before the reopen changes them, and kept only once the
    // reopen has succeeded.
    const QString condition = DataModule::querySearchCondition(m_rows, typed);
    reopenRows([&] { DataModule::searchQuery(m_rows, typed); });
    m_searchCondition = condition;
    countRows();
}

void DataTab::onRemoveSearch()
{
    if (!m_rows->isOpen() || !mayReset())
        return;
    ui->searchEdit->clear();
    reopenRows([this] {
        m_rows->setFilter(QString());
        DataModule::removeQuerySearch(m_rows);
    });
    // Without a search in force the total shown is still right, so no new count is needed.
    if (m_searchCondition.isEmpty())
        return;
    m_searchCondition.clear();
    countRows();
}

namespace {

// The quoted name of the field under a grid column, "" when there is none.
QString quotedColumn(const db::Query *query, const db::DatasetModel *model, int column)
{
    // A column with no field, or a query with no connection, gives "", which callers take as
    // nothing to order by.
    const int field = model->fieldOfColumn(column);
    if (field < 0 || !query->connection())
        return {};
    return query->connection()->quoteIdentifier(query->field(field).name);
}

} // namespace

void DataTab::onSortAscending()
{
    sortByCurrentColumn(QStringLiteral(" asc"));
}

void DataTab::onSortDescending()
{
    sortByCurrentColumn(QStringLiteral(" desc"));
}

void DataTab::sortByCurrentColumn(const QString &direction)
{
    if (!m_rows->isOpen() || !mayReset())
        return;
    // With no current cell the column index is -1, so the first column is used.
    const int column = qMax(0, ui->rowsGrid->currentIndex().column());
    const QString name = quotedColumn(m_rows, m_rowsModel, column);
    if (name.isEmpty())
        return;
    reopenRows([&] { DataModule::orderQuery(m_rows, name + direction); });
    // The first row of the same column becomes current, so a second sort acts on the same column.
    if (m_rowsModel->rowCount() > 0)
        ui->rowsGrid->setCurrentIndex(m_rowsModel->index(0, column));
}

void DataTab::onTitleClicked(int column)
{
    if (!m_rows->isOpen() || !mayReset())
        return;
    const QString name = quotedColumn(m_rows, m_rowsModel, column);
    // No direction is appended, so the order is the server's default for that column.
    if (!name.isEmpty())
        reopenRows([&] { DataModule::orderQuery(m_rows, name); });
}

// --- presentation --------------------------------------------------------------------------

void DataTab::fitColumns()
{
    QTableView *grid = ui->rowsGrid;
    // Sizes to contents first, then caps the wide ones, so long texts cannot make a column wider
    // than 400.
    grid->resizeColumnsToContents();
    for (int column = 0; column < m_rowsModel->columnCount(); ++column)
        if (grid->columnWidth(column) > kMaxColumnWidth)
            grid->setColumnWidth(column, kMaxColumnWidth);
}

void DataTab::setAlternateRowColour(const QColor &colour)
{
    QPalette gridPalette = ui->rowsGrid->palette();
    gridPalette.setColor(QPalette::AlternateBase, colour);
    // The grid paints alternate rows with this palette's AlternateBase, so setting it applies the
    // colour.
    ui->rowsGrid->setPalette(gridPalette);
    ui->alternateRowColourButton->setIcon(colourSwatch(colour));
}

void DataTab::updateColourSwatch()
{
    ui->alternateRowColourButton->setIcon(colourSwatch(ui->rowsGrid->palette().color(QPalette::AlternateBase)));
}
