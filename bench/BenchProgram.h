#pragma once
// What the benchmarks that drive the program share: the main window started as the program
// starts it with the connection "bench" registered (the server of QOVA_TEST_*), every message
// box answered at once, and the mariadb client of the same server to run beside it.
//
//   const bench::OffscreenHome offscreen;                 // before the QApplication
//   QApplication app(argc, argv);
//   bench::AnsweringDesktop boxes;                        // installed as the desktop seam
//   if (!bench::startMainWindow(bench::Database)) return 1;
//   mainWindow->connectionsPage()->connections()->setRecNo(0);
//   mainWindow->connectChosenConnection();                // connects as a double click does
//   QProcess client; bench::startClient(client, {"-e", "SELECT 1"});
//
// The program's files ("linguagens", "dididariv.db") are read beside the executable: run a copy
// placed in build/bin.
#include "connections/HostStore.h"
#include "connections/StoredPassword.h"
#include "core/ProcessState.h"
#include "core/Termination.h"
#include "desktop/Desktop.h"
#include "mainwindow/ConnectionsPage.h"
#include "mainwindow/Program.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/MainWindow.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>

namespace bench {

// The offscreen platform unless another is set, and HOME a temporary folder (the settings), for
// as long as it lives.
class OffscreenHome {
public:
    OffscreenHome()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", QFile::encodeName(m_home.path()));
    }

private:
    QTemporaryDir m_home;
};

// Answers every box with OK and keeps its text; writes it to stderr when loud.
class AnsweringDesktop : public desktop::Seam {
public:
    explicit AnsweringDesktop(bool loud = true) : m_loud(loud) { desktop::setSeam(this); }
    ~AnsweringDesktop() override { desktop::setSeam(nullptr); }
    desktop::Answer messageBox(const QString &text, const QString &, desktop::BoxKind) override
    {
        lastText = text;
        if (m_loud)
            std::fprintf(stderr, "box: %s\n", qPrintable(text));
        return desktop::Answer::Ok;
    }
    QString lastText;

private:
    bool m_loud;
};

// Starts the main window (shown, offscreen) with the connection "bench" to database registered
// and the connections list loaded; false when the start-up asked to end.
inline bool startMainWindow(const QString &database)
{
    resetTermination();
    setApplicationTitle();
    ProcessState::start();
    mainWindow = new MainWindow;
    if (terminationRequested())
        return false;
    mainWindow->show();
    HostRow row;
    row.name = QStringLiteral("bench");
    row.type = QStringLiteral("MySQL 5.x / MariaDB 5.x");
    row.host = qEnvironmentVariable("QOVA_TEST_HOST");
    row.port = qEnvironmentVariable("QOVA_TEST_PORT");
    row.login = qEnvironmentVariable("QOVA_TEST_ADMIN_USER");
    row.password = protectStoredPassword(qEnvironmentVariable("QOVA_TEST_ADMIN_PASSWORD"));
    row.database = database;
    hosts::insert(row);
    mainWindow->connectionsPage()->refresh();
    return true;
}

// Starts the mariadb client on the server of QOVA_TEST_* as its admin, with arguments after the
// connection's.
inline void startClient(QProcess &client, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MYSQL_PWD"), qEnvironmentVariable("QOVA_TEST_ADMIN_PASSWORD"));
    client.setProcessEnvironment(environment);
    client.start(QStringLiteral("mariadb"), QStringList{QStringLiteral("--no-defaults"), QStringLiteral("-h"),
                                                        qEnvironmentVariable("QOVA_TEST_HOST"), QStringLiteral("-P"),
                                                        qEnvironmentVariable("QOVA_TEST_PORT"), QStringLiteral("-u"),
                                                        qEnvironmentVariable("QOVA_TEST_ADMIN_USER")}
                                                + arguments);
}

} // namespace bench
