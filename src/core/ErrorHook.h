#pragma once
// The application-wide handler of exceptions that escape an event handler. Qt cannot carry
// an exception through its event loop, so QovaApplication catches it in notify() and hands
// it to the handler in force (the main window installs its own on its first show).
//
//   QovaApplication app(argc, argv);
//   setUnhandledExceptionHandler([](std::exception_ptr e) { ... std::rethrow_exception(e) ... });
#include <QApplication>
#include <exception>
#include <functional>

using UnhandledExceptionHandler = std::function<void(std::exception_ptr)>;

// nullptr restores the default, which writes the failure's text to standard error.
void setUnhandledExceptionHandler(UnhandledExceptionHandler handler);
void handleUnhandledException(std::exception_ptr error);

class QovaApplication : public QApplication {
    Q_OBJECT
public:
    QovaApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
