#pragma once
// A private MariaDB server of one test, started with scripts/test-server, that the test can
// freeze (SIGSTOP: the kernel still accepts connections, nothing answers) and thaw again. It
// is thawed and stopped when the object goes. Freezing the shared test server would stall the
// tests running beside this one.
//
//   FreezableServer server;                 // about five seconds
//   QVERIFY2(server.started(), qPrintable(server.failure()));
//   auto conn = testserver::connect(server.admin());
//   server.freeze();                        // ... the statement now waits for ever
#include "TestServer.h"

#include <QString>
#include <QTemporaryDir>

class FreezableServer {
public:
    FreezableServer();
    ~FreezableServer();
    FreezableServer(const FreezableServer &) = delete;
    FreezableServer &operator=(const FreezableServer &) = delete;

    bool started() const { return m_pid > 0; }
    QString failure() const { return m_failure; }
    testserver::Account admin() const { return m_admin; }

    void freeze();
    void thaw();

private:
    QTemporaryDir m_dir;
    QString m_script;
    testserver::Account m_admin;
    qint64 m_pid = 0;
    bool m_frozen = false;
    QString m_failure;
};
