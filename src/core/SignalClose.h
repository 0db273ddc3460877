#pragma once
// Ends the program as its user would when the system asks it to (SIGTERM at the end of a
// desktop session, SIGINT from a terminal, SIGHUP when the terminal goes): the window is
// closed through its own close handling, so pending work is asked about as on a click.
//
//   closeOnTerminationSignals(mainWindow);   // once the main window is shown
class QWidget;

void closeOnTerminationSignals(QWidget *window);
