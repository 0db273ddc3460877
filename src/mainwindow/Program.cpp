#include "mainwindow/Program.h"

#include "core/ProcessState.h"
#include "core/Termination.h"
#include "core/uDados.h"
#include "core/uSplashScreen.h"
#include "mainwindow/uPrincipal.h"

#include <QApplication>

void setApplicationTitle()
{
    QCoreApplication::setApplicationName(QStringLiteral("QOVA Admin for MariaDB"));
    QCoreApplication::setApplicationName(QCoreApplication::applicationName() + QStringLiteral(" [Linux]"));
}

int runProgram(QApplication &app)
{
    resetTermination();
    setApplicationTitle();

    fSplashScreen = new TfSplashScreen;
    fSplashScreen->exec();
    fSplashScreen->hide();
    delete fSplashScreen;
    fSplashScreen = nullptr;

    frmInicial = new TfrmInicial;
    int status = 0;
    if (terminationRequested()) {
        status = terminationExitCode();
    } else {
        frmInicial->show();
        status = app.exec();
    }
    delete frmInicial;
    frmInicial = nullptr;
    ProcessState::finish();
    return status;
}
