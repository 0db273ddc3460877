/*
 * Sorts an uncaught failure's message by case-sensitive substring tests; the network text is
 * tested first, so it wins over "SQL".
 */
#include "core/ErrorClassification.h"

FailureKind classifyFailure(const QString &message)
{
    if (message.contains(QLatin1String("Unable to complete network request"), Qt::CaseSensitive))
        return FailureKind::Network;
    if (message.contains(QLatin1String("SQL"), Qt::CaseSensitive))
        return FailureKind::DataAccess;
    return FailureKind::Unexpected;
}
