/*
 * Prepares a query to read a whole table, and reads the server's version text through a read-only
 * query on serverConnection.
 */
#include "core/MySqlUtilities.h"

#include "core/DataModule.h"
#include "db/Query.h"
#include "db/SqlException.h"
#include "sql/DataQueries.h"
#include "sql/SessionStatements.h"

void prepareMySqlTableQuery(const QString &table, db::Query *query)
{
    query->close();
    // Both filters are cleared so a filter left from an earlier use of the query cannot hide rows
    // of the new table.
    query->setFilter(QString());
    query->setFilterFunction({});
    query->setSQL(sql::selectAllStatement(table));
}

void readServerVersion(QString &versionText)
{
    if (!serverConnection)
        throw db::SqlException(QStringLiteral("There is no connection to a server."));
    db::Query query(serverConnection);
    query.setReadOnly(true);
    query.setSQL(sql::serverVersionStatement());
    query.open();
    versionText.clear();
    if (query.rowCount() == 0)
        return;
    QString comment;
    QString version;
    // At most two rows are read, and any row not named version_comment is taken as the version.
    // Example: rows (version_comment, X) and (version, Y) give "X - Y".
    for (int row = 0; row < std::min(query.rowCount(), 2); ++row) {
        if (query.text(row, 0) == u"version_comment")
            comment = query.text(row, 1);
        else
            version = query.text(row, 1);
    }
    versionText = comment + QStringLiteral(" - ") + version;
}
