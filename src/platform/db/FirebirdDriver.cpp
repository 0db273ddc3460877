/*
 * Implements a database driver over the Firebird client C interface, attaching either to a server
 * or, in embedded mode, straight to a database file through the engine plugin. open attaches with
 * a parameter buffer and settles the SQL dialect. execute, query and executeBound all go through
 * run, which handles transaction statements itself and otherwise prepares, binds, executes and
 * streams rows to a RowSink. A transaction starts on demand when none is open; in auto-commit mode
 * without an explicit transaction, run commits it after each statement or rolls it back on
 * failure. m_tr, m_explicit and m_autoCommit are the state every transaction method reads and
 * changes.
 */
#include "db/FirebirdDriver.h"

#include "db/FirebirdClient.h"
#include "db/FirebirdText.h"
#include "db/FirebirdValues.h"

#include <QDate>
#include <QVariant>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace db {

using namespace firebird;

namespace {

// Used as the sqlsubtype of text parameters sent as UTF-8.
constexpr int CharsetUtf8 = 4;
// Used as the sqlsubtype of byte-array parameters, so their bytes are sent without character-set
// conversion.
constexpr int CharsetOctets = 1;
// The value fetch returns when the cursor has no more rows; it does not signal an error.
constexpr ISC_STATUS EndOfCursor = 100;
// Blob segments are written in pieces of at most this size, so 70000 bytes go as 32768, 32768 and
// 4464.
constexpr unsigned short SegmentSize = 32768;

// The transaction block of isc_start_multiple: one database and its parameters.
struct TransactionBlock {
    // The fields follow the order in which isc_start_multiple reads each block, so their order
    // matters.
    isc_db_handle *database;
    long length;
    const char *parameters;
};

// The two read-committed levels share read_committed with rec_version. Serializable uses
// consistency, and RepeatableRead and None both use concurrency.
QByteArray transactionParameters(TransactionIsolation isolation)
{
    QByteArray tpb;
    tpb.append(char(isc_tpb_version3));
    tpb.append(char(isc_tpb_write));
    // A lock conflict is reported at once instead of freezing the caller.
    tpb.append(char(isc_tpb_nowait));
    switch (isolation) {
    case TransactionIsolation::ReadUncommitted:
    case TransactionIsolation::ReadCommitted:
        tpb.append(char(isc_tpb_read_committed));
        tpb.append(char(isc_tpb_rec_version));
        break;
    case TransactionIsolation::Serializable:
        tpb.append(char(isc_tpb_consistency));
        break;
    case TransactionIsolation::RepeatableRead:
    case TransactionIsolation::None:
        tpb.append(char(isc_tpb_concurrency));
        break;
    }
    return tpb;
}

// Entries have the form key=value. The key is matched without case and without surrounding spaces,
// the first match wins, and the value is returned untrimmed for the caller to trim. A missing key
// gives empty text.
QString property(const QStringList &properties, const QString &name)
{
    for (const QString &p : properties) {
        const qsizetype eq = p.indexOf(u'=');
        if (eq > 0 && p.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return p.mid(eq + 1);
    }
    return {};
}

QByteArray bytesOf(const void *data, size_t size)
{
    return QByteArray(static_cast<const char *>(data), qsizetype(size));
}

// Strings are read as words, so "false", "no" and "" all give false. Any other type goes through
// QVariant::toBool.
bool booleanOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toLower();
        return t == u"true" || t == u"t" || t == u"1" || t == u"y" || t == u"yes";
    }
    return v.toBool();
}

} // namespace

// Holds the statement handle and its two descriptors. The destructor drops the handle and ignores
// the status, so every way out of runIn frees it.
struct FirebirdDriver::Statement {
    explicit Statement(const ClientApi &api) : api(api) {}
    ~Statement()
    {
        if (handle) {
            ISC_STATUS_ARRAY status;
            api.freeStatement(status, &handle, DSQL_drop);
        }
    }
    const ClientApi &api;
    isc_stmt_handle handle = 0;
    Descriptor out;
    Descriptor in;
};

FirebirdDriver::FirebirdDriver(bool embedded) : m_embedded(embedded) {}

// close is wrapped in try and catch so that no exception leaves the destructor.
FirebirdDriver::~FirebirdDriver()
{
    try {
        close();
    } catch (...) {
    }
}

const ClientApi &FirebirdDriver::api() const { return *m_api; }

void FirebirdDriver::requireOpen() const
{
    if (!m_db)
        throw SqlException(QStringLiteral("Not connected"));
}

void FirebirdDriver::open(const DriverSettings &settings)
{
    // Closing first means reopening does not leave the previous attachment behind.
    close();
    m_api = &clientApi();
    m_database = settings.database; // exactly as given, as the other drivers take a name
    if (m_database.isEmpty())
        throw SqlException(QStringLiteral("No database file is set for the connection"));
    // In embedded mode the file name alone is the attach string; otherwise attachString combines
    // it with the host and port.
    const QString attach = m_embedded ? m_database : attachString(settings.host, settings.port, m_database);

    const QString dialect = property(settings.properties, QStringLiteral("Dialect")).trimmed();
    const QString create = property(settings.properties, QStringLiteral("CreateNewDatabase")).trimmed();
    // The database is created before the attach below, so that attach opens the new file.
    if (!create.isEmpty())
        createDatabase(createDatabaseStatement(create, m_database, attach));

    ParameterBuffer dpb(QByteArray(1, char(isc_dpb_version1)));
    if (!settings.user.isEmpty())
        dpb.add(isc_dpb_user_name, settings.user.toUtf8());
    if (!settings.password.isEmpty())
        dpb.add(isc_dpb_password, settings.password.toUtf8());
    // Text always travels as UTF-8; the server converts from each column's character set.
    dpb.add(isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    dpb.addFlag(isc_dpb_utf8_filename);
    // The connect timeout is added only for server connections; embedded mode instead selects the
    // engine provider.
    if (m_embedded)
        dpb.add(isc_dpb_config, QByteArrayLiteral("Providers=Engine12"));
    else if (settings.connectTimeout > 0)
        dpb.addInteger(isc_dpb_connect_timeout, settings.connectTimeout);

    const QByteArray name = attach.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    api().attachDatabase(status, short(name.size()), name.constData(), &db, short(dpb.bytes().size()),
                         dpb.bytes().constData());
    if (failed(status)) {
        // Without its engine the client library only says that the database is unavailable.
        if (m_embedded && status[1] == isc_unavailable)
            throw statusError(api(), status, QStringLiteral("The embedded engine of %1 (its plugin Engine12) could not be "
                                                            "loaded").arg(clientLibraryName()));
        throw statusError(api(), status);
    }
    // The state is set only after the attach succeeds, so a failed open leaves the driver closed.
    m_db = db;
    m_tr = 0;
    m_explicit = false;
    m_rowsAffected = 0;
    try {
        // A Dialect property of "1" or "3" overrides the database. Otherwise the database is
        // asked, and if that fails the connection is closed rather than left half open.
        m_dialect = dialect == u"1" ? SQL_DIALECT_V5 : dialect == u"3" ? SQL_DIALECT_V6
                                                                        : static_cast<unsigned short>(databaseDialect());
    } catch (...) {
        close();
        throw;
    }
}

void FirebirdDriver::createDatabase(const QString &statement)
{
    const QByteArray text = statement.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // Both handles start at zero because the statement itself creates and attaches the database;
    // it always runs in dialect 3.
    api().executeImmediate(status, &db, &tr, 0, text.constData(), SQL_DIALECT_V6, nullptr);
    check(api(), status);
    // The new database is attached by the statement; the connection attaches to it anew.
    if (tr)
        api().commitTransaction(status, &tr);
    if (db)
        api().detachDatabase(status, &db);
}

// The reply holds the tag, a two-byte length and the value: tag, 01 00, 03 gives a length of 1 and
// a value of 3. Any value other than SQL_DIALECT_V5, or a reply without the item, counts as
// SQL_DIALECT_V6.
int FirebirdDriver::databaseDialect()
{
    const char items[] = {char(isc_info_db_sql_dialect), char(isc_info_end)};
    char reply[32] = {};
    ISC_STATUS_ARRAY status;
    api().databaseInfo(status, &m_db, short(sizeof items), items, short(sizeof reply), reply);
    check(api(), status);
    if (reply[0] != char(isc_info_db_sql_dialect))
        return SQL_DIALECT_V6;
    const int length = int(infoInteger(reply + 1, 2));
    const int value = int(infoInteger(reply + 3, length));
    return value == SQL_DIALECT_V5 ? SQL_DIALECT_V5 : SQL_DIALECT_V6;
}

void FirebirdDriver::close()
{
    if (!m_db)
        return;
    // Statuses are ignored here, and the handles are cleared even when the rollback or detach
    // fails.
    ISC_STATUS_ARRAY status;
    // Work not committed is lost with the connection, as on every server.
    if (m_tr)
        api().rollbackTransaction(status, &m_tr);
    m_tr = 0;
    api().detachDatabase(status, &m_db);
    m_db = 0;
    m_explicit = false;
}

void FirebirdDriver::beginTransaction()
{
    // Uses the isolation in force at the time, so setIsolation affects only the next transaction
    // started.
    const QByteArray tpb = transactionParameters(m_isolation);
    TransactionBlock block{&m_db, long(tpb.size()), tpb.constData()};
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = 0;
    api().startMultiple(status, &tr, 1, &block);
    check(api(), status);
    m_tr = tr;
}

void FirebirdDriver::endTransaction(bool commit, bool retain)
{
    // Does nothing when no transaction is open. On failure check throws before m_tr is cleared, so
    // the handle remains.
    if (!m_tr)
        return;
    ISC_STATUS_ARRAY status;
    if (commit)
        retain ? api().commitRetaining(status, &m_tr) : api().commitTransaction(status, &m_tr);
    else
        retain ? api().rollbackRetaining(status, &m_tr) : api().rollbackTransaction(status, &m_tr);
    check(api(), status);
    // A retaining commit or rollback keeps the same handle open, so m_tr and m_explicit stay as
    // they are.
    if (!retain) {
        m_tr = 0;
        m_explicit = false;
    }
}

void FirebirdDriver::setAutoCommit(bool on)
{
    const bool wasOn = m_autoCommit;
    m_autoCommit = on;
    // The transaction that auto-commit off kept open ends with it.
    if (m_db && on && !wasOn && !m_explicit)
        endTransaction(true, false);
}

void FirebirdDriver::setIsolation(TransactionIsolation isolation) { m_isolation = isolation; }

void FirebirdDriver::startTransaction()
{
    requireOpen();
    // A transaction already open, such as one kept from auto-commit off, is reused and only marked
    // explicit, so run no longer ends it after each statement.
    if (!m_tr)
        beginTransaction();
    m_explicit = true;
}

void FirebirdDriver::commit()
{
    requireOpen();
    endTransaction(true, false);
}

void FirebirdDriver::rollback()
{
    requireOpen();
    endTransaction(false, false);
}

// Commit and rollback statements map to endTransaction instead of going to the server. SET
// TRANSACTION runs with a new transaction handle, and the handle it returns becomes the
// connection's transaction.
void FirebirdDriver::runTransactionStatement(TransactionStatement kind, const QString &sql)
{
    switch (kind) {
    case TransactionStatement::Commit: endTransaction(true, false); break;
    case TransactionStatement::CommitRetain: endTransaction(true, true); break;
    case TransactionStatement::Rollback: endTransaction(false, false); break;
    case TransactionStatement::RollbackRetain: endTransaction(false, true); break;
    case TransactionStatement::SetTransaction: {
        if (m_tr)
            throw SqlException(QStringLiteral("A transaction is already active: commit or roll it back first"));
        const QByteArray text = sql.toUtf8();
        ISC_STATUS_ARRAY status;
        isc_tr_handle tr = 0;
        api().executeImmediate(status, &m_db, &tr, 0, text.constData(), m_dialect, nullptr);
        check(api(), status);
        m_tr = tr;
        m_explicit = true;
        break;
    }
    case TransactionStatement::None:
        break;
    }
}

void FirebirdDriver::execute(const QString &sql) { run(sql, nullptr, nullptr); }

void FirebirdDriver::query(const QString &sql, RowSink &sink) { run(sql, nullptr, &sink); }

void FirebirdDriver::executeBound(const QString &sql, const QList<QVariant> &values) { run(sql, &values, nullptr); }

void FirebirdDriver::run(const QString &sql, const QList<QVariant> *values, RowSink *sink)
{
    requireOpen();
    m_rowsAffected = 0;
    // CREATE DATABASE works without an attachment, so it is refused here and available only
    // through the property at open.
    if (isCreateDatabase(sql))
        throw SqlException(QStringLiteral("CREATE DATABASE runs without a connection: use the create-database property"));
    if (const TransactionStatement kind = transactionStatementOf(sql); kind != TransactionStatement::None) {
        runTransactionStatement(kind, sql);
        // The sink gets an empty field list, so a query caller still sees a result, one without
        // columns.
        if (sink)
            sink->setFields({});
        return;
    }
    // Decided before a transaction might be started below, so whether run owns this transaction
    // depends only on the mode and the explicit flag.
    const bool ownTransaction = m_autoCommit && !m_explicit;
    if (!m_tr)
        beginTransaction();
    try {
        // The Statement is scoped inside the try, so its handle is dropped before the commit or
        // rollback below.
        Statement statement(api());
        runIn(statement, sql, values, sink);
    } catch (...) {
        if (ownTransaction) {
            ISC_STATUS_ARRAY status;
            // The rollback status is ignored so that the original exception is the one rethrown.
            api().rollbackTransaction(status, &m_tr);
            m_tr = 0;
        }
        throw;
    }
    if (ownTransaction) {
        try {
            endTransaction(true, false);
        } catch (...) {
            // When the commit fails, the transaction is rolled back and the commit's error is
            // rethrown.
            ISC_STATUS_ARRAY status;
            api().rollbackTransaction(status, &m_tr);
            m_tr = 0;
            throw;
        }
    }
}

namespace {

// Reads the reply as tag, two-byte length and value. A missing item gives 0, which matches no
// select type, so runIn takes the execute2 path.
int statementType(const ClientApi &api, isc_stmt_handle &handle)
{
    const char items[] = {char(isc_info_sql_stmt_type), char(isc_info_end)};
    char reply[16] = {};
    ISC_STATUS_ARRAY status;
    api.sqlInfo(status, &handle, short(sizeof items), items, short(sizeof reply), reply);
    check(api, status);
    if (reply[0] != char(isc_info_sql_stmt_type))
        return 0;
    const int length = int(infoInteger(reply + 1, 2));
    return int(infoInteger(reply + 3, length));
}

} // namespace

// The steps run in this order: allocate, prepare (which also describes the output columns into
// out), enlarge out and describe again if needed, allocate the value buffers, read the statement
// type, bind parameters, then execute.
void FirebirdDriver::runIn(Statement &statement, const QString &sql, const QList<QVariant> *values, RowSink *sink)
{
    ISC_STATUS_ARRAY status;
    api().allocateStatement(status, &m_db, &statement.handle);
    check(api(), status);
    // Length 0: the text is zero-terminated, so statements of any length pass.
    const QByteArray text = sql.toUtf8();
    api().prepare(status, &m_tr, &statement.handle, 0, text.constData(), m_dialect, statement.out.get());
    check(api(), status);
    // prepare reports the full column count even when out holds fewer entries. For example, with
    // 35 columns and room for 20, out is grown to 35 and described again.
    if (statement.out.count() > statement.out.capacity()) {
        statement.out.reserve(statement.out.count());
        api().describe(status, &statement.handle, 1, statement.out.get());
        check(api(), status);
    }
    statement.out.allocateBuffers();
    const int type = statementType(api(), statement.handle);
    if (values)
        bindParameters(statement, *values);
    // Without values no input descriptor is passed to execute.
    const XSQLDA *in = values ? statement.in.get() : nullptr;

    QList<FieldDef> fields;
    for (int i = 0; i < statement.out.count(); ++i)
        fields.append(fieldOf(statement.out.var(i)));
    const int columns = int(fields.size());
    // These vectors are reused for every row; cells keeps each value's bytes alive until addRow
    // returns.
    std::vector<QByteArray> cells(static_cast<size_t>(columns));
    std::vector<const char *> data(static_cast<size_t>(columns));
    std::vector<unsigned long> lengths(static_cast<size_t>(columns));
    auto emitRow = [&] {
        for (int c = 0; c < columns; ++c) {
            const XSQLVAR &var = statement.out.var(c);
            const bool null = isNull(var);
            // Blobs are read within the current transaction, one whole blob per cell.
            cells[size_t(c)] = null ? QByteArray() : isBlob(var) ? readBlob(blobId(var)) : valueText(var);
            // Empty but not NULL: a pointer to an empty text.
            data[size_t(c)] = null ? nullptr : cells[size_t(c)].constData();
            lengths[size_t(c)] = null ? 0 : static_cast<unsigned long>(cells[size_t(c)].size());
        }
        sink->addRow(data.data(), lengths.data());
    };

    // For a select, execute opens the cursor and fetch reads one row per call; the number of rows
    // fetched becomes m_rowsAffected.
    if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
        api().execute(status, &m_tr, &statement.handle, 1, in);
        check(api(), status);
        if (sink)
            sink->setFields(fields);
        qint64 rows = 0;
        for (;;) {
            const ISC_STATUS result = api().fetch(status, &statement.handle, 1, statement.out.get());
            if (result == EndOfCursor)
                break;
            // Any result other than end of cursor is checked against the status, so a failed fetch
            // throws.
            check(api(), status);
            ++rows;
            if (sink)
                emitRow();
        }
        m_rowsAffected = rows;
        return;
    }
    // Statements with one row of output: EXECUTE PROCEDURE, INSERT ... RETURNING.
    const XSQLDA *out = columns > 0 ? statement.out.get() : nullptr;
    api().execute2(status, &m_tr, &statement.handle, 1, in, out);
    check(api(), status);
    m_rowsAffected = affectedRows(statement, type);
    if (sink) {
        sink->setFields(fields);
        if (out)
            emitRow();
    }
}

// The reply is a tag, a two-byte total, then items of tag, two-byte length and value. The loop
// stops before an item header could run past the buffer. An insert, update or delete returns its
// own count, and any other type gets the sum. A failed call gives 0.
qint64 FirebirdDriver::affectedRows(Statement &statement, int type)
{
    const char items[] = {char(isc_info_sql_records), char(isc_info_end)};
    char reply[64] = {};
    ISC_STATUS_ARRAY status;
    api().sqlInfo(status, &statement.handle, short(sizeof items), items, short(sizeof reply), reply);
    if (failed(status) || reply[0] != char(isc_info_sql_records))
        return 0;
    qint64 inserted = 0, updated = 0, deleted = 0;
    const int total = int(infoInteger(reply + 1, 2));
    for (int pos = 3; pos < 3 + total && pos < int(sizeof reply) - 3;) {
        const char item = reply[pos];
        if (item == char(isc_info_end))
            break;
        const int length = int(infoInteger(reply + pos + 1, 2));
        const qint64 value = infoInteger(reply + pos + 3, length);
        if (item == char(isc_info_req_insert_count))
            inserted = value;
        else if (item == char(isc_info_req_update_count))
            updated = value;
        else if (item == char(isc_info_req_delete_count))
            deleted = value;
        pos += 3 + length;
    }
    switch (type) {
    case isc_info_sql_stmt_insert: return inserted;
    case isc_info_sql_stmt_update: return updated;
    case isc_info_sql_stmt_delete: return deleted;
    default: return inserted + updated + deleted;
    }
}

void FirebirdDriver::bindParameters(Statement &statement, const QList<QVariant> &values)
{
    ISC_STATUS_ARRAY status;
    Descriptor &in = statement.in;
    // Describes the parameters to learn their count and declared types, and enlarges the
    // descriptor as runIn does for out.
    api().describeBind(status, &statement.handle, 1, in.get());
    check(api(), status);
    if (in.count() > in.capacity()) {
        in.reserve(in.count());
        api().describeBind(status, &statement.handle, 1, in.get());
        check(api(), status);
    }
    // The count must match exactly; extra or missing values are an error, not padded or dropped.
    if (in.count() != values.size())
        throw SqlException(QStringLiteral("The statement has %1 parameters but %2 values were given")
                               .arg(in.count())
                               .arg(values.size()));
    for (int i = 0; i < in.count(); ++i) {
        const QVariant &v = values.at(i);
        XSQLVAR &var = in.var(i);
        // An invalid or null QVariant sends NULL, whatever the parameter's declared type.
        if (!v.isValid() || v.isNull()) {
            in.setNull(i);
            continue;
        }
        auto setText = [&](const QByteArray &bytes, int charset) {
            // sqllen is a short, so a text parameter can be at most 32767 bytes long.
            if (bytes.size() > std::numeric_limits<ISC_SHORT>::max())
                throw SqlException(QStringLiteral("A value of %1 bytes is too long for a parameter").arg(bytes.size()));
            var.sqltype = SQL_TEXT;
            var.sqlsubtype = ISC_SHORT(charset);
            var.sqlscale = 0;
            var.sqllen = ISC_SHORT(bytes.size());
            in.setData(i, bytes);
        };
        auto setInteger = [&](qint64 n) {
            var.sqltype = SQL_INT64;
            var.sqlscale = 0;
            var.sqllen = sizeof(ISC_INT64);
            in.setData(i, bytesOf(&n, sizeof n));
        };
        // The low bit of sqltype is the nullable flag, so it is masked off before the type is
        // compared.
        const int described = var.sqltype & ~1;
        // A blob parameter is first written as a blob in the current transaction, and only its id
        // is passed.
        if (described == SQL_BLOB) {
            const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
            const ISC_QUAD id = writeBlob(bytes);
            var.sqltype = SQL_BLOB;
            var.sqllen = sizeof(ISC_QUAD);
            in.setData(i, bytesOf(&id, sizeof id));
            continue;
        }
        if (described == SQL_BOOLEAN) {
            const FB_BOOLEAN b = booleanOf(v) ? FB_TRUE : FB_FALSE;
            var.sqltype = SQL_BOOLEAN;
            var.sqllen = sizeof b;
            in.setData(i, bytesOf(&b, sizeof b));
            continue;
        }
        // Otherwise the var's type is rewritten to the type the value carries, and the server
        // converts it to the parameter's declared type.
        switch (v.typeId()) {
        case QMetaType::Bool:
            setInteger(v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Short:
        case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
            setInteger(v.toLongLong());
            break;
        case QMetaType::ULongLong:
            // Values above the qint64 range, such as 18446744073709551615, are sent as decimal
            // text.
            if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
                setText(QByteArray::number(v.toULongLong()), CharsetUtf8);
            else
                setInteger(v.toLongLong());
            break;
        case QMetaType::Double: case QMetaType::Float: {
            const double d = v.toDouble();
            // NaN and infinity are sent as NULL.
            if (!std::isfinite(d)) {
                in.setNull(i);
                break;
            }
            var.sqltype = SQL_DOUBLE;
            var.sqlscale = 0;
            var.sqllen = sizeof d;
            in.setData(i, bytesOf(&d, sizeof d));
            break;
        }
        case QMetaType::QByteArray:
            setText(v.toByteArray(), CharsetOctets);
            break;
        case QMetaType::QDate:
            // Dates and times go as text in ISO form for the server to convert.
            setText(v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1(), CharsetUtf8);
            break;
        case QMetaType::QTime:
            setText(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1(), CharsetUtf8);
            break;
        case QMetaType::QDateTime:
            setText(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1(), CharsetUtf8);
            break;
        default:
            setText(v.toString().toUtf8(), CharsetUtf8);
            break;
        }
    }
}

// Creates the blob in the current transaction and writes it in segments. On a failed segment the
// error is captured before cancelBlob overwrites the status, the blob is cancelled, and the first
// error is thrown. Empty bytes give a blob with no segments.
ISC_QUAD FirebirdDriver::writeBlob(const QByteArray &bytes)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    api().createBlob(status, &m_db, &m_tr, &blob, &id, 0, nullptr);
    check(api(), status);
    for (qsizetype pos = 0; pos < bytes.size(); pos += SegmentSize) {
        const auto length = static_cast<unsigned short>(std::min<qsizetype>(SegmentSize, bytes.size() - pos));
        api().putSegment(status, &blob, length, bytes.constData() + pos);
        if (failed(status)) {
            const SqlException error = statusError(api(), status);
            api().cancelBlob(status, &blob);
            throw error;
        }
    }
    api().closeBlob(status, &blob);
    check(api(), status);
    return id;
}

QByteArray FirebirdDriver::readBlob(ISC_QUAD id)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    api().openBlob(status, &m_db, &m_tr, &blob, &id, 0, nullptr);
    check(api(), status);
    QByteArray bytes;
    std::vector<char> buffer(SegmentSize);
    for (;;) {
        unsigned short length = 0;
        const ISC_STATUS result = api().getSegment(status, &blob, &length, SegmentSize, buffer.data());
        // isc_segment means the buffer held only part of a segment and more follows; it is
        // appended just like a full segment. isc_segstr_eof ends the loop, and any other result
        // throws after the blob is closed.
        if (result != 0 && result != isc_segment) {
            if (result == isc_segstr_eof)
                break;
            const SqlException error = statusError(api(), status);
            api().closeBlob(status, &blob);
            throw error;
        }
        bytes.append(buffer.data(), length);
    }
    api().closeBlob(status, &blob);
    return bytes;
}

// Doubles each single quote for use inside a quoted literal, so it's becomes it''s.
QString FirebirdDriver::escapeString(const QString &value) const
{
    QString escaped = value;
    return escaped.replace(u'\'', QLatin1String("''"));
}

QString FirebirdDriver::serverVersion() const
{
    if (!m_db)
        return {};
    const char items[] = {char(isc_info_firebird_version), char(isc_info_end)};
    char reply[512] = {};
    ISC_STATUS_ARRAY status;
    // A local copy of the handle is passed because this method is const. Any failure gives empty
    // text, not an exception.
    isc_db_handle db = m_db;
    api().databaseInfo(status, &db, short(sizeof items), items, short(sizeof reply), reply);
    if (failed(status))
        return {};
    return infoText(QByteArray(reply, sizeof reply), char(isc_info_firebird_version), true);
}

QStringList FirebirdDriver::databaseNames()
{
    requireOpen();
    // A Firebird server keeps no list of its databases: the connection knows its own.
    return {m_database};
}

} // namespace db
