#pragma once
// Runs a function on the main thread from any thread of a test, as an event posted to an object
// of the main thread rather than a queued call. A wait on the server holds queued calls back
// until its work has ended (core/PostedCallHold.h), as it holds the program's own; a test that
// stands for the user while the program waits (a click in the waiting window, a repaint the
// window system asks for) gets through this way, as the user's input does.
//
//   postToMainThread([] { QTest::mouseClick(cancelButton, Qt::LeftButton); });
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>

namespace testsupport {

class MainThreadEvent : public QEvent {
public:
    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
    explicit MainThreadEvent(std::function<void()> fn) : QEvent(type()), m_fn(std::move(fn)) {}
    void run() const { m_fn(); }

private:
    std::function<void()> m_fn;
};

class MainThreadRunner : public QObject {
public:
    bool event(QEvent *event) override
    {
        if (event->type() != MainThreadEvent::type())
            return QObject::event(event);
        static_cast<MainThreadEvent *>(event)->run();
        return true;
    }
};

inline void postToMainThread(std::function<void()> fn)
{
    static QObject *const runner = [] {
        auto *object = new MainThreadRunner;
        object->moveToThread(QCoreApplication::instance()->thread());
        return object;
    }();
    QCoreApplication::postEvent(runner, new MainThreadEvent(std::move(fn)));
}

} // namespace testsupport
