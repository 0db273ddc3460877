#include "core/PaintingWait.h"

#include "core/WorkerHandoff.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <memory>

namespace {

// Timers and socket notifiers wait; posted and window-system events (painting among them) run.
constexpr QEventLoop::ProcessEventsFlags kPaintOnly =
    QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
// The same, with user input left queued for later.
constexpr QEventLoop::ProcessEventsFlags kPaintOnlyInputQueued = kPaintOnly | QEventLoop::ExcludeUserInputEvents;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

QWidget *activeModalWidget()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::activeModalWidget()
                                                                      : nullptr;
}

// Drops the window system's requests to close a window (and, with dropInput, user input) while
// it lives, except for a modal window that opened after it (a box that a posted call shows).
class InputBlocker : public QObject {
public:
    explicit InputBlocker(bool dropInput) : m_dropInput(dropInput), m_modalBefore(activeModalWidget())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputBlocker(const InputBlocker &) = delete;
    InputBlocker &operator=(const InputBlocker &) = delete;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool closeRequest = event->type() == QEvent::Close && event->spontaneous();
        if (!closeRequest && !(m_dropInput && isUserInput(event->type())))
            return false;
        QWidget *modal = activeModalWidget();
        if (modal && modal != m_modalBefore)
            return false;
        event->ignore();
        return true;
    }

private:
    bool m_dropInput;
    QPointer<QWidget> m_modalBefore;
};

bool onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

void runWhilePainting(const std::function<void()> &work)
{
    if (!onMainThread()) {
        work();
        return;
    }
    // The loop of the wait, shared with `finish`, which may come when the loop has ended.
    auto loop = std::make_shared<QPointer<QEventLoop>>();
    WorkerHandoff::ModalWait wait;
    wait.exec = [loop] {
        InputBlocker blocker(false);
        QEventLoop events;
        *loop = &events;
        events.exec(kPaintOnlyInputQueued);
        *loop = nullptr;
    };
    wait.finish = [loop] {
        if (*loop)
            (*loop)->quit();
    };
    WorkerHandoff::run(work, wait);
}

void paintPendingEvents()
{
    if (!onMainThread())
        return;
    InputBlocker blocker(true);
    QCoreApplication::processEvents(kPaintOnly);
}
