#pragma once
// The event loop of a wait on a worker (core/PaintingWait.h, core/ServerWait.h) and the hold on
// queued calls beside it, ended by the hand-off's `finish` (core/WorkerHandoff.h), which may come
// once the loop has already ended.
#include "core/PostedCallHold.h"

#include <QEventLoop>
#include <QPointer>

class WaitLoop {
public:
    // Runs the loop until finish(); the held calls run before this returns.
    void exec(PostedCallHold &hold, QEventLoop::ProcessEventsFlags flags)
    {
        QEventLoop events;
        m_loop = &events;
        m_hold = &hold;
        events.exec(flags);
        m_hold = nullptr;
        m_loop = nullptr;
    }

    void finish()
    {
        if (m_hold)
            m_hold->release();
        if (m_loop)
            m_loop->quit();
    }

private:
    QPointer<QEventLoop> m_loop;
    PostedCallHold *m_hold = nullptr;
};
