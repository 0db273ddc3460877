#include "db/SqliteDriver.h"

#include "sql/Quoting.h"
#include "db/SqlException.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <sqlite3.h>
#include <vector>

namespace db {

namespace {

// Finalizes the statement whenever it goes out of scope, including when fail() throws while it is
// held.
struct StatementDeleter {
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Uses the extended code because open() switches extended result codes on. Without a handle the
// code is SQLITE_MISUSE and the text is fixed. "HY000" is the general-error SQLSTATE.
[[noreturn]] void fail(sqlite3 *db)
{
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_MISUSE;
    const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no database open");
    throw SqlException(code, QStringLiteral("HY000"), text);
}

// Prepares the next statement of the text at *tail; nullptr when only blanks and comments remain.
StatementPtr prepareNext(sqlite3 *db, const char **tail, const char *end)
{
    // sqlite3_prepare_v2 yields no statement for a stretch holding none, such as a lone ";" or
    // trailing blanks. It still moves next past it, so the loop goes on until a statement is found
    // or the text ends.
    while (*tail < end) {
        sqlite3_stmt *raw = nullptr;
        const char *next = nullptr;
        if (sqlite3_prepare_v2(db, *tail, static_cast<int>(end - *tail), &raw, &next) != SQLITE_OK)
            fail(db);
        *tail = next;
        if (raw)
            return StatementPtr(raw);
    }
    return nullptr;
}

// Rows are stepped through and dropped; any result other than SQLITE_DONE throws.
int stepAll(sqlite3 *db, sqlite3_stmt *stmt)
{
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(db);
    return rc;
}

// COMMIT, END or either with TRANSACTION, as the statement's text is.
bool isCommit(const char *statement)
{
    // Anchored so that only a whole statement matches: "commit ;" and "End Transaction" match,
    // while "COMMIT WORK" and "SAVEPOINT x" do not.
    static const QRegularExpression commit(QStringLiteral("^\\s*(COMMIT|END)(\\s+TRANSACTION)?\\s*;?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return commit.match(QString::fromUtf8(statement)).hasMatch();
}

int declaredSize(const QString &decl)
{
    // The first number in parentheses: "VARCHAR(40)" gives 40 and "DECIMAL(10,2)" gives 10.
    // Without parentheses the result is 0.
    static const QRegularExpression size(QStringLiteral("\\(\\s*(\\d+)"));
    const auto m = size.match(decl);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

int declaredDecimals(const QString &decl)
{
    // The second number in parentheses: "DECIMAL(10,2)" gives 2, while "DECIMAL(10)" gives 0.
    static const QRegularExpression scale(QStringLiteral("\\(\\s*\\d+\\s*,\\s*(\\d+)"));
    const auto m = scale.match(decl);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The field type of a declared column type, after SQLite's own affinity rules with the usual
// date and time names on top.
FieldType typeOfDeclaration(const QString &declared)
{
    // The order of the tests decides overlaps: DATETIME and TIMESTAMP are caught before DATE, and
    // DATE before TIME. CHAR is caught before TEXT, and an empty declaration falls to Blob.
    const QString d = declared.toUpper();
    if (d.contains(QLatin1String("BOOL")))
        return FieldType::Boolean;
    // "INT" gives Integer. The exact name "INTEGER" gives LargeInt because such a column can hold
    // 64-bit values, and so do "BIGINT" and "INT8".
    if (d.contains(QLatin1String("INT")))
        return d.contains(QLatin1String("BIG")) || d.contains(QLatin1String("INT8")) || d == QLatin1String("INTEGER")
                   ? FieldType::LargeInt
                   : FieldType::Integer;
    if (d.contains(QLatin1String("DATETIME")) || d.contains(QLatin1String("TIMESTAMP")))
        return FieldType::DateTime;
    if (d.contains(QLatin1String("DATE")))
        return FieldType::Date;
    if (d.contains(QLatin1String("TIME")))
        return FieldType::Time;
    // "VARCHAR(40)" is a String of size 40, while a bare "VARCHAR" has no size and becomes Memo.
    if (d.contains(QLatin1String("CHAR")))
        return declaredSize(d) > 0 ? FieldType::String : FieldType::Memo;
    if (d.contains(QLatin1String("CLOB")) || d.contains(QLatin1String("TEXT")))
        return FieldType::Memo;
    if (d.contains(QLatin1String("BLOB")) || d.isEmpty())
        return FieldType::Blob;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB")))
        return FieldType::Float;
    if (d.contains(QLatin1String("DEC")) || d.contains(QLatin1String("NUMERIC")) || d.contains(QLatin1String("MONEY")))
        return FieldType::Decimal;
    return FieldType::String;
}

// Maps the storage class of a value; text and NULL both give Memo.
FieldType typeOfValue(int sqliteType)
{
    switch (sqliteType) {
    case SQLITE_INTEGER:
        return FieldType::LargeInt;
    case SQLITE_FLOAT:
        return FieldType::Float;
    case SQLITE_BLOB:
        return FieldType::Blob;
    default:
        return FieldType::Memo;
    }
}

QByteArray bindText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QTime:
        return v.toTime().toString(v.toTime().msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss")).toUtf8();
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return (dt.date().toString(Qt::ISODate) + QLatin1Char(' ')
                + dt.time().toString(dt.time().msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss")))
            .toUtf8();
    }
    default:
        return v.toString().toUtf8();
    }
}

} // namespace

// changes holds the row count of the last statement run by execute(), query() or executeBound().
struct SqliteDriver::Private {
    sqlite3 *db = nullptr;
    bool autoCommit = true;
    TransactionIsolation isolation = TransactionIsolation::None;
    qint64 changes = 0;
    // Transactions opened by startTransaction(): false for BEGIN, true for a savepoint.
    std::vector<bool> nesting;

    // sqlite3_exec runs every statement of the text, so rollback() can send two at once. The error
    // buffer is copied before being freed.
    void run(const char *sql)
    {
        char *error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const QString text = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
            sqlite3_free(error);
            throw SqlException(sqlite3_extended_errcode(db), QStringLiteral("HY000"), text);
        }
    }
    bool inTransaction() const { return db && sqlite3_get_autocommit(db) == 0; }
    // The name comes from the stack depth after the savepoint's entry is pushed, and commit() and
    // rollback() read it before popping. For example, BEGIN then a nested start gives depth 2, so
    // "qova_sp2" is used for SAVEPOINT and again for RELEASE.
    QByteArray savepointName() const { return "qova_sp" + QByteArray::number(static_cast<int>(nesting.size())); }
    // With auto-commit off and an isolation level a transaction is always open; with the
    // isolation None the script's own BEGIN / COMMIT decide.
    void reopenImplicit()
    {
        // Does nothing when auto-commit is on, when the isolation is None, or when a transaction
        // is already open.
        if (!autoCommit && isolation != TransactionIsolation::None && !inTransaction())
            run("BEGIN");
    }
    void requireOpen() const
    {
        if (!db)
            throw SqlException(QStringLiteral("Not connected"));
    }
};

SqliteDriver::SqliteDriver() : d(std::make_unique<Private>())
{
}

SqliteDriver::~SqliteDriver()
{
    close();
}

Family SqliteDriver::family() const
{
    return Family::SQLite;
}

// Closing first releases any earlier handle, so open() may be called again.
void SqliteDriver::open(const DriverSettings &settings)
{
    close();
    const QByteArray path = settings.database.toUtf8();
    sqlite3 *db = nullptr;
    // A missing file is created.
    const int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still hand back a handle that needs closing; sqlite3_close accepts a
        // null one.
        const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close(db);
        throw SqlException(code, QStringLiteral("HY000"), text);
    }
    d->db = db;
    sqlite3_extended_result_codes(db, 1);
    // connectTimeout is taken in seconds and becomes the busy wait in milliseconds, at least one
    // second: 0 gives 1000 ms and 5 gives 5000 ms.
    sqlite3_busy_timeout(db, std::max(1, settings.connectTimeout) * 1000);
    d->nesting.clear();
    d->changes = 0;
    try {
        d->reopenImplicit();
    } catch (...) {
        // If the implicit BEGIN fails, the handle is dropped so the driver is not left half open.
        close();
        throw;
    }
}

void SqliteDriver::close()
{
    if (d->db) {
        // sqlite3_close_v2 defers the real close while statements are unfinalized instead of
        // failing.
        sqlite3_close_v2(d->db);
        d->db = nullptr;
    }
    d->nesting.clear();
}

bool SqliteDriver::isOpen() const
{
    return d->db != nullptr;
}

void SqliteDriver::setAutoCommit(bool on)
{
    d->autoCommit = on;
    if (!d->db)
        return;
    // A transaction that startTransaction() opened is left open; only an implicit one, or one the
    // script opened, is committed.
    if (on && d->nesting.empty() && d->inTransaction())
        d->run("COMMIT");
    d->reopenImplicit();
}

void SqliteDriver::setIsolation(TransactionIsolation isolation)
{
    // SQLite transactions are always serializable; the level only says whether one is kept open.
    d->isolation = isolation;
}

void SqliteDriver::startTransaction()
{
    d->requireOpen();
    // Any open transaction, whether implicit, opened by a script or opened here, is nested with a
    // savepoint rather than a second BEGIN, which SQLite refuses.
    if (d->inTransaction()) {
        d->nesting.push_back(true);
        d->run("SAVEPOINT " + d->savepointName());
    } else {
        // The entry is pushed only after BEGIN succeeds, so a failed BEGIN leaves the stack as it
        // was.
        d->run("BEGIN");
        d->nesting.push_back(false);
    }
}

void SqliteDriver::commit()
{
    d->requireOpen();
    if (!d->nesting.empty() && d->nesting.back()) {
        // RELEASE folds the savepoint's work into the outer transaction and commits nothing yet.
        d->run("RELEASE " + d->savepointName());
        d->nesting.pop_back();
        return;
    }
    if (!d->nesting.empty())
        d->nesting.pop_back();
    if (d->inTransaction())
        d->run("COMMIT");
    // With auto-commit off and an isolation level set, the next implicit transaction starts right
    // away.
    d->reopenImplicit();
}

void SqliteDriver::rollback()
{
    d->requireOpen();
    if (!d->nesting.empty() && d->nesting.back()) {
        const QByteArray name = d->savepointName();
        d->nesting.pop_back();
        // ROLLBACK TO undoes the work but keeps the savepoint open, so RELEASE is needed to remove
        // it.
        d->run("ROLLBACK TO " + name + "; RELEASE " + name);
        return;
    }
    if (!d->nesting.empty())
        d->nesting.pop_back();
    if (d->inTransaction())
        d->run("ROLLBACK");
    d->reopenImplicit();
}

void SqliteDriver::execute(const QString &sql)
{
    d->requireOpen();
    const QByteArray text = sql.toUtf8();
    const char *tail = text.constData();
    const char *end = tail + text.size();
    // A text holding no statement reports 0 rows; otherwise the count is that of the last
    // statement.
    d->changes = 0;
    // Each statement is prepared only after the previous one has run, so a table created earlier
    // in the script is already known when a later statement is prepared.
    while (StatementPtr stmt = prepareNext(d->db, &tail, end)) {
        // The schema scripts end with COMMIT whether or not a transaction was opened for them
        // (an auto-commit connection has none): with nothing to commit it does nothing.
        if (!d->inTransaction() && isCommit(sqlite3_sql(stmt.get())))
            continue;
        stepAll(d->db, stmt.get());
        d->changes = sqlite3_changes(d->db);
    }
}

void SqliteDriver::query(const QString &sql, RowSink &sink)
{
    d->requireOpen();
    const QByteArray text = sql.toUtf8();
    const char *tail = text.constData();
    const char *end = tail + text.size();
    // Only the first statement's rows reach the sink; text holding no statement gives a result
    // with no fields.
    StatementPtr stmt = prepareNext(d->db, &tail, end);
    if (!stmt) {
        sink.setFields({});
        return;
    }
    sqlite3_stmt *s = stmt.get();
    // The first step comes before the metadata so that expression columns can be typed by their
    // first value.
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(d->db);

    const int columns = sqlite3_column_count(s);
    QList<FieldDef> fields;
    for (int i = 0; i < columns; ++i) {
        FieldDef f;
        f.name = QString::fromUtf8(sqlite3_column_name(s, i));
        // For an expression these calls return null, which gives empty names and an empty table.
        f.originalName = QString::fromUtf8(sqlite3_column_origin_name(s, i));
        f.originalTable = QString::fromUtf8(sqlite3_column_table_name(s, i));
        f.table = f.originalTable;
        f.schema = QString::fromUtf8(sqlite3_column_database_name(s, i));
        const char *decl = sqlite3_column_decltype(s, i);
        if (decl) {
            const QString declared = QString::fromUtf8(decl);
            f.type = typeOfDeclaration(declared);
            f.size = declaredSize(declared);
            f.decimals = declaredDecimals(declared);
        } else {
            // An expression: typed by its first value.
            f.type = rc == SQLITE_ROW ? typeOfValue(sqlite3_column_type(s, i)) : FieldType::Memo;
            f.readOnly = f.originalTable.isEmpty();
        }
        // The storage class of the first row's value, or SQLITE_NULL for an empty result.
        f.nativeType = rc == SQLITE_ROW ? sqlite3_column_type(s, i) : SQLITE_NULL;
        f.isBinary = f.type == FieldType::Blob;
        fields.append(f);
    }
    describeKeys(fields);
    sink.setFields(fields);

    std::vector<const char *> cells(static_cast<std::size_t>(columns));
    std::vector<unsigned long> lengths(static_cast<std::size_t>(columns));
    // A zero-length text or blob may come back as a null pointer, so it is pointed at this byte
    // instead; nullptr then means SQL NULL only.
    static const char empty = 0;
    while (rc == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const int type = sqlite3_column_type(s, i);
            if (type == SQLITE_NULL) {
                cells[at] = nullptr;
                lengths[at] = 0;
                continue;
            }
            const void *data = type == SQLITE_BLOB ? sqlite3_column_blob(s, i)
                                                   : static_cast<const void *>(sqlite3_column_text(s, i));
            // The size is read after the text or blob call so that it counts the form that was
            // fetched.
            lengths[at] = static_cast<unsigned long>(sqlite3_column_bytes(s, i));
            cells[at] = data ? static_cast<const char *>(data) : &empty;
        }
        // The pointers are valid only until the next step, so the sink must copy what it keeps.
        sink.addRow(cells.data(), lengths.data());
        rc = sqlite3_step(s);
    }
    if (rc != SQLITE_DONE)
        fail(d->db);
    d->changes = sqlite3_changes(d->db);
    // Finalizing before the remaining statements run releases this statement's read.
    stmt.reset();
    // Later statements of the text run too.
    while (StatementPtr next = prepareNext(d->db, &tail, end))
        stepAll(d->db, next.get());
}

void SqliteDriver::describeKeys(QList<FieldDef> &fields)
{
    // Per table of the result: its key columns from PRAGMA table_info and index_list.
    QStringList done;
    for (const FieldDef &f : fields) {
        if (f.originalTable.isEmpty())
            continue;
        // Each schema-qualified table is looked up once, however many of its columns the result
        // holds.
        const QString key = f.schema + QLatin1Char('.') + f.originalTable;
        if (done.contains(key))
            continue;
        done.append(key);
        // An empty schema falls back to "main".
        const QString prefix = QStringLiteral("PRAGMA ") + sql::quoteIdentifier(Family::SQLite, f.schema.isEmpty() ? QStringLiteral("main") : f.schema) + QLatin1Char('.');
        const QString table = sql::quoteIdentifier(Family::SQLite, f.originalTable);

        struct Column {
            QString name;
            QString type;
            bool notNull;
            int pk;
        };
        QList<Column> columns;
        {
            const QByteArray sql = (prefix + QStringLiteral("table_info(") + table + QLatin1Char(')')).toUtf8();
            sqlite3_stmt *raw = nullptr;
            if (sqlite3_prepare_v2(d->db, sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
                fail(d->db);
            StatementPtr st(raw);
            // The table_info columns read are 1 (name), 2 (declared type), 3 (not null) and 5
            // (position in the primary key, 0 outside it).
            while (sqlite3_step(raw) == SQLITE_ROW)
                columns.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(raw, 1))),
                                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(raw, 2))),
                                sqlite3_column_int(raw, 3) != 0, sqlite3_column_int(raw, 5)});
        }
        QStringList unique;
        {
            const QByteArray sql = (prefix + QStringLiteral("index_list(") + table + QLatin1Char(')')).toUtf8();
            sqlite3_stmt *raw = nullptr;
            if (sqlite3_prepare_v2(d->db, sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
                fail(d->db);
            StatementPtr st(raw);
            QStringList indexes;
            // The index_list columns read are 1 (name) and 2 (unique flag); non-unique indexes are
            // skipped.
            while (sqlite3_step(raw) == SQLITE_ROW)
                if (sqlite3_column_int(raw, 2) != 0)
                    indexes.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(raw, 1))));
            st.reset();
            for (const QString &index : indexes) {
                const QByteArray info =
                    (prefix + QStringLiteral("index_info(") + sql::quoteIdentifier(Family::SQLite, index) + QLatin1Char(')')).toUtf8();
                sqlite3_stmt *ri = nullptr;
                if (sqlite3_prepare_v2(d->db, info.constData(), -1, &ri, nullptr) != SQLITE_OK)
                    fail(d->db);
                StatementPtr sti(ri);
                // Column 2 of index_info is the column name; it is null for an expression in the
                // index, which is skipped.
                while (sqlite3_step(ri) == SQLITE_ROW)
                    if (const auto *name = sqlite3_column_text(ri, 2))
                        unique.append(QString::fromUtf8(reinterpret_cast<const char *>(name)));
            }
        }
        // Counts the members of the primary key; a composite key such as PRIMARY KEY(a, b) gives
        // 2.
        int pkColumns = 0;
        for (const Column &c : columns)
            pkColumns += c.pk > 0 ? 1 : 0;

        for (FieldDef &field : fields) {
            if (field.originalTable != f.originalTable || field.schema != f.schema)
                continue;
            for (const Column &c : columns) {
                if (c.name.compare(field.originalName, Qt::CaseInsensitive) != 0)
                    continue;
                field.primaryKey = c.pk > 0;
                // A primary key column is never reported nullable, even when declared without NOT
                // NULL.
                field.nullable = !c.notNull && !field.primaryKey;
                // The one INTEGER PRIMARY KEY column is the rowid: the database numbers new rows.
                field.autoIncrement = field.primaryKey && pkColumns == 1 && c.type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
                // Each column of a multi-column unique index is flagged on its own.
                field.uniqueKey = unique.contains(c.name, Qt::CaseInsensitive);
            }
        }
    }
}

void SqliteDriver::executeBound(const QString &sql, const QList<QVariant> &values)
{
    d->requireOpen();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    // Only the first statement of the text is prepared; the rest is ignored.
    if (sqlite3_prepare_v2(d->db, text.constData(), static_cast<int>(text.size()), &raw, nullptr) != SQLITE_OK)
        fail(d->db);
    StatementPtr stmt(raw);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        // SQLite parameter positions start at 1.
        const int at = i + 1;
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(raw, at);
        } else {
            switch (v.typeId()) {
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, because b is destroyed at the end
                // of this case.
                rc = sqlite3_bind_blob64(raw, at, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::Bool:
                rc = sqlite3_bind_int(raw, at, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
                rc = sqlite3_bind_int64(raw, at, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(raw, at, v.toDouble());
                break;
            default: {
                // Any other type, dates and times included, is bound as text through bindText().
                const QByteArray t = bindText(v);
                rc = sqlite3_bind_text64(raw, at, t.constData(), static_cast<sqlite3_uint64>(t.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(d->db);
    }
    stepAll(d->db, raw);
    d->changes = sqlite3_changes(d->db);
}

qint64 SqliteDriver::rowsAffected() const
{
    return d->changes;
}

qint64 SqliteDriver::lastInsertId() const
{
    // Reports the rowid of this connection's last successful INSERT, or 0 without a handle.
    return d->db ? sqlite3_last_insert_rowid(d->db) : 0;
}

QString SqliteDriver::escapeString(const QString &value) const
{
    QString escaped = value;
    // Doubling each single quote gives text fit for a quoted literal: it's becomes it''s.
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return escaped;
}

QString SqliteDriver::serverVersion() const
{
    // Reports the version of the linked SQLite library, since there is no server.
    return QString::fromUtf8(sqlite3_libversion());
}

QStringList SqliteDriver::databaseNames()
{
    d->requireOpen();
    QStringList names;
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(d->db, "PRAGMA database_list", -1, &raw, nullptr) != SQLITE_OK)
        fail(d->db);
    StatementPtr stmt(raw);
    // Column 1 of database_list is the name: main, temp and any attached database.
    while (sqlite3_step(raw) == SQLITE_ROW)
        names.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(raw, 1))));
    return names;
}

} // namespace db
