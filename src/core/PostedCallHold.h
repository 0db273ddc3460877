#pragma once
// Holding back the queued calls of the main thread while it waits on a worker (a zero-time
// timer, a queued signal, an invokeMethod): any of them could start a statement on the
// connection the worker holds. They run once the work has ended, before the wait returns, in the order they came.
//
//   PostedCallHold hold(kPaintOnlyEvents);  // main thread, beside the wait's event loop
//   hold.letThrough(progressWindow);       // calls to the wait's own objects run meanwhile
//   loop.exec(kPaintOnlyEvents);            // a held call waits inside this loop
//   hold.release();                         // from the call that ends the wait: held calls run
//
// A held call does not return to the loop that delivered it: the main thread goes on painting
// and running the worker's calls inside it until release(), then runs every held call in order.
// Passes: calls to WorkerHandoff::callReceiver() (the worker's own) and to the objects let
// through with their children, and every call while one of the worker's calls runs (a box it
// shows has its own loop, as outside a wait). A deletion (deleteLater) that comes behind a held
// call waits with it, in order: the call may name that object. A thread that waits for a call
// of its own to run (BlockingQueuedConnection) waits for the work too: a worker posts through
// WorkerHandoff.
#include <QEventLoop>
#include <QObject>
#include <QPointer>

#include <vector>

class PostedCallHold : public QObject {
public:
    // flags: what the loops inside a held call handle (those of the wait's own loop).
    explicit PostedCallHold(QEventLoop::ProcessEventsFlags flags);
    ~PostedCallHold() override;
    PostedCallHold(const PostedCallHold &) = delete;
    PostedCallHold &operator=(const PostedCallHold &) = delete;

    void letThrough(QObject *receiver);
    // The work has ended: the held calls run as the loops they wait in return; calls from now
    // on pass (after the held ones).
    void release();

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    struct Held {
        QPointer<QObject> receiver;
        QEvent *event = nullptr; // alive while its call waits in eventFilter
        bool ran = false;
    };
    bool isOwn(const QObject *receiver) const;
    bool isHeld(const QEvent *event) const;
    bool hasWaitingCalls() const;
    void runHeld();

    QEventLoop::ProcessEventsFlags m_flags;
    int m_servingDepth; // WorkerHandoff::servingCalls() when the hold began
    std::vector<QPointer<QObject>> m_own;
    std::vector<Held> m_held;
    std::vector<QEventLoop *> m_loops;
    bool m_released = false;
};
