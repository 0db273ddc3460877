/*
 * Holds one registered MainWindowStatus source in a file-level pointer and copies its status items
 * onto children of another window that have the same object names. copyMainWindowStatus takes a
 * single statusItems() snapshot and pushes each picture, each text, and the separator's visibility
 * and width. The window does not follow later changes, so the copy must be repeated to refresh it.
 */
#include "core/MainWindowStatus.h"

#include <QLabel>

namespace {

// Set and cleared only through registerMainWindowStatus; while it is null, copying does nothing.
MainWindowStatus *g_source = nullptr;

// A window with no QLabel of that object name is left untouched, and copyText does the same.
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
    copyPicture(window, "statusUserIcon", bar.statusUserIcon);
    copyPicture(window, "statusDatabaseIcon", bar.statusDatabaseIcon);
    copyPicture(window, "statusServerIcon", bar.statusServerIcon);
    copyText(window, "statusUserLabel", bar.statusUserLabel);
    copyText(window, "statusDatabaseLabel", bar.statusDatabaseLabel);
    copyText(window, "statusServerLabel", bar.statusServerLabel);
    if (auto *separator = window->findChild<QWidget *>(QStringLiteral("statusBarSeparator"))) {
        separator->setVisible(bar.statusBarSeparatorVisible);
        separator->setFixedWidth(bar.statusBarSeparatorWidth);
    }
}
