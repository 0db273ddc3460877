/*
 * Loads the Firebird client library at run time and wraps the parts of its C interface that the
 * driver calls. clientApi resolves every entry point into one ClientApi table on first use and
 * returns that same table from then on. statusError and check turn a status vector into an
 * SqlException. ParameterBuffer builds tag-length-value buffers, and infoInteger and infoText
 * decode the little-endian replies of the info calls.
 */
#include "db/FirebirdClient.h"

#include <QLibrary>
#include <QStringList>

namespace db::firebird {

namespace {

// F is deduced from the member's function-pointer type, so each cast takes the declared signature
// of its entry point.
template <typename F>
void resolve(QLibrary &library, F &function, const char *name)
{
    function = reinterpret_cast<F>(library.resolve(name));
    if (!function)
        throw SqlException(QStringLiteral("The client library %1 lacks the function %2")
                               .arg(clientLibraryName(), QLatin1String(name)));
}

ClientApi loadClientApi()
{
    // Never unloaded: the library keeps threads and exit handlers of its own.
    QLibrary library;
    // The version number is appended to the Unix file name, which gives the name that
    // clientLibraryName reports.
    library.setFileNameAndVersion(QStringLiteral("fbclient"), 2);
    if (!library.load())
        throw SqlException(QStringLiteral("The client library %1 could not be loaded: %2")
                               .arg(clientLibraryName(), library.errorString()));
    ClientApi api;
    resolve(library, api.attachDatabase, "isc_attach_database");
    resolve(library, api.detachDatabase, "isc_detach_database");
    resolve(library, api.databaseInfo, "isc_database_info");
    resolve(library, api.startMultiple, "isc_start_multiple");
    resolve(library, api.commitTransaction, "isc_commit_transaction");
    resolve(library, api.commitRetaining, "isc_commit_retaining");
    resolve(library, api.rollbackTransaction, "isc_rollback_transaction");
    resolve(library, api.rollbackRetaining, "isc_rollback_retaining");
    resolve(library, api.allocateStatement, "isc_dsql_allocate_statement");
    resolve(library, api.prepare, "isc_dsql_prepare");
    resolve(library, api.describe, "isc_dsql_describe");
    resolve(library, api.describeBind, "isc_dsql_describe_bind");
    resolve(library, api.execute, "isc_dsql_execute");
    resolve(library, api.execute2, "isc_dsql_execute2");
    resolve(library, api.executeImmediate, "isc_dsql_execute_immediate");
    resolve(library, api.fetch, "isc_dsql_fetch");
    resolve(library, api.freeStatement, "isc_dsql_free_statement");
    resolve(library, api.sqlInfo, "isc_dsql_sql_info");
    resolve(library, api.openBlob, "isc_open_blob2");
    resolve(library, api.createBlob, "isc_create_blob2");
    resolve(library, api.getSegment, "isc_get_segment");
    resolve(library, api.putSegment, "isc_put_segment");
    resolve(library, api.closeBlob, "isc_close_blob");
    resolve(library, api.cancelBlob, "isc_cancel_blob");
    resolve(library, api.serviceAttach, "isc_service_attach");
    resolve(library, api.serviceDetach, "isc_service_detach");
    resolve(library, api.serviceQuery, "isc_service_query");
    resolve(library, api.interpret, "fb_interpret");
    resolve(library, api.sqlCode, "isc_sqlcode");
    resolve(library, api.sqlState, "fb_sqlstate");
    return api;
}

} // namespace

QString clientLibraryName() { return QStringLiteral("libfbclient.so.2"); }

const ClientApi &clientApi()
{
    // A failed load throws out of the initialiser, so the next call tries again.
    static const ClientApi api = loadClientApi();
    return api;
}

// fb_interpret writes one message per call and moves the cursor along the vector until it returns
// 0. The SQLSTATE is five characters plus a terminator, hence six zeroed bytes.
SqlException statusError(const ClientApi &api, const ISC_STATUS *status, const QString &hint)
{
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *cursor = status;
    while (api.interpret(buffer, sizeof buffer, &cursor) > 0)
        lines.append(QString::fromUtf8(buffer).trimmed());
    if (!hint.isEmpty())
        lines.append(hint);
    char state[6] = {};
    api.sqlState(state, status);
    return SqlException(int(api.sqlCode(status)), QString::fromLatin1(state, 5), lines.join(u'\n'));
}

void check(const ClientApi &api, const ISC_STATUS *status)
{
    if (failed(status))
        throw statusError(api, status);
}

// The length is a single byte, hence the limit of 255. For example, "UTF8" is stored as the tag,
// the byte 4, then the four letters.
void ParameterBuffer::add(char tag, const QByteArray &value)
{
    if (value.size() > 255)
        throw SqlException(QStringLiteral("A connection setting is longer than 255 bytes"));
    m_bytes.append(tag);
    m_bytes.append(char(value.size()));
    m_bytes.append(value);
}

// Stores the value low byte first, so 30 becomes 1E 00 00 00, and add gives it a length byte of 4.
void ParameterBuffer::addInteger(char tag, qint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((quint32(value) >> (8 * i)) & 0xFF);
    add(tag, bytes);
}

// Example: the bytes FF FF with length 2 give 0xFFFF; the top bit is set, so every higher bit is
// filled in and the result is -1. A length of 0 gives 0.
qint64 infoInteger(const char *data, int length)
{
    quint64 value = 0;
    for (int i = 0; i < length && i < 8; ++i)
        value |= quint64(static_cast<unsigned char>(data[i])) << (8 * i);
    // Sign-extend values shorter than eight bytes.
    if (length > 0 && length < 8 && (static_cast<unsigned char>(data[length - 1]) & 0x80))
        value |= ~quint64(0) << (8 * length);
    return qint64(value);
}

// A reply is laid out as the item tag, a two-byte length, then the body. A counted body is a count
// byte, a length byte, then the text, so 01 05 h e l l o yields "hello".
QString infoText(const QByteArray &reply, char item, bool counted)
{
    // A reply that is too short or carries another tag gives empty text.
    if (reply.size() < 3 || reply.at(0) != item)
        return {};
    // The mask undoes sign extension, so a length above 32767 is read as unsigned and does not
    // come out negative.
    const int total = int(infoInteger(reply.constData() + 1, 2) & 0xFFFF);
    const QByteArray body = reply.mid(3, total);
    if (!counted)
        return QString::fromUtf8(body);
    // A count, then that many strings each led by its length byte.
    if (body.size() < 2 || body.at(0) == 0)
        return {};
    const int length = static_cast<unsigned char>(body.at(1));
    return QString::fromUtf8(body.mid(2, length));
}

} // namespace db::firebird
