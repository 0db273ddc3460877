#pragma once
// The one way the program waits on the server: the windows repaint, the user sees it works and
// can cancel, and a cancelled wait reports nothing as done.
//
//   try {
//       ServerWait::run(*serverConnection, [&] { serverConnection->commit(); });
//   } catch (const WaitCancelled &) {
//       // nothing happened as far as the caller is concerned: roll back, keep the edits
//   }
//
// The work runs on a worker thread under a WorkerHandoff (core/WorkerHandoff.h) while the main
// thread keeps the windows painted and runs the calls the worker posts. User input meanwhile is
// dropped, not queued: a click made while the server did not answer must not run once it does.
// Other queued calls (a zero-time timer, a queued signal) wait until the work has ended and run
// before run() returns (core/PostedCallHold.h); calls to the caller's window (setWindow) pass.
// After a moment a small modal window says the program is waiting for the server, with a Cancel
// (Esc too). Cancel stops the statement of the connection's session from a second connection
// (KILL QUERY); when the work still waits a moment later, or there is no statement to stop (an
// open), the connection's socket is shut down, the work fails at once and the connection is
// closed. Main thread only; elsewhere, or without an application object, work simply runs.
#include "db/Dataset.h"
#include "db/SqlException.h"

#include <functional>
#include <memory>

class QWidget;

namespace db {
class Connection;
}

// Thrown by ServerWait::run when the user cancelled and the work did not end on its own.
class WaitCancelled : public db::SqlException {
public:
    // connectionClosed: the server did not answer the cancel and the connection was closed.
    explicit WaitCancelled(bool connectionClosed);
    bool connectionClosed() const { return m_connectionClosed; }

private:
    bool m_connectionClosed;
};

class ServerWait {
public:
    explicit ServerWait(db::Connection &connection);
    ~ServerWait();
    ServerWait(const ServerWait &) = delete;
    ServerWait &operator=(const ServerWait &) = delete;

    // A window of the caller's (a progress window) in place of the waiting one: shown at once,
    // modal; its Cancel calls cancel().
    void setWindow(QWidget *window);

    // Runs work, which uses the connection, as described above. An exception that leaves work
    // is rethrown here; after a cancel a failing work throws WaitCancelled instead. Work that
    // ends normally is done, even when Cancel came too late to stop it. Once per object.
    void run(const std::function<void()> &work);
    // Main thread, while run() waits: what the Cancel of the window does.
    void cancel();

    // The same with the waiting window, in one call.
    static void run(db::Connection &connection, const std::function<void()> &work);
    // A dataset's server step run this way (db::Dataset::applyUpdates, db::Query::open).
    static db::Dataset::ServerStep stepOn(db::Connection &connection);

    // Asks the server, from a short-lived connection of its own with the settings of `busy`, to
    // stop what session `sessionId` is running. Returns at once: the request runs on a pool
    // thread and gives up after a few seconds when the server does not answer. MySQL only.
    static void stopStatement(const db::Connection &busy, qint64 sessionId);

    struct State; // what the threads of a wait share

private:
    db::Connection &m_connection;
    QWidget *m_window = nullptr;
    std::unique_ptr<State> m_state;
};
