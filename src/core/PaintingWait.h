#pragma once
// Keeping the windows painted while the main thread waits on something slow (opening a
// connection to a host that does not answer, a long catalogue read) without letting anything
// reach the connection meanwhile.
//
//   runWhilePainting([&] { serverConnection->connect(); });  // the work runs on a worker thread
//   paintPendingEvents();                            // between two steps on the main thread
//
// Both handle what keeps the windows drawn (paint, expose, resize, layout and other
// window-system or posted events) and nothing that could start a statement: no timers, no
// socket notifiers, no user input, no request of the window system to close a window. A modal
// box that a posted call opens meanwhile takes input as usual. runWhilePainting also holds
// queued calls other than the worker's until the work has ended (core/PostedCallHold.h).
#include <functional>

// Runs work on a worker thread under a WorkerHandoff while the main thread keeps the windows
// painted and runs the calls the worker posts (WorkerHandoff::runOnMainThread); returns once
// the worker has ended, and rethrows here an exception that left work. User input waits in the
// queue meanwhile (as while the main thread is busy) and arrives afterwards. Off the main
// thread, or without an application object, work simply runs.
void runWhilePainting(const std::function<void()> &work);

// Handles the events pending now, dropping user input: the window is busy and shows it.
void paintPendingEvents();
