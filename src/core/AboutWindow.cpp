/*
 * Shows the About box with its version line built from fileVersionText. The constructor records
 * the box in activeAboutWindow, and the destructor clears that pointer while it still points at
 * this box. Left clicks on the picture or version label, the close button, and Escape all end in
 * close().
 */
#include "core/AboutWindow.h"

#include "core/BuildVersion.h"
#include "core/Handlers.h"
#include "core/DataModule.h"
#include "ui_AboutWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>

AboutWindow *activeAboutWindow = nullptr;

AboutWindow::AboutWindow(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::AboutWindow>())
{
    ui->setupUi(this);
    activeAboutWindow = this;
    connectHandler(ui->closeButton, &QPushButton::clicked, this, &AboutWindow::onClose);
    // The picture and the version line close the box like a button.
    ui->pictureLabel->installEventFilter(this);
    ui->versionLabel->installEventFilter(this);
    setUpWindow();
}

AboutWindow::~AboutWindow()
{
    // Only this box's own pointer is cleared, so a newer box stays registered.
    if (activeAboutWindow == this)
        activeAboutWindow = nullptr;
}

void AboutWindow::setUpWindow()
{
    setWindowTitle(languageTexts->value("sobre"));
    ui->versionLabel->setText(languageTexts->value("versao") + QLatin1Char(' ') + fileVersionText());
}

void AboutWindow::onClose()
{
    close();
}

void AboutWindow::onPictureClicked()
{
    close();
}

void AboutWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape is handled and accepted here, so it does not reach the base key handling.
        event->accept();
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on one of the two labels counts; other buttons and presses pass
    // on.
    if ((watched == ui->pictureLabel || watched == ui->versionLabel) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        onPictureClicked();
        // Returning true stops the label from also handling the release.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
