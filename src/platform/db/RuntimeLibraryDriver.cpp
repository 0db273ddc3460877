/*
 * Implements the PostgreSQL driver over libpq loaded at run time. open() loads the library,
 * resolves the functions it calls into a PqApi table once, and connects from the settings. Every
 * statement passes through run(), which turns a failed result into an SqlException carrying the
 * SQLSTATE. From there, execute() discards the result, query() maps columns to field definitions
 * and streams rows into a RowSink, and executeBound() inlines values as literals. Transactions are
 * plain BEGIN, COMMIT and ROLLBACK statements; autocommit off is kept by reopening a transaction
 * after each commit or rollback.
 */
#include "db/RuntimeLibraryDriver.h"

#include "db/PostgresText.h"
#include "sql/Quoting.h"
#include "db/SqlLexer.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <vector>

namespace db {

// The libpq entry points this driver uses, resolved from the loaded library.
struct RuntimeLibraryDriver::PqApi {
    // Each pointer is set by resolve() in open(), which throws rather than leave one null, so
    // calls through m_pq need no check once it exists.
    void *(*connectdbParams)(const char *const *, const char *const *, int) = nullptr;
    int (*status)(const void *) = nullptr;
    char *(*errorMessage)(const void *) = nullptr;
    void (*finish)(void *) = nullptr;
    void *(*exec)(void *, const char *) = nullptr;
    int (*resultStatus)(const void *) = nullptr;
    char *(*resultErrorMessage)(const void *) = nullptr;
    char *(*resultErrorField)(const void *, int) = nullptr;
    void (*clear)(void *) = nullptr;
    int (*ntuples)(const void *) = nullptr;
    int (*nfields)(const void *) = nullptr;
    char *(*fname)(const void *, int) = nullptr;
    unsigned (*ftype)(const void *, int) = nullptr;
    char *(*getvalue)(const void *, int, int) = nullptr;
    int (*getisnull)(const void *, int, int) = nullptr;
    int (*getlength)(const void *, int, int) = nullptr;
    char *(*cmdTuples)(void *) = nullptr;
    size_t (*escapeStringConn)(void *, char *, const char *, size_t, int *) = nullptr;
    const char *(*parameterStatus)(const void *, const char *) = nullptr;
    int (*fmod)(const void *, int) = nullptr;
    void *(*setNoticeProcessor)(void *, void (*)(void *, const char *), void *) = nullptr;
};

namespace {

// The result statuses run() accepts; any other, or -1 for a null result, becomes an SqlException.
enum PqStatus { EmptyQuery = 0, CommandOk = 1, TuplesOk = 2 };
constexpr int ConnectionOk = 0;
// Field codes for PQresultErrorField: the SQLSTATE and the primary message.
constexpr int DiagSqlState = 'C';
constexpr int DiagMessage = 'M';
constexpr unsigned ByteaOid = 17;

// Notices and warnings of the server ("there is no transaction in progress") would go to
// standard error; the program has nowhere to show them.
void ignoreNotice(void *, const char *) {}

// Any function the loaded library lacks makes open() throw before a connection is tried, naming
// both the file and the function.
template <typename F>
void resolve(QLibrary &library, F &function, const char *name)
{
    function = reinterpret_cast<F>(library.resolve(name));
    if (!function)
        throw SqlException(QStringLiteral("The client library %1 lacks the function %2")
                               .arg(library.fileName(), QLatin1String(name)));
}

// Maps a result column's type OID to the dataset's field type; any OID not listed is read as
// String.
FieldType typeOfOid(unsigned oid)
{
    switch (oid) {
    case 16: return FieldType::Boolean;
    case 21: case 23: case 26: return FieldType::Integer;
    case 20: return FieldType::LargeInt;
    case 700: case 701: return FieldType::Float;
    case 1700: return FieldType::Decimal;
    case 25: return FieldType::Memo;
    case 17: return FieldType::Blob;
    case 1082: return FieldType::Date;
    case 1083: return FieldType::Time;
    case 1114: return FieldType::DateTime;
    // Times with a zone ("10:00:00+02") stay text: the dataset's times carry none.
    default: return FieldType::String;
    }
}

} // namespace

RuntimeLibraryDriver::RuntimeLibraryDriver(Family family) : m_family(family) {}

RuntimeLibraryDriver::~RuntimeLibraryDriver() { close(); }

QString RuntimeLibraryDriver::libraryFileName(Family family)
{
    return family == Family::PostgreSQL ? QStringLiteral("libpq.so.5") : QStringLiteral("libfbclient.so.2");
}

// Loads at most once per driver. On Unix, QLibrary with name pq and version 5 looks for
// libpq.so.5, the name libraryFileName() gives for the message.
void RuntimeLibraryDriver::loadLibrary()
{
    if (m_library.isLoaded())
        return;
    if (m_family == Family::PostgreSQL)
        m_library.setFileNameAndVersion(QStringLiteral("pq"), 5);
    else
        m_library.setFileNameAndVersion(QStringLiteral("fbclient"), 2);
    if (!m_library.load())
        throw SqlException(QStringLiteral("The client library %1 could not be loaded: %2")
                               .arg(libraryFileName(m_family), m_library.errorString()));
}

// Drops any earlier connection first. The function table is resolved once and kept across
// reconnects. The family is checked only after loading, so for Firebird the load of its client
// library is attempted before the refusal.
void RuntimeLibraryDriver::open(const DriverSettings &settings)
{
    close();
    loadLibrary();
    if (m_family != Family::PostgreSQL)
        throw SqlException(QStringLiteral("This driver serves PostgreSQL connections only"));
    if (!m_pq) {
        auto api = std::make_unique<PqApi>();
        resolve(m_library, api->connectdbParams, "PQconnectdbParams");
        resolve(m_library, api->status, "PQstatus");
        resolve(m_library, api->errorMessage, "PQerrorMessage");
        resolve(m_library, api->finish, "PQfinish");
        resolve(m_library, api->exec, "PQexec");
        resolve(m_library, api->resultStatus, "PQresultStatus");
        resolve(m_library, api->resultErrorMessage, "PQresultErrorMessage");
        resolve(m_library, api->resultErrorField, "PQresultErrorField");
        resolve(m_library, api->clear, "PQclear");
        resolve(m_library, api->ntuples, "PQntuples");
        resolve(m_library, api->nfields, "PQnfields");
        resolve(m_library, api->fname, "PQfname");
        resolve(m_library, api->ftype, "PQftype");
        resolve(m_library, api->getvalue, "PQgetvalue");
        resolve(m_library, api->getisnull, "PQgetisnull");
        resolve(m_library, api->getlength, "PQgetlength");
        resolve(m_library, api->cmdTuples, "PQcmdTuples");
        resolve(m_library, api->escapeStringConn, "PQescapeStringConn");
        resolve(m_library, api->parameterStatus, "PQparameterStatus");
        resolve(m_library, api->fmod, "PQfmod");
        resolve(m_library, api->setNoticeProcessor, "PQsetNoticeProcessor");
        m_pq = std::move(api);
    }

    // keys and values own the UTF-8 bytes that k and v point into, so both lists must outlive the
    // connectdbParams call. Empty settings are left out so libpq uses its defaults; port 0, for
    // example, sends no port key.
    QList<QByteArray> keys, values;
    auto add = [&](const char *key, const QString &value) {
        if (!value.isEmpty()) {
            keys.append(key);
            values.append(value.toUtf8());
        }
    };
    add("host", settings.host);
    add("port", settings.port > 0 ? QString::number(settings.port) : QString());
    add("user", settings.user);
    add("password", settings.password);
    add("dbname", settings.database); // exactly as given: " shop" is not "shop"
    // A timeout of 0 or less becomes 10 seconds.
    add("connect_timeout", QString::number(settings.connectTimeout > 0 ? settings.connectTimeout : 10));
    // Text always travels as UTF-8; the server converts from the database's encoding.
    add("client_encoding", QStringLiteral("UTF8"));
    std::vector<const char *> k, v;
    for (int i = 0; i < keys.size(); ++i) {
        k.push_back(keys.at(i).constData());
        v.push_back(values.at(i).constData());
    }
    // libpq reads the arrays up to a null key; expand_dbname 0 keeps dbname from being parsed as a
    // connection string.
    k.push_back(nullptr);
    v.push_back(nullptr);
    void *conn = m_pq->connectdbParams(k.data(), v.data(), 0);
    if (!conn)
        throw SqlException(QStringLiteral("The PostgreSQL client library could not allocate a connection"));
    // The message is copied before finish(), which frees the connection it belongs to. The failure
    // is reported as SQLSTATE 08001.
    if (m_pq->status(conn) != ConnectionOk) {
        const QString text = QString::fromUtf8(m_pq->errorMessage(conn)).trimmed();
        m_pq->finish(conn);
        throw SqlException(0, QStringLiteral("08001"), text);
    }
    // Installed only on a good connection; from here on, server notices are dropped.
    m_pq->setNoticeProcessor(conn, ignoreNotice, nullptr);
    m_conn = conn;
    m_rowsAffected = 0;
}

void RuntimeLibraryDriver::close()
{
    if (m_conn && m_pq)
        m_pq->finish(m_conn);
    m_conn = nullptr;
}

bool RuntimeLibraryDriver::isOpen() const { return m_conn != nullptr; }

void RuntimeLibraryDriver::requireOpen() const
{
    if (!m_conn)
        throw SqlException(QStringLiteral("Not connected"));
}

void RuntimeLibraryDriver::clearResult(void *result) const
{
    if (result)
        m_pq->clear(result);
}

// Takes the primary message when the server gives one, else the full trimmed text. The SQLSTATE
// defaults to HY000 when absent. The result is freed before throwing; with no result at all, the
// connection's own message is used.
void *RuntimeLibraryDriver::run(const QString &sql)
{
    requireOpen();
    void *result = m_pq->exec(m_conn, sql.toUtf8().constData());
    const int status = result ? m_pq->resultStatus(result) : -1;
    if (status != EmptyQuery && status != CommandOk && status != TuplesOk) {
        QString text, state = QStringLiteral("HY000");
        if (result) {
            text = QString::fromUtf8(m_pq->resultErrorField(result, DiagMessage));
            if (text.isEmpty())
                text = QString::fromUtf8(m_pq->resultErrorMessage(result)).trimmed();
            if (const char *s = m_pq->resultErrorField(result, DiagSqlState))
                state = QString::fromLatin1(s);
            clearResult(result);
        } else {
            text = QString::fromUtf8(m_pq->errorMessage(m_conn)).trimmed();
        }
        throw SqlException(0, state, text);
    }
    // PQcmdTuples gives the count as text; text holding no number reads as 0.
    m_rowsAffected = QByteArray(m_pq->cmdTuples(result)).toLongLong();
    return result;
}

void RuntimeLibraryDriver::execute(const QString &sql) { clearResult(run(sql)); }

// The sink gets the field definitions before any row, then each row as pointers into the result.
// The result is freed on both paths, so an exception from the sink or the decoder leaks nothing.
void RuntimeLibraryDriver::query(const QString &sql, RowSink &sink)
{
    void *result = run(sql);
    try {
        const int columns = m_pq->nfields(result);
        QList<FieldDef> defs;
        for (int c = 0; c < columns; ++c) {
            FieldDef d;
            d.name = QString::fromUtf8(m_pq->fname(result, c));
            d.nativeType = int(m_pq->ftype(result, c));
            d.type = typeOfOid(unsigned(d.nativeType));
            d.isBinary = d.type == FieldType::Blob;
            postgres::applyTypeModifier(d, unsigned(d.nativeType), m_pq->fmod(result, c));
            defs.append(d);
        }
        sink.setFields(defs);
        // Reused for every row. decoded keeps each bytea cell's bytes alive while addRow() runs,
        // and the next row overwrites them, as RowSink's rule that cells last only for the call
        // allows.
        std::vector<const char *> cells(static_cast<size_t>(columns));
        std::vector<unsigned long> lengths(static_cast<size_t>(columns));
        std::vector<QByteArray> decoded(static_cast<size_t>(columns));
        const int rows = m_pq->ntuples(result);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const bool null = m_pq->getisnull(result, r, c);
                cells[size_t(c)] = null ? nullptr : m_pq->getvalue(result, r, c);
                lengths[size_t(c)] = null ? 0 : static_cast<unsigned long>(m_pq->getlength(result, r, c));
                // bytea arrives as text ("\x4142"); the dataset keeps a blob's bytes.
                if (!null && unsigned(defs.at(c).nativeType) == ByteaOid) {
                    decoded[size_t(c)] = postgres::decodeBytea(QByteArrayView(cells[size_t(c)], qsizetype(lengths[size_t(c)])));
                    cells[size_t(c)] = decoded[size_t(c)].constData();
                    lengths[size_t(c)] = static_cast<unsigned long>(decoded[size_t(c)].size());
                }
            }
            sink.addRow(cells.data(), lengths.data());
        }
    } catch (...) {
        clearResult(result);
        throw;
    }
    clearResult(result);
}

// Replaces each ? placeholder with a literal and runs the text with execute(). Doubles keep 17
// significant digits so they read back unchanged, and infinity or NaN become NULL. Bytes go as a
// hex bytea literal, e.g. AB as '\x4142'::bytea. Types not listed are turned into text and passed
// through escapeString().
void RuntimeLibraryDriver::executeBound(const QString &sql, const QList<QVariant> &values)
{
    auto literal = [this](const QVariant &v) -> QString {
        if (!v.isValid() || v.isNull())
            return QStringLiteral("NULL");
        switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        // Numbers as quoted literals of no type: the server reads them as the column's type,
        // so 1 matches a boolean and 5 a text column as well as a number.
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
            return u'\'' + v.toString() + u'\'';
        case QMetaType::Double: case QMetaType::Float: {
            const double d = v.toDouble();
            return std::isfinite(d) ? u'\'' + QString::number(d, 'g', 17) + u'\'' : QStringLiteral("NULL");
        }
        case QMetaType::QByteArray:
            return QStringLiteral("'\\x") + QString::fromLatin1(v.toByteArray().toHex()) + QStringLiteral("'::bytea");
        case QMetaType::QDate:
            return u'\'' + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
        case QMetaType::QTime:
            return u'\'' + v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")) + u'\'';
        case QMetaType::QDateTime:
            return u'\'' + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + u'\'';
        default:
            return u'\'' + escapeString(v.toString()) + u'\'';
        }
    };
    // used ends as the highest index seen plus one: with two placeholders and three values it is
    // 2, and the call throws.
    int used = 0;
    const QString text = sqllexer::replacePlaceholders(sql, u'?', sqllexer::Dialect::Standard,
                                                       [&](int index, const QString &) {
        if (index >= values.size())
            throw SqlException(QStringLiteral("The statement has more placeholders than values"));
        used = index + 1;
        return literal(values.at(index));
    });
    if (used != values.size())
        throw SqlException(QStringLiteral("The statement has fewer placeholders than values"));
    execute(text);
}

// Sends SQL only when connected and the mode changes: turning autocommit off opens a transaction,
// and turning it on commits the open one. When disconnected, only the flag changes.
void RuntimeLibraryDriver::setAutoCommit(bool on)
{
    const bool wasOn = m_autoCommit;
    m_autoCommit = on;
    if (m_conn && wasOn && !on)
        execute(QStringLiteral("BEGIN"));
    else if (m_conn && !wasOn && on)
        execute(QStringLiteral("COMMIT"));
}

// A level without a name sends nothing; the setting applies to the session's later transactions.
void RuntimeLibraryDriver::setIsolation(TransactionIsolation isolation)
{
    const char *level = isolationLevelName(isolation);
    if (level && m_conn)
        execute(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL ") + QLatin1String(level));
}

void RuntimeLibraryDriver::startTransaction() { execute(QStringLiteral("BEGIN")); }

// With autocommit off, a new transaction begins at once, so the session always stays inside one;
// rollback() does the same.
void RuntimeLibraryDriver::commit()
{
    execute(QStringLiteral("COMMIT"));
    if (!m_autoCommit)
        execute(QStringLiteral("BEGIN"));
}

void RuntimeLibraryDriver::rollback()
{
    execute(QStringLiteral("ROLLBACK"));
    if (!m_autoCommit)
        execute(QStringLiteral("BEGIN"));
}

// Without a connection, only quotes are doubled. With one, libpq escapes according to the
// connection's settings into a buffer of twice the input plus one, the size it requires, and
// returns the length without the terminator.
QString RuntimeLibraryDriver::escapeString(const QString &value) const
{
    if (!m_conn) {
        QString escaped = value;
        return escaped.replace(u'\'', QLatin1String("''"));
    }
    const QByteArray bytes = value.toUtf8();
    QByteArray out(bytes.size() * 2 + 1, Qt::Uninitialized);
    int error = 0;
    const size_t length = m_pq->escapeStringConn(m_conn, out.data(), bytes.constData(), size_t(bytes.size()), &error);
    return QString::fromUtf8(out.constData(), qsizetype(length));
}

// The version the server reported at connect time; empty when closed.
QString RuntimeLibraryDriver::serverVersion() const
{
    return m_conn ? QString::fromUtf8(m_pq->parameterStatus(m_conn, "server_version")) : QString();
}

// A local sink collects the first column of each row. Template databases are left out and the
// names come sorted.
QStringList RuntimeLibraryDriver::databaseNames()
{
    class Names : public RowSink {
    public:
        QStringList names;
        void setFields(const QList<FieldDef> &) override {}
        void addRow(const char *const *cells, const unsigned long *lengths) override
        {
            names.append(QString::fromUtf8(cells[0], qsizetype(lengths[0])));
        }
    } sink;
    query(QStringLiteral("SELECT datname FROM pg_database WHERE NOT datistemplate ORDER BY datname"), sink);
    return sink.names;
}

} // namespace db
