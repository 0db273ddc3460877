/*
 * Asks a server's service manager for its version text. It builds a service parameter buffer that
 * carries the user and password only when they are given, attaches to "service_mgr" on the host,
 * queries the version tag into a zeroed 512-byte reply and always detaches before the query's
 * status is checked, so the handle is released even when the query fails.
 */
#include "db/FirebirdService.h"

#include "db/FirebirdClient.h"
#include "db/FirebirdText.h"

namespace db {

using namespace firebird;

QString firebirdServerVersion(const QString &host, int port, const QString &user, const QString &password)
{
    const ClientApi &api = clientApi();
    ParameterBuffer spb(QByteArray{char(isc_spb_version), char(isc_spb_current_version)});
    if (!user.isEmpty())
        spb.add(isc_spb_user_name, user.toUtf8());
    if (!password.isEmpty())
        spb.add(isc_spb_password, password.toUtf8());
    // The service name takes the place of the database path: host "db", port 3050 gives
    // "db/3050:service_mgr", and an empty host gives "service_mgr" alone.
    const QByteArray service = attachString(host, port, QStringLiteral("service_mgr")).toUtf8();
    ISC_STATUS_ARRAY status;
    isc_svc_handle handle = 0;
    api.serviceAttach(status, static_cast<unsigned short>(service.size()), service.constData(), &handle,
                      static_cast<unsigned short>(spb.bytes().size()), spb.bytes().constData());
    check(api, status);
    const char request[] = {char(isc_info_svc_server_version)};
    char reply[512] = {};
    api.serviceQuery(status, &handle, nullptr, 0, nullptr, sizeof request, request, sizeof reply, reply);
    QString version;
    // A failed query leaves the version empty here, but the same status is checked again below and
    // throws then.
    if (!failed(status))
        version = infoText(QByteArray(reply, sizeof reply), char(isc_info_svc_server_version), false);
    // The detach has its own status array, so its outcome is ignored and the query's status
    // survives to be checked after the handle is released.
    ISC_STATUS_ARRAY detach;
    api.serviceDetach(detach, &handle);
    check(api, status);
    return version;
}

} // namespace db
