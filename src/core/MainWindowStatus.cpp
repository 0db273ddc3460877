#include "core/MainWindowStatus.h"

#include <QLabel>

namespace {

MainWindowStatus *g_source = nullptr;

void copyPicture(QWidget *window, const char *name, const StatusPicture &from)
{
    if (auto *label = window->findChild<QLabel *>(QLatin1String(name))) {
        label->setPixmap(from.picture);
        label->setVisible(from.visible);
    }
}

void copyText(QWidget *window, const char *name, const StatusText &from)
{
    if (auto *label = window->findChild<QLabel *>(QLatin1String(name))) {
        label->setText(from.text);
        label->setVisible(from.visible);
    }
}

} // namespace

void registerMainWindowStatus(MainWindowStatus *source)
{
    g_source = source;
}

MainWindowStatus *mainWindowStatus()
{
    return g_source;
}

void copyMainWindowStatus(QWidget *window)
{
    if (!g_source || !window)
        return;
    const MainWindowStatusBar bar = g_source->statusItems();
    copyPicture(window, "ImgUsuario", bar.ImgUsuario);
    copyPicture(window, "ImgBanco", bar.ImgBanco);
    copyPicture(window, "ImgServidor", bar.ImgServidor);
    copyText(window, "lbUsuario", bar.lbUsuario);
    copyText(window, "lbBanco", bar.lbBanco);
    copyText(window, "lbServidor", bar.lbServidor);
    if (auto *separator = window->findChild<QWidget *>(QStringLiteral("SepStatus1"))) {
        separator->setVisible(bar.SepStatus1Visible);
        separator->setFixedWidth(bar.SepStatus1Width);
    }
}
