#pragma once
// The general-options dialog: the thirteen regional settings of "opcoes_gerais".
//   OptionsWindow f;  f.exec();   // onShown fills the controls when the dialog is shown
#include <QDialog>
#include <memory>

namespace Ui {
class OptionsWindow;
}

class OptionsWindow : public QDialog {
    Q_OBJECT
public:
    explicit OptionsWindow(QWidget *parent = nullptr);
    ~OptionsWindow() override;

    void setUpWindow();
    void onShown();
    void onSave();
    void onCancel();
    void onRestoreDefaults();

    Ui::OptionsWindow *ui() const { return m_ui.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::OptionsWindow> m_ui;
};
