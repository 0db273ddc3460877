// connectHandler: handlers take the signal's leading arguments, and an exception stops at the
// slot and reaches the application-wide handler.
#include "core/Handlers.h"

#include <QtTest>
#include <stdexcept>

class Emitter : public QObject {
    Q_OBJECT
signals:
    void twoValues(int number, const QString &text);
};

class Receiver : public QObject {
    Q_OBJECT
public:
    int calls = 0;
    int lastNumber = 0;
    // Plain member functions, not declared as slots; noArguments and firstArgument take fewer
    // arguments than twoValues carries.
    void noArguments() { ++calls; }
    void firstArgument(int number) { lastNumber = number; }
    // Throws from inside a handler, so the tests can follow the exception past the slot.
    void fails() { throw std::runtime_error("handler failed"); }
};

class TestHandlers : public QObject {
    Q_OBJECT
private slots:
    // Resets the application handler after each test, so a handler that captures a test's locals
    // is not kept once those locals are gone.
    void cleanup() { setUnhandledExceptionHandler(nullptr); }

    void testHandlersTakeTheLeadingArguments()
    {
        Emitter emitter;
        Receiver receiver;
        QString seen;
        // The three handlers take a leading part of (int, QString): nothing, the int, or both.
        connectHandler(&emitter, &Emitter::twoValues, &receiver, &Receiver::noArguments);
        connectHandler(&emitter, &Emitter::twoValues, &receiver, &Receiver::firstArgument);
        connectHandler(&emitter, &Emitter::twoValues, &receiver,
                       [&](int number, const QString &text) { seen = QString::number(number) + text; });
        emit emitter.twoValues(7, QStringLiteral("x"));
        QCOMPARE(receiver.calls, 1);
        QCOMPARE(receiver.lastNumber, 7);
        QCOMPARE(seen, QStringLiteral("7x"));
    }

    void testExceptionReachesTheApplicationHandlerOnce()
    {
        QStringList caught;
        // Rethrows the stored exception to read its message.
        setUnhandledExceptionHandler([&](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                caught << QString::fromUtf8(e.what());
            }
        });
        Emitter emitter;
        Receiver receiver;
        connectHandler(&emitter, &Emitter::twoValues, &receiver, &Receiver::fails);
        // Connected after the failing handler, to show that the exception does not stop the
        // handlers that follow it.
        connectHandler(&emitter, &Emitter::twoValues, &receiver, &Receiver::noArguments);
        emit emitter.twoValues(1, QString()); // must not throw out of emit
        QCOMPARE(caught, QStringList{QStringLiteral("handler failed")});
        // The next handler of the same signal still ran.
        QCOMPARE(receiver.calls, 1);
    }

    void testAFailingApplicationHandlerIsContained()
    {
        // This handler throws too; reaching the end of the test shows that neither exception left
        // emit.
        setUnhandledExceptionHandler([](std::exception_ptr) { throw std::logic_error("handler of handlers"); });
        Emitter emitter;
        Receiver receiver;
        connectHandler(&emitter, &Emitter::twoValues, &receiver, &Receiver::fails);
        emit emitter.twoValues(1, QString());
        QVERIFY(true);
    }

    void testContextEndsTheConnection()
    {
        Emitter emitter;
        int calls = 0;
        {
            QObject context;
            // The lambda is bound to context, so destroying context at the end of the block ends
            // the connection; the second emit does not reach the lambda, and calls stays 1.
            connectHandler(&emitter, &Emitter::twoValues, &context, [&] { ++calls; });
            emit emitter.twoValues(1, QString());
        }
        emit emitter.twoValues(2, QString());
        QCOMPARE(calls, 1);
    }
};

QTEST_MAIN(TestHandlers)
#include "tst_handlers.moc"
