#pragma once
// A fresh HOME for each test case and the program's start after the splash (the data module,
// then the main window), for the tests of the main window:
//
//   MainWindowFixture m_window;
//   void init() { QVERIFY(m_window.setUp()); }
//   void cleanup() { m_window.tearDown(); }
//   ... m_window.start(); mainWindow->... ; m_window.stop(); ...
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testserver {
struct Account;
}

class MainWindowFixture {
public:
    // Points HOME at a new temporary folder; false when none could be made.
    bool setUp();
    // stop(), then HOME as it was and the folder removed.
    void tearDown();
    // Creates `dataModule` and `mainWindow` (setUpWindow runs) after resetting the termination request.
    void start();
    // Frees `mainWindow` and `dataModule` (either may already be gone).
    void stop();
    QString home() const;
    // Registers a connection named `name` to the test server's administrator account (on
    // `database`, empty for none) and connects the main window through its connections grid
    // as a user does. False when the connection did not come up.
    bool connectToTestServer(const QString &name, const QString &database = QString());
    // The same with another account of the test server (testserver::mid() ...).
    bool connectToTestServer(const QString &name, const QString &database, const testserver::Account &account);

private:
    std::unique_ptr<QTemporaryDir> m_home;
    QByteArray m_oldHome;
};
