/*
 * Appends actions and sub-menus to a menu with object names set, so each item can be found by name
 * later.
 */
#include "core/MenuItems.h"

#include <QMenu>

QAction *addNamedItem(QMenu *menu, const char *name, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

QMenu *addNamedSubMenu(QMenu *menu, const char *itemName, const char *menuName)
{
    auto *sub = new QMenu(menu);
    sub->setObjectName(QLatin1String(menuName));
    // The sub-menu's own item in the parent menu takes itemName, which is separate from the
    // sub-menu's menuName.
    sub->menuAction()->setObjectName(QLatin1String(itemName));
    menu->addMenu(sub);
    return sub;
}
