#include "db/Query.h"

#include "db/CellCodec.h"
#include "db/Connection.h"
#include "db/Driver.h"
#include "db/FilterExpression.h"
#include "db/SqlUpdateResolver.h"

namespace db {

struct Query::Private {
    Connection *connection = nullptr;
    QString sql;
    bool readOnly = false;
    QString updateTable;
    QString updateSchema;
    qint64 rowsAffected = 0;
};

Query::Query(Connection *connection, QObject *parent) : Dataset(parent), q(std::make_unique<Private>())
{
    q->connection = connection;
}

Query::~Query() = default;

void Query::setConnection(Connection *connection)
{
    if (connection == q->connection)
        return;
    q->connection = connection;
    // The writer made at opening holds the connection it writes through: changes still pending
    // go to the new one, and nothing is left pointing at the old one.
    if (updateResolver())
        setUpdateResolver(connection ? std::make_shared<SqlUpdateResolver>(connection, fields(), q->updateTable,
                                                                           q->updateSchema)
                                     : nullptr);
}

Connection *Query::connection() const
{
    return q->connection;
}

void Query::setSQL(const QString &sql)
{
    q->sql = sql;
}

QString Query::sql() const
{
    return q->sql;
}

void Query::setReadOnly(bool readOnly)
{
    q->readOnly = readOnly;
}

bool Query::readOnly() const
{
    return q->readOnly;
}

bool Query::isEditable() const
{
    return !q->readOnly;
}

void Query::setUpdateTable(const QString &table, const QString &schema)
{
    q->updateTable = table;
    q->updateSchema = schema;
}

static Driver *liveDriver(Connection *connection)
{
    if (!connection || !connection->connected() || !connection->driver())
        throw SqlException(QStringLiteral("Not connected"));
    return connection->driver();
}

void Query::open(const ServerStep &runServerStep)
{
    Driver *driver = liveDriver(q->connection);
    setUpdateResolver(nullptr);
    q->connection->log().add(q->sql);
    if (runServerStep) {
        Dataset result;
        result.beginLoad();
        try {
            runServerStep([&] { driver->query(q->sql, result); });
        } catch (...) {
            clear();
            throw;
        }
        beginLoad();
        takeLoadedRows(result);
    } else {
        beginLoad();
        try {
            driver->query(q->sql, *this);
        } catch (...) {
            endLoad();
            clear();
            throw;
        }
    }
    for (int i = 0; i < fieldCount(); ++i) {
        FieldDef &f = field(i);
        if (isNumericType(f.type) && f.alignment == (Qt::AlignLeft | Qt::AlignVCenter))
            f.alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    if (!q->readOnly) {
        auto resolver = std::make_shared<SqlUpdateResolver>(q->connection, fields(), q->updateTable, q->updateSchema);
        // A column whose changes would never be written is not offered for editing.
        for (int i = 0; i < fieldCount(); ++i)
            if (!resolver->writes(i))
                field(i).readOnly = true;
        setUpdateResolver(std::move(resolver));
    }
    // Through the connection: a wait may have closed it, and its driver with it.
    q->rowsAffected = q->connection->rowsAffected();
    endLoad();
    // A filter set while the query was closed may name a field the result lacks.
    if (!filter().isEmpty())
        FilterExpression::parse(filter()).bind([this](const QString &name) { return fieldIndex(name); });
}

void Query::close()
{
    setUpdateResolver(nullptr);
    clear();
}

bool Query::isOpen() const
{
    return active();
}

void Query::refresh()
{
    const int row = recNo();
    open();
    if (rowCount() > 0)
        setRecNo(std::clamp(row, 0, rowCount() - 1));
}

void Query::execSQL()
{
    Driver *driver = liveDriver(q->connection);
    q->connection->log().add(q->sql);
    driver->execute(q->sql);
    q->rowsAffected = driver->rowsAffected();
}

qint64 Query::rowsAffected() const
{
    return q->rowsAffected;
}

} // namespace db
