/*
 * Keeps one process-wide handler for exceptions that escape event delivery.
 * QovaApplication::notify catches them and passes them to handleUnhandledException, which calls
 * the installed handler or, when none is set, logs the failure's text through qCritical.
 */
#include "core/ErrorHook.h"

#include "core/Messages.h"

#include <QDebug>

namespace {

UnhandledExceptionHandler &currentHandler()
{
    // A function-local static is built on first use, so it exists before any call and stays empty
    // until a handler is set.
    static UnhandledExceptionHandler handler;
    return handler;
}

void writeToStandardError(std::exception_ptr error)
{
    const QString message = failureMessage(error);
    // When failureMessage gives an empty text, a fixed text is logged instead, so the line is
    // never blank.
    qCritical().noquote() << (message.isEmpty() ? QStringLiteral("Unknown failure") : message);
}

} // namespace

void setUnhandledExceptionHandler(UnhandledExceptionHandler handler)
{
    currentHandler() = std::move(handler);
}

void handleUnhandledException(std::exception_ptr error)
{
    if (currentHandler())
        currentHandler()(error);
    else
        writeToStandardError(error);
}

QovaApplication::QovaApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool QovaApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        try {
            handleUnhandledException(error);
        } catch (...) {
            // A handler that fails itself must not carry the failure into Qt's event loop.
            writeToStandardError(error);
        }
        // Returning false reports the event as not handled once its failure has been dealt with.
        return false;
    }
}
