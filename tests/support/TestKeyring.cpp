/*
 * Starts two child processes with their files in a temporary folder: a dbus-daemon with a
 * generated config, whose address is exported into this process's environment, and then a
 * gnome-keyring-daemon whose home and runtime folders point into the same folder. startKeyring()
 * requires the bus to be running already, and the daemon finds the bus through the inherited
 * environment. The destructor stops the keyring before the bus. pauseKeyring() and resumeKeyring()
 * send SIGSTOP and SIGCONT to the keyring's process.
 */
#include "TestKeyring.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/types.h>

namespace testkeyring {

namespace {

// No service is started on demand: a keyring exists on this bus only once a test starts one.
const char *const kBusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Callers may pass null for `why`, in which case the text is dropped.
void say(QString *why, const QString &text)
{
    if (why)
        *why = text;
}

QString logText(const QString &path)
{
    QFile file(path);
    // A log that is missing or unreadable gives an empty string, so the failure messages can still
    // be built.
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed() : QString();
}

bool secretServiceOwned()
{
    QProcess ask;
    ask.start(QStringLiteral("dbus-send"),
              {QStringLiteral("--session"), QStringLiteral("--print-reply"),
               QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/"),
               QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("string:org.freedesktop.secrets")});
    // Asks the session bus named in DBUS_SESSION_BUS_ADDRESS whether the secrets name has an
    // owner. A time-out after 5 s, a non-zero exit, or a reply without "boolean true" all count as
    // no.
    return ask.waitForFinished(5000) && ask.exitCode() == 0 && ask.readAllStandardOutput().contains("boolean true");
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
    // The SIGCONT just above wakes a process that pauseKeyring() left stopped. Without it, SIGTERM
    // would stay pending, and only the kill after 5 s would end the process.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

Session::~Session()
{
    // The keyring is stopped first, so it does not outlive the bus it is registered on.
    stop(m_keyring);
    stop(m_bus);
}

bool Session::startBus(QString *why)
{
    // If the bus is already running, a second call changes nothing and keeps the address exported
    // by the first call.
    if (m_bus.state() != QProcess::NotRunning)
        return true;
    if (!m_dir.isValid()) {
        say(why, QStringLiteral("no temporary folder for the private D-Bus session"));
        return false;
    }
    // The %1 in the config becomes the socket path m_dir/bus, so the bus listens only inside the
    // temporary folder.
    const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QString::fromLatin1(kBusConfig).arg(m_dir.filePath(QStringLiteral("bus"))).toUtf8()) < 0) {
        say(why, QStringLiteral("cannot write ") + config);
        return false;
    }
    file.close();

    const QString log = m_dir.filePath(QStringLiteral("bus.log"));
    m_bus.setStandardErrorFile(log);
    // --print-address=1 writes the address to standard output, where it is read below; the
    // daemon's errors go to bus.log.
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address=1")});
    if (!m_bus.waitForStarted(5000)) {
        say(why, QStringLiteral("dbus-daemon could not be started (Debian package dbus-daemon): ") + m_bus.errorString());
        return false;
    }
    // The address comes once the bus listens.
    const QDeadlineTimer deadline(10000);
    // Waits for a whole line, and gives up when the daemon exits or 10 s pass.
    while (!m_bus.canReadLine() && m_bus.state() == QProcess::Running && !deadline.hasExpired())
        m_bus.waitForReadyRead(int(deadline.remainingTime()));
    if (!m_bus.canReadLine()) {
        say(why, QStringLiteral("dbus-daemon gave no address: ") + logText(log));
        stop(m_bus);
        return false;
    }
    // From here on, every D-Bus user in this process, and every child started with the system
    // environment, reaches this bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.readLine().trimmed());
    for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION"})
        qunsetenv(name);
    return true;
}

bool Session::startKeyring(QString *why)
{
    if (keyringRunning())
        return true;
    if (m_bus.state() != QProcess::Running) {
        say(why, QStringLiteral("the private D-Bus session is not running"));
        return false;
    }
    const QString home = m_dir.filePath(QStringLiteral("home"));
    const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
    if (!QDir().mkpath(home) || !QDir().mkpath(runtime)
        || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        say(why, QStringLiteral("cannot make the keyring's folders in ") + m_dir.path());
        return false;
    }
    // systemEnvironment() reads this process's current environment, so the bus address set in
    // startBus() reaches the daemon.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // No display: the daemon must never wait on a prompt.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_keyring.setProcessEnvironment(env);
    const QString log = m_dir.filePath(QStringLiteral("keyring.log"));
    m_keyring.setStandardOutputFile(log);
    // Both streams share keyring.log; stderr appends, so it does not cut off what stdout has
    // written.
    m_keyring.setStandardErrorFile(log, QIODevice::Append);
    // --unlock reads the password of the login keyring (made now) from standard input.
    m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--foreground"), QStringLiteral("--components=secrets"), QStringLiteral("--unlock")});
    if (!m_keyring.waitForStarted(5000)) {
        say(why, QStringLiteral("gnome-keyring-daemon could not be started (Debian package gnome-keyring): ")
                     + m_keyring.errorString());
        return false;
    }
    m_keyring.write("throwaway test password");
    // Closing the write channel gives the daemon end of input right after the password.
    m_keyring.closeWriteChannel();

    const QDeadlineTimer deadline(15000);
    while (m_keyring.state() == QProcess::Running && !deadline.hasExpired()) {
        if (secretServiceOwned())
            return true;
        // This serves as a 100 ms pause between polls, and it ends the loop early if the daemon
        // exits.
        m_keyring.waitForFinished(100);
    }
    // On a time-out or an early exit, the daemon is stopped before the failure is reported.
    stop(m_keyring);
    say(why, QStringLiteral("gnome-keyring-daemon did not come up on the private D-Bus session: ") + logText(log));
    return false;
}

bool Session::keyringRunning() const
{
    return m_keyring.state() == QProcess::Running;
}

void Session::pauseKeyring()
{
    ::kill(static_cast<pid_t>(m_keyring.processId()), SIGSTOP);
}

void Session::resumeKeyring()
{
    ::kill(static_cast<pid_t>(m_keyring.processId()), SIGCONT);
}

} // namespace testkeyring
