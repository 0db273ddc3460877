#pragma once
// The PostgreSQL create-database wizard, `CreatePostgresDatabaseDialog`: a connection page and a
// database page. It opens no connection and creates nothing; its texts are fixed, not
// language texts.
#include <QDialog>
#include <memory>

namespace Ui {
class CreatePostgresDatabaseDialog;
}

class CreatePostgresDatabaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit CreatePostgresDatabaseDialog(QWidget *parent = nullptr);
    ~CreatePostgresDatabaseDialog() override;

    void setUpWindow();
    void onShown();
    void onCreate();
    void onBack();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showConnectionPage();
    std::unique_ptr<Ui::CreatePostgresDatabaseDialog> ui;
};
