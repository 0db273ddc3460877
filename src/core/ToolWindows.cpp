#include "core/ToolWindows.h"

#include <QHash>
#include <QPointer>

namespace toolwindows {

namespace {

struct Registration {
    QPointer<QWidget> window;
    std::function<bool()> fechamentoCancelado;
    std::function<void()> formShow;
};

QHash<int, Registration> &registry()
{
    static QHash<int, Registration> windows;
    return windows;
}

} // namespace

void registerWindow(Kind kind, QWidget *window, std::function<bool()> fechamentoCancelado)
{
    registry().insert(static_cast<int>(kind), Registration{window, std::move(fechamentoCancelado), {}});
}

void registerRefresh(Kind kind, std::function<void()> formShow)
{
    registry()[static_cast<int>(kind)].formShow = std::move(formShow);
}

void refresh(Kind kind)
{
    const auto it = registry().constFind(static_cast<int>(kind));
    if (it == registry().cend() || !it->window || !it->formShow)
        return;
    // A copy: the refresh may register the window anew.
    const std::function<void()> formShow = it->formShow;
    formShow();
}

QWidget *find(Kind kind)
{
    const auto it = registry().constFind(static_cast<int>(kind));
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
    return !(it != registry().cend() && it->fechamentoCancelado && it->fechamentoCancelado());
}

bool closeAll()
{
    for (Kind kind : {Kind::CriarMultiTabelas, Kind::ScriptSQL}) {
        if (!close(kind))
            return false;
    }
    return true;
}

} // namespace toolwindows
