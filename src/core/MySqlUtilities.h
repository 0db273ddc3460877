#pragma once
// Small MySQL helpers of the main window and of connection loading.
#include <QString>

namespace db {
class Query;
}

// Prepares `query` (closed, unfiltered) to read every row of the table `table` in the current
// database; the query is not opened.
void prepareMySqlTableQuery(const QString &table, db::Query *query);
// "version_comment - version" of the server on `serverConnection`; either part is empty when the server
// does not report it, and the whole text is empty when it reports neither. Throws
// db::SqlException when the server cannot be asked.
void readServerVersion(QString &versionText);
