/*
 * Lists the server's accounts in a plain QWidget, with one db::Dataset that the grid, its icon
 * delegate, the prefix filter and the pop-up menu all share. The constructor wires buttons and
 * menu items to refresh, new, edit and drop, and reload reads the accounts only when the family is
 * exactly "mysql". New and edit run UserAccountEditor modally; when it is accepted, the list is
 * read again keyed on the saved account's name and host. Drop turns the selected rows, or the
 * current one, into a script run through scriptProcessor, then reads the list again whether or not
 * the script failed.
 */
#include "mainwindow/UsersPage.h"

#include "connections/UserAccountEditor.h"
#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "core/MariaDbDdl.h"
#include "core/MenuItems.h"
#include "db/SqlException.h"
#include "mainwindow/ListReloads.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/RowIconDelegate.h"
#include "mainwindow/RowIcons.h"
#include "sql/UserStatements.h"
#include "ui_UsersPage.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QScopeGuard>
#include <algorithm>

namespace {

const InterfaceText kTexts[] = {
    tabTitle("usersPage", "usuarios"),
    caption("refreshButton", "refrescar"),
    caption("editButton", "editar_usuario"),
    caption("dropButton", "excluir_usuarios"),
    caption("menuButton", "menu"),
    caption("refreshAction", "refrescar"),
    caption("newAction", "novo_usuario"),
    caption("editAction", "editar_usuario"),
    caption("dropAction", "excluir_usuarios"),
};

} // namespace

UsersPage::UsersPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::UsersPage>())
{
    ui->setupUi(this);
    m_list = new db::Dataset(this);

    auto *grid = new ObjectGrid(ui->listGrid, m_list, this);
    ui->listGrid->setItemDelegate(new RowIconDelegate(
        m_list, {"nome"}, [](const db::Dataset &, int) { return rowIcon(RowIcon::User); }, ui->listGrid));
    // Clicks count only on an active, filled list. The right-click guard also accepts an active
    // list with no rows, unlike the click guard.
    grid->clickGuard = [this] { return m_list->active() && !m_list->isEmpty(); };
    grid->rightClickGuard = [this] { return m_list->active(); };
    grid->onDoubleClick = [this] { ui->editButton->click(); };

    connectHandler(ui->filterEdit, &QLineEdit::textChanged, this, &UsersPage::filterChanged);
    connectHandler(ui->filterEdit, &QLineEdit::returnPressed, this, [this] { emit filterReturnPressed(); });
    connectHandler(ui->refreshButton, &QToolButton::clicked, this, &UsersPage::refresh);
    connectHandler(ui->editButton, &QToolButton::clicked, this, &UsersPage::editAccount);
    connectHandler(ui->dropButton, &QToolButton::clicked, this, &UsersPage::dropAccounts);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("popupMenu"));
    // The items get the object names that kTexts lists, which is how retranslate finds them inside
    // the menu.
    connectHandler(addNamedItem(m_popup, "refreshAction"), &QAction::triggered, this, &UsersPage::refresh);
    connectHandler(addNamedItem(m_popup, "newAction"), &QAction::triggered, this, &UsersPage::newAccount);
    connectHandler(addNamedItem(m_popup, "editAction"), &QAction::triggered, this, &UsersPage::editAccount);
    connectHandler(addNamedItem(m_popup, "dropAction"), &QAction::triggered, this, &UsersPage::dropAccounts);
    // CustomContextMenu is needed for customContextMenuRequested to fire. The position arrives in
    // viewport coordinates, hence the mapping from the viewport rather than the grid.
    ui->listGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connectHandler(ui->listGrid, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint &position) { m_popup->popup(ui->listGrid->viewport()->mapToGlobal(position)); });
    connectHandler(ui->menuButton, &QToolButton::clicked, this, [this] {
        m_popup->popup(ui->menuButton->mapToGlobal(QPoint(0, ui->menuButton->height())));
    });
}

UsersPage::~UsersPage() = default;

QStringList UsersPage::retranslate(const LanguageTexts &texts)
{
    return applyInterfaceTexts(this, kTexts, texts);
}

void UsersPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Laid out anew each time the page comes to the front.
    ui->toolBar->hide();
    ui->toolBar->show();
}

void UsersPage::reload()
{
    // The dataset's filter is reset before the edit is cleared, because clearing the edit fires
    // filterChanged with empty text. Only the exact family string "mysql" goes on to read
    // accounts.
    m_list->setFilter(QString());
    ui->filterEdit->clear();
    if (serverFamily != QLatin1String("mysql"))
        return;
    try {
        loadUserAccounts(ui->listGrid, m_list);
    } catch (const db::SqlException &) {
        // An account without rights on the server's user table simply sees no users.
        m_list->clear();
        restoreDefaultCursor();
    }
}

void UsersPage::clear()
{
    m_list->clear();
}

void UsersPage::refresh()
{
    WaitCursor cursor;
    reload();
}

void UsersPage::filterChanged()
{
    if (m_list->active())
        filterByPrefix(m_list, QStringLiteral("nome"), ui->filterEdit->text(), nullptr);
}

int UsersPage::currentAccountRow() const
{
    // The grid's index is checked against the row count because it can outlive rows, e.g. row 5 on
    // a list that now holds 3. The dataset's own record number is then used, which callers test
    // for a negative value.
    const QModelIndex current = ui->listGrid->currentIndex();
    if (current.isValid() && current.row() < m_list->rowCount())
        return current.row();
    return m_list->recNo();
}

QList<int> UsersPage::selectedAccountRows() const
{
    QList<int> rows;
    // selectedIndexes holds one index per selected cell, so a row selected across three columns
    // arrives three times and is kept once. The sort then puts the rows in list order.
    if (const QItemSelectionModel *selection = ui->listGrid->selectionModel()) {
        for (const QModelIndex &index : selection->selectedIndexes())
            if (index.row() < m_list->rowCount() && !rows.contains(index.row()))
                rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void UsersPage::newAccount()
{
    UserAccountEditor dialog(window());
    // The editor is first shaped to the list's columns, then filled with a new account for the
    // connection's host.
    dialog.adaptToUserTable(*m_list);
    dialog.prepareNewAccount(serverConnection->hostName());
    if (dialog.exec() == QDialog::Accepted)
        reloadOn(dialog.savedAccount.account);
}

void UsersPage::editAccount()
{
    if (!m_list->active() || m_list->isEmpty())
        return;
    const int row = currentAccountRow();
    if (row < 0)
        return;
    UserAccountEditor dialog(window());
    dialog.adaptToUserTable(*m_list);
    dialog.loadAccount(*m_list, row);
    if (dialog.exec() == QDialog::Accepted)
        reloadOn(dialog.savedAccount.account);
}

void UsersPage::dropAccounts()
{
    if (!m_list->active() || m_list->isEmpty())
        return;
    QList<int> rows = selectedAccountRows();
    if (rows.isEmpty() && currentAccountRow() >= 0)
        rows << currentAccountRow();
    if (rows.isEmpty())
        return;

    const int name = m_list->fieldIndex(QStringLiteral("nome"));
    const int host = m_list->fieldIndex(QStringLiteral("Host"));
    // "is_role" may be missing; fieldIndex then gives a negative value, and every account counts
    // as a plain user.
    const int role = m_list->fieldIndex(QStringLiteral("is_role"));
    QList<sql::UserAccount> accounts;
    for (int row : rows)
        accounts.append({m_list->text(row, name), m_list->text(row, host),
                         role >= 0 && m_list->text(row, role) == QLatin1String("Y")});

    // Several accounts are asked about by count, and a single one by its user and host joined with
    // '@' between quotes, e.g. bob and % give bob'@'%.
    const QString question =
        accounts.size() > 1
            ? formatPercentS(languageTexts->value("excluir_usuarios_sel"), {QString::number(accounts.size())})
            : formatPercentS(languageTexts->value("conf_excluir_usuario"),
                             {accounts.front().user + QStringLiteral("'@'") + accounts.front().host});
    if (!askYesNo(question))
        return;

    ui->listGrid->setEnabled(false);
    ui->toolBar->setEnabled(false);
    // The guard re-enables the grid and the tool bar on every way out, a thrown exception
    // included.
    const auto enableAgain = qScopeGuard([this] {
        ui->listGrid->setEnabled(true);
        ui->toolBar->setEnabled(true);
    });
    scriptProcessor->clear();
    scriptProcessor->setScript(sql::dropAccountsScript(accounts, mysqlLiteral));
    // The selection is cleared before the run, so row indexes from before the reload do not stay
    // selected on other accounts.
    if (QItemSelectionModel *selection = ui->listGrid->selectionModel())
        selection->clearSelection();

    // On both paths the hourglass goes back to the default cursor before any message box shows.
    showHourglass();
    try {
        scriptProcessor->execute();
        reload();
        restoreDefaultCursor();
        showInformation(languageTexts->value("sucesso_exc_usuarios"));
    } catch (const db::SqlException &e) {
        // The accounts dropped before the failure are gone: the list shows what the server has.
        reload();
        restoreDefaultCursor();
        showError(failureText("nao_possivel_acao_sql", e.message()));
    }
}

void UsersPage::reloadOn(const sql::UserAccount &saved)
{
    WaitCursor cursor;
    // Accounts are matched on name and host together, since one user name can exist on several
    // hosts.
    reloadOnRowWorkedOn(
        m_list, {QStringLiteral("nome"), QStringLiteral("Host")}, [this] { reload(); }, {saved.user, saved.host});
}
