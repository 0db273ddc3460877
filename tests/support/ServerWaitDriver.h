#pragma once
// Drives the window of a server wait (core/ServerWait.h) from a test: the main thread runs no
// timers and holds queued calls back while it waits, so a thread of the test posts events that
// it does handle (MainThreadEvent.h).
//
//   CancelWhenShown cancel(false);          // presses Cancel as soon as the window shows
//   ServerWait::run(conn, work);            // throws WaitCancelled
//   QVERIFY(cancel.cancelledFor() < 1000);
#include "MainThreadEvent.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// The window of the wait in progress, when it shows.
inline QWidget *visibleWaitPanel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"serverWaitPanel" && w->isVisible())
            return w;
    return nullptr;
}

// Presses the wait window's Cancel (or Esc in it) as soon as it shows, from events posted to the
// main thread, which runs no timers while it waits. cancelledFor() measures from the press.
class CancelWhenShown {
public:
    explicit CancelWhenShown(bool byEscape) : m_state(std::make_shared<State>())
    {
        m_thread = std::thread([state = m_state, byEscape] {
            while (!state->stop) {
                testsupport::postToMainThread(
                    [state, byEscape] {
                        QWidget *panel = visibleWaitPanel();
                        if (!panel || state->pressed)
                            return;
                        state->pressed = true;
                        state->sincePress.start();
                        if (byEscape)
                            QTest::keyClick(panel, Qt::Key_Escape);
                        else
                            QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("serverWaitCancel")),
                                              Qt::LeftButton);
                    });
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~CancelWhenShown()
    {
        m_state->stop = true;
        m_thread.join();
    }
    bool pressed() const { return m_state->pressed; }
    qint64 cancelledFor() const { return m_state->sincePress.elapsed(); }

private:
    struct State {
        std::atomic<bool> stop{false};
        bool pressed = false; // main thread only
        QElapsedTimer sincePress;
    };
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

// Runs `press` once on the main thread after `delay` (a click in a progress window's Cancel
// while a read waits on the server); sincePress() measures from then.
class PressAfter {
public:
    PressAfter(std::chrono::milliseconds delay, std::function<void()> press) : m_state(std::make_shared<State>())
    {
        m_state->press = std::move(press);
        m_thread = std::thread([state = m_state, delay] {
            std::this_thread::sleep_for(delay);
            testsupport::postToMainThread([state] {
                state->sincePress.start();
                state->pressed = true;
                state->press();
            });
        });
    }
    ~PressAfter() { m_thread.join(); }
    bool pressed() const { return m_state->pressed; }
    qint64 sincePress() const { return m_state->sincePress.elapsed(); }

private:
    struct State {
        std::function<void()> press;
        bool pressed = false; // main thread only
        QElapsedTimer sincePress;
    };
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};
