#pragma once
// The About box: the opening picture, the version of the build and pages of static texts
// (acknowledgements, notices). Created and freed per use:
//
//   TfAbout about;                               // fAbout points at it while it exists
//   about.ui->Image1->setPixmap(dm->imgAbertura);
//   about.exec();
//
// A click on the picture or the version line, the close button or Escape closes it.
#include <QDialog>
#include <memory>

namespace Ui {
class TfAbout;
}

class TfAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfAbout(QWidget *parent = nullptr);
    ~TfAbout() override;

    std::unique_ptr<Ui::TfAbout> ui;

    void FormCreate();
    void BitBtn1Click();
    void Image1Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The box while it exists, nullptr otherwise.
extern TfAbout *fAbout;
