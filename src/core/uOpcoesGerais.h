#pragma once
// The general-options dialog: the thirteen regional settings of "opcoes_gerais".
//   TfOpcoesGerais f;  f.exec();   // FormShow fills the controls when the dialog is shown
#include <QDialog>
#include <memory>

namespace Ui {
class TfOpcoesGerais;
}

class TfOpcoesGerais : public QDialog {
    Q_OBJECT
public:
    explicit TfOpcoesGerais(QWidget *parent = nullptr);
    ~TfOpcoesGerais() override;

    void FormCreate();
    void FormShow();
    void btSalvarClick();
    void btCancelarClick();
    void Button2Click();

    Ui::TfOpcoesGerais *ui() const { return m_ui.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::TfOpcoesGerais> m_ui;
};
