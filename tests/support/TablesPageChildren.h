#pragma once
// The tables page's widgets, pop-up items and grid helpers, reached by name through the main
// window's page (`mainWindow` must exist):
//
//   tablesChild<QToolButton>("newFieldButton")->click();
//   tablesAction("showTableDataAction")->trigger();
//   tablesObjectGrid(tablesChild<QTableView>("tablesGrid"))->setMultiSelection(true);
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/TablesPage.h"
#include "mainwindow/MainWindow.h"
#include "support/FormChildren.h"

#include <QAction>

template <class T>
T *tablesChild(const char *name)
{
    return child<T>(*mainWindow->tablesPage(), name);
}

inline QAction *tablesAction(const char *name)
{
    auto *action = mainWindow->tablesPage()->findChild<QAction *>(QLatin1String(name));
    if (!action)
        qFatal("no action %s", name);
    return action;
}

// The helper that handles the clicks of one of the page's grids.
inline ObjectGrid *tablesObjectGrid(QTableView *grid)
{
    for (ObjectGrid *objects : mainWindow->tablesPage()->findChildren<ObjectGrid *>())
        if (objects->grid() == grid)
            return objects;
    qFatal("no object grid");
    return nullptr;
}
