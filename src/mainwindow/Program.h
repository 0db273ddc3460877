#pragma once
// The main program after the application object exists: title, splash, main form, event
// loop. Returns the process's exit status (non-zero when start-up asked to terminate).
class QApplication;

int runProgram(QApplication &app);

// "QOVA Admin for MariaDB" followed by the platform's name in brackets.
void setApplicationTitle();
