/*
 * Keeps one registration per tool-window kind: a guarded window pointer, a close-cancelled check
 * and a refresh callback. close brings the window forward and asks it to close. closeAll closes
 * TableCreator and then SqlEditor, and stops at the first refusal.
 */
#include "core/ToolWindows.h"

#include <QHash>
#include <QPointer>

namespace toolwindows {

namespace {

struct Registration {
    QPointer<QWidget> window;
    std::function<bool()> closeCancelled;
    std::function<void()> onShown;
};

QHash<int, Registration> &registry()
{
    static QHash<int, Registration> windows;
    return windows;
}

} // namespace

void registerWindow(Kind kind, QWidget *window, std::function<bool()> closeCancelled)
{
    // insert replaces any earlier registration of this kind, including its refresh callback, so
    // registerRefresh has to come afterwards.
    registry().insert(static_cast<int>(kind), Registration{window, std::move(closeCancelled), {}});
}

void registerRefresh(Kind kind, std::function<void()> onShown)
{
    // operator[] creates an entry with no window when none exists; refresh then does nothing.
    registry()[static_cast<int>(kind)].onShown = std::move(onShown);
}

void refresh(Kind kind)
{
    const auto it = registry().constFind(static_cast<int>(kind));
    if (it == registry().cend() || !it->window || !it->onShown)
        return;
    // A copy: the refresh may register the window anew.
    const std::function<void()> onShown = it->onShown;
    onShown();
}

QWidget *find(Kind kind)
{
    const auto it = registry().constFind(static_cast<int>(kind));
    // QPointer yields null once the window has been deleted.
    return it == registry().cend() ? nullptr : it->window.data();
}

void bringToFront(QWidget *window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

bool close(Kind kind)
{
    QWidget *window = find(kind);
    if (!window)
        return true;
    bringToFront(window);
    // close() answers whether the window accepted; a window deleted on close counts as gone.
    QPointer<QWidget> guard(window);
    const bool closed = window->close();
    if (closed || !guard)
        return true;
    const auto it = registry().constFind(static_cast<int>(kind));
    // When close() returned false, the kind's closeCancelled decides: true means the user refused.
    // With no check, the kind counts as closed.
    return !(it != registry().cend() && it->closeCancelled && it->closeCancelled());
}

bool closeAll()
{
    // If the first kind refuses, the second is not asked.
    for (Kind kind : {Kind::TableCreator, Kind::SqlEditor}) {
        if (!close(kind))
            return false;
    }
    return true;
}

} // namespace toolwindows
