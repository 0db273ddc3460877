#pragma once
// What the tool windows read from the main window's status bar, without reaching up to it:
// the main window registers itself as the source when it is created, and a tool window
// (the SQL editor) copies the user, database and server pictures and labels into its own.
//
//   // main window:
//   registerMainWindowStatus(this);          // and registerMainWindowStatus(nullptr) on destroy
//   // tool window, when it is opened:
//   copyMainWindowStatus(this);              // fills its statusUserIcon, statusUserLabel, statusBarSeparator ...
#include <QPixmap>
#include <QString>

class QWidget;

struct StatusPicture {
    QPixmap picture;
    bool visible = false;
};

struct StatusText {
    QString text;
    bool visible = false;
};

// The status bar's items under the names both windows give them.
struct MainWindowStatusBar {
    StatusPicture statusUserIcon, statusDatabaseIcon, statusServerIcon;
    StatusText statusUserLabel, statusDatabaseLabel, statusServerLabel;
    bool statusBarSeparatorVisible = false; // the separator after the user
    int statusBarSeparatorWidth = 0;
};

class MainWindowStatus {
public:
    virtual ~MainWindowStatus() = default;
    // The items as they stand now (visibility as set, whether or not the window is shown).
    virtual MainWindowStatusBar statusItems() const = 0;
};

// The one source; nullptr unregisters. Main thread only.
void registerMainWindowStatus(MainWindowStatus *source);
MainWindowStatus *mainWindowStatus();

// Copies the registered source's items into the children of `window` with the same names
// (QLabel statusUserIcon ... for pictures and texts, a widget statusBarSeparator for the separator); an
// item the window lacks is skipped. Nothing happens without a source.
void copyMainWindowStatus(QWidget *window);
