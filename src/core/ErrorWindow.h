#pragma once
// The unexpected-error window: a failure that no handler expected, with the choice to go on
// or to leave the program. Created and freed per use by the application-wide handler:
//
//   ErrorWindow window(owner);                      // activeErrorWindow points at it while it exists
//   window.ui->titleLabel->setText(...); window.ui->messageLabel->setText(...);
//   if (window.exec() == ErrorWindow::Leave) ...    // close the program by its closing rules
#include <QDialog>
#include <memory>

namespace Ui {
class ErrorWindow;
}

class ErrorWindow : public QDialog {
    Q_OBJECT
public:
    // What exec() returns when the user chose to leave the program (Continue gives Accepted).
    static constexpr int Leave = 2;

    explicit ErrorWindow(QWidget *parent = nullptr);
    ~ErrorWindow() override;

    std::unique_ptr<Ui::ErrorWindow> ui;

    void setUpWindow();
    void onContinue();
    void onLeave();

    // Showing first sizes the window to its texts, within 500 x 134 and 700 x 500, so that
    // it is centred on its owner at its final size.
    void setVisible(bool visible) override;
};

// The window while it exists, nullptr otherwise.
extern ErrorWindow *activeErrorWindow;
