#pragma once
// The entry points of the Firebird client library (libfbclient) that the Firebird driver uses.
// The library is loaded when the first Firebird connection opens, so the program runs without
// it; a missing library or function is an SqlException that names it.
#include "db/SqlException.h"

#include <ibase.h>

#include <QByteArray>

namespace db::firebird {

struct ClientApi {
    decltype(&isc_attach_database) attachDatabase = nullptr;
    decltype(&isc_detach_database) detachDatabase = nullptr;
    decltype(&isc_database_info) databaseInfo = nullptr;
    decltype(&isc_start_multiple) startMultiple = nullptr;
    decltype(&isc_commit_transaction) commitTransaction = nullptr;
    decltype(&isc_commit_retaining) commitRetaining = nullptr;
    decltype(&isc_rollback_transaction) rollbackTransaction = nullptr;
    decltype(&isc_rollback_retaining) rollbackRetaining = nullptr;
    decltype(&isc_dsql_allocate_statement) allocateStatement = nullptr;
    decltype(&isc_dsql_prepare) prepare = nullptr;
    decltype(&isc_dsql_describe) describe = nullptr;
    decltype(&isc_dsql_describe_bind) describeBind = nullptr;
    decltype(&isc_dsql_execute) execute = nullptr;
    decltype(&isc_dsql_execute2) execute2 = nullptr;
    decltype(&isc_dsql_execute_immediate) executeImmediate = nullptr;
    decltype(&isc_dsql_fetch) fetch = nullptr;
    decltype(&isc_dsql_free_statement) freeStatement = nullptr;
    decltype(&isc_dsql_sql_info) sqlInfo = nullptr;
    decltype(&isc_open_blob2) openBlob = nullptr;
    decltype(&isc_create_blob2) createBlob = nullptr;
    decltype(&isc_get_segment) getSegment = nullptr;
    decltype(&isc_put_segment) putSegment = nullptr;
    decltype(&isc_close_blob) closeBlob = nullptr;
    decltype(&isc_cancel_blob) cancelBlob = nullptr;
    decltype(&isc_service_attach) serviceAttach = nullptr;
    decltype(&isc_service_detach) serviceDetach = nullptr;
    decltype(&isc_service_query) serviceQuery = nullptr;
    decltype(&fb_interpret) interpret = nullptr;
    decltype(&isc_sqlcode) sqlCode = nullptr;
    decltype(&fb_sqlstate) sqlState = nullptr;
};

// The library's file name, for messages.
QString clientLibraryName();

// Loads the library once per process and resolves every entry point. Throws SqlException.
const ClientApi &clientApi();

// The failure a status vector describes: the SQLCODE as the error number, the SQLSTATE, and
// the server's messages one per line (and a line of our own when hint is not empty).
SqlException statusError(const ClientApi &api, const ISC_STATUS *status, const QString &hint = {});

// True when a call returned an error status.
inline bool failed(const ISC_STATUS *status) { return status[0] == 1 && status[1] != 0; }

// Throws statusError when the status vector holds an error.
void check(const ClientApi &api, const ISC_STATUS *status);

// A parameter buffer (DPB, SPB): its version bytes, then items of tag, length byte and value.
class ParameterBuffer {
public:
    explicit ParameterBuffer(const QByteArray &header) : m_bytes(header) {}
    // Throws SqlException for a value longer than 255 bytes.
    void add(char tag, const QByteArray &value);
    void addFlag(char tag) { add(tag, {}); }
    void addInteger(char tag, qint32 value);
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Reads a little-endian integer of 1 to 8 bytes from an information buffer.
qint64 infoInteger(const char *data, int length);

// The first text item of an information reply that holds one or more counted strings
// (isc_info_firebird_version, isc_info_svc_server_version); item is the expected tag.
QString infoText(const QByteArray &reply, char item, bool counted);

} // namespace db::firebird
