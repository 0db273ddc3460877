#include "MainWindowFixture.h"

#include "core/ProcessState.h"
#include "core/Termination.h"
#include "core/uDados.h"
#include "mainwindow/Program.h"
#include "mainwindow/uPrincipal.h"

#include <QFile>

bool MainWindowFixture::setUp()
{
    m_home = std::make_unique<QTemporaryDir>();
    if (!m_home->isValid())
        return false;
    m_oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_home->path()));
    return true;
}

void MainWindowFixture::tearDown()
{
    stop();
    qputenv("HOME", m_oldHome);
    m_home.reset();
}

void MainWindowFixture::start()
{
    resetTermination();
    setApplicationTitle();
    ProcessState::start();
    frmInicial = new TfrmInicial;
}

void MainWindowFixture::stop()
{
    delete frmInicial;
    frmInicial = nullptr;
    ProcessState::finish();
}

QString MainWindowFixture::home() const
{
    return m_home ? m_home->path() : QString();
}
