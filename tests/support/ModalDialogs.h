#pragma once
// Drives a modal dialog that the code under test opens with exec():
//
//   whenModalShows([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
//   mainWindow->ui->newDatabaseButton->click();   // returns once the dialog has closed
#include <functional>

class QWidget;

// Runs `act` on the application's active modal widget once one shows (polled every 10 ms, for
// about two seconds).
void whenModalShows(const std::function<void(QWidget *)> &act);
