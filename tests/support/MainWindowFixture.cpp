/*
 * Gives each test case its own HOME in a temporary folder and starts and stops the process state
 * with the main window on top of it. It can also add a connection record for the test server and
 * open it from the connections grid. start() and stop() may run several times between setUp() and
 * tearDown(), and tearDown() calls stop() before it restores HOME.
 */
#include "MainWindowFixture.h"

#include "connections/HostStore.h"
#include "connections/StoredPassword.h"
#include "core/ProcessState.h"
#include "core/Termination.h"
#include "core/DataModule.h"
#include "mainwindow/Program.h"
#include "mainwindow/ConnectionsPage.h"
#include "mainwindow/MainWindow.h"

#include "support/TestServer.h"

#include <QFile>

bool MainWindowFixture::setUp()
{
    m_home = std::make_unique<QTemporaryDir>();
    if (!m_home->isValid())
        return false;
    // The old value is kept for tearDown(); when HOME was unset, it comes back set to an empty
    // value.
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
    mainWindow = new MainWindow;
}

void MainWindowFixture::stop()
{
    delete mainWindow;
    mainWindow = nullptr;
    ProcessState::finish();
}

QString MainWindowFixture::home() const
{
    return m_home ? m_home->path() : QString();
}

bool MainWindowFixture::connectToTestServer(const QString &name, const QString &database)
{
    return connectToTestServer(name, database, testserver::admin());
}

bool MainWindowFixture::connectToTestServer(const QString &name, const QString &database,
                                            const testserver::Account &admin)
{
    HostRow row;
    row.name = name;
    row.type = QStringLiteral("MySQL 5.x / MariaDB 5.x");
    row.host = admin.host;
    row.port = QString::number(admin.port);
    row.login = admin.user;
    // The password goes into the record in its protected form, through protectStoredPassword.
    row.password = protectStoredPassword(admin.password);
    row.database = database;
    hosts::insert(row);
    mainWindow->connectionsPage()->refresh();
    // locate moves the grid to the row named `name`; when the refreshed list lacks it, nothing is
    // connected.
    if (!mainWindow->connectionsPage()->connections()->locate(QStringLiteral("nome"), name))
        return false;
    mainWindow->connectChosenConnection();
    // Success is read from the global connectedState text after the connect call returns.
    return connectedState == QStringLiteral("sim");
}
