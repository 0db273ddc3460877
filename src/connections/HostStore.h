#pragma once
// The registered connections: the rows of the settings table "hosts" (every column text). The
// connection manager, the main window's list, the create-database dialogs and the tests read
// and write them here, through queries of the one statement sql::hostsStatement() on the
// settings database `dataModule->settingsDatabase`; values are bound, never pasted into SQL.
//
// The table has no key column: a row is found by all its values (the first of identical rows).
//
//   hosts::prepareQuery(*connections);           // a list: the statement, ordered by name and kind
//   const HostRow row = hosts::rowAt(*connections, connections->recNo());
//   hosts::update(row, changed);                 // the row with row's values gets changed's
//   list.setRecNo(hosts::find(list, changed));   // after reopening the list
//   hosts::remove(row);
#include "connections/ConnectionKinds.h"

#include <QList>
#include <QString>

namespace db {
class Dataset;
class Query;
} // namespace db

struct HostRow {
    QString name;
    QString type;
    QString host;
    QString port;
    QString login;
    QString password; // as stored: protected, plain (older rows) or empty (connections/StoredPassword.h)
    QString database;
    QString charset;
    QString collation;
    QString status = QStringLiteral("salvo");

    bool operator==(const HostRow &) const = default;
};

namespace hosts {

// Gives a query on the settings database the statement of the list (not opened).
void prepareQuery(db::Query &query);

// The row at a position of a list (a query of the statement, as filtered); an empty row when
// there is none.
HostRow rowAt(const db::Dataset &list, int row);
// The position in the list of the first row with every value of `key`; -1 when there is none.
int find(const db::Dataset &list, const HostRow &key);

// Every row of the table, in the list's order.
QList<HostRow> all();
// Stores a new row.
void insert(const HostRow &values);
// The first row with every value of `key` takes `values`. Throws db::SqlException when no row
// has them (deleted meanwhile); the table is then unchanged.
void update(const HostRow &key, const HostRow &values);
// Deletes the first row with every value of `key`; false when there is none.
bool remove(const HostRow &key);

// What connecting a stored row is configured from (the password read back from "senha").
ConnectionValues connectionValues(const HostRow &row);

} // namespace hosts
