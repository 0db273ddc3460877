#pragma once
// The tool windows that stay open beside the main window (the table creator and the SQL
// editor). Each registers itself when it is created; the main window finds them here, brings
// them to the front and asks them to close before it disconnects or closes.
//
//   // in the tool window's constructor:
//   toolwindows::registerWindow(toolwindows::Kind::SqlEditor, this,
//                               [this] { return closeCancelled; });
//   // in the main window:
//   if (!toolwindows::closeAll()) { event->ignore(); return; }
#include <QWidget>
#include <functional>

namespace toolwindows {

// In the order the main window asks them to close.
enum class Kind { TableCreator,
                  SqlEditor };

// closeCancelled reports the window's `closeCancelled` flag: the user cancelled a
// question while the window was being closed. The window is forgotten when it is destroyed.
void registerWindow(Kind kind, QWidget *window, std::function<bool()> closeCancelled);

// The window's refresh after the main window switched the current database (its `onShown`,
// called directly). The window registers it after registerWindow, which forgets an earlier one.
void registerRefresh(Kind kind, std::function<void()> onShown);

// Runs the refresh of the open window of that kind; nothing when there is none or it has no
// refresh. Failures propagate.
void refresh(Kind kind);

// The open window of that kind, or nullptr.
QWidget *find(Kind kind);

// Shows the window, raises it above the others and activates it.
void bringToFront(QWidget *window);

// Brings the window of that kind to the front and closes it. False when it is still open
// afterwards and reports closeCancelled; true when it closed or there was none.
bool close(Kind kind);

// close() for every kind in order; stops at the first refusal and returns false.
bool closeAll();

} // namespace toolwindows
