#pragma once
// The users page: the server's accounts (and roles) with a prefix filter, and what the list
// offers: a new account and editing the current one (both in the account editor, the list
// read again on the account saved), dropping the selected accounts, a refresh. An account
// without rights on the server's user table sees an empty list.
//
//   auto *users = new UsersPage(parent);
//   users->reload();          // after a connect or a database switch
#include "core/LanguageTexts.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class ObjectGrid;
class QMenu;
namespace Ui {
class UsersPage;
}
namespace db {
class Dataset;
}
namespace sql {
struct UserAccount;
}

class UsersPage : public QWidget {
    Q_OBJECT
public:
    explicit UsersPage(QWidget *parent = nullptr);
    ~UsersPage() override;

    // The accounts.
    db::Dataset *list() const { return m_list; }
    // Reads the accounts anew (MySQL family only), the filter emptied; a failure leaves the
    // list empty.
    void reload();
    // After a disconnect: the list emptied.
    void clear();
    // The account editor on a new account.
    void newAccount();
    // The page's texts in the language `texts`; the entries that found no widget.
    QStringList retranslate(const LanguageTexts &texts);

signals:
    // Enter in the filter.
    void filterReturnPressed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void editAccount();
    void dropAccounts();
    void filterChanged();
    // The grid's current row, or the list's when the grid has none.
    int currentAccountRow() const;
    // The rows selected in the grid, in list order.
    QList<int> selectedAccountRows() const;
    // Reads the list anew on the account just saved.
    void reloadOn(const sql::UserAccount &saved);

    std::unique_ptr<Ui::UsersPage> ui;
    db::Dataset *m_list = nullptr;
    QMenu *m_popup = nullptr;
};
