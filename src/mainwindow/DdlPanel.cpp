/*
 * Toggles a panel placed under an object list. The button stays disabled and the hourglass is
 * shown while this works. The surrounding splitter is divided only the first time each panel is
 * shown.
 */
#include "mainwindow/DdlPanel.h"

#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "db/SqlException.h"

#include <QCoreApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QSplitter>
#include <QToolButton>

namespace {

void showBelowList(QWidget *panel, int listHeight)
{
    panel->show();
    auto *splitter = qobject_cast<QSplitter *>(panel->parentWidget());
    // "dividedOnce" is a dynamic property kept on the panel itself: the first showing sets the
    // sizes, and later showings keep whatever division the user dragged. A panel whose parent is
    // no splitter is just shown.
    if (!splitter || panel->property("dividedOnce").toBool())
        return;
    panel->setProperty("dividedOnce", true);
    // Example: splitter 600 high, handle 6, listHeight 152 gives sizes {152, 442}. qMax keeps the
    // panel at least 1 pixel high when the list height leaves no room.
    splitter->setSizes({listHeight, qMax(1, splitter->height() - listHeight - splitter->handleWidth())});
}

} // namespace

void togglePanel(QWidget *panel, QToolButton *button, QMenu *popup, QAction *item, int listHeight,
                 const std::function<void()> &load, const std::function<void()> &empty)
{
    button->setEnabled(false);
    showHourglass();
    // The guard runs on every exit: the hide path's early return, the normal end, and an exception
    // from load that is not a db::SqlException.
    const auto done = qScopeGuard([button] {
        restoreDefaultCursor();
        button->setEnabled(true);
    });
    if (!panel->isHidden()) {
        panel->hide();
        button->setChecked(false);
        if (popup && popup->defaultAction() == item)
            popup->setDefaultAction(nullptr);
        empty();
        return;
    }
    button->setChecked(true);
    if (popup && item)
        popup->setDefaultAction(item);
    // Lets the pressed button and the hourglass repaint before a possibly slow load.
    QCoreApplication::processEvents();
    try {
        load();
    } catch (const db::SqlException &e) {
        // The cursor comes back before the error box so the box is not shown under the hourglass;
        // the guard restores it once more on exit.
        restoreDefaultCursor();
        showError(failureText("nao_possivel_acao_sql", e.message()));
    }
    // Reached after a failed load too, so the panel shows whatever was loaded.
    showBelowList(panel, listHeight);
}
