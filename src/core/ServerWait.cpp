#include "core/ServerWait.h"

#include "core/InputBlocker.h"
#include "core/LanguageTexts.h"
#include "core/PostedCallHold.h"
#include "core/DataModule.h"
#include "core/WaitLoop.h"
#include "core/WorkerHandoff.h"
#include "db/Connection.h"
#include "sql/SessionStatements.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThreadPool>
#include <QVBoxLayout>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A wait shorter than this shows nothing but the hourglass.
constexpr auto kShowAfter = std::chrono::milliseconds(400);
// How long a statement may take to end after KILL QUERY before its socket is shut down.
constexpr auto kStopGrace = std::chrono::milliseconds(500);
// The connection that sends KILL QUERY gives up this soon on a server that does not answer.
constexpr int kStopTimeoutSeconds = 3;

QString text(const char *key, const char *fallback)
{
    const QString value = languageTexts ? languageTexts->value(QLatin1String(key)) : QString();
    return value.isEmpty() ? QLatin1String(fallback) : value;
}

// The modal window of a wait: what it waits for, for how long, and Cancel (Esc and the window's
// close button too).
class WaitPanel : public QDialog {
public:
    explicit WaitPanel(std::function<void()> onCancel)
        : QDialog(QApplication::activeWindow()), m_onCancel(std::move(onCancel))
    {
        setObjectName(QStringLiteral("serverWaitPanel"));
        setWindowTitle(text("espera_titulo", "Waiting for the server"));
        setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(this);
        m_label = new QLabel(this);
        m_label->setObjectName(QStringLiteral("serverWaitLabel"));
        layout->addWidget(m_label);
        auto *bar = new QProgressBar(this);
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        layout->addWidget(bar);
        auto *buttons = new QDialogButtonBox(this);
        m_cancel = buttons->addButton(text("espera_cancelar", "Cancel"), QDialogButtonBox::RejectRole);
        m_cancel->setObjectName(QStringLiteral("serverWaitCancel"));
        layout->addWidget(buttons);
        connect(m_cancel, &QPushButton::clicked, this, &WaitPanel::reject);
        showSeconds(0);
    }

    void showSeconds(qint64 seconds)
    {
        if (m_cancelling)
            return;
        m_label->setText(text("espera_servidor", "Waiting for the server...") + QStringLiteral(" (%1 s)").arg(seconds));
    }

    void reject() override
    {
        if (m_cancelling)
            return;
        m_cancelling = true;
        m_cancel->setEnabled(false);
        m_label->setText(text("espera_cancelando", "Cancelling..."));
        m_onCancel();
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        reject();
    }

private:
    std::function<void()> m_onCancel;
    QLabel *m_label = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_cancelling = false;
};

} // namespace

// What the main thread, the worker and the watcher of a wait share.
struct ServerWait::State {
    std::mutex mutex;
    std::condition_variable changed;
    qint64 session = 0;     // the session whose statement a cancel stops
    bool stoppable = false; // there is one (MySQL)
    bool running = false;   // run() has begun
    bool finished = false;  // the work has returned or thrown
    bool cancelled = false; // the user asked to cancel before it had
    bool aborted = false;   // the connection's socket was shut down
    Clock::time_point cancelledAt;

    void finish()
    {
        std::lock_guard lock(mutex);
        finished = true;
        changed.notify_all();
    }
};

namespace {

// The watcher thread: has the waiting window shown after a moment and its seconds counted (by
// calls to showSeconds, posted to `context` on the main thread), and after a cancel shuts the
// socket down when the work still waits.
void watch(ServerWait::State &state, db::Connection &connection, bool statementStoppable, QObject *context,
           const std::function<void(qint64 seconds)> &showSeconds)
{
    const Clock::time_point start = Clock::now();
    Clock::time_point next = start + kShowAfter;
    std::unique_lock lock(state.mutex);
    while (!state.finished) {
        if (state.cancelled && !state.aborted) {
            if (statementStoppable
                && state.changed.wait_until(lock, state.cancelledAt + kStopGrace, [&] { return state.finished; }))
                break;
            // The work has not returned, so the connection is still in its hands and open.
            connection.abortPendingIo();
            state.aborted = true;
            continue;
        }
        if (state.changed.wait_until(lock, next, [&] { return state.finished || (state.cancelled && !state.aborted); }))
            continue;
        const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
        QMetaObject::invokeMethod(
            context, [&showSeconds, seconds] { showSeconds(seconds); }, Qt::QueuedConnection);
        next = start + std::chrono::seconds(seconds + 1);
    }
}

} // namespace

WaitCancelled::WaitCancelled(bool connectionClosed)
    // SQLSTATE 70100: the statement was interrupted.
    : db::SqlException(OwnMessage{}, QStringLiteral("70100"), connectionClosed ? text("espera_conexao_fechada", "The server did not answer; the operation was cancelled and the "
                                                                                                                "connection closed.")
                                                                               : text("espera_cancelada", "The operation was cancelled.")),
      m_connectionClosed(connectionClosed)
{
}

ServerWait::ServerWait(db::Connection &connection) : m_connection(connection), m_state(std::make_unique<State>()) {}

ServerWait::~ServerWait() = default;

void ServerWait::setWindow(QWidget *window) { m_window = window; }

void ServerWait::cancel()
{
    State &state = *m_state;
    {
        std::lock_guard lock(state.mutex);
        if (!state.running || state.finished || state.cancelled)
            return;
        state.cancelled = true;
        state.cancelledAt = Clock::now();
        state.changed.notify_all();
    }
    if (state.stoppable)
        stopStatement(m_connection, state.session);
}

void ServerWait::run(const std::function<void()> &work)
{
    if (!onMainThread() || !qobject_cast<QApplication *>(QCoreApplication::instance())) {
        work();
        return;
    }
    State &state = *m_state;
    state.session = m_connection.sessionId();
    state.stoppable = state.session > 0 && m_connection.family() == db::Family::MySQL;
    state.running = true;

    // The waiting window is made only once a wait lasts: most statements end long before.
    std::unique_ptr<WaitPanel> panel;
    const std::function<void(qint64)> showSeconds = [&panel, this](qint64 seconds) {
        if (m_window)
            return;
        if (!panel)
            panel = std::make_unique<WaitPanel>([this] { cancel(); });
        panel->showSeconds(seconds);
        if (!panel->isVisible())
            panel->show();
    };
    // Receives the watcher's calls; gone (and its pending calls with it) before the window.
    auto context = std::make_unique<QObject>();
    std::thread watcher(watch, std::ref(state), std::ref(m_connection), state.stoppable, context.get(),
                        std::cref(showSeconds));

    // The loop of the wait and its hold on queued calls, shared with `finish`, which may come
    // when the loop has ended.
    auto loop = std::make_shared<WaitLoop>();
    WorkerHandoff::ModalWait wait;
    wait.exec = [loop, window = m_window, context = context.get()] {
        InputBlocker blocker(true);
        PostedCallHold hold(kPaintOnlyEvents);
        hold.letThrough(context);
        if (window) {
            hold.letThrough(window);
            window->show();
        }
        loop->exec(hold, kPaintOnlyEvents);
    };
    wait.finish = [loop] { loop->finish(); };
    std::exception_ptr error;
    try {
        WorkerHandoff::run(
            [&] {
                try {
                    work();
                } catch (...) {
                    state.finish();
                    throw;
                }
                state.finish();
            },
            wait);
    } catch (...) {
        error = std::current_exception();
    }
    state.finish();
    watcher.join();
    context.reset();
    panel.reset();

    if (state.aborted) // the socket is shut: the session is lost whatever the work did
        m_connection.disconnect();
    if (!error)
        return;
    if (state.cancelled)
        throw WaitCancelled(state.aborted);
    std::rethrow_exception(error);
}

void ServerWait::run(db::Connection &connection, const std::function<void()> &work)
{
    ServerWait wait(connection);
    wait.run(work);
}

db::Dataset::ServerStep ServerWait::stepOn(db::Connection &connection)
{
    return [&connection](const std::function<void()> &step) { run(connection, step); };
}

void ServerWait::stopStatement(const db::Connection &busy, qint64 sessionId)
{
    if (sessionId <= 0 || busy.family() != db::Family::MySQL)
        return;
    struct Target {
        QString protocol, host, user, password, charset;
        QStringList properties;
        int port;
    };
    const Target target{busy.protocol(), busy.hostName(), busy.user(), busy.password(), busy.clientCharset(),
                        busy.properties(), busy.port()};
    QThreadPool::globalInstance()->start([target, sessionId] {
        try {
            db::Connection other;
            other.setProtocol(target.protocol);
            other.setHostName(target.host);
            other.setPort(target.port);
            other.setUser(target.user);
            other.setPassword(target.password);
            other.setClientCharset(target.charset);
            other.setProperties(target.properties);
            other.setConnectTimeout(kStopTimeoutSeconds);
            other.setReadTimeout(kStopTimeoutSeconds);
            other.setWriteTimeout(kStopTimeoutSeconds);
            other.connect();
            other.executeDirect(sql::killQueryStatement(sessionId));
        } catch (const std::exception &) {
            // A server that does not take the request: the caller shuts the socket down.
        }
    });
}
