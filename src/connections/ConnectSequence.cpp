/*
 * Runs the one connect sequence used by every site. configureAndOpen asks for the password before
 * the hourglass shows, works out the settings, hands them to the caller's callback, applies them
 * and opens through ServerWait. The shared serverConnection also gets applyAfterConnectSettings,
 * which binds QueryAux, QueryMeta and scriptProcessor to it and records serverFamily and
 * currentConnectionKind. Reconnect, reopen-if-dropped and database switch reuse openConnection,
 * and for mysql they run the session script again, since a new session starts without it. The test
 * and database-list paths open a TemporaryConnection and turn failures into a return value instead
 * of an exception.
 */
#include "connections/ConnectSequence.h"

#include "core/Messages.h"
#include "core/ProcessState.h"
#include "core/ScreenCursor.h"
#include "core/ServerWait.h"
#include "core/DataModule.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"

// values is taken by value, so the prompted password replaces only this copy and never the
// caller's inputs.
ConnectionSettings configureAndOpen(db::Connection &connection, ConnectionValues values, ConnectSite site,
                                    const BeforeOpen &beforeOpen)
{
    // Asked before anything else, without the hourglass.
    values.password = passwordWithPrompt(values, site);
    WaitCursor cursor;
    const ConnectionSettings settings = connectionSettingsFor(values, site);
    if (beforeOpen)
        beforeOpen(settings);
    applyConnectionSettings(connection, settings);
    // If the open throws, the settings stay applied to the connection and the exception reaches
    // the caller; no settings are returned.
    openConnection(connection);
    return settings;
}

void openConnection(db::Connection &connection)
{
    ServerWait::run(connection, [&connection] { connection.connect(); });
}

ConnectionSettings connectSharedConnection(ConnectionValues values, ConnectSite site, const BeforeOpen &beforeOpen)
{
    // Copied first because values is moved into configureAndOpen on the next line, and a
    // moved-from QString may be empty.
    const QString kind = values.kind;
    const ConnectionSettings settings = configureAndOpen(*serverConnection, std::move(values), site, beforeOpen);
    applyAfterConnectSettings(settings.family, kind);
    return settings;
}

void applyAfterConnectSettings(const QString &family, const QString &kind)
{
    connectedState = QStringLiteral("sim");
    if (family == QLatin1String("mysql")) {
        // runStatementScript wraps the script by `serverFamily`, which must already name this family.
        serverFamily = family;
        runMySqlSessionSettings();
    }
    QueryAux->setConnection(serverConnection);
    QueryMeta->setConnection(serverConnection);
    scriptProcessor->setConnection(serverConnection);
    // Families other than these three (sqlite, or "" for an unknown kind) keep whatever delimiter
    // type the processor already had.
    if (family == QLatin1String("firebird") || family == QLatin1String("postgresql"))
        scriptProcessor->setDelimiterType(db::DelimiterType::SetTerm);
    else if (family == QLatin1String("mysql"))
        scriptProcessor->setDelimiterType(db::DelimiterType::Delimiter);
    QueryMeta->close();
    QueryAux->close();
    // Set here for every family; the earlier assignment serves only the mysql session script.
    serverFamily = family;
    currentConnectionKind = kind;
}

void showConnectFailure(const QString &exceptionMessage)
{
    showError(systemFailureText(languageTexts->value("erro_conectar"), exceptionMessage));
}

namespace {

BeforeOpen portTextInto(QString *portText)
{
    return [portText](const ConnectionSettings &settings) {
        if (portText)
            *portText = settings.portText;
    };
}

} // namespace

bool testConnection(const ConnectionValues &values, QString *portText)
{
    TemporaryConnection connection;
    // WaitCancelled has to be caught before the catch-all; otherwise the user's Cancel would also
    // get the error box.
    try {
        configureAndOpen(*connection, values, ConnectSite::ManagerTest, portTextInto(portText));
        connection->disconnect();
    } catch (const WaitCancelled &) {
        return false; // the user's own Cancel needs no box
    } catch (...) {
        showConnectFailure(currentFailureMessage());
        return false;
    }
    showInformation(languageTexts->value("dcon_c1"));
    return true;
}

std::optional<QStringList> listServerDatabases(const ConnectionValues &values, QString *portText)
{
    TemporaryConnection connection;
    try {
        configureAndOpen(*connection, values, ConnectSite::ManagerDatabaseList, portTextInto(portText));
        QStringList names;
        // A new hourglass is needed, since the one inside configureAndOpen ended when it returned.
        WaitCursor cursor;
        ServerWait::run(*connection, [&] { names = connection->databaseNames(); });
        return names;
    } catch (...) {
        // The list stays as it was; a wrong password here is not worth a box.
        return std::nullopt;
    }
}

void reconnectSharedConnection()
{
    WaitCursor cursor;
    ServerWait::run(*serverConnection, [] { serverConnection->reconnect(); });
}

void reopenSharedConnectionIfDropped()
{
    bool alive = false;
    // The ping runs without the hourglass; only a reopen shows it.
    ServerWait::run(*serverConnection, [&alive] { alive = serverConnection->ping(); });
    if (alive)
        return;
    WaitCursor cursor;
    // Closed first so the reopen starts a fresh session from the stored settings.
    serverConnection->disconnect();
    openConnection(*serverConnection);
    if (serverFamily == QLatin1String("mysql"))
        runMySqlSessionSettings();
}

void switchSharedDatabase(const QString &database)
{
    WaitCursor cursor;
    serverConnection->disconnect();
    // Read after the close, so the restore below puts back exactly the database the connection
    // had.
    const QString previous = serverConnection->database();
    serverConnection->setDatabase(database);
    try {
        openConnection(*serverConnection);
    } catch (...) {
        serverConnection->setDatabase(previous);
        throw;
    }
    if (serverFamily == QLatin1String("mysql"))
        runMySqlSessionSettings();
}
