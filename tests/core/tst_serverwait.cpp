// Waiting on the server: Cancel ends a statement on a live server, on a frozen one and an open
// towards a host that never answers, at once; input made meanwhile is dropped and queued calls
// wait for the work; the read time-out ends a statement on a frozen server without any Cancel.
#include "core/ServerWait.h"
#include "core/WorkerHandoff.h"
#include "FreezableServer.h"
#include "ServerWaitDriver.h"
#include "LoopbackServer.h"
#include "TestServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// Three ways a wait can hang; each data row pairs one of them with the key used to cancel and with
// whether the connection is expected to end closed.
enum class Situation { FrozenServer,
                       LongStatement,
                       SilentHost };

} // namespace

// The registration lets QTest data columns and QFETCH carry the enum.
Q_DECLARE_METATYPE(Situation)

class TestServerWait : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Skips the case when there is no test server; otherwise starts a server of its own that
        // freeze() can stop without touching the shared one.
        QOVA_REQUIRE_SERVER_OR_SKIP();
        m_private = std::make_unique<FreezableServer>();
        QVERIFY2(m_private->started(), qPrintable(m_private->failure()));
    }

    void cleanup()
    {
        // Thawed after every slot, since a slot that fails while the server is frozen would
        // otherwise leave the next slot stalled.
        if (m_private)
            m_private->thaw();
    }

    void testCancelEndsTheWaitAtOnce_data()
    {
        QTest::addColumn<Situation>("situation");
        // Tells CancelWhenShown to use Esc instead of clicking Cancel.
        QTest::addColumn<bool>("byEscape");
        // Whether Cancel has to drop the connection; on a live server only the statement is
        // stopped.
        QTest::addColumn<bool>("connectionClosed");
        QTest::newRow("statement on a frozen server") << Situation::FrozenServer << false << true;
        QTest::newRow("long statement, Esc") << Situation::LongStatement << true << false;
        QTest::newRow("open towards a host that never answers") << Situation::SilentHost << false << true;
    }

    void testCancelEndsTheWaitAtOnce()
    {
        QFETCH(Situation, situation);
        QFETCH(bool, byEscape);
        QFETCH(bool, connectionClosed);

        std::unique_ptr<testsupport::LoopbackServer> silent;
        std::unique_ptr<db::Connection> conn;
        std::function<void()> work;
        switch (situation) {
        case Situation::FrozenServer:
            // The connection is made before the freeze, so only the statement hangs, not the
            // login.
            conn = testserver::connect(m_private->admin());
            m_private->freeze();
            work = [&] { conn->executeDirect(QStringLiteral("SELECT 1")); };
            break;
        case Situation::LongStatement:
            conn = testserver::connect(testserver::admin());
            // SLEEP(20) is far longer than the one-second limit below, so returning in time shows
            // that Cancel ended the wait.
            work = [&] { conn->executeDirect(QStringLiteral("SELECT SLEEP(20)")); };
            break;
        case Situation::SilentHost:
            silent = std::make_unique<testsupport::LoopbackServer>(
                [](testsupport::LoopbackServer::Peer &peer) { peer.readRest(15000); });
            conn = std::make_unique<db::Connection>();
            conn->setProtocol(QStringLiteral("mysql-5"));
            conn->setHostName(QStringLiteral("127.0.0.1"));
            conn->setPort(silent->port());
            conn->setUser(QStringLiteral("nobody"));
            work = [&] { conn->connect(); };
            break;
        }

        // Armed before run(), so it can press as soon as the wait panel shows.
        CancelWhenShown cancel(byEscape);
        bool cancelled = false;
        bool closed = false;
        try {
            ServerWait::run(*conn, work);
        } catch (const WaitCancelled &e) {
            cancelled = true;
            closed = e.connectionClosed();
        }
        QVERIFY(cancel.pressed());
        QVERIFY(cancelled);
        // The time from the press to the return must stay under 1000 ms.
        QVERIFY2(cancel.cancelledFor() < 1000, qPrintable(QString::number(cancel.cancelledFor())));
        QCOMPARE(closed, connectionClosed);
        QCOMPARE(conn->connected(), !connectionClosed);
        if (conn->connected()) // the session goes on: only the statement was stopped
            conn->executeDirect(QStringLiteral("SELECT 1"));
    }

    void testInputMeanwhileIsDroppedAndTheWindowPaints()
    {
        auto conn = testserver::connect(testserver::admin());
        QPushButton button(QStringLiteral("Refresh"));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, this, [&] { ++clicks; });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));

        std::atomic<bool> clicked{false};
        std::atomic<bool> shown{false};
        // While the statement runs, the worker posts a click on the button to the main thread; the
        // click must be handled there but never reach the button.
        ServerWait::run(*conn, [&] {
            testsupport::postToMainThread([&] {
                QTest::mouseClick(&button, Qt::LeftButton);
                clicked = true;
            });
            // SLEEP(1) keeps the wait open long enough for the posted click to be handled.
            conn->executeDirect(QStringLiteral("SELECT SLEEP(1)"));
            // The waiting window showed meanwhile: the main thread handled what was posted.
            WorkerHandoff::runOnMainThread([&] { shown = visibleWaitPanel() != nullptr; });
        });
        // Lets anything still queued run before the counts are read, so a click that was delayed
        // instead of dropped would show up in clicks.
        QCoreApplication::processEvents();
        QVERIFY(clicked);
        QVERIFY(shown);
        // Zero clicks: the input was dropped, not held until later.
        QCOMPARE(clicks, 0);
        // The wait panel is gone once run() returns.
        QVERIFY(!visibleWaitPanel());
    }

    // Queued calls made while the work runs (a zero-time timer, calls posted from another thread)
    // run once it has ended, in the order they came; the worker's own calls run meanwhile.
    void testQueuedCallsWaitForTheWorkInOrder()
    {
        auto conn = testserver::connect(testserver::admin());
        QStringList ran;
        std::atomic<bool> workDone{false};
        bool doneWhenFirstRan = false;
        // Zero-time timers started before run() are due at once, yet they must run only after the
        // work.
        QTimer::singleShot(0, this, [&] {
            // Records whether the work had already ended when the first timer ran.
            doneWhenFirstRan = workDone;
            ran << QStringLiteral("timer");
        });
        QTimer::singleShot(0, this, [&] { ran << QStringLiteral("second timer"); });
        ServerWait::run(*conn, [&] {
            QMetaObject::invokeMethod(this, [&] { ran << QStringLiteral("posted"); }, Qt::QueuedConnection);
            QMetaObject::invokeMethod(qApp, [&] { ran << QStringLiteral("posted to the application"); }, Qt::QueuedConnection);
            // The worker's own hand-off is served during the wait, so it comes first in the
            // expected order.
            WorkerHandoff::runOnMainThread([&] { ran << QStringLiteral("the worker's own"); });
            conn->executeDirect(QStringLiteral("SELECT SLEEP(0.5)"));
            workDone = true;
        });
        // Expected order: the worker's own call, then the two timers and the two posted calls in
        // the order they were made.
        QCOMPARE(ran, (QStringList{"the worker's own", "timer", "second timer", "posted", "posted to the application"}));
        QVERIFY(doneWhenFirstRan);
    }

    void testReadTimeoutEndsAStatementOnAFrozenServer()
    {
        auto conn = std::make_unique<db::Connection>();
        const testserver::Account account = m_private->admin();
        conn->setProtocol(QStringLiteral("mysql-5"));
        conn->setHostName(account.host);
        conn->setPort(account.port);
        conn->setUser(account.user);
        conn->setPassword(account.password);
        // Set before connect() so it applies to this session; the bound below allows five seconds
        // for it.
        conn->setReadTimeout(1);
        conn->connect();
        m_private->freeze();
        QElapsedTimer timer;
        timer.start();
        // With the server frozen, only the read time-out can make executeDirect throw, since
        // nothing presses Cancel in this slot.
        QVERIFY_THROWS_EXCEPTION(db::SqlException, conn->executeDirect(QStringLiteral("SELECT 1")));
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    }

private:
    // The server owned by this case, started in initTestCase and thawed after each slot.
    std::unique_ptr<FreezableServer> m_private;
};

QTEST_MAIN(TestServerWait)
#include "tst_serverwait.moc"
