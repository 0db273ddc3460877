#pragma once
// Runs a worker thread that uses the shared connection while the main thread waits for it.
// While waiting, the main thread runs only the calls the worker posts with runOnMainThread
// (an error box, a cursor change, a progress update); it never runs a full event loop, so no
// timer, click or other statement can reach the connection meanwhile.
//
//   MyThread t;                                   // a QThread whose run() may call
//   WorkerHandoff(&t).startAndWait();             //   WorkerHandoff::runOnMainThread([&] { ... });
//
//   WorkerHandoff::run([&] { serverConnection->executeDirect(sql); });   // the same for a plain function
//
// A caller that shows a modal wait dialog instead of the bare wait sets a ModalWait: `exec`
// shows the dialog (its own event loop delivers the posted calls), `finish` is called on the
// main thread once the worker has finished and must end the dialog; the wait then goes on
// until the thread has really ended, whatever closed the dialog.
#include <QThread>
#include <functional>

class WorkerHandoff {
public:
    struct ModalWait {
        std::function<void()> exec;
        std::function<void()> finish;
    };

    // The thread must not be running yet; it is not owned.
    explicit WorkerHandoff(QThread *thread);

    void setModalWait(ModalWait modal);

    // Starts the thread and returns once it has finished. Main thread only.
    void startAndWait();

    // Runs work on a new thread under a hand-off. An exception that leaves work is rethrown
    // here, on the calling thread, once the thread has ended.
    static void run(const std::function<void()> &work, const ModalWait &modal = {});

    // Called from the worker: runs fn on the main thread and returns once it has run. An
    // exception thrown by fn is rethrown here in the worker. Called on the main thread, fn
    // simply runs.
    static void runOnMainThread(const std::function<void()> &fn);

    // The object on the main thread that the hand-off's own calls are posted to (a wait that
    // holds other queued calls back lets these through, core/PostedCallHold.h).
    static QObject *callReceiver();
    // Main thread: how many calls of workers are running now (nested, one inside the other).
    static int servingCalls();

private:
    QThread *m_thread;
    ModalWait m_modal;
};
