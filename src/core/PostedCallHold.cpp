#include "core/PostedCallHold.h"

#include "core/WorkerHandoff.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

PostedCallHold::PostedCallHold(QEventLoop::ProcessEventsFlags flags)
    : m_flags(flags), m_servingDepth(WorkerHandoff::servingCalls())
{
    QCoreApplication::instance()->installEventFilter(this);
}

PostedCallHold::~PostedCallHold()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void PostedCallHold::letThrough(QObject *receiver)
{
    m_own.emplace_back(receiver);
}

void PostedCallHold::release()
{
    m_released = true;
    for (QEventLoop *loop : m_loops)
        loop->quit();
}

bool PostedCallHold::isOwn(const QObject *receiver) const
{
    for (const QObject *object = receiver; object; object = object->parent()) {
        if (object == WorkerHandoff::callReceiver())
            return true;
        for (const QPointer<QObject> &own : m_own)
            if (own == object)
                return true;
    }
    return false;
}

bool PostedCallHold::isHeld(const QEvent *event) const
{
    for (const Held &held : m_held)
        if (held.event == event)
            return true;
    return false;
}

void PostedCallHold::runHeld()
{
    // By index: a held call that runs may let a later one through, which runs the rest first.
    for (std::size_t i = 0; i < m_held.size(); ++i) {
        Held &held = m_held[i];
        if (held.ran)
            continue;
        held.ran = true;
        if (held.receiver)
            QCoreApplication::sendEvent(held.receiver, held.event);
    }
}

bool PostedCallHold::hasWaitingCalls() const
{
    for (const Held &held : m_held)
        if (!held.ran)
            return true;
    return false;
}

bool PostedCallHold::eventFilter(QObject *receiver, QEvent *event)
{
    // A deletion asked for (deleteLater) behind a held call waits too: the call may name the
    // object (a view's queued closeEditor names its editor).
    const bool holdable = event->type() == QEvent::MetaCall
                          || (event->type() == QEvent::DeferredDelete && hasWaitingCalls());
    if (!holdable || WorkerHandoff::servingCalls() != m_servingDepth || isHeld(event) || isOwn(receiver))
        return false;
    if (m_released) {
        runHeld(); // the calls held before this one come first
        return false;
    }
    const std::size_t index = m_held.size();
    m_held.push_back({receiver, event, false});
    QEventLoop loop;
    m_loops.push_back(&loop);
    // The calls queued behind this one (the end of the work among them) are delivered by the
    // loop below only once the dispatcher is woken: the pass that brought this one has not ended.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    loop.exec(m_flags);
    m_loops.pop_back();
    runHeld();
    m_held[index].event = nullptr; // deleted once this returns
    return true;
}
