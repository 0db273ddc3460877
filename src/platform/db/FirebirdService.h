#pragma once
// The Firebird server's service manager, asked for what a connection does not tell.
#include <QString>

namespace db {

// The server's version text ("LI-V3.0.11.33637 Firebird 3.0"), read through the service
// manager of the server on host (the local one when host is empty) with the given account.
// Throws SqlException, also when the client library is missing.
QString firebirdServerVersion(const QString &host, int port, const QString &user, const QString &password);

} // namespace db
