#include "core/Termination.h"

#include <QCoreApplication>
#include <QThread>

namespace {
bool g_requested = false;
int g_exitCode = 0;
} // namespace

void requestTermination(int exitCode)
{
    // The first request decides the status: a failure reported during start-up is not
    // overwritten by a later normal close.
    if (!g_requested) {
        g_requested = true;
        g_exitCode = exitCode;
    }
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(g_exitCode);
}

bool terminationRequested()
{
    return g_requested;
}

int terminationExitCode()
{
    return g_exitCode;
}

void resetTermination()
{
    g_requested = false;
    g_exitCode = 0;
}
