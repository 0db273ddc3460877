#pragma once
// The PostgreSQL create-database wizard, `TfCriarBancoPostgresql`: a connection page and a
// database page. It opens no connection and creates nothing; its texts are fixed, not
// language texts.
#include <QDialog>
#include <memory>

namespace Ui {
class TfCriarBancoPostgresql;
}

class TfCriarBancoPostgresql : public QDialog {
    Q_OBJECT
public:
    explicit TfCriarBancoPostgresql(QWidget *parent = nullptr);
    ~TfCriarBancoPostgresql() override;

    void FormCreate();
    void FormShow();
    void BitBtn1Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showConnectionPage();
    std::unique_ptr<Ui::TfCriarBancoPostgresql> ui;
};
