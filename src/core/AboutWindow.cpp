#include "core/AboutWindow.h"

#include "core/BuildVersion.h"
#include "core/Handlers.h"
#include "core/uDados.h"
#include "ui_AboutWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>

AboutWindow *fAbout = nullptr;

AboutWindow::AboutWindow(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::AboutWindow>())
{
    ui->setupUi(this);
    fAbout = this;
    connectHandler(ui->BitBtn1, &QPushButton::clicked, this, &AboutWindow::BitBtn1Click);
    // The picture and the version line close the box like a button.
    ui->Image1->installEventFilter(this);
    ui->Label1->installEventFilter(this);
    FormCreate();
}

AboutWindow::~AboutWindow()
{
    if (fAbout == this)
        fAbout = nullptr;
}

void AboutWindow::FormCreate()
{
    setWindowTitle(Idioma->value("sobre"));
    ui->Label1->setText(Idioma->value("versao") + QLatin1Char(' ') + fileVersionText());
}

void AboutWindow::BitBtn1Click()
{
    close();
}

void AboutWindow::Image1Click()
{
    close();
}

void AboutWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == ui->Image1 || watched == ui->Label1) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Image1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
