#pragma once
// A private D-Bus session bus for this test process, and on it, when asked for, a real keyring
// daemon (gnome-keyring, its login keyring unlocked with a throwaway password) with its files
// in a temporary folder. The bus starts no service on demand, so until startKeyring() no
// keyring answers on it.
//
//   testkeyring::Session session;
//   QOVA_REQUIRE_KEYRING_OR_SKIP(session.startBus);    // before anything uses D-Bus
//   QOVA_REQUIRE_KEYRING_OR_SKIP(session.startKeyring);
//   session.pauseKeyring();   // a keyring that owns its name and does not answer
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testkeyring {

class Session {
public:
    Session() = default;
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;
    ~Session(); // stops the daemons

    // Starts the bus and points this process at it (DBUS_SESSION_BUS_ADDRESS); also clears the
    // desktop variables that would make QtKeychain look for another keyring.
    bool startBus(QString *why);
    // Starts the keyring daemon on the bus (once) and waits until it owns its name.
    bool startKeyring(QString *why);
    bool keyringRunning() const;
    void pauseKeyring();  // SIGSTOP
    void resumeKeyring(); // SIGCONT

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_keyring;
};

} // namespace testkeyring

// Under QOVA_REQUIRE_KEYRING (scripts/test) or CI a keyring that cannot be started is a failure;
// elsewhere the test is skipped.
// start: a starting member function of a Session, called with the text that says why not.
#define QOVA_REQUIRE_KEYRING_OR_SKIP(start)                                                    \
    do {                                                                                       \
        QString why_;                                                                          \
        if (!(start)(&why_)) {                                                                 \
            if (qEnvironmentVariableIsSet("QOVA_REQUIRE_KEYRING") || qEnvironmentVariableIsSet("CI")) \
                QFAIL(qPrintable(why_));                                                       \
            QSKIP(qPrintable(why_));                                                           \
        }                                                                                      \
    } while (false)
