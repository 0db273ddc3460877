/*
 * Builds the fixed statement texts the program sends for session work: reading the version and
 * charset variables, the MySQL session settings, the transaction wrappers for each family, the SQL
 * editor's script wrappers, and the pair of statements that reads a session id and stops that
 * session's query. Each function only returns text; nothing here runs a statement.
 */
#include "sql/SessionStatements.h"

namespace sql {

QString serverVersionStatement()
{
    return QStringLiteral("SHOW SESSION VARIABLES WHERE Variable_name = 'version_comment' OR "
                          "Variable_name = 'version'");
}

QString charsetVariablesStatement()
{
    return QStringLiteral(
        "SHOW SESSION VARIABLES WHERE Variable_name = 'character_set_connection' OR Variable_name = "
        "'character_set_database' OR Variable_name = 'collation_connection' OR Variable_name = "
        "'collation_database';");
}

QString mysqlSessionScript()
{
    return QStringLiteral(
        "SET wait_timeout=28800;SET GLOBAL wait_timeout=28800;SET GLOBAL max_allowed_packet=1073741824;");
}

TransactionStatements transactionStatements(const QString &family)
{
    if (family == QLatin1String("sqlite"))
        return {true, {QStringLiteral("BEGIN TRANSACTION;")}, {QStringLiteral("COMMIT;")}};
    if (family == QLatin1String("postgresql"))
        return {true, {QStringLiteral("BEGIN;")}, {QStringLiteral("COMMIT;")}};
    // For MySQL, autocommit goes off before START TRANSACTION, and the tail switches it back on
    // after COMMIT.
    if (family == QLatin1String("mysql"))
        return {true,
                {QStringLiteral("SET AUTOCOMMIT=OFF;"), QStringLiteral("START TRANSACTION;")},
                {QStringLiteral("COMMIT;"), QStringLiteral("SET AUTOCOMMIT=ON;")}};
    // Firebird gets no opening statement, only the COMMIT. Any family not named here gives known
    // false and both lists empty.
    if (family == QLatin1String("firebird"))
        return {true, {}, {QStringLiteral("COMMIT;")}};
    return {};
}

QString postgresqlEditorScript(const QString &script)
{
    return QStringLiteral("END TRANSACTION;\r\n") + script;
}

QString sqliteEditorScript(const QString &script)
{
    // The ";" after the line break ends the script's last statement when that statement has none,
    // so COMMIT stays a statement of its own.
    return QStringLiteral("BEGIN TRANSACTION;\r\n") + script + QStringLiteral("\r\n; COMMIT;\r\n");
}

QString connectionIdStatement()
{
    return QStringLiteral("SELECT CONNECTION_ID()");
}

QString killQueryStatement(qint64 connectionId)
{
    return QStringLiteral("KILL QUERY ") + QString::number(connectionId);
}

} // namespace sql
