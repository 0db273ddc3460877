#pragma once
// The one sequence that opens a server connection: password prompt, settings, apply, open and,
// for the shared connection `serverConnection`, the after-connect settings. Every place that connects
// goes through it; the places differ only in their ConnectSite (ConnectionKinds.h).
//
//   // the manager's Connect and the connections grid: `serverConnection` opened and set up
//   connectSharedConnection(values, ConnectSite::ConnectionsGrid,
//                           [&](const ConnectionSettings &) { showStatus("conectando"); });
//   // the manager's Test and its database list, on a `temporaryConnection`
//   testConnection(values, &portText);
//   const std::optional<QStringList> names = listServerDatabases(values, &portText);
//   // reconnecting and switching the database of the open connection
//   reconnectSharedConnection();
//   switchSharedDatabase(QStringLiteral("shop"));
//
// Opening (and reading the database names) runs on a worker thread while the windows keep
// painting, user input is dropped and a Cancel ends the attempt (core/ServerWait.h). The hourglass shows from after the
// prompt to the end of the open. Failures are whatever the open throws (db::SqlException, or
// std::exception from a driver); callers show them with currentFailureMessage() (Messages.h).
// Main thread only.
#include "connections/ConnectionKinds.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

// Called once the settings are worked out, before the connection is touched: the manager writes
// the port text back, the main window shows its progress.
using BeforeOpen = std::function<void(const ConnectionSettings &)>;

// Prompt (when the site asks), settings, apply and open `connection`. Returns the settings
// applied. On failure the connection keeps the settings and stays closed.
ConnectionSettings configureAndOpen(db::Connection &connection, ConnectionValues values, ConnectSite site,
                                    const BeforeOpen &beforeOpen = {});

// Opens a configured connection with the windows kept painted (the open step of the sequence).
void openConnection(db::Connection &connection);

// The sequence for `serverConnection` (ManagerConnect, ConnectionsGrid): configureAndOpen, then the
// after-connect settings. Returns the settings applied.
ConnectionSettings connectSharedConnection(ConnectionValues values, ConnectSite site,
                                           const BeforeOpen &beforeOpen = {});

// After `serverConnection` opened: `connectedState` := "sim"; for "mysql" the session script; QueryAux,
// QueryMeta and scriptProcessor bound to `serverConnection`; the processor's delimiter type for the
// family ("sqlite" and unknown families leave it); QueryMeta and QueryAux closed; `serverFamily`
// := family, `currentConnectionKind` := kind.
void applyAfterConnectSettings(const QString &family, const QString &kind);

// The error box of a failed connect: "men_sistema" with "erro_conectar" and the message.
void showConnectFailure(const QString &exceptionMessage);

// The manager's Test: the sequence on a new `temporaryConnection` (ManagerTest), closed at once,
// then the information "dcon_c1"; on failure the "erro_conectar" box. The temporary connection
// is freed in every case. Returns whether the open succeeded; portText (when given) receives
// the text to write back into the port input.
bool testConnection(const ConnectionValues &values, QString *portText = nullptr);

// The manager's database list: the sequence on a new `temporaryConnection` (ManagerDatabaseList,
// no prompt), its database names read, freed. No message: nullopt on any failure.
std::optional<QStringList> listServerDatabases(const ConnectionValues &values, QString *portText = nullptr);

// Reconnecting: `serverConnection` closed and opened again with its settings. Throws on failure
// (`serverConnection` then stays closed).
void reconnectSharedConnection();

// Opening a table on `serverConnection` when the link may have died meanwhile: when the server no longer
// answers it (a ping fails: the server ended the session, the network dropped), `serverConnection` is
// opened again once with its settings and, for "mysql", the session script. A live connection is
// left as it is: reopening it would end the session's transaction, temporary tables and
// variables. Throws when opening it again failed (`serverConnection` then stays closed).
void reopenSharedConnectionIfDropped();

// Switching the current database of the open connection: `serverConnection` closed, its database set
// to `database`, opened; for "mysql" the session script. On a failed open `serverConnection` gets its
// previous database back, stays closed, and the failure is thrown.
void switchSharedDatabase(const QString &database);
