/*
 * Pure checks the connection manager runs on its inputs before storing them: port text, port
 * display and name uniqueness. None of them touches the store.
 */
#include "connections/HostInputChecks.h"

namespace {

constexpr int kHighestPort = 65535;

} // namespace

bool isAcceptablePortText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return true;
    bool ok = false;
    // Base 10 on the trimmed text: " 443 " gives 443 and passes, while "0", "70000" or "44a" fail.
    const int port = trimmed.toInt(&ok, 10);
    return ok && port >= 1 && port <= kHighestPort;
}

QString shownPortText(const QString &stored)
{
    // Only a text that is "0" after trimming shows as blank; every other text comes back
    // untrimmed.
    return stored.trimmed() == QLatin1String("0") ? QString() : stored;
}

bool nameTakenByAnotherRow(const QList<HostRow> &rows, const QString &name, const HostRow *self)
{
    const QString wanted = name.trimmed();
    bool selfSkipped = self == nullptr;
    for (const HostRow &row : rows) {
        // Only the first row equal to `*self` is skipped; any later equal row is compared by name
        // like the rest.
        if (!selfSkipped && row == *self) {
            selfSkipped = true;
            continue;
        }
        if (row.name.trimmed() == wanted)
            return true;
    }
    return false;
}
