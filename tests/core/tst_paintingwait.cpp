// Waiting on a worker with the windows kept painted: what the main thread runs meanwhile.
#include "core/PaintingWait.h"
#include "core/WorkerHandoff.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// Counts its paint events; readable from any thread.
class CountingLabel : public QLabel {
public:
    std::atomic<int> paints{0};

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QLabel::paintEvent(event);
    }
};

// Waits (on the worker) until done() holds, for at most two seconds.
template <typename Done>
bool waitFor(Done done)
{
    for (int i = 0; i < 200 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

} // namespace

class TestPaintingWait : public QObject {
    Q_OBJECT

private slots:
    void testWindowPaintsWhileTheWorkerWaits()
    {
        CountingLabel label;
        label.setText(QStringLiteral("waiting"));
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        const int before = label.paints;
        label.setText(QStringLiteral("connecting"));

        // The worker goes on only once the main thread has painted the new text.
        bool paintedMeanwhile = false;
        runWhilePainting([&] { paintedMeanwhile = waitFor([&] { return label.paints > before; }); });
        QVERIFY(paintedMeanwhile);
    }

    void testPostedCallsRunButTimersWait()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        std::atomic<bool> fired{false};
        QTimer timer;
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, &window, [&] { fired = true; });
        timer.start();

        bool firedDuringWait = true;
        QThread *postedRanOn = nullptr;
        runWhilePainting([&] {
            WorkerHandoff::runOnMainThread([&] { postedRanOn = QThread::currentThread(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            firedDuringWait = fired;
        });
        QVERIFY(!firedDuringWait);
        QCOMPARE(postedRanOn, QCoreApplication::instance()->thread());
        QTRY_VERIFY(fired);
    }

    void testFailureOfTheWorkIsRethrown()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runWhilePainting([] { throw std::runtime_error("lost"); }));
        // Nested on a worker, the work simply runs there.
        bool ranHere = false;
        runWhilePainting([&] {
            const QThread *worker = QThread::currentThread();
            runWhilePainting([&] { ranHere = QThread::currentThread() == worker; });
        });
        QVERIFY(ranHere);
    }
};

QTEST_MAIN(TestPaintingWait)
#include "tst_paintingwait.moc"
