// The tables page: construction, the tables list (its grid, filter, refresh button and pop-up
// menu), the selection that loads the current table's properties, and the page's texts.
#include "mainwindow/TablesPage.h"


#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/PaintingWait.h"
#include "core/ScreenCursor.h"
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "core/MenuItems.h"
#include "db/Dataset.h"
#include "db/SqlException.h"
#include "mainwindow/ListReloads.h"
#include "mainwindow/RowIconDelegate.h"
#include "mainwindow/RowIcons.h"
#include "mainwindow/TablesPageTexts.h"
#include "ui_TablesPage.h"

#include <QHeaderView>
#include <QMenu>

namespace {

// Exact match on the global serverFamily; reload reads the tables list only when it holds.
bool isMySqlFamily()
{
    return serverFamily == QLatin1String("mysql");
}

} // namespace

TablesPage::TablesPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TablesPage>())
{
    ui->setupUi(this);
    // Looping over member addresses gives each member its own dataset, a child of the page that Qt
    // deletes with it.
    for (db::Dataset **list : {&m_tables, &m_fields, &m_keys, &m_foreignKeys, &m_validators, &m_indexes})
        *list = new db::Dataset(this);
    // The property tabs keep their least height whatever the window's size.
    ui->tablePropertyTabs->setMinimumHeight(259);

    // The handlers connectList installs use m_tables and m_showDataAction, so the datasets and
    // createPopups come before it.
    createPopups();
    connectList();
    connectProperties();
    connectDdl();
    connectEditors();
    connectDrops();
    connectScripts();
}

// Defaulted here, where Ui::TablesPage is a complete type, so the unique_ptr can delete it.
TablesPage::~TablesPage() = default;

// --- what the page offers ------------------------------------------------------------------

db::Dataset *TablesPage::tables() const
{
    return m_tables;
}

db::Dataset *TablesPage::fields() const
{
    return m_fields;
}

db::Dataset *TablesPage::keys() const
{
    return m_keys;
}

db::Dataset *TablesPage::foreignKeys() const
{
    return m_foreignKeys;
}

QString TablesPage::currentTable() const
{
    // A negative record number is taken as no current row, which yields an empty name.
    if (m_tables->recNo() < 0)
        return QString();
    return m_tables->fieldText(QStringLiteral("nome_tabela"));
}

void TablesPage::reload()
{
    // Every reload shows all rows: the filter text and the filter edit are emptied.
    m_tables->setFilter(QString());
    // Emptying the edit emits textChanged when it held text, so onFilterChanged also runs with an
    // empty prefix.
    ui->tablesFilterEdit->clear();
    // Other families get the filters emptied but no list read.
    if (isMySqlFamily())
        loadTables(ui->tablesGrid, m_tables);
}

void TablesPage::showConnected()
{
    // Both tabs are hidden on each connection, whatever the family.
    for (QWidget *tab : {ui->tableIndexesTab, ui->tableValidatorsTab})
        ui->tablePropertyTabs->setTabVisible(ui->tablePropertyTabs->indexOf(tab), false);
    // Hiding and then showing the tool bar makes it lay itself out again.
    ui->tablesToolBar->hide();
    ui->tablesToolBar->show();
}

void TablesPage::clearDisconnected()
{
    for (db::Dataset *list : {m_fields, m_keys, m_foreignKeys, m_validators, m_tables})
        list->clear();
    ui->tableDdlView->clear();
    // A pressed toggle hides its panel when clicked.
    if (ui->toggleTablePropertiesButton->isChecked()) {
        // The click runs the button's own handling; setChecked(false) then leaves it unchecked
        // whatever that handling did.
        ui->toggleTablePropertiesButton->click();
        ui->toggleTablePropertiesButton->setChecked(false);
    }
}

DataChangeLink *TablesPage::selectionLink()
{
    // The link is a member, so the pointer stays valid as long as the page.
    return &m_selection;
}

void TablesPage::setDataTabLink(DataTabLink link)
{
    m_dataTab = std::move(link);
}

void TablesPage::setDdlSaver(std::function<void(QsciScintilla *)> save)
{
    m_saveDdl = std::move(save);
}

bool TablesPage::dataTabOpen() const
{
    // An isOpen that the frame never set counts as closed.
    return m_dataTab.isOpen && m_dataTab.isOpen();
}

bool TablesPage::mayResetDataTab() const
{
    // A mayReset that the frame never set lets every reset through.
    return !m_dataTab.mayReset || m_dataTab.mayReset();
}

void TablesPage::retranslate()
{
    // Without a loaded language nothing changes; the entries that applyInterfaceTexts returns are
    // not used here.
    if (languageTexts)
        applyInterfaceTexts(this, tablesPageTexts(), *languageTexts);
}

// --- the tables list -----------------------------------------------------------------------

ObjectGrid *TablesPage::newObjectGrid(QTableView *grid, db::Dataset *list, QStringList columns,
                                      std::function<QPixmap(const db::Dataset &, int)> picture)
{
    auto *objects = new ObjectGrid(grid, list, this);
    // The delegate is a child of the grid; the ObjectGrid is kept in m_objectGrids so objectGrid
    // can find it later from its view.
    auto *drawing = new RowIconDelegate(list, std::move(columns), std::move(picture), grid);
    drawing->onlyWithRows = true;
    grid->setItemDelegate(drawing);
    m_objectGrids.append(objects);
    return objects;
}

ObjectGrid *TablesPage::objectGrid(QTableView *grid) const
{
    // Linear search by view; a view never passed to newObjectGrid gives nullptr.
    for (ObjectGrid *objects : m_objectGrids)
        if (objects->grid() == grid)
            return objects;
    return nullptr;
}

void TablesPage::createPopups()
{
    // Each menu is a child of the page, deleted with it, and carries an object name.
    auto popup = [this](const char *name) {
        auto *menu = new QMenu(this);
        menu->setObjectName(QLatin1String(name));
        return menu;
    };

    m_tablesPopup = popup("tablesPopup");
    m_refreshAction = addNamedItem(m_tablesPopup, "refreshTablesAction");
    m_showDataAction = addNamedItem(m_tablesPopup, "showTableDataAction");
    m_deleteAllRowsAction = addNamedItem(m_tablesPopup, "deleteAllRowsAction");
    m_dropTablesAction = addNamedItem(m_tablesPopup, "dropTablesAction");
    m_tablesPopup->addSeparator();
    m_newFieldAction = addNamedItem(m_tablesPopup, "newFieldAction");
    m_newKeyAction = addNamedItem(m_tablesPopup, "newKeyAction");
    m_newForeignKeyAction = addNamedItem(m_tablesPopup, "newForeignKeyAction");
    m_tablesPopup->addSeparator();
    QMenu *trigger = addNamedSubMenu(m_tablesPopup, "newTableTriggerAction", "newTableTriggerMenu");
    // The six timing actions are kept in m_newTriggerActions in menu order.
    for (auto [timing, name] : {std::pair{"BEFORE INSERT", "newTriggerBeforeInsertAction"},
                                std::pair{"BEFORE UPDATE", "newTriggerBeforeUpdateAction"},
                                std::pair{"BEFORE DELETE", "newTriggerBeforeDeleteAction"},
                                std::pair{"AFTER INSERT", "newTriggerAfterInsertAction"},
                                std::pair{"AFTER UPDATE", "newTriggerAfterUpdateAction"},
                                std::pair{"AFTER DELETE", "newTriggerAfterDeleteAction"}}) {
        // The timing items keep their captions: the trigger template takes its words from them.
        QAction *action = trigger->addAction(QLatin1String(timing));
        action->setObjectName(QLatin1String(name));
        m_newTriggerActions.append(action);
    }
    // Scripts of the table for a new editor tab and to the clipboard; each item's caption is
    // the statement word itself.
    QMenu *editor = addNamedSubMenu(m_tablesPopup, "tableScriptToEditorAction", "tableScriptToEditorMenu");
    QMenu *clipboard = addNamedSubMenu(m_tablesPopup, "tableScriptToClipboardAction", "tableScriptToClipboardMenu");
    for (auto [menu, suffix] : {std::pair{editor, "ToEditorAction"}, std::pair{clipboard, "ToClipboardAction"}})
        for (auto [word, name] : {std::pair{"CREATE", "create"}, std::pair{"DROP", "drop"},
                                  std::pair{"SELECT", "select"}, std::pair{"INSERT", "insert"},
                                  std::pair{"UPDATE", "update"}, std::pair{"DELETE", "delete"}}) {
            // The object name joins the lower-case word and the suffix, so "create" and
            // "ToEditorAction" give "createToEditorAction", captioned "CREATE"; twelve items in
            // all.
            addNamedItem(menu, (QByteArray(name) + suffix).constData(), QLatin1String(word));
        }
    m_tablesPopup->addSeparator();
    m_renameAction = addNamedItem(m_tablesPopup, "renameTableAction");
    m_editCommentAction = addNamedItem(m_tablesPopup, "editTableCommentAction");
    m_togglePropertiesAction = addNamedItem(m_tablesPopup, "toggleTablePropertiesAction");
    m_tablesPopup->addSeparator();
    m_exportAction = addNamedItem(m_tablesPopup, "exportTableAction");
    m_printAction = addNamedItem(m_tablesPopup, "printTablesAction");
    // The separator is kept so onTablesPopupShown can hide it together with the export item.
    m_referenceSeparator = m_tablesPopup->addSeparator();
    m_referenceSeparator->setObjectName(QStringLiteral("tableReferenceSeparator"));
    m_referencePageAction = addNamedItem(m_tablesPopup, "tableReferencePageAction");

    // The property grids' pop-ups, each with its drop item.
    m_fieldsPopup = popup("tableFieldsPopup");
    m_dropFieldsAction = addNamedItem(m_fieldsPopup, "dropFieldsAction");
    m_keysPopup = popup("tableKeysPopup");
    m_dropKeysAction = addNamedItem(m_keysPopup, "dropKeysAction");
    m_foreignKeysPopup = popup("tableForeignKeysPopup");
    m_dropForeignKeysAction = addNamedItem(m_foreignKeysPopup, "dropForeignKeysAction");

    const std::pair<QTableView *, QMenu *> grids[] = {
        {ui->tablesGrid, m_tablesPopup},
        {ui->tableFieldsGrid, m_fieldsPopup},
        {ui->tableKeysGrid, m_keysPopup},
        {ui->tableForeignKeysGrid, m_foreignKeysPopup},
    };
    for (auto [grid, menu] : grids) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // Plain copies for the capture, because structured bindings cannot be captured by a lambda
        // before C++20.
        QTableView *g = grid;
        QMenu *m = menu;
        // The grid reports the click in viewport coordinates, so the viewport maps it to the
        // screen and the menu opens under the pointer.
        connectHandler(grid, &QWidget::customContextMenuRequested, this,
                       [g, m](const QPoint &position) { m->popup(g->viewport()->mapToGlobal(position)); });
    }
    connectHandler(ui->tablesMenuButton, &QToolButton::clicked, this, [this] {
        // Opens the menu just below the button, at its lower-left corner.
        m_tablesPopup->popup(ui->tablesMenuButton->mapToGlobal(QPoint(0, ui->tablesMenuButton->height())));
    });
    // aboutToShow runs before each showing, so the export item follows the family of the current
    // connection.
    connectHandler(m_tablesPopup, &QMenu::aboutToShow, this, &TablesPage::onTablesPopupShown);
    connectHandler(m_refreshAction, &QAction::triggered, this, &TablesPage::onRefreshTables);
    connectHandler(m_showDataAction, &QAction::triggered, this, &TablesPage::onShowData);
    // The table-options editor is where a table is renamed and its comment changed.
    connectHandler(m_renameAction, &QAction::triggered, this, &TablesPage::onEditTableOptions);
    connectHandler(m_editCommentAction, &QAction::triggered, this, &TablesPage::onEditTableOptions);
    connectHandler(m_exportAction, &QAction::triggered, this, [this] {
        // A closed or empty list exports nothing, just as onShowData shows nothing then.
        if (m_tables->active() && !m_tables->isEmpty())
            emit exportTableRequested(currentTable());
    });
}

void TablesPage::connectList()
{
    // Every row gets the same table icon; the dataset and row index passed in are ignored.
    ObjectGrid *tables = newObjectGrid(ui->tablesGrid, m_tables, {"nome_tabela"},
                                       [](const db::Dataset &, int) { return rowIcon(RowIcon::Table); });
    // A double-click goes through the Show data action, the same path as the pop-up item.
    tables->onDoubleClick = [this] { m_showDataAction->trigger(); };
    // A row change runs currentRowChanged, then m_selection.notify, then its handler
    // onSelectionChanged; the grid holds the same link.
    tables->selectionLink = &m_selection;
    m_selection.handler = [this] { onSelectionChanged(); };
    connectHandler(m_tables, &db::Dataset::currentRowChanged, this, [this] { m_selection.notify(); });

    connectHandler(ui->tablesFilterEdit, &QLineEdit::textChanged, this, &TablesPage::onFilterChanged);
    // Enter is passed on to the data tab's filter rather than handled here.
    connectHandler(ui->tablesFilterEdit, &QLineEdit::returnPressed, this, [this] { emit dataFilterRequested(); });
    connectHandler(ui->refreshTablesButton, &QToolButton::clicked, this, &TablesPage::onRefreshTables);
}

void TablesPage::onFilterChanged()
{
    // Also on a closed list, which keeps the filter for its next reading.
    filterByPrefix(m_tables, QStringLiteral("nome_tabela"), ui->tablesFilterEdit->text(), &m_selection);
}

// Shown means not hidden by its own show/hide button: on a page that is not in front the panel
// still counts as shown, so its content is current when the page comes to the front.
void TablesPage::onSelectionChanged()
{
    // The leading :: below picks the free loadProperties, which is handed the member of the same
    // name to run.
    if (ui->tablePropertyTabs->isHidden())
        return;
    ::loadProperties([this] { loadProperties(); });
}

// ::reloadList is the free function of the same name; the member only supplies this page's list,
// grid and selection link.
void TablesPage::reloadList(const std::function<void()> &load)
{
    ::reloadList(m_tables, ui->tablesGrid, m_selection, load, true);
}

void TablesPage::reloadOnRowWorkedOn(db::Dataset *list, const std::function<void()> &load)
{
    ::reloadOnRowWorkedOn(list, {}, load);
}

// When the user keeps the data tab's edits, nothing is reloaded.
void TablesPage::onRefreshTables()
{
    // The tables are the data tab's choices too: the reload starts it afresh.
    if (!mayResetDataTab())
        return;
    reloadList([this] {
        reload();
        // restart is optional; an unset one is skipped.
        if (m_dataTab.restart)
            m_dataTab.restart();
    });
}

void TablesPage::onShowData()
{
    if (m_tables->active() && !m_tables->isEmpty())
        emit showDataRequested(currentTable());
}

void TablesPage::onTablesPopupShown()
{
    // Export is offered for every family except firebird and sqlite, an empty family included.
    const bool exports = serverFamily != QLatin1String("firebird") && serverFamily != QLatin1String("sqlite");
    m_exportAction->setVisible(exports);
    // The separator above the reference page item follows the export item's visibility.
    m_referenceSeparator->setVisible(exports);
}
