// The status bar of the main window as the tool windows read it (core/MainWindowStatus.h).
#include "mainwindow/uPrincipal.h"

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

MainWindowStatusBar TfrmInicial::statusItems() const
{
    MainWindowStatusBar bar;
    bar.ImgUsuario = picture(ui->ImgUsuario);
    bar.ImgBanco = picture(ui->ImgBanco);
    bar.ImgServidor = picture(ui->ImgServidor);
    bar.lbUsuario = text(ui->lbUsuario);
    bar.lbBanco = text(ui->lbBanco);
    bar.lbServidor = text(ui->lbServidor);
    bar.SepStatus1Visible = !ui->SepStatus1->isHidden();
    bar.SepStatus1Width = ui->SepStatus1->width();
    return bar;
}
