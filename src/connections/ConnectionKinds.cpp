#include "connections/ConnectionKinds.h"

#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/uDBUtils.h"
#include "core/uDados.h"
#include "db/Connection.h"
#include "desktop/Desktop.h"
#include "sql/SessionStatements.h"

#include <QApplication>
#include <memory>

const QList<ConnectionKind> &connectionKinds()
{
    using DI = DatabaseInput;
    static const QList<ConnectionKind> kinds = {
        {QStringLiteral("Firebird 1.5"), QStringLiteral("firebird-1.5"), QStringLiteral("firebird"), DI::FilePath, {}},
        {QStringLiteral("Firebird 2.0"), QStringLiteral("firebird-2.0"), QStringLiteral("firebird"), DI::FilePath, {}},
        {QStringLiteral("Firebird 2.1"), QStringLiteral("firebird-2.1"), QStringLiteral("firebird"), DI::FilePath, {}},
        {QStringLiteral("Firebird 2.5"), QStringLiteral("firebird-2.5"), QStringLiteral("firebird"), DI::FilePath, {}},
        {QStringLiteral("Firebird Embedded 1.5"), QStringLiteral("firebirdd-1.5"), QStringLiteral("firebird"), DI::FilePath, {}},
        {QStringLiteral("Firebird Embedded 2.0"), QStringLiteral("firebirdd-2.0"), QStringLiteral("firebird"), DI::FilePath, {}},
        {QStringLiteral("Firebird Embedded 2.1"), QStringLiteral("firebirdd-2.1"), QStringLiteral("firebird"), DI::FilePath, {}},
        {QStringLiteral("Firebird Embedded 2.5"), QStringLiteral("firebirdd-2.5"), QStringLiteral("firebird"), DI::FilePath, {}},
        {QStringLiteral("Interbase 6"), QStringLiteral("interbase-6"), QStringLiteral("firebird"), DI::FilePath, {}},
        {QStringLiteral("MySQL 4.0 / 3.x"), QStringLiteral("mysql"), QStringLiteral("mysql"), DI::Name, QStringLiteral("information_schema")},
        {QStringLiteral("MySQL 4.1"), QStringLiteral("mysql-4.1"), QStringLiteral("mysql"), DI::Name, QStringLiteral("information_schema")},
        {QStringLiteral("MySQL 5.x / MariaDB 5.x"), QStringLiteral("mysql-5"), QStringLiteral("mysql"), DI::Name, QStringLiteral("information_schema")},
        {QStringLiteral("PostgreSQL 7"), QStringLiteral("postgresql-7"), QStringLiteral("postgresql"), DI::Name, QStringLiteral("template1")},
        {QStringLiteral("PostgreSQL 8"), QStringLiteral("postgresql-8"), QStringLiteral("postgresql"), DI::Name, QStringLiteral("template1")},
        {QStringLiteral("PostgreSQL 9"), QStringLiteral("postgresql-9"), QStringLiteral("postgresql"), DI::Name, QStringLiteral("template1")},
        {QStringLiteral("SQLite"), QStringLiteral("sqlite"), QStringLiteral("sqlite"), DI::FilePath, {}},
        {QStringLiteral("SQLite 3"), QStringLiteral("sqlite-3"), QStringLiteral("sqlite"), DI::FilePath, {}},
    };
    return kinds;
}

const ConnectionKind *findConnectionKind(const QString &name)
{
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
    const int port = text.toInt(&ok, 10);
    return ok ? port : 0;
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
    s.port = parseConnectionPort(values.port);
    s.portText = QString::number(s.port);
    s.writePortBack = site != ConnectSite::ConnectionsGrid;
    s.clearProperties = temporary;
    if (!values.charset.trimmed().isEmpty())
        s.clientCharset = values.charset;
    s.host = values.host;
    s.user = values.user;
    s.password = values.password;

    const bool useGivenDatabase = site != ConnectSite::ManagerDatabaseList && !values.database.trimmed().isEmpty();
    if (useGivenDatabase)
        s.database = values.database;
    else if (kind && !kind->defaultDatabase.isEmpty())
        s.database = kind->defaultDatabase;

    if (temporary)
        s.autoCommit = false;
    return s;
}

bool needsPasswordPrompt(const ConnectionValues &values, ConnectSite site)
{
    return site != ConnectSite::ManagerDatabaseList && values.password.trimmed().isEmpty()
        && !values.kind.contains(QLatin1String("SQLite"));
}

QString passwordWithPrompt(const ConnectionValues &values, ConnectSite site)
{
    if (!needsPasswordPrompt(values, site))
        return values.password;
    QString answer;
    if (!desktop::inputBox(Idioma->value("senha"), Idioma->value("digite_senha"), answer, true))
        return QString();
    return answer;
}

void applyConnectionSettings(db::Connection &connection, const ConnectionSettings &settings)
{
    if (settings.protocol)
        connection.setProtocol(*settings.protocol);
    connection.setTransactIsolation(db::TransactionIsolation::ReadCommitted);
    if (settings.port != 0)
        connection.setPort(settings.port);
    if (settings.clearProperties)
        connection.setProperties({});
    if (settings.clientCharset)
        connection.setClientCharset(*settings.clientCharset);
    connection.setHostName(settings.host);
    connection.setUser(settings.user);
    connection.setPassword(settings.password);
    if (settings.database)
        connection.setDatabase(*settings.database);
    if (settings.autoCommit)
        connection.setAutoCommit(*settings.autoCommit);
}

ConnectionSettings configureConnection(db::Connection &connection, ConnectionValues values, ConnectSite site)
{
    values.password = passwordWithPrompt(values, site);
    const ConnectionSettings settings = connectionSettingsFor(values, site);
    applyConnectionSettings(connection, settings);
    return settings;
}

bool runMySqlSessionSettings()
{
    return ExecutaSQL(sql::mysqlSessionScript(), false, false);
}

void applyAfterConnectSettings(const QString &family, const QString &kind)
{
    Conectado = QStringLiteral("sim");
    if (family == QLatin1String("mysql")) {
        // ExecutaSQL wraps the script by `TipoBanco`, which must already name this family.
        TipoBanco = family;
        runMySqlSessionSettings();
    }
    QueryAux->setConnection(Conexao);
    QueryMeta->setConnection(Conexao);
    ProcessadorSQL->setConnection(Conexao);
    if (family == QLatin1String("firebird") || family == QLatin1String("postgresql"))
        ProcessadorSQL->setDelimiterType(db::DelimiterType::SetTerm);
    else if (family == QLatin1String("mysql"))
        ProcessadorSQL->setDelimiterType(db::DelimiterType::Delimiter);
    QueryMeta->close();
    QueryAux->close();
    TipoBanco = family;
    TipoConexao = kind;
}

void showConnectFailure(const QString &exceptionMessage)
{
    showError(systemFailureText(Idioma->value("erro_conectar"), exceptionMessage));
}

namespace {

// `ConexaoTemporaria` for the length of one manager action; freed on every path.
class TemporaryConnection {
public:
    TemporaryConnection()
    {
        delete ConexaoTemporaria;
        ConexaoTemporaria = new db::Connection;
    }
    ~TemporaryConnection()
    {
        delete ConexaoTemporaria;
        ConexaoTemporaria = nullptr;
    }
    TemporaryConnection(const TemporaryConnection &) = delete;
    TemporaryConnection &operator=(const TemporaryConnection &) = delete;
    db::Connection &operator*() const { return *ConexaoTemporaria; }
};

} // namespace

bool testConnection(const ConnectionValues &values, QString *portText)
{
    ConnectionValues prompted = values;
    prompted.password = passwordWithPrompt(values, ConnectSite::ManagerTest);

    TemporaryConnection connection;
    const ConnectionSettings settings = connectionSettingsFor(prompted, ConnectSite::ManagerTest);
    if (portText)
        *portText = settings.portText;
    applyConnectionSettings(*connection, settings);
    WaitCursor cursor;
    try {
        (*connection).connect();
        (*connection).disconnect();
    } catch (const db::SqlException &e) {
        cursor.restore();
        showConnectFailure(e.message());
        return false;
    }
    cursor.restore();
    showInformation(Idioma->value("dcon_c1"));
    return true;
}

std::optional<QStringList> listServerDatabases(const ConnectionValues &values, QString *portText)
{
    TemporaryConnection connection;
    const ConnectionSettings settings = connectionSettingsFor(values, ConnectSite::ManagerDatabaseList);
    if (portText)
        *portText = settings.portText;
    applyConnectionSettings(*connection, settings);
    WaitCursor cursor;
    std::optional<QStringList> names;
    try {
        (*connection).connect();
        names = (*connection).databaseNames();
    } catch (const db::SqlException &) {
        // The list stays as it was; a wrong password here is not worth a box.
    }
    return names;
}
