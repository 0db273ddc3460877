/*
 * Starts a private server in a temporary folder through the test-server script, takes its address
 * and administrator account from the script's export lines and its process id from the pid file,
 * and pauses or resumes that process with SIGSTOP and SIGCONT. freeze() does not return until
 * every thread of the process shows a stopped state in /proc, or five seconds have passed. The
 * destructor thaws the process before it runs the script's stop command.
 */
#include "FreezableServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <signal.h>

FreezableServer::FreezableServer()
    : m_script(qEnvironmentVariable("QOVA_SOURCE_DIR") + QStringLiteral("/scripts/test-server"))
{
    QProcess start;
    start.start(m_script, {QStringLiteral("start"), m_dir.path() + QStringLiteral("/server")});
    // Waits two minutes at most; a failure or non-zero exit returns with m_pid still 0, so
    // started() stays false.
    if (!start.waitForFinished(120000) || start.exitCode() != 0) {
        m_failure = QStringLiteral("the private server did not start: ") + QString::fromLocal8Bit(start.readAllStandardError());
        return;
    }
    const QString env = QString::fromLocal8Bit(start.readAllStandardOutput());
    // Takes the text after `export NAME=` up to the first whitespace, e.g. `export
    // QOVA_TEST_PORT=3307` gives "3307"; a missing line gives an empty text, and for the port that
    // becomes 0.
    const auto value = [&env](const char *name) {
        const QRegularExpression line(QStringLiteral("export %1=(\\S*)").arg(QLatin1String(name)));
        return line.match(env).captured(1);
    };
    m_admin = {value("QOVA_TEST_HOST"), value("QOVA_TEST_PORT").toInt(), value("QOVA_TEST_ADMIN_USER"),
               value("QOVA_TEST_ADMIN_PASSWORD")};
    QFile pidFile(m_dir.path() + QStringLiteral("/server/mariadbd.pid"));
    if (pidFile.open(QIODevice::ReadOnly))
        m_pid = pidFile.readAll().trimmed().toLongLong();
    // A missing or unreadable pid file also leaves m_pid at 0, so started() reports false.
    if (m_pid <= 0)
        m_failure = QStringLiteral("the private server wrote no process id");
}

FreezableServer::~FreezableServer()
{
    thaw();
    QProcess::execute(m_script, {QStringLiteral("stop"), m_dir.path() + QStringLiteral("/server")});
}

namespace {

// True once every thread of the process has stopped: kill() returns before they all have, and
// a thread still running could answer one more statement.
bool allThreadsStopped(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (ids.isEmpty())
        return false;
    for (const QString &id : ids) {
        QFile stat(tasks.filePath(id + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // a thread that ended meanwhile
        const QByteArray text = stat.readAll();
        // The state letter sits two places after the command name's closing parenthesis; searching
        // from the end keeps a ')' inside the name from misleading it.
        const qsizetype close = text.lastIndexOf(')');
        const char state = close >= 0 && close + 2 < text.size() ? text.at(close + 2) : '?';
        if (state != 'T' && state != 't')
            return false;
    }
    return true;
}

} // namespace

void FreezableServer::freeze()
{
    // Does nothing without a process, when already frozen, or when the signal fails; m_frozen is
    // set only after SIGSTOP was delivered.
    if (m_pid <= 0 || m_frozen || ::kill(pid_t(m_pid), SIGSTOP) != 0)
        return;
    m_frozen = true;
    QElapsedTimer waited;
    waited.start();
    // Polls every 5 ms for up to five seconds; past that it returns with m_frozen set all the
    // same.
    while (!allThreadsStopped(m_pid) && waited.elapsed() < 5000)
        QThread::msleep(5);
}

void FreezableServer::thaw()
{
    // m_frozen is cleared only when SIGCONT was delivered, so a failed thaw is tried again by the
    // destructor.
    if (m_frozen && ::kill(pid_t(m_pid), SIGCONT) == 0)
        m_frozen = false;
}
