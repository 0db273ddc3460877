/*
 * Holds the fixed table of connection kinds and turns a kind plus the entered or stored values
 * into ConnectionSettings without touching any connection; a separate step then applies them to a
 * db::Connection. Lookups match the display name exactly and case-sensitively. An unknown name
 * gives an empty family, protocol and default database, and port 0. The sites differ only inside
 * connectionSettingsFor: the database list ignores the typed database, the temporary sites switch
 * auto-commit off, and the grid does not write the port back. The password prompt is kept apart,
 * so the settings stay a pure function of their inputs.
 */
#include "connections/ConnectionKinds.h"

#include "core/StatementRunner.h"
#include "core/DataModule.h"
#include "db/Connection.h"
#include "desktop/Desktop.h"
#include "sql/SessionStatements.h"

const QList<ConnectionKind> &connectionKinds()
{
    using DI = DatabaseInput;
    // Built once on the first call and shared for the rest of the run, so the pointers that
    // findConnectionKind returns into it stay valid. The family column groups nine
    // Firebird/InterBase kinds, three MySQL, three PostgreSQL and two SQLite kinds.
    static const QList<ConnectionKind> kinds = {
        {QStringLiteral("Firebird 1.5"), QStringLiteral("firebird-1.5"), QStringLiteral("firebird"), DI::FilePath, {}, 3050},
        {QStringLiteral("Firebird 2.0"), QStringLiteral("firebird-2.0"), QStringLiteral("firebird"), DI::FilePath, {}, 3050},
        {QStringLiteral("Firebird 2.1"), QStringLiteral("firebird-2.1"), QStringLiteral("firebird"), DI::FilePath, {}, 3050},
        {QStringLiteral("Firebird 2.5"), QStringLiteral("firebird-2.5"), QStringLiteral("firebird"), DI::FilePath, {}, 3050},
        {QStringLiteral("Firebird Embedded 1.5"), QStringLiteral("firebirdd-1.5"), QStringLiteral("firebird"), DI::FilePath, {}, 3050},
        {QStringLiteral("Firebird Embedded 2.0"), QStringLiteral("firebirdd-2.0"), QStringLiteral("firebird"), DI::FilePath, {}, 3050},
        {QStringLiteral("Firebird Embedded 2.1"), QStringLiteral("firebirdd-2.1"), QStringLiteral("firebird"), DI::FilePath, {}, 3050},
        {QStringLiteral("Firebird Embedded 2.5"), QStringLiteral("firebirdd-2.5"), QStringLiteral("firebird"), DI::FilePath, {}, 3050},
        {QStringLiteral("Interbase 6"), QStringLiteral("interbase-6"), QStringLiteral("firebird"), DI::FilePath, {}, 3050},
        {QStringLiteral("MySQL 4.0 / 3.x"), QStringLiteral("mysql"), QStringLiteral("mysql"), DI::Name, QStringLiteral("information_schema"), 3306},
        {QStringLiteral("MySQL 4.1"), QStringLiteral("mysql-4.1"), QStringLiteral("mysql"), DI::Name, QStringLiteral("information_schema"), 3306},
        {QStringLiteral("MySQL 5.x / MariaDB 5.x"), QStringLiteral("mysql-5"), QStringLiteral("mysql"), DI::Name, QStringLiteral("information_schema"), 3306},
        {QStringLiteral("PostgreSQL 7"), QStringLiteral("postgresql-7"), QStringLiteral("postgresql"), DI::Name, QStringLiteral("template1"), 5432},
        {QStringLiteral("PostgreSQL 8"), QStringLiteral("postgresql-8"), QStringLiteral("postgresql"), DI::Name, QStringLiteral("template1"), 5432},
        {QStringLiteral("PostgreSQL 9"), QStringLiteral("postgresql-9"), QStringLiteral("postgresql"), DI::Name, QStringLiteral("template1"), 5432},
        {QStringLiteral("SQLite"), QStringLiteral("sqlite"), QStringLiteral("sqlite"), DI::FilePath, {}, 0},
        {QStringLiteral("SQLite 3"), QStringLiteral("sqlite-3"), QStringLiteral("sqlite"), DI::FilePath, {}, 0},
    };
    return kinds;
}

const ConnectionKind *findConnectionKind(const QString &name)
{
    // Linear search that returns the first exact match. "mysql-5", which is a protocol and not a
    // display name, gives nullptr.
    for (const ConnectionKind &kind : connectionKinds()) {
        if (kind.name == name)
            return &kind;
    }
    return nullptr;
}

QString familyOfKind(const QString &name)
{
    const ConnectionKind *kind = findConnectionKind(name);
    return kind ? kind->family : QString();
}

bool isFileKind(const QString &name)
{
    const ConnectionKind *kind = findConnectionKind(name);
    return kind && kind->databaseInput == DatabaseInput::FilePath;
}

int parseConnectionPort(const QString &text)
{
    bool ok = false;
    // Base 10 only: "0x10" or "3306abc" fail and give 0, and so does a value too large for an int.
    const int port = text.toInt(&ok, 10);
    return ok ? port : 0;
}

QString databaseToOpen(const QString &kind, const QString &database)
{
    // An all-space text counts as none, but a non-blank text is returned untrimmed.
    if (!database.trimmed().isEmpty())
        return database;
    const ConnectionKind *known = findConnectionKind(kind);
    return known ? known->defaultDatabase : QString();
}

ConnectionSettings connectionSettingsFor(const ConnectionValues &values, ConnectSite site)
{
    const ConnectionKind *kind = findConnectionKind(values.kind);
    const bool temporary = site == ConnectSite::ManagerTest || site == ConnectSite::ManagerDatabaseList;

    ConnectionSettings s;
    if (kind) {
        s.family = kind->family;
        s.protocol = kind->protocol;
    }
    const int port = parseConnectionPort(values.port);
    // Worked example: the MySQL 5 kind with port "" parses to 0, so s.port becomes 3306 while
    // portText is "0"; port "3307" gives 3307 for both. The SQLite kinds and unknown kinds default
    // to 0.
    s.port = port != 0 ? port : kind ? kind->defaultPort : 0;
    s.portText = QString::number(port);
    // True for every site except the connections grid.
    s.writePortBack = site != ConnectSite::ConnectionsGrid;
    // A blank charset leaves clientCharset empty, so the connection uses the client's default.
    if (!values.charset.trimmed().isEmpty())
        s.clientCharset = values.charset;
    s.host = values.host;
    s.user = values.user;
    s.password = values.password;
    // The database list always reads the catalogue of the kind's default database.
    s.database = databaseToOpen(values.kind, site == ConnectSite::ManagerDatabaseList ? QString() : values.database);
    // Off for the test and database-list connections; on for the shared connection and for
    // create-database.
    s.autoCommit = !temporary;
    return s;
}

bool needsPasswordPrompt(const ConnectionValues &values, ConnectSite site)
{
    // Example: ManagerConnect with kind "MySQL 5.x / MariaDB 5.x" and password "  " asks; the same
    // values with kind "SQLite 3", or at the database list, do not.
    return site != ConnectSite::ManagerDatabaseList && site != ConnectSite::CreateDatabase
        && values.password.trimmed().isEmpty()
        && !values.kind.contains(QLatin1String("SQLite"));
}

QString passwordWithPrompt(const ConnectionValues &values, ConnectSite site)
{
    if (!needsPasswordPrompt(values, site))
        return values.password;
    QString answer;
    // A cancelled box gives an empty password instead of stopping the sequence, and the open goes
    // on with it.
    if (!desktop::inputBox(languageTexts->value("senha"), languageTexts->value("digite_senha"), answer, true))
        return QString();
    return answer;
}

void applyConnectionSettings(db::Connection &connection, const ConnectionSettings &settings)
{
    // The reset comes first so nothing from an earlier use survives; each setter below writes a
    // value even when that value is empty or 0.
    connection.reset();
    connection.setProtocol(settings.protocol);
    connection.setTransactIsolation(db::TransactionIsolation::ReadCommitted);
    connection.setPort(settings.port);
    connection.setClientCharset(settings.clientCharset);
    connection.setHostName(settings.host);
    connection.setUser(settings.user);
    connection.setPassword(settings.password);
    connection.setDatabase(settings.database);
    connection.setAutoCommit(settings.autoCommit);
}

bool runMySqlSessionSettings()
{
    return runStatementScript(sql::mysqlSessionScript(), false, false);
}
