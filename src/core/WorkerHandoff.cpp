#include "core/WorkerHandoff.h"

#include <QCoreApplication>
#include <QPointer>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>

namespace {

int serving = 0; // main thread only: calls of workers running now

// One call posted by the worker, answered by the main thread.
struct PostedCall {
    std::function<void()> fn;
    std::exception_ptr error;
    bool done = false;
};

// The state of the hand-off in progress. The main thread is blocked in startAndWait while
// it lives; a posted call that starts a hand-off of its own nests inside it.
struct HandoffState {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<PostedCall *> queue;
    bool finished = false;
    bool modal = false;
    bool returned = false; // main thread only: startAndWait has returned
    QObject *receiver = nullptr; // where the worker's calls are posted

    // Main thread: runs every call waiting in the queue.
    void drain()
    {
        std::unique_lock lock(mutex);
        while (!queue.empty()) {
            PostedCall *call = queue.front();
            queue.pop_front();
            lock.unlock();
            ++serving;
            try {
                call->fn();
            } catch (...) {
                call->error = std::current_exception();
            }
            --serving;
            lock.lock();
            call->done = true;
            changed.notify_all();
        }
    }

    // Main thread: blocks, running posted calls, until the worker has finished.
    void serveUntilFinished()
    {
        for (;;) {
            drain();
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return finished || !queue.empty(); });
            if (finished && queue.empty())
                return;
        }
    }
};

std::mutex currentMutex;
std::shared_ptr<HandoffState> current;

std::shared_ptr<HandoffState> currentState()
{
    std::lock_guard lock(currentMutex);
    return current;
}

void setCurrentState(std::shared_ptr<HandoffState> state)
{
    std::lock_guard lock(currentMutex);
    current = std::move(state);
}

} // namespace

WorkerHandoff::WorkerHandoff(QThread *thread)
    : m_thread(thread)
{
}

void WorkerHandoff::setModalWait(ModalWait modal)
{
    m_modal = std::move(modal);
}

void WorkerHandoff::startAndWait()
{
    auto state = std::make_shared<HandoffState>();
    state->modal = bool(m_modal.exec);
    state->receiver = callReceiver(); // made here, on the main thread
    const std::shared_ptr<HandoffState> outer = currentState();
    setCurrentState(state);

    // Emitted on the worker thread as its run() ends.
    auto finishedConnection = QObject::connect(
        m_thread, &QThread::finished, m_thread,
        [state, modal = m_modal] {
            {
                std::lock_guard lock(state->mutex);
                state->finished = true;
                state->changed.notify_all();
            }
            if (modal.finish && state->receiver)
                QMetaObject::invokeMethod(
                    state->receiver,
                    [state, finish = modal.finish] {
                        if (!state->returned)
                            finish();
                    },
                    Qt::QueuedConnection);
        },
        Qt::DirectConnection);

    m_thread->start();
    if (m_modal.exec)
        m_modal.exec();
    state->serveUntilFinished();
    m_thread->wait();

    QObject::disconnect(finishedConnection);
    state->returned = true;
    setCurrentState(outer);
}

void WorkerHandoff::run(const std::function<void()> &work, const ModalWait &modal)
{
    std::exception_ptr error;
    std::unique_ptr<QThread> thread(QThread::create([&work, &error] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
    }));
    WorkerHandoff handoff(thread.get());
    handoff.setModalWait(modal);
    handoff.startAndWait();
    if (error)
        std::rethrow_exception(error);
}

void WorkerHandoff::runOnMainThread(const std::function<void()> &fn)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        fn();
        return;
    }

    const std::shared_ptr<HandoffState> state = currentState();
    if (!state) {
        // A worker outside any hand-off: the main thread runs its event loop.
        std::exception_ptr error;
        QMetaObject::invokeMethod(
            app,
            [&fn, &error] {
                try {
                    fn();
                } catch (...) {
                    error = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (error)
            std::rethrow_exception(error);
        return;
    }

    PostedCall call{fn, nullptr, false};
    {
        std::unique_lock lock(state->mutex);
        state->queue.push_back(&call);
        state->changed.notify_all();
    }
    if (state->modal) // the dialog's event loop is running, not the blocking wait
        QMetaObject::invokeMethod(state->receiver, [state] { state->drain(); }, Qt::QueuedConnection);

    std::unique_lock lock(state->mutex);
    state->changed.wait(lock, [&call] { return call.done; });
    if (call.error)
        std::rethrow_exception(call.error);
}

QObject *WorkerHandoff::callReceiver()
{
    // Made by the first hand-off on the main thread, gone with the application object.
    static QPointer<QObject> receiver;
    QCoreApplication *app = QCoreApplication::instance();
    if (!receiver && app && QThread::currentThread() == app->thread())
        receiver = new QObject(app);
    return receiver;
}

int WorkerHandoff::servingCalls()
{
    return serving;
}
