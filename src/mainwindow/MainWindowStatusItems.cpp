// The status bar of the main window as the tool windows read it (core/MainWindowStatus.h).
#include "mainwindow/MainWindow.h"

namespace {

// isHidden: what the window set, whether or not the window itself is on screen.
StatusPicture picture(const QLabel *label)
{
    return {label->pixmap(), !label->isHidden()};
}

StatusText text(const QLabel *label)
{
    return {label->text(), !label->isHidden()};
}

} // namespace

MainWindowStatusBar MainWindow::statusItems() const
{
    MainWindowStatusBar bar;
    bar.statusUserIcon = picture(ui->statusUserIcon);
    bar.statusDatabaseIcon = picture(ui->statusDatabaseIcon);
    bar.statusServerIcon = picture(ui->statusServerIcon);
    bar.statusUserLabel = text(ui->statusUserLabel);
    bar.statusDatabaseLabel = text(ui->statusDatabaseLabel);
    bar.statusServerLabel = text(ui->statusServerLabel);
    bar.statusBarSeparatorVisible = !ui->statusBarSeparator->isHidden();
    bar.statusBarSeparatorWidth = ui->statusBarSeparator->width();
    return bar;
}
