#pragma once
// The account editor of MySQL-family servers: name, host, password and its confirmation, the
// global privileges, the four resource limits and the SSL requirement. Saving builds one
// script of account statements and runs it through runStatementScript on the shared connection.
//
//   UserAccountEditor dialog(this);
//   dialog.adaptToUserTable(*accounts);
//   dialog.loadAccount(*accounts, row);        // or prepareNewAccount(serverConnection->hostName())
//   if (dialog.exec() == QDialog::Accepted) AtualizaUsuarios();
//
// The stored password is never read back. An account that has one shows a stand-in in both
// password inputs: left alone nothing changes, a typed password replaces it, and both inputs
// emptied remove it (after a question). Main thread only.
#include "sql/UserStatements.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class UserAccountEditor;
}
namespace db {
class Dataset;
class DatasetModel;
} // namespace db

class UserAccountEditor : public QDialog {
    Q_OBJECT
public:
    explicit UserAccountEditor(QWidget *parent = nullptr);
    ~UserAccountEditor() override;

    // "I" for a new account, "E" for editing one.
    QString operation;
    // Edit mode: the account as the server holds it, the baseline of what a save sends. Its
    // privileges are the "marca" column of privilegeRows. After a save: the account saved.
    sql::AccountSettings savedAccount;
    // One row per privilege of the list: "campo" its name, "marca" its state as read from the
    // server, "marca_novo" its state now ("sim" / "nao"; the grid's check boxes).
    db::Dataset *privilegeRows = nullptr;

    // Keeps the privileges the server's user table has, as the columns of the users list
    // tell (the list maps privileges to columns by position).
    void adaptToUserTable(const db::Dataset &users);
    // A new account: "new_user" at the given host, no privilege ticked.
    void prepareNewAccount(const QString &host);
    // Editing the account in `row` of the users list (or of a re-read of it).
    void loadAccount(const db::Dataset &users, int row);

    void onShown();
    void onSave();
    void onCancel();
    void onPrivilegeRowInserted();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpWindow();
    // The first `count` privileges of the list, none ticked.
    void fillPrivileges(int count);
    // The account as the inputs describe it.
    sql::AccountSettings inputSettings() const;
    QList<bool> privilegeMarks(const char *field) const;
    void setPrivilegeMarks(const char *field, const QList<bool> &marks);
    void setLimitInput(int index, int value);
    void applyCaption();
    // The password inputs for an account that has a password (stand-in) or has none (empty).
    void showStoredPassword(bool hasPassword);
    // Statements that ran before a failure stay: the baseline becomes what the server now
    // holds, the inputs keep what the user asked for.
    void rereadAfterFailure(const sql::AccountSettings &saved, bool existedBefore);

    std::unique_ptr<Ui::UserAccountEditor> ui;
    // The password inputs were filled with the stand-in of a stored password.
    bool m_storedPasswordShown = false;
    db::DatasetModel *m_model = nullptr;
};

// The dialog while it is open.
extern UserAccountEditor *activeUserAccountEditor;
