/*
 * Runs SQL over a MariaDB Connector/C handle and turns its results into the dataset's field
 * definitions and rows. open() sets the client options and connects, and readCharsetInfo records
 * the session's character set. After every statement, sendBytes calls followSessionCharset, so
 * encode and decode keep converting text in whatever set the server now uses. execute and query
 * read the first result with mysql_use_result and then drainFollowingResults, leaving no pending
 * result before the next statement. The handle changes only through setHandle under m_handleMutex,
 * which abortIo also takes when it shuts the socket from another thread.
 */
#include "db/MySqlDriver.h"

#include "sql/Quoting.h"
#include "db/SqlLexer.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <mysql.h>
#include <sys/socket.h>

#include <cmath>
#include <vector>

namespace db {

namespace {

// The charsetnr this code treats as binary. Such columns become Blob instead of text and never
// pass through the text decoder.
constexpr unsigned BinaryCharset = 63;

// Deleter for Result, so a result set is freed on every way out of query, finishExecute and
// drainFollowingResults, exceptions included.
struct ResultFree {
    void operator()(MYSQL_RES *result) const { mysql_free_result(result); }
};
using Result = std::unique_ptr<MYSQL_RES, ResultFree>;

// The name the text codecs know for a MySQL character set; empty when it is UTF-8.
QByteArray codecNameFor(const QByteArray &charset)
{
    static const struct { const char *mysql, *codec; } names[] = {
        {"latin1", "windows-1252"}, {"latin2", "ISO-8859-2"}, {"latin5", "ISO-8859-9"},
        {"latin7", "ISO-8859-13"}, {"ascii", "US-ASCII"}, {"cp1250", "windows-1250"},
        {"cp1251", "windows-1251"}, {"cp1256", "windows-1256"}, {"cp1257", "windows-1257"},
        {"cp850", "IBM850"}, {"cp852", "IBM852"}, {"cp866", "IBM866"}, {"koi8r", "KOI8-R"},
        {"koi8u", "KOI8-U"}, {"greek", "ISO-8859-7"}, {"hebrew", "ISO-8859-8"},
        {"sjis", "Shift_JIS"}, {"cp932", "windows-31j"}, {"ujis", "EUC-JP"}, {"eucjpms", "EUC-JP"},
        {"euckr", "EUC-KR"}, {"gbk", "GBK"}, {"gb2312", "GB2312"}, {"big5", "Big5"},
        {"tis620", "TIS-620"},
    };
    // Matching is on the lowercased name, so "LATIN1" and "latin1" give the same codec.
    const QByteArray lower = charset.toLower();
    // utf8, utf8mb3 and utf8mb4 all give empty, which means text passes unconverted.
    if (lower.startsWith("utf8"))
        return {};
    for (const auto &n : names)
        if (lower == n.mysql)
            return n.codec;
    // An unlisted set is returned as its own lowercase name, e.g. "CP1253" gives "cp1253";
    // useCodecFor then checks whether Qt's converters accept it.
    return lower;
}

// Picks the dataset type from the wire type and flags. Text and blob columns in the binary charset
// become Blob instead of String or Memo.
FieldType fieldTypeOf(const MYSQL_FIELD &f)
{
    const bool binary = f.charsetnr == BinaryCharset;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR:
        return FieldType::Integer;
    case MYSQL_TYPE_LONG:
        // An unsigned LONG reaches 4294967295, which does not fit a signed 32-bit Integer, so it
        // is widened to LargeInt.
        return (f.flags & UNSIGNED_FLAG) ? FieldType::LargeInt : FieldType::Integer;
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_BIT:
        return FieldType::LargeInt;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return FieldType::Float;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return FieldType::Decimal;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return FieldType::Date;
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_TIME2:
        return FieldType::Time;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_DATETIME2:
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_TIMESTAMP2:
        return FieldType::DateTime;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
        // BLOB types carry a text charset when they are TEXT columns; those become Memo, and
        // binary ones become Blob.
        return binary ? FieldType::Blob : FieldType::Memo;
    case MYSQL_TYPE_JSON:
        return FieldType::Memo;
    case MYSQL_TYPE_GEOMETRY:
        return FieldType::Blob;
    default: // CHAR, VARCHAR, ENUM, SET, NULL
        return binary ? FieldType::Blob : FieldType::String;
    }
}

// A BIT value arrives as big-endian bytes; the dataset gets its number as text.
QByteArray bitText(const char *data, unsigned long length)
{
    // Bytes are folded high byte first, e.g. 0x01 0x02 gives 1*256+2 = 258, sent as "258".
    quint64 value = 0;
    for (unsigned long i = 0; i < length; ++i)
        value = (value << 8) | static_cast<unsigned char>(data[i]);
    return QByteArray::number(value);
}

// Collects the first column of a result.
class FirstColumn : public RowSink {
public:
    // Used by databaseNames. Cells arrive as UTF-8 because query already recodes text columns of a
    // non-UTF-8 session. A NULL cell becomes a null QString.
    explicit FirstColumn(QStringList &out) : m_out(out) {}
    void setFields(const QList<FieldDef> &) override {}
    void addRow(const char *const *cells, const unsigned long *lengths) override
    {
        m_out.append(cells[0] ? QString::fromUtf8(cells[0], qsizetype(lengths[0])) : QString());
    }

private:
    QStringList &m_out;
};

} // namespace

// mysql_close runs whenever the unique_ptr lets go of the handle: on close(), on a reopen, or on
// destruction.
void MySqlDriver::Closer::operator()(st_mysql *handle) const { mysql_close(handle); }

MySqlDriver::MySqlDriver() = default;
MySqlDriver::~MySqlDriver() = default;

// Always throws. The message is decoded with the current codec; -1 means it is nul-terminated.
void MySqlDriver::fail() const
{
    MYSQL *h = m_handle.get();
    throw SqlException(int(mysql_errno(h)), QString::fromLatin1(mysql_sqlstate(h)), decode(mysql_error(h), -1));
}

void MySqlDriver::open(const DriverSettings &settings)
{
    // A reopen first closes the previous connection, so two are never held at once.
    close();
    // The new handle stays local until just before connecting, so a failure while setting options
    // frees it without touching m_handle.
    std::unique_ptr<st_mysql, Closer> handle(mysql_init(nullptr));
    if (!handle)
        throw SqlException(QStringLiteral("The MySQL client library could not allocate a connection"));
    MYSQL *h = handle.get();

    // Zero or a negative setting falls back to 10.
    unsigned timeout = unsigned(settings.connectTimeout > 0 ? settings.connectTimeout : 10);
    mysql_optionsv(h, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    // A server may answer any statement by asking for a local file (LOAD DATA LOCAL INFILE) and
    // name whatever file it likes; nothing here loads local files, so every such request is
    // refused.
    if (settings.readTimeout > 0) {
        const unsigned readTimeout = unsigned(settings.readTimeout);
        mysql_optionsv(h, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    }
    if (settings.writeTimeout > 0) {
        const unsigned writeTimeout = unsigned(settings.writeTimeout);
        mysql_optionsv(h, MYSQL_OPT_WRITE_TIMEOUT, &writeTimeout);
    }
    // The refusal described above.
    unsigned localInfile = 0;
    mysql_optionsv(h, MYSQL_OPT_LOCAL_INFILE, &localInfile);
    // TLS whenever the server offers it, plain otherwise. The certificate is not verified: a
    // connection has no place to name a certificate authority.
    my_bool useTls = 1;
    my_bool verifyCertificate = 0;
    mysql_optionsv(h, MYSQL_OPT_SSL_ENFORCE, &useTls);
    mysql_optionsv(h, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verifyCertificate);

    // Text is converted to and from the client character set; one without a codec here is
    // replaced by utf8mb4, so the server converts and nothing is garbled.
    QByteArray charset = settings.clientCharset.trimmed().toLatin1();
    // useCodecFor sets m_utf8 false only when it finds a codec. Resetting it first keeps a false
    // left from an earlier connection from surviving when the fallback to utf8mb4 is taken.
    m_utf8 = true;
    // For example, "latin1" installs the windows-1252 codec; an empty name, or a set no codec here
    // knows, becomes utf8mb4.
    if (charset.isEmpty() || !useCodecFor(charset))
        charset = "utf8mb4";
    mysql_optionsv(h, MYSQL_SET_CHARSET_NAME, charset.constData());

    // With CLIENT_FOUND_ROWS an UPDATE reports the rows it matched, not only those it changed,
    // so writing back a row that someone else deleted meanwhile is noticed (0 rows).
    unsigned long flags = CLIENT_MULTI_RESULTS | CLIENT_FOUND_ROWS;
    // Properties are "name=value" strings, split at the first '='. Only CLIENT_MULTI_STATEMENTS
    // with 1 or true has an effect here; the rest are ignored.
    for (const QString &property : settings.properties) {
        const QString name = property.section(u'=', 0, 0).trimmed();
        const QString value = property.section(u'=', 1).trimmed();
        if (name.compare(u"CLIENT_MULTI_STATEMENTS", Qt::CaseInsensitive) == 0
            && (value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0))
            flags |= CLIENT_MULTI_STATEMENTS;
    }

    const QByteArray host = settings.host.toUtf8();
    // User, password and database go through encode, so they are sent in the character set just
    // requested; the host is always UTF-8.
    const QByteArray user = encode(settings.user);
    const QByteArray password = encode(settings.password);
    // The name exactly as given: " shop" and "shop" are two databases.
    const QByteArray database = encode(settings.database);
    // The handle is installed before connecting, so abortIo on another thread can already reach it
    // while the connect runs.
    setHandle(std::move(handle));
    // An empty host or database is passed as null, leaving the choice to the library's defaults.
    if (!mysql_real_connect(h, host.isEmpty() ? nullptr : host.constData(), user.constData(),
                            password.constData(), database.isEmpty() ? nullptr : database.constData(),
                            unsigned(settings.port), nullptr, flags)) {
        // fail() reads the error from the handle and throws. The catch then drops the handle and
        // rethrows the same exception, so the error text is taken before the handle closes.
        try {
            fail();
        } catch (...) {
            setHandle(nullptr);
            throw;
        }
    }
    // Records the set actually in effect and its widest character, which query uses to size text
    // columns.
    readCharsetInfo();
    m_rowsAffected = 0;
    m_lastInsertId = 0;
}

// Only the codec members and m_utf8 change, never the server's session. Callers tell the server
// separately.
bool MySqlDriver::useCodecFor(const QByteArray &charset)
{
    const QByteArray codec = codecNameFor(charset);
    if (codec.isEmpty()) {
        m_utf8 = true;
        return true;
    }
    QStringEncoder encoder(codec.constData());
    QStringDecoder decoder(codec.constData());
    // When Qt has no windows-1252 converter, latin1 falls back to Qt's built-in Latin1.
    if (!encoder.isValid() && codec == "windows-1252") {
        encoder = QStringEncoder(QStringConverter::Latin1);
        decoder = QStringDecoder(QStringConverter::Latin1);
    }
    if (!encoder.isValid() || !decoder.isValid())
        return false;
    m_encoder = std::move(encoder);
    m_decoder = std::move(decoder);
    m_utf8 = false;
    return true;
}

void MySqlDriver::readCharsetInfo()
{
    MY_CHARSET_INFO info;
    mysql_get_character_set_info(m_handle.get(), &info);
    // Kept at least 1 because query divides column byte lengths by it.
    m_maxBytesPerChar = info.mbmaxlen > 0 ? info.mbmaxlen : 1;
    // Remembered so that followSessionCharset can notice a change with a plain comparison.
    m_charset = mysql_character_set_name(m_handle.get());
}

void MySqlDriver::followSessionCharset()
{
    const char *name = mysql_character_set_name(m_handle.get());
    // Runs after every statement, so the common case, an unchanged set, costs only a string
    // compare.
    if (!name || m_charset == name)
        return;
    // "binary", and sets no codec here knows, take text as UTF-8 bytes, as the mysql client
    // sends what it is given.
    if (!useCodecFor(QByteArray(name)))
        m_utf8 = true;
    // Runs even after the UTF-8 fallback, so m_charset takes the new name and the same set is not
    // reconsidered after every later statement.
    readCharsetInfo();
}

QString MySqlDriver::sessionCharset() const
{
    return m_handle ? QString::fromLatin1(mysql_character_set_name(m_handle.get())) : QString();
}

void MySqlDriver::setSessionCharset(const QString &charset)
{
    if (!m_handle)
        throw SqlException(QStringLiteral("Not connected"));
    const QByteArray name = charset.trimmed().toLatin1();
    const bool wasUtf8 = m_utf8;
    // The current codec is moved aside so keepCodec can restore it if the name is unknown or the
    // server refuses the switch.
    QStringEncoder encoder = std::move(m_encoder);
    QStringDecoder decoder = std::move(m_decoder);
    const auto keepCodec = [&] {
        m_utf8 = wasUtf8;
        m_encoder = std::move(encoder);
        m_decoder = std::move(decoder);
    };
    // The codec is chosen before the server is told, so an unknown set never reaches the server.
    if (name.isEmpty() || !useCodecFor(name)) {
        keepCodec();
        throw SqlException(QStringLiteral("No text conversion is known for the character set %1").arg(charset));
    }
    // On refusal the old codec comes back before fail() throws with the server's error.
    if (mysql_set_character_set(m_handle.get(), name.constData())) {
        keepCodec();
        fail();
    }
    readCharsetInfo();
}

void MySqlDriver::close() { setHandle(nullptr); }

void MySqlDriver::setHandle(std::unique_ptr<st_mysql, Closer> handle)
{
    std::lock_guard lock(m_handleMutex);
    m_handle = std::move(handle);
}

qint64 MySqlDriver::sessionId() const { return m_handle ? qint64(mysql_thread_id(m_handle.get())) : 0; }

void MySqlDriver::abortIo()
{
    // Holding the mutex keeps setHandle from closing or replacing the handle while its socket is
    // read.
    std::lock_guard lock(m_handleMutex);
    if (!m_handle)
        return;
    // Only the socket is touched: the thread that waits in the client library owns the handle
    // and finds the read or write failed.
    my_socket socket = MARIADB_INVALID_SOCKET;
    // A zero return means the socket was found.
    if (mariadb_get_infov(m_handle.get(), MARIADB_CONNECTION_SOCKET, &socket) == 0
        && socket != MARIADB_INVALID_SOCKET)
        ::shutdown(socket, SHUT_RDWR);
}

bool MySqlDriver::isOpen() const { return m_handle != nullptr; }

// The client library's reconnect is off, so a dead link stays dead here: whoever asked decides.
bool MySqlDriver::ping() { return m_handle && mysql_ping(m_handle.get()) == 0; }

void MySqlDriver::setAutoCommit(bool on)
{
    // Without a connection this does nothing, while commit and rollback throw.
    if (!m_handle)
        return;
    if (mysql_autocommit(m_handle.get(), on))
        fail();
}

void MySqlDriver::setIsolation(TransactionIsolation isolation)
{
    // Nothing is sent when the level has no name or there is no connection.
    const char *level = isolationLevelName(isolation);
    if (level && m_handle)
        execute(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL ") + QLatin1String(level));
}

void MySqlDriver::startTransaction() { execute(QStringLiteral("START TRANSACTION")); }

void MySqlDriver::commit()
{
    if (!m_handle)
        throw SqlException(QStringLiteral("Not connected"));
    if (mysql_commit(m_handle.get()))
        fail();
}

void MySqlDriver::rollback()
{
    if (!m_handle)
        throw SqlException(QStringLiteral("Not connected"));
    if (mysql_rollback(m_handle.get()))
        fail();
}

QByteArray MySqlDriver::encode(const QString &text) const
{
    // Every text sent to the server goes through here. m_utf8 skips conversion altogether.
    return m_utf8 ? text.toUtf8() : QByteArray(m_encoder.encode(text));
}

QString MySqlDriver::decode(const char *data, qsizetype size) const
{
    if (size < 0)
        size = qsizetype(qstrlen(data));
    return m_utf8 ? QString::fromUtf8(data, size) : QString(m_decoder.decode(QByteArrayView(data, size)));
}

void MySqlDriver::send(const QString &sql)
{
    if (!m_handle)
        throw SqlException(QStringLiteral("Not connected"));
    sendBytes(encode(sql));
}

void MySqlDriver::sendBytes(QByteArrayView sql)
{
    if (!m_handle)
        throw SqlException(QStringLiteral("Not connected"));
    if (mysql_real_query(m_handle.get(), sql.data(), static_cast<unsigned long>(sql.size())))
        fail();
    // A statement may contain SET NAMES, and the next result must already be decoded in the new
    // set.
    followSessionCharset();
}

void MySqlDriver::readToEnd(MYSQL_RES *result)
{
    // A null result with a nonzero field count means rows were due but could not be read. With
    // zero fields, the statement simply returned none.
    if (!result) {
        if (mysql_field_count(m_handle.get()) != 0)
            fail();
        return;
    }
    // With mysql_use_result, rows stream from the server and must all be read before another
    // statement can run, so they are fetched and dropped.
    while (mysql_fetch_row(result)) {
    }
    // mysql_fetch_row returns null both at the end and on error; only the error number tells them
    // apart.
    if (mysql_errno(m_handle.get()))
        fail();
}

void MySqlDriver::drainFollowingResults()
{
    MYSQL *h = m_handle.get();
    for (;;) {
        // A negative status means no more results, a positive one an error, and zero another
        // result ready to read.
        const int status = mysql_next_result(h);
        if (status < 0)
            return;
        if (status > 0)
            fail();
        Result result(mysql_use_result(h));
        readToEnd(result.get());
    }
}

void MySqlDriver::execute(const QString &sql)
{
    send(sql);
    finishExecute();
}

void MySqlDriver::executeBytes(QByteArrayView sql, bool raw)
{
    // UTF-8 text goes out as it is while the session takes UTF-8: no copy of a long statement.
    if (raw || m_utf8)
        sendBytes(sql);
    else
        send(QString::fromUtf8(sql));
    finishExecute();
}

void MySqlDriver::finishExecute()
{
    MYSQL *h = m_handle.get();
    // The counts are read before any further result is fetched, so they describe the first
    // statement. The -1 given for statements that return rows is stored as 0.
    const my_ulonglong affected = mysql_affected_rows(h);
    m_rowsAffected = affected == static_cast<my_ulonglong>(-1) ? 0 : qint64(affected);
    m_lastInsertId = qint64(mysql_insert_id(h));
    {
        Result result(mysql_use_result(h));
        readToEnd(result.get());
    }
    drainFollowingResults();
}

// Streams a result into the sink as described above. A statement that returns no result set still
// gives the sink an empty field list.
void MySqlDriver::query(const QString &sql, RowSink &sink)
{
    send(sql);
    MYSQL *h = m_handle.get();
    Result result(mysql_use_result(h));
    // A statement without rows records its counts as finishExecute does.
    if (!result) {
        if (mysql_field_count(h) != 0)
            fail();
        const my_ulonglong affected = mysql_affected_rows(h);
        m_rowsAffected = affected == static_cast<my_ulonglong>(-1) ? 0 : qint64(affected);
        m_lastInsertId = qint64(mysql_insert_id(h));
        sink.setFields({});
        drainFollowingResults();
        return;
    }
    try {
        const unsigned count = mysql_num_fields(result.get());
        const MYSQL_FIELD *fields = mysql_fetch_fields(result.get());
        QList<FieldDef> defs;
        defs.reserve(count);
        // Columns whose bytes need converting before the dataset stores them.
        std::vector<unsigned> converted;
        for (unsigned i = 0; i < count; ++i) {
            const MYSQL_FIELD &f = fields[i];
            FieldDef d;
            d.name = decode(f.name, f.name_length);
            d.originalName = decode(f.org_name, f.org_name_length);
            d.table = decode(f.table, f.table_length);
            d.originalTable = decode(f.org_table, f.org_table_length);
            d.schema = decode(f.db, f.db_length);
            d.type = fieldTypeOf(f);
            d.nativeType = int(f.type);
            d.decimals = int(f.decimals);
            d.nullable = !(f.flags & NOT_NULL_FLAG);
            d.primaryKey = f.flags & PRI_KEY_FLAG;
            d.uniqueKey = f.flags & UNIQUE_KEY_FLAG;
            d.autoIncrement = f.flags & AUTO_INCREMENT_FLAG;
            d.isUnsigned = f.flags & UNSIGNED_FLAG;
            // A column counts as binary only when it has both the binary charset and BINARY_FLAG.
            d.isBinary = f.charsetnr == BinaryCharset && (f.flags & BINARY_FLAG);
            // Expression columns have no original name or table to write back to, so they are
            // read-only.
            d.readOnly = f.org_name_length == 0 || f.org_table_length == 0;
            const bool text = d.type == FieldType::String || d.type == FieldType::Memo;
            // Text lengths come in bytes, e.g. 200 for a four-bytes-per-character set gives 200/4
            // = 50 characters. A signed decimal of length 12 with decimals drops the point and
            // sign: 12-1-1 = 10 digits. Other lengths are capped at INT_MAX, since the library's
            // value is unsigned long.
            if (text)
                d.size = int(f.length / m_maxBytesPerChar);
            else if (d.type == FieldType::Decimal)
                d.size = int(f.length) - (f.decimals > 0 ? 1 : 0) - (d.isUnsigned ? 0 : 1);
            else
                d.size = int(qMin<unsigned long>(f.length, INT_MAX));
            switch (d.type) {
            case FieldType::Integer:
            case FieldType::LargeInt:
            case FieldType::Float:
            case FieldType::Decimal:
                d.alignment = Qt::AlignRight | Qt::AlignVCenter;
                break;
            default:
                break;
            }
            // BIT columns are always turned into numbers. Text columns are recoded to UTF-8 only
            // when the session is not UTF-8. Binary columns are never touched.
            if (f.type == MYSQL_TYPE_BIT || (!m_utf8 && f.charsetnr != BinaryCharset))
                converted.push_back(i);
            defs.append(d);
        }
        sink.setFields(defs);

        std::vector<QByteArray> buffers(count);
        std::vector<const char *> cells(count);
        std::vector<unsigned long> lengths(count);
        while (MYSQL_ROW row = mysql_fetch_row(result.get())) {
            const unsigned long *rowLengths = mysql_fetch_lengths(result.get());
            // With nothing to convert, the library's own arrays go to the sink without a copy.
            if (converted.empty()) {
                sink.addRow(row, rowLengths);
                continue;
            }
            // Converted cells point into buffers[i], which the next row overwrites, so those
            // pointers hold only during this addRow call.
            for (unsigned i = 0; i < count; ++i) {
                cells[i] = row[i];
                lengths[i] = rowLengths[i];
            }
            for (unsigned i : converted) {
                // A NULL cell stays a null pointer.
                if (!row[i])
                    continue;
                buffers[i] = fields[i].type == MYSQL_TYPE_BIT
                                 ? bitText(row[i], rowLengths[i])
                                 : decode(row[i], qsizetype(rowLengths[i])).toUtf8();
                cells[i] = buffers[i].constData();
                lengths[i] = static_cast<unsigned long>(buffers[i].size());
            }
            sink.addRow(cells.data(), lengths.data());
        }
        if (mysql_errno(h))
            fail();
        // After all rows of a SELECT are read, mysql_num_rows gives their count, kept as
        // rowsAffected.
        m_rowsAffected = qint64(mysql_num_rows(result.get()));
        // The first result is freed before the following results are read.
        result.reset();
    } catch (...) {
        // Leave the connection ready for the next statement whatever went wrong.
        result.reset();
        // An error while draining is dropped, so the exception that got here is the one rethrown.
        try {
            drainFollowingResults();
        } catch (...) {
        }
        throw;
    }
    drainFollowingResults();
}

QString MySqlDriver::literal(const QVariant &value) const
{
    // Builds the SQL literal that executeBound splices in place of a placeholder.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // NaN and infinities become NULL. Seventeen significant digits let the double be read back
        // exactly.
        return std::isfinite(d) ? QString::number(d, 'g', 17) : QStringLiteral("NULL");
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // Bytes become a hex literal such as X'4142'; an empty array becomes ''.
        return bytes.isEmpty() ? QStringLiteral("''") : QStringLiteral("X'") + QString::fromLatin1(bytes.toHex()) + u'\'';
    }
    case QMetaType::QDate:
        return u'\'' + value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
    case QMetaType::QTime:
        return u'\'' + value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")) + u'\'';
    case QMetaType::QDateTime:
        return u'\'' + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + u'\'';
    default:
        // Any other type is sent as its string form, escaped and quoted.
        return u'\'' + escapeString(value.toString()) + u'\'';
    }
}

void MySqlDriver::executeBound(const QString &sql, const QList<QVariant> &values)
{
    int used = 0;
    const QString text = sqllexer::replacePlaceholders(
        sql, u'?', sqllexer::Dialect::MySql, [&](int index, const QString &) {
            if (index >= values.size())
                throw SqlException(QStringLiteral("The statement has more placeholders than values"));
            // used ends as one past the highest index substituted. For example, three values with
            // two placeholders gives 2, and the check below throws.
            used = index + 1;
            return literal(values.at(index));
        });
    if (used != values.size())
        throw SqlException(QStringLiteral("The statement has fewer placeholders than values"));
    execute(text);
}

QString MySqlDriver::escapeString(const QString &value) const
{
    // Without a connection, escaping cannot use the server's character set, so it is done offline.
    if (!m_handle)
        return sql::escapeMySqlOffline(value);
    const QByteArray bytes = encode(value);
    // mysql_real_escape_string may double every byte and adds a terminating nul, hence 2n+1.
    QByteArray out(bytes.size() * 2 + 1, Qt::Uninitialized);
    const unsigned long length = mysql_real_escape_string(m_handle.get(), out.data(), bytes.constData(),
                                                          static_cast<unsigned long>(bytes.size()));
    return decode(out.constData(), qsizetype(length));
}

bool MySqlDriver::backslashEscapes() const
{
    unsigned status = 0;
    // Reports true when there is no handle or the status cannot be read. It reports false only
    // when the server has NO_BACKSLASH_ESCAPES on.
    if (!m_handle || mariadb_get_infov(m_handle.get(), MARIADB_CONNECTION_SERVER_STATUS, &status))
        return true;
    return !(status & SERVER_STATUS_NO_BACKSLASH_ESCAPES);
}

QString MySqlDriver::serverVersion() const
{
    return m_handle ? decode(mysql_get_server_info(m_handle.get()), -1) : QString();
}

QStringList MySqlDriver::databaseNames()
{
    QStringList names;
    FirstColumn sink(names);
    // FirstColumn keeps only the first column, which holds each database name.
    query(QStringLiteral("SHOW DATABASES"), sink);
    return names;
}

} // namespace db
