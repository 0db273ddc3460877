#pragma once
// The SQLite create-database dialog, `CreateSqliteDatabaseDialog`: a file name and the register box.
// Its create button only closes it with OK; no file is created. Its texts are fixed, not
// language texts.
#include <QDialog>
#include <memory>

namespace Ui {
class CreateSqliteDatabaseDialog;
}

class CreateSqliteDatabaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit CreateSqliteDatabaseDialog(QWidget *parent = nullptr);
    ~CreateSqliteDatabaseDialog() override;

    void onBrowse();
    void onCreate();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::CreateSqliteDatabaseDialog> ui;
};
