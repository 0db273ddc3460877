/*
 * Maps a protocol name to its family and builds that family's driver; Firebird's driver is also
 * told whether the protocol selects the in-library engine.
 */
#include "db/Driver.h"
#include "db/FirebirdDriver.h"
#include "db/MySqlDriver.h"
#include "db/RuntimeLibraryDriver.h"
#include "db/SqliteDriver.h"

namespace db {

std::unique_ptr<Driver> makeDriver(const QString &protocol)
{
    switch (familyOfProtocol(protocol)) {
    case Family::MySQL:
        return std::make_unique<MySqlDriver>();
    case Family::SQLite:
        return std::make_unique<SqliteDriver>();
    case Family::PostgreSQL:
        return std::make_unique<RuntimeLibraryDriver>(Family::PostgreSQL);
    case Family::Firebird:
        // "firebirdd-*": the engine inside the client library opens the file itself.
        return std::make_unique<FirebirdDriver>(protocol.startsWith(u"firebirdd-"));
    case Family::Unknown:
        break;
    }
    // Reached for Unknown, with its own message when no protocol was set at all.
    throw SqlException(protocol.isEmpty() ? QStringLiteral("No protocol is set for the connection")
                                          : QStringLiteral("Unknown protocol: %1").arg(protocol));
}

} // namespace db
