#pragma once
// Readers of the MySQL / MariaDB catalogue of the open connection `serverConnection` into the main
// window's in-memory lists, and the name lists they rebuild (tableNameList, viewNameList,
// functionNameList, procedureNameList, triggerNameList, eventNameList, fieldNameList, collationNameList).
//
//   loadTables(tablesGrid, tables);      // the rows of `tables`, tableNameList, grid layout
//
// Every reader works on the connection's current database, runs one catalogue statement on a
// query of its own and throws db::SqlException when the server refuses it. A grid argument is
// the view that shows `dataset`; it may be null (no layout). The readers bind it to a
// db::DatasetModel over `dataset` when it shows anything else, so a caller that follows the
// grid's selection connects after the first read. Main thread only.
#include "core/MariaDbDdl.h"

#include <QString>
#include <QVariant>

class QTableView;
namespace db {
class Dataset;
}

void loadCollations();
// Also marks the row of `currentDatabase` (MARCADO = 1) and sets currentDatabaseRow (1-based).
void loadDatabases(QTableView *grid, db::Dataset *dataset, const QString &currentDatabase);
void loadTables(QTableView *grid, db::Dataset *dataset);
void loadViews(QTableView *grid, db::Dataset *dataset);
void loadRoutines(QTableView *grid, db::Dataset *dataset);
void loadTriggers(QTableView *grid, db::Dataset *dataset);
void loadEvents(QTableView *grid, db::Dataset *dataset);
// The password hash columns stay hidden.
void loadUserAccounts(QTableView *grid, db::Dataset *dataset);
// An empty name gives the empty field list with its columns.
void loadTableFields(const QString &table, db::Dataset *dataset);
void loadViewFields(const QString &view, QTableView *grid, db::Dataset *dataset);
// Keys and foreign keys parsed out of a table's CREATE TABLE text.
void loadIndexes(const QString &DDL, db::Dataset *dataset);
void loadForeignKeys(const QString &DDL, db::Dataset *dataset);

// A column default as information_schema.COLUMNS of MariaDB 10.2.7 and later reports it (a
// quoted literal, NULL, current_timestamp(n), a number or an expression) in the form the
// field editor writes back: the literal's value, "NULL", "CURRENT_TIMESTAMP[(n)]", the rest
// unchanged. A null default (no default at all) stays null.
QVariant normalizeMariaDbDefault(const QVariant &columnDefault);
// True when the server of `serverConnection` reports column defaults as SQL text (MariaDB 10.2.7+).
bool serverReportsDefaultsAsSql();
// True when the server of `serverConnection` is MariaDB of that version or later (10.5.10 as 100510).
bool serverIsMariaDbSince(int version);
