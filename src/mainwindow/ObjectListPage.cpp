/*
 * Implements the shared part of an object list page. setUpPage connects the subclass's widgets to
 * an ObjectGrid over the page's dataset, the filter, the tool buttons, the pop-up menu and the DDL
 * view; it must run after the subclass's form exists, because every handler reads m_widgets.
 * Changes of the list's current row reach the panel through m_selection, whose handler loads the
 * DDL only while the panel shows; setFollowsSelection detaches it and loadPanelForCurrentRow runs
 * it once. commentWith ends in refresh(), and dropRows hands refresh() to runDropScript; refresh
 * passes reload() and m_selection to reloadList. Reading the catalogue, reading the DDL and
 * copying scripts to the clipboard are done for the MySQL family only, unless Kind.everyFamily
 * widens the scripts.
 */
#include "mainwindow/ObjectListPage.h"

#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/Messages.h"
#include "core/DataModule.h"
#include "core/MenuItems.h"
#include "db/SqlException.h"
#include "desktop/Desktop.h"
#include "mainwindow/DdlPanel.h"
#include "mainwindow/DdlView.h"
#include "mainwindow/EditorTabText.h"
#include "mainwindow/ListReloads.h"
#include "mainwindow/ObjectDrops.h"
#include "mainwindow/RowIconDelegate.h"
#include "sql/EditorTemplates.h"
#include "sqleditor/MemoEditor.h"

#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

namespace {

// The widgets and items every object page has, by the names setUpPage and buildPopup give.
const InterfaceText kCommonTexts[] = {
    caption("refreshButton", "refrescar"),
    caption("menuButton", "menu"),
    caption("saveDdlButton", "salvar_sql"),
    caption("selectAllDdlButton", "selecionar_tudo"),
    caption("copyDdlButton", "copiar"),
    caption("refreshAction", "refrescar"),
    caption("renameAction", "renomear"),
    caption("commentAction", "edit_coment"),
    caption("panelAction", "vo_ddl"),
    caption("scriptsToEditor", "script_para_editor"),
    caption("scriptsToClipboard", "script_para_area"),
    caption("saveDdlAction", "salvar_sql"),
    caption("selectAllDdlAction", "selecionar_tudo"),
    caption("copyDdlAction", "copiar"),
};

// Compares the global serverFamily with the given name exactly and case-sensitively, so "mysql"
// matches only that spelling.
bool isFamily(const char *family)
{
    return serverFamily == QLatin1String(family);
}

} // namespace

// The dataset is a child of the page, so it is deleted with the page. It exists before setUpPage
// runs because the grid and the row delegate are built over it.
ObjectListPage::ObjectListPage(const Links &links, QWidget *parent) : QWidget(parent), m_links(links)
{
    m_list = new db::Dataset(this);
}

ObjectListPage::~ObjectListPage() = default;

void ObjectListPage::setUpPage(const Widgets &widgets, const Kind &kind)
{
    m_widgets = widgets;
    m_kind = kind;
    // From here on, w refers to the stored copy of the widgets, the same one the lambdas read
    // later through m_widgets.
    const Widgets &w = m_widgets;

    // The grid: row pictures, clicks, double click to edit, the panel following the row.
    m_grid = new ObjectGrid(w.grid, m_list, this);
    // The icon is copied into the lambda, so the delegate draws the same picture for every row
    // whatever dataset or row it is asked about.
    const RowIcon icon = kind.icon;
    w.grid->setItemDelegate(new RowIconDelegate(
        m_list, {QLatin1String(kind.nameField)}, [icon](const db::Dataset &, int) { return rowIcon(icon); }, w.grid));
    // Right clicks are always guarded by the list being open. Left clicks are guarded only when
    // the Kind asks for it.
    const auto open = [this] { return m_list->active(); };
    m_grid->rightClickGuard = open;
    if (kind.guardsClicks)
        m_grid->clickGuard = open;
    m_grid->onDoubleClick = [this] { m_widgets.editButton->click(); };
    m_grid->selectionLink = &m_selection;
    // With the panel hidden, a row change loads nothing. Showing the panel loads it through
    // togglePanelShown instead.
    m_selection.handler = [this] {
        if (!m_widgets.panel->isHidden())
            loadProperties([this] { loadPanel(); });
    };
    // Every change of the current row goes through notify, which does nothing while
    // setFollowsSelection(false) holds.
    connectHandler(m_list, &db::Dataset::currentRowChanged, this, [this] { m_selection.notify(); });

    connectHandler(w.filter, &QLineEdit::textChanged, this, &ObjectListPage::filterChanged);
    connectHandler(w.filter, &QLineEdit::returnPressed, this, [this] { emit filterReturnPressed(); });
    connectHandler(w.refreshButton, &QToolButton::clicked, this, &ObjectListPage::refresh);
    connectHandler(w.editButton, &QToolButton::clicked, this, &ObjectListPage::editObject);
    connectHandler(w.dropButton, &QToolButton::clicked, this, &ObjectListPage::dropObjects);
    connectHandler(w.panelButton, &QToolButton::clicked, this, &ObjectListPage::togglePanelShown);
    w.panel->hide();

    buildPopup();
    w.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area, Qt reports the request in viewport coordinates, so the point is mapped to
    // the screen through the viewport and not through the grid.
    connectHandler(w.grid, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint &position) { m_popup->popup(m_widgets.grid->viewport()->mapToGlobal(position)); });
    connectHandler(w.menuButton, &QToolButton::clicked, this, [this] {
        QToolButton *button = m_widgets.menuButton;
        // The point (0, height) in button coordinates opens the menu under the button's
        // bottom-left corner.
        m_popup->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
    connectDdl();
}

void ObjectListPage::buildPopup()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("popupMenu"));
    connectHandler(addNamedItem(m_popup, "refreshAction"), &QAction::triggered, this, &ObjectListPage::refresh);
    connectHandler(addNamedItem(m_popup, "newAction"), &QAction::triggered, this, &ObjectListPage::newObject);
    connectHandler(addNamedItem(m_popup, "editAction"), &QAction::triggered, this, &ObjectListPage::editObject);
    connectHandler(addNamedItem(m_popup, "dropAction"), &QAction::triggered, this, &ObjectListPage::dropObjects);
    connectHandler(addNamedItem(m_popup, "renameAction"), &QAction::triggered, this, &ObjectListPage::renameObject);
    // Kept in a member so that aboutToShow can hide it later.
    m_commentAction = addNamedItem(m_popup, "commentAction");
    connectHandler(m_commentAction, &QAction::triggered, this, &ObjectListPage::editComment);
    // Subclass items land here, after the comment item and before the panel item, because the menu
    // keeps the order of insertion.
    addItems(m_popup);
    m_panelAction = addNamedItem(m_popup, "panelAction");
    connectHandler(m_panelAction, &QAction::triggered, this, &ObjectListPage::togglePanelShown);
    m_popup->addSeparator();
    QMenu *toEditor = addNamedSubMenu(m_popup, "scriptsToEditor", "scriptsToEditorMenu");
    connectHandler(addNamedItem(toEditor, "createToEditorAction", QStringLiteral("CREATE")), &QAction::triggered, this,
                   &ObjectListPage::createToEditor);
    connectHandler(addNamedItem(toEditor, "dropToEditorAction", QStringLiteral("DROP")), &QAction::triggered, this,
                   &ObjectListPage::dropToEditor);
    QMenu *toClipboard = addNamedSubMenu(m_popup, "scriptsToClipboard", "scriptsToClipboardMenu");
    connectHandler(addNamedItem(toClipboard, "createToClipboardAction", QStringLiteral("CREATE")), &QAction::triggered, this,
                   &ObjectListPage::createToClipboard);
    connectHandler(addNamedItem(toClipboard, "dropToClipboardAction", QStringLiteral("DROP")), &QAction::triggered, this,
                   &ObjectListPage::dropToClipboard);
    // Runs after the CREATE and DROP items exist, so subclass items follow them in both sub-menus.
    addScriptItems(toEditor, toClipboard);
    if (m_kind.reference) {
        m_popup->addSeparator();
        // The topic is copied by value, so the lambda does not read m_kind when it runs.
        const web::ReferenceTopic topic = *m_kind.reference;
        // A page that cannot be opened is let go without a message.
        connectHandler(addNamedItem(m_popup, "referenceAction"), &QAction::triggered, this, [topic] {
            if (const char *page = web::referencePage(serverFamily.toLatin1().constData(), topic))
                desktop::seam().openUrl(QLatin1String(page));
        });
    }
    // Visibility is decided each time the menu opens, because the connection's family is read at
    // that moment. The item is hidden for mysql and sqlite.
    if (m_kind.commentWhereKept)
        connectHandler(m_popup, &QMenu::aboutToShow, this,
                       [this] { m_commentAction->setVisible(!isFamily("mysql") && !isFamily("sqlite")); });
}

void ObjectListPage::addItems(QMenu *) {}

void ObjectListPage::addScriptItems(QMenu *, QMenu *) {}

void ObjectListPage::connectDdl()
{
    const Widgets &w = m_widgets;
    // The three buttons and the three menu names are given in matching order. Saving goes to
    // Links.saveDdl with this page's view.
    wireDdlView(this, w.ddlView, {w.saveDdlButton, w.selectAllDdlButton, w.copyDdlButton}, "ddlMenu",
                {"saveDdlAction", "selectAllDdlAction", "copyDdlAction"}, [this] { m_links.saveDdl(m_widgets.ddlView); });
}

// --- what the frame calls ----------------------------------------------------------------------

void ObjectListPage::reload()
{
    // Outside the MySQL family only the filter is emptied, and the rows already in the list stay.
    clearFilter();
    if (isFamily("mysql"))
        m_kind.readList(m_widgets.grid, m_list);
}

void ObjectListPage::loadDdl()
{
    // An empty list clears the view. Outside the MySQL family, a list with rows leaves the view's
    // text as it was.
    if (m_list->isEmpty()) {
        m_widgets.ddlView->clear();
        return;
    }
    if (isFamily("mysql"))
        m_widgets.ddlView->setText(ddlOrEmpty([this](QString &ddl) { ddl = readDdl(); }));
}

void ObjectListPage::refresh()
{
    const bool dataTab = m_kind.dataTabChoice;
    // When the data tab refuses, nothing is reloaded and the list stays as it is.
    if (dataTab && !m_links.mayResetDataTab())
        return;
    reloadList(
        m_list, m_widgets.grid, m_selection,
        [this, dataTab] {
            // resetDataTab is reached only when reload() returns without throwing.
            reload();
            if (dataTab)
                m_links.resetDataTab();
        },
        dataTab);
}

void ObjectListPage::clear()
{
    m_list->clear();
    m_widgets.ddlView->clear();
}

void ObjectListPage::hidePanel()
{
    // A pressed toggle hides its panel when clicked.
    if (m_widgets.panelButton->isChecked()) {
        // The click takes the toggle's own path, so the panel is hidden and emptied.
        // setChecked(false) then leaves the button up whatever the click did to its state.
        m_widgets.panelButton->click();
        m_widgets.panelButton->setChecked(false);
    }
}

void ObjectListPage::setFollowsSelection(bool follows)
{
    // Only notify reads this flag; run, used by loadPanelForCurrentRow, ignores it.
    m_selection.active = follows;
}

void ObjectListPage::loadPanelForCurrentRow()
{
    m_selection.run();
}

void ObjectListPage::relayOutToolBar()
{
    // Hiding and showing again makes the layout recompute the tool bar's geometry.
    m_widgets.toolBar->hide();
    m_widgets.toolBar->show();
}

QStringList ObjectListPage::retranslate(const LanguageTexts &texts)
{
    // The unmatched entries of the common texts and of the Kind's texts are joined in that order.
    return applyInterfaceTexts(this, kCommonTexts, texts) + applyInterfaceTexts(this, m_kind.texts, texts);
}

void ObjectListPage::showEvent(QShowEvent *event)
{
    // The base handler runs first, so the page is already shown when its tool bar is laid out
    // again.
    QWidget::showEvent(event);
    // Laid out anew each time the page comes to the front.
    relayOutToolBar();
}

// --- the panel ---------------------------------------------------------------------------------

void ObjectListPage::loadPanel()
{
    loadDdl();
}

void ObjectListPage::emptyPanel()
{
    m_widgets.ddlView->clear();
}

void ObjectListPage::togglePanelShown()
{
    // togglePanel is given one callback for showing and one for hiding. The list height from the
    // Kind is used when the panel first shows.
    togglePanel(
        m_widgets.panel, m_widgets.panelButton, m_popup, m_panelAction, m_kind.listHeight,
        [this] {
            loadPanel();
            // Laid out anew now that its panel shows.
            m_widgets.ddlToolBar->hide();
            m_widgets.ddlToolBar->show();
        },
        [this] { emptyPanel(); });
}

// --- the list ----------------------------------------------------------------------------------

bool ObjectListPage::isMySqlFamily()
{
    return isFamily("mysql");
}

bool ObjectListPage::serverReplacesInOneStatement()
{
    // True when either the stored version text or the live connection's version reports CREATE OR
    // REPLACE.
    return sql::serverHasCreateOrReplace(serverVersionText) || sql::serverHasCreateOrReplace(serverConnection->serverVersion());
}

bool ObjectListPage::hasCurrentRow() const
{
    // An open, non-empty list can still stand on no record, so recNo is checked as well.
    return m_list->active() && !m_list->isEmpty() && m_list->recNo() >= 0;
}

QString ObjectListPage::currentText(const char *field) const
{
    // Returns a null QString when the list stands on no record.
    if (m_list->recNo() < 0)
        return QString();
    return m_list->fieldText(QLatin1String(field));
}

void ObjectListPage::clearFilter()
{
    // Every list shows all its rows after a reload.
    m_list->setFilter(QString());
    m_widgets.filter->clear();
}

void ObjectListPage::filterChanged()
{
    // A closed list is not filtered. m_selection is passed along with the prefix.
    if (m_list->active())
        filterByPrefix(m_list, QLatin1String(m_kind.nameField), m_widgets.filter->text(), &m_selection);
}

// --- scripts -----------------------------------------------------------------------------------

void ObjectListPage::createToEditor()
{
    if (hasCurrentRow())
        textInNewEditorTab(
            this, [this] { return createText(); }, !m_kind.everyFamily);
}

void ObjectListPage::dropToEditor()
{
    if (hasCurrentRow())
        textInNewEditorTab(
            this, [this] { return dropText(); }, !m_kind.everyFamily);
}

void ObjectListPage::createToClipboard()
{
    // Unlike the editor variants, the family check happens here, before the text is built.
    if (hasCurrentRow() && (m_kind.everyFamily || isFamily("mysql")))
        desktop::seam().setClipboardText(createText());
}

void ObjectListPage::dropToClipboard()
{
    if (hasCurrentRow() && (m_kind.everyFamily || isFamily("mysql")))
        desktop::seam().setClipboardText(dropText());
}

// --- rename, comment, drop ---------------------------------------------------------------------

QString ObjectListPage::askNewName(const char *titleKey, const QString &oldName) const
{
    // The dialog starts with the old name filled in. For example, with oldName "v1", typing " v1 "
    // trims to "v1", equals the old name and gives an empty result.
    QString newName = oldName;
    if (!desktop::inputBox(languageTexts->value(titleKey) + u' ' + oldName, languageTexts->value("novo_nome"), newName))
        return {};
    newName = newName.trimmed();
    return newName == oldName ? QString() : newName;
}

void ObjectListPage::commentWith(const std::function<QString(const QString &comment)> &statement)
{
    if (!m_list->active() || m_list->isEmpty())
        return;
    // fieldIndex gives -1 when the list has no comment field, so the memo then starts empty.
    const int column = m_list->fieldIndex(QStringLiteral("comentario"));
    MemoEditor editor(window());
    editor.memoText = column < 0 ? QString() : m_list->text(m_list->recNo(), column);
    if (editor.exec() != QDialog::Accepted)
        return;
    // An empty statement skips execution, but the Firebird reconnect and the refresh below still
    // happen.
    const QString text = statement(editor.memoText);
    if (!text.isEmpty()) {
        // A failure shows its message and the action goes on.
        try {
            // Only db::SqlException is caught here; any other exception leaves commentWith.
            serverConnection->executeDirect(text);
        } catch (const db::SqlException &e) {
            showError(failureText(QStringLiteral("nao_possivel_acao_sql"), e.message()));
        }
    }
    // Firebird keeps a connection's view of the schema until it reconnects.
    if (isFamily("firebird"))
        serverConnection->reconnect();
    refresh();
}

void ObjectListPage::dropRows(const char *many, const char *one, const char *success,
                              const std::function<QString(const QList<int> &rows)> &script, bool reconnect)
{
    if (!m_list->active() || m_list->isEmpty())
        return;
    // The one-row question is formatted with the current row's name. An empty answer ends the
    // action.
    const QList<int> rows = askDropRows(m_grid, m_list, languageTexts->value(many),
                                        formatPercentS(languageTexts->value(one), {m_list->fieldText(QLatin1String(m_kind.nameField))}));
    // The reload afterwards starts the data tab afresh when the list is one of its choices.
    if (rows.isEmpty() || (m_kind.dataTabChoice && !m_links.mayResetDataTab()))
        return;
    // The grid and tool bar stay in the state this object sets until dropRows returns.
    const DisabledWhileDropping controls{m_widgets.grid, m_widgets.toolBar};
    // The script is built from the chosen rows before multi-selection ends on the next line.
    const QString text = script(rows);
    endMultiSelection(m_grid);
    // The refresh is handed to runDropScript as a callback, together with the data tab's close
    // call, the reconnect flag and the success text.
    runDropScript(
        text, reconnect, m_links.closeDataTab, [this] { refresh(); }, languageTexts->value(success));
}
