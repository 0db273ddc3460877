/*
 * Returns true as soon as any listed fragment appears anywhere in the version text, testing them
 * in order; with no match it returns false.
 */
#include "mainwindow/ServerVersionGate.h"

bool serverLacksEvents(const QString &versionText)
{
    static const char *const withoutEvents[] = {" 5.0",   " 5.1-",  " 5.1 ",  " 5.1.1",
                                                " 5.1.2", " 5.1.3", " 5.1.4", " 5.1.5"};
    for (const char *text : withoutEvents)
        if (versionText.contains(QLatin1String(text)))
            return true;
    return false;
}
