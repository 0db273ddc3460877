#pragma once
// The drop-databases dialog `DropDatabasesDialog` (instance `activeDropDatabasesDialog` while it lives): a
// check list of the server's databases; the drop button drops the ticked ones in one script
// through `scriptProcessor` and closes with OK.
//
//   DropDatabasesDialog dialog(this);
//   dialog.setDatabases(names);                 // unticked, in list order
//   dialog.reloadDatabases = [&] { return reloadedNames(); };
//   if (dialog.exec() == QDialog::Accepted) reloadTheList();
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

namespace Ui {
class DropDatabasesDialog;
}

class DropDatabasesDialog : public QDialog {
    Q_OBJECT
public:
    explicit DropDatabasesDialog(QWidget *parent = nullptr);
    ~DropDatabasesDialog() override;

    std::unique_ptr<Ui::DropDatabasesDialog> ui;

    // After a drop failed part-way some databases are gone: the caller reloads its list and
    // returns the server's databases, which the check list then shows (ticks kept by name).
    std::function<QStringList()> reloadDatabases;

    void setDatabases(const QStringList &names);
    QStringList tickedDatabases() const;

    void setUpWindow();
    void onShown();
    void onDrop();
    void onCancel();

protected:
    void showEvent(QShowEvent *event) override;
};

extern DropDatabasesDialog *activeDropDatabasesDialog;
