#pragma once
// The About box: the opening picture, the version of the build and pages of static texts
// (acknowledgements, notices). Created and freed per use:
//
//   AboutWindow about;                               // activeAboutWindow points at it while it exists
//   about.ui->pictureLabel->setPixmap(dataModule->splashPicture);
//   about.exec();
//
// A click on the picture or the version line, the close button or Escape closes it.
#include <QDialog>
#include <memory>

namespace Ui {
class AboutWindow;
}

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);
    ~AboutWindow() override;

    std::unique_ptr<Ui::AboutWindow> ui;

    void setUpWindow();
    void onClose();
    void onPictureClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The box while it exists, nullptr otherwise.
extern AboutWindow *activeAboutWindow;
