#pragma once
// What the main thread handles while it waits on a worker (core/PaintingWait.h,
// core/ServerWait.h): painting and other window-system and posted events, nothing that could
// start a statement (queued calls wait there too, core/PostedCallHold.h).
#include <QEventLoop>
#include <QObject>
#include <QPointer>

class QWidget;

// Timers and socket notifiers wait; posted and window-system events (painting among them) run.
constexpr QEventLoop::ProcessEventsFlags kPaintOnlyEvents =
    QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;

// True on the thread of the application object (false without one).
bool onMainThread();

// Drops the window system's requests to close a window (and, with dropInput, user input) while
// it lives, except for a modal window that opened after it (a box that a posted call shows, the
// Cancel of a server wait).
class InputBlocker : public QObject {
public:
    explicit InputBlocker(bool dropInput);
    ~InputBlocker() override;
    InputBlocker(const InputBlocker &) = delete;
    InputBlocker &operator=(const InputBlocker &) = delete;

protected:
    bool eventFilter(QObject *, QEvent *event) override;

private:
    bool m_dropInput;
    QPointer<QWidget> m_modalBefore;
};
