#include "core/PaintingWait.h"

#include "core/InputBlocker.h"
#include "core/PostedCallHold.h"
#include "core/WaitLoop.h"
#include "core/WorkerHandoff.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <memory>

namespace {

// Painting only, with user input left queued for later.
constexpr QEventLoop::ProcessEventsFlags kPaintOnlyInputQueued = kPaintOnlyEvents | QEventLoop::ExcludeUserInputEvents;

} // namespace

void runWhilePainting(const std::function<void()> &work)
{
    if (!onMainThread()) {
        work();
        return;
    }
    // The loop of the wait, shared with `finish`, which may come when the loop has ended.
    auto loop = std::make_shared<WaitLoop>();
    WorkerHandoff::ModalWait wait;
    wait.exec = [loop] {
        InputBlocker blocker(false);
        PostedCallHold hold(kPaintOnlyInputQueued);
        loop->exec(hold, kPaintOnlyInputQueued);
    };
    wait.finish = [loop] { loop->finish(); };
    WorkerHandoff::run(work, wait);
}

void paintPendingEvents()
{
    if (!onMainThread())
        return;
    InputBlocker blocker(true);
    QCoreApplication::processEvents(kPaintOnlyEvents);
}
