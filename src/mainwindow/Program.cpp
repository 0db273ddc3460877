#include "mainwindow/Program.h"

#include "core/ProcessState.h"
#include "core/SignalClose.h"
#include "core/Termination.h"
#include "core/uDados.h"
#include "core/SplashScreen.h"
#include "mainwindow/uPrincipal.h"

#include <QApplication>
#include <QIcon>

void setApplicationTitle()
{
    QCoreApplication::setApplicationName(QStringLiteral("QOVA Admin for MariaDB"));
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
    activeSplashScreen = nullptr;

    frmInicial = new TfrmInicial;
    int status = 0;
    if (terminationRequested()) {
        status = terminationExitCode();
    } else {
        frmInicial->show();
        closeOnTerminationSignals(frmInicial);
        status = app.exec();
    }
    delete frmInicial;
    frmInicial = nullptr;
    ProcessState::finish();
    return status;
}
