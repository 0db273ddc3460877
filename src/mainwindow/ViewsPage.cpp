/*
 * Shows the current database's views on top of ObjectListPage, adding a second dataset, m_fields,
 * for the properties panel's fields tab. loadPanel reads the fields and then the DDL, and
 * emptyPanel clears both. The overrides give the view's editor texts, drop script, rename, comment
 * and CREATE and DROP texts, and add a show-data item plus SELECT items for the editor and the
 * clipboard. selectScript borrows m_fields: with the panel hidden, it reads the fields just for
 * the script and empties them again afterwards.
 */
#include "mainwindow/ViewsPage.h"

#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/StatementRunner.h"
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "core/MariaDbDdl.h"
#include "core/MenuItems.h"
#include "db/SqlException.h"
#include "desktop/Desktop.h"
#include "mainwindow/EditorTabText.h"
#include "mainwindow/ListReloads.h"
#include "mainwindow/ObjectDrops.h"
#include "mainwindow/RowIconDelegate.h"
#include "sql/CommentStatements.h"
#include "sql/DropStatements.h"
#include "sql/EditorTemplates.h"
#include "sql/GeneratedScripts.h"
#include "sql/RenameStatements.h"
#include "ui_ViewsPage.h"

#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <Qsci/qsciscintilla.h>

namespace {

const InterfaceText kTexts[] = {
    tabTitle("viewsPage", "visoes"),
    caption("editButton", "editar_visao"),
    caption("dropButton", "excluir_visao"),
    caption("panelButton", "vo_propriedades"),
    tabTitle("fieldsTab", "campos"),
    caption("newAction", "nova_visao"),
    caption("editAction", "editar_visao"),
    caption("dropAction", "excluir_visao"),
    caption("showDataAction", "mostrar_dados"),
    caption("referenceAction", "ajuda_online"),
};

} // namespace

ViewsPage::ViewsPage(const Links &links, QWidget *parent)
    : ObjectListPage(links, parent), ui(std::make_unique<Ui::ViewsPage>())
{
    ui->setupUi(this);
    // Parented to the page, so Qt deletes it with the page.
    m_fields = new db::Dataset(this);
    setUpPage({ui->listGrid, ui->filterEdit, ui->toolBar, ui->refreshButton, ui->editButton, ui->dropButton,
               ui->panelButton, ui->menuButton, ui->propertiesTabs, ui->ddlToolBar, ui->ddlView, ui->saveDdlButton,
               ui->selectAllDdlButton, ui->copyDdlButton},
              {.nameField = "nome_tabela", .readList = &loadViews, .icon = RowIcon::View,
               .listHeight = 173, .commentWhereKept = true, .dataTabChoice = true,
               .reference = web::ReferenceTopic::CreateView, .texts = kTexts});
    // The view's fields: pictures only.
    auto *fields = new RowIconDelegate(
        m_fields, {"nome_campo", "name"},
        [](const db::Dataset &, int) { return rowIcon(RowIcon::Field); }, ui->fieldsGrid);
    fields->onlyWithRows = true;
    ui->fieldsGrid->setItemDelegate(fields);
    // Lets the user drag the fields grid's columns into another order.
    ui->fieldsGrid->horizontalHeader()->setSectionsMovable(true);
    ui->propertiesTabs->setMinimumHeight(259);
}

ViewsPage::~ViewsPage() = default;

void ViewsPage::loadFields()
{
    // Other families leave m_fields as it was.
    if (isMySqlFamily())
        loadViewFields(currentText("nome_tabela"), ui->fieldsGrid, m_fields);
}

QString ViewsPage::readDdl() const
{
    QString ddl;
    fetchViewDdl(currentText("nome_tabela"), ddl);
    return ddl;
}

void ViewsPage::loadPanel()
{
    loadFields();
    loadDdl();
}

void ViewsPage::emptyPanel()
{
    m_fields->clear();
    ui->ddlView->clear();
}

void ViewsPage::newObject()
{
    textInNewEditorTab(this, &sql::newViewTemplate);
}

void ViewsPage::editObject()
{
    if (!hasCurrentRow())
        return;
    textInNewEditorTab(this, [this] {
        QString ddl;
        fetchViewDdl(currentText("nome_tabela"), ddl);
        return sql::editViewText(ddl);
    });
}

void ViewsPage::dropObjects()
{
    const sql::Family family = serverConnection->family();
    dropRows(
        "excluir_visoes_select", "excluir_visao_select", "sucesso_excluir_visoes",
        [this, family](const QList<int> &rows) { return sql::dropViewsScript(family, rowTexts(list(), rows, "nome_tabela")); },
        reconnectsForDrop(family));
}

void ViewsPage::renameObject()
{
    if (!list()->active() || list()->isEmpty())
        return;
    const QString oldName = list()->fieldText(QStringLiteral("nome_tabela"));
    const QString newName = askNewName("renomear_visao", oldName);
    // The views list is read again afterwards, which starts the data tab afresh: asked before
    // the view changes its name, not after.
    if (newName.isEmpty() || !isMySqlFamily() || !links().mayResetDataTab())
        return;
    // The server renames the view in place: its query text stays exactly as stored, whatever
    // the account may read of its definition.
    showHourglass();
    // The result decides the refresh, so a failed rename leaves the list as it was. The cursor is
    // restored in either case.
    const bool done = runStatementScript(sql::renameViewStatement(oldName, newName), true, true);
    restoreDefaultCursor();
    if (done)
        refresh();
}

void ViewsPage::editComment()
{
    // Only Firebird keeps a comment on a view.
    commentWith([this](const QString &comment) {
        // Every other family gets an empty statement. The name comes from column 0 of the list's
        // current record, not from a column named by name.
        if (serverFamily != QLatin1String("firebird"))
            return QString();
        return sql::firebirdViewCommentStatement(list()->text(list()->recNo(), 0), comment);
    });
}

QString ViewsPage::createText() const
{
    QString ddl;
    fetchViewDdl(currentText("nome_tabela"), ddl);
    return ddl + QLatin1Char(';');
}

QString ViewsPage::dropText() const
{
    return sql::dropStatementMySql(sql::ObjectType::View, currentText("nome_tabela"));
}

void ViewsPage::addItems(QMenu *popup)
{
    connectHandler(addNamedItem(popup, "showDataAction"), &QAction::triggered, this, &ViewsPage::showData);
}

void ViewsPage::addScriptItems(QMenu *toEditor, QMenu *toClipboard)
{
    // Both items carry the fixed label SELECT and act only when a row is current.
    QAction *toEditorItem = addNamedItem(toEditor, "selectToEditorAction", QStringLiteral("SELECT"));
    connectHandler(toEditorItem, &QAction::triggered, this, [this] {
        if (hasCurrentRow())
            textInNewEditorTab(
                this, [this] { return selectScript(); }, false);
    });
    QAction *toClipboardItem = addNamedItem(toClipboard, "selectToClipboardAction", QStringLiteral("SELECT"));
    connectHandler(toClipboardItem, &QAction::triggered, this, [this] {
        if (!hasCurrentRow())
            return;
        const QString text = selectScript();
        // An empty script leaves the clipboard as it was.
        if (!text.isEmpty())
            desktop::seam().setClipboardText(text);
    });
}

void ViewsPage::showData()
{
    if (list()->active() && !list()->isEmpty())
        links().showData(list()->fieldText(QStringLiteral("nome_tabela")));
}

QString ViewsPage::selectScript()
{
    // When the properties tabs are hidden, m_fields is not kept filled for the panel, so it is
    // read here and emptied again. When the tabs show, the panel's rows are used as they are.
    const bool readHere = ui->propertiesTabs->isHidden();
    // The guard runs only after the return expression has been built, so the script still sees the
    // fields read here.
    const auto discard = qScopeGuard([this, readHere] {
        if (readHere) {
            m_fields->setActive(false);
            m_fields->clear();
        }
    });
    if (readHere) {
        WaitCursor cursor;
        try {
            loadFields();
        } catch (const db::SqlException &e) {
            // The SELECT is built from what was read.
            cursor.restore();
            restoreDefaultCursor();
            showError(failureText("nao_possivel_acao_sql", e.message()));
        }
    }
    QStringList columns;
    // fieldCount > 0 keeps an unopened dataset from being read. Each row's column 0 gives one
    // column name, e.g. rows id and total give [id, total].
    for (int row = 0; row < m_fields->rowCount() && m_fields->fieldCount() > 0; ++row)
        columns << m_fields->text(row, 0);
    return sql::viewSelectScript(serverConnection->family(), list()->fieldText(QStringLiteral("nome_tabela")), columns);
}
