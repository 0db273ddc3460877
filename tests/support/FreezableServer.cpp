#include "FreezableServer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <signal.h>

FreezableServer::FreezableServer()
    : m_script(qEnvironmentVariable("QOVA_SOURCE_DIR") + QStringLiteral("/scripts/test-server"))
{
    QProcess start;
    start.start(m_script, {QStringLiteral("start"), m_dir.path() + QStringLiteral("/server")});
    if (!start.waitForFinished(120000) || start.exitCode() != 0) {
        m_failure = QStringLiteral("the private server did not start: ") + QString::fromLocal8Bit(start.readAllStandardError());
        return;
    }
    const QString env = QString::fromLocal8Bit(start.readAllStandardOutput());
    const auto value = [&env](const char *name) {
        const QRegularExpression line(QStringLiteral("export %1=(\\S*)").arg(QLatin1String(name)));
        return line.match(env).captured(1);
    };
    m_admin = {value("QOVA_TEST_HOST"), value("QOVA_TEST_PORT").toInt(), value("QOVA_TEST_ADMIN_USER"),
               value("QOVA_TEST_ADMIN_PASSWORD")};
    QFile pidFile(m_dir.path() + QStringLiteral("/server/mariadbd.pid"));
    if (pidFile.open(QIODevice::ReadOnly))
        m_pid = pidFile.readAll().trimmed().toLongLong();
    if (m_pid <= 0)
        m_failure = QStringLiteral("the private server wrote no process id");
}

FreezableServer::~FreezableServer()
{
    thaw();
    QProcess::execute(m_script, {QStringLiteral("stop"), m_dir.path() + QStringLiteral("/server")});
}

void FreezableServer::freeze()
{
    if (m_pid > 0 && !m_frozen && ::kill(pid_t(m_pid), SIGSTOP) == 0)
        m_frozen = true;
}

void FreezableServer::thaw()
{
    if (m_frozen && ::kill(pid_t(m_pid), SIGCONT) == 0)
        m_frozen = false;
}
