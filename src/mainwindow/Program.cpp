/*
 * Runs the program from start-up to exit. It clears any pending termination, sets the title and
 * window icon, and shows the splash modally before freeing it. It then either takes the
 * termination exit code or shows the main window and runs the event loop. Both paths delete the
 * main window and call ProcessState::finish before returning the status.
 */
#include "mainwindow/Program.h"

#include "core/ProcessState.h"
#include "core/SignalClose.h"
#include "core/Termination.h"
#include "core/DataModule.h"
#include "core/SplashScreen.h"
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QIcon>

void setApplicationTitle()
{
    QCoreApplication::setApplicationName(QStringLiteral("QOVA Admin for MariaDB"));
    // Appends the platform's name to the name set just above.
    QCoreApplication::setApplicationName(QCoreApplication::applicationName() + QStringLiteral(" [Linux]"));
}

int runProgram(QApplication &app)
{
    resetTermination();
    setApplicationTitle();
    QApplication::setWindowIcon(QIcon(executableFolder() + QStringLiteral("qova-admin.png")));

    activeSplashScreen = new SplashScreen;
    activeSplashScreen->exec();
    activeSplashScreen->hide();
    delete activeSplashScreen;
    // The global is nulled after the delete, so it never points at a freed splash.
    activeSplashScreen = nullptr;

    mainWindow = new MainWindow;
    int status = 0;
    // The main window is built before this check, so its delete below runs on both paths.
    if (terminationRequested()) {
        status = terminationExitCode();
    } else {
        mainWindow->show();
        closeOnTerminationSignals(mainWindow);
        status = app.exec();
    }
    delete mainWindow;
    mainWindow = nullptr;
    ProcessState::finish();
    return status;
}
