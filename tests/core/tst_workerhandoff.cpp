// The hand-off between a worker thread and the waiting main thread.
#include "core/WorkerHandoff.h"

#include <QtTest>
#include <stdexcept>

// Checks WorkerHandoff::run, which runs a function on a worker thread while the calling main
// thread waits, and runOnMainThread, which the worker uses to have a function executed on the main
// thread. The tests show that posted calls run on the main thread while other queued main-loop
// events wait until run returns, that an exception thrown on either side reaches the thread that
// asked for the call, and that an optional ModalWait lets a caller's own event loop do the waiting
// and is ended through its finish callback.
class TestWorkerHandoff : public QObject {
    Q_OBJECT
private slots:
    void testPostedCallsRunOnMainThreadAndNothingElse()
    {
        QThread *mainThread = QThread::currentThread();
        QList<QThread *> ranOn;
        bool timerFired = false;
        bool workerDoneWhenTimerFired = false;
        bool workerDone = false;
        // Queued before run starts; it must not fire while run waits, only afterwards, showing the
        // wait delivers posted calls and nothing else.
        QTimer::singleShot(0, this, [&] {
            timerFired = true;
            workerDoneWhenTimerFired = workerDone;
        });

        WorkerHandoff::run([&] {
            for (int i = 0; i < 3; ++i)
                WorkerHandoff::runOnMainThread([&] { ranOn.append(QThread::currentThread()); });
            workerDone = true;
        });

        QCOMPARE(ranOn, (QList<QThread *>{mainThread, mainThread, mainThread}));
        QVERIFY(!timerFired);
        // QTRY_VERIFY spins the event loop, so the timer fires now; workerDoneWhenTimerFired then
        // proves it fired only after the worker had finished.
        QTRY_VERIFY(timerFired);
        QVERIFY(workerDoneWhenTimerFired);
    }

    void testExceptionsCrossBackToTheirThread()
    {
        bool workerCaught = false;
        try {
            WorkerHandoff::run([&] {
                try {
                    // The posted function throws on the main thread, and runOnMainThread rethrows
                    // it here in the worker, where it is caught.
                    WorkerHandoff::runOnMainThread([] { throw std::runtime_error("posted"); });
                } catch (const std::runtime_error &e) {
                    workerCaught = QString(e.what()) == "posted";
                }
                // This one leaves the worker uncaught and must surface from run in the calling
                // thread.
                throw std::runtime_error("work");
            });
            QFAIL("the work's exception did not reach the caller");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString(e.what()), QString("work"));
        }
        QVERIFY(workerCaught);
    }

    void testModalWaitDeliversCallsAndEndsWithTheWorker()
    {
        QEventLoop dialogLoop;
        int posted = 0;
        bool finishCalled = false;
        WorkerHandoff::ModalWait modal;
        // run calls exec to wait and finish once the worker is done; finish quits the loop, so
        // posted still reaching 1 shows posted calls are delivered while the caller's own loop
        // runs.
        modal.exec = [&] { dialogLoop.exec(); };
        modal.finish = [&] {
            finishCalled = true;
            dialogLoop.quit();
        };

        WorkerHandoff::run([&] { WorkerHandoff::runOnMainThread([&] { ++posted; }); }, modal);

        QCOMPARE(posted, 1);
        QVERIFY(finishCalled);
    }
};

QTEST_MAIN(TestWorkerHandoff)
#include "tst_workerhandoff.moc"
