/*
 * Reads and writes the "hosts" table of the settings database through db::Query. `kColumns` maps
 * each column name to a HostRow member. Each change opens its own query on the whole table, and
 * rows are found by comparing whole HostRows with `==`, not by a key.
 */
#include "connections/HostStore.h"

#include "connections/StoredPassword.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "sql/SettingsStatements.h"

#include <memory>

namespace hosts {

namespace {

// The columns of "hosts" and where each lives in a HostRow.
struct Column {
    const char *name;
    QString HostRow::*member;
};

// Ten columns; rowAt, find and writeValues all walk this same list.
constexpr Column kColumns[] = {
    {"nome", &HostRow::name},
    {"tipo", &HostRow::type},
    {"host", &HostRow::host},
    {"porta", &HostRow::port},
    {"login", &HostRow::login},
    {"senha", &HostRow::password},
    {"banco", &HostRow::database},
    {"charset", &HostRow::charset},
    {"collation", &HostRow::collation},
    {"status", &HostRow::status},
};

// The whole table, unfiltered, for one change.
std::unique_ptr<db::Query> openTable()
{
    auto table = std::make_unique<db::Query>(dataModule->settingsDatabase);
    prepareQuery(*table);
    table->open();
    return table;
}

void writeValues(db::Query &table, const HostRow &values)
{
    // A column the query lacks is skipped, so that member is not written.
    for (const Column &column : kColumns)
        if (table.fieldIndex(QLatin1String(column.name)) >= 0)
            table.setFieldValue(QLatin1String(column.name), values.*column.member);
}

} // namespace

void prepareQuery(db::Query &query)
{
    query.setSQL(sql::hostsStatement());
}

HostRow rowAt(const db::Dataset &list, int row)
{
    // A row index outside the list, like a missing field, yields empty texts rather than an error.
    const bool exists = row >= 0 && row < list.rowCount();
    HostRow values;
    for (const Column &column : kColumns) {
        const int field = list.fieldIndex(QLatin1String(column.name));
        values.*column.member = exists && field >= 0 ? list.text(row, field) : QString();
    }
    return values;
}

// The first row whose whole HostRow equals the key wins; of two identical rows, the later one is
// never found.
int find(const db::Dataset &list, const HostRow &key)
{
    for (int row = 0; row < list.rowCount(); ++row)
        if (rowAt(list, row) == key)
            return row;
    return -1;
}

QList<HostRow> all()
{
    const std::unique_ptr<db::Query> table = openTable();
    QList<HostRow> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows.append(rowAt(*table, row));
    return rows;
}

void insert(const HostRow &values)
{
    const std::unique_ptr<db::Query> table = openTable();
    table->append();
    writeValues(*table, values);
    table->post();
}

void update(const HostRow &key, const HostRow &values)
{
    const std::unique_ptr<db::Query> table = openTable();
    const int row = find(*table, key);
    // The key must still match a stored row exactly; a row changed since it was read no longer
    // matches, and the update throws.
    if (row < 0)
        throw db::SqlException(QStringLiteral("The registered connection is no longer stored"));
    table->setRecNo(row);
    table->edit();
    writeValues(*table, values);
    table->post();
}

bool remove(const HostRow &key)
{
    const std::unique_ptr<db::Query> table = openTable();
    const int row = find(*table, key);
    // Unlike update, a missing row is reported by returning false rather than by throwing.
    if (row < 0)
        return false;
    table->setRecNo(row);
    table->deleteCurrent();
    return true;
}

ConnectionValues connectionValues(const HostRow &row)
{
    // The stored password passes through readStoredPassword before it goes into ConnectionValues;
    // the other fields are copied as stored.
    return ConnectionValues{row.type, row.host, row.port, row.login, readStoredPassword(row.password), row.charset,
                            row.database};
}

} // namespace hosts
