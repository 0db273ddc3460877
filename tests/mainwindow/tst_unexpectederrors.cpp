// The application-wide handler of failures no handler caught: a network failure and a server
// error get an error box and cancel an open connection manager, a wait the user cancelled an
// information box, anything else the unexpected-error window, from which the user goes on or
// leaves the program. The failures
// reach the handler as in the program: thrown from an event handler.
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"
#include "connections/ConnectionManager.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ServerWait.h"
#include "core/Termination.h"
#include "core/ToolWindows.h"
#include "core/DataModule.h"
#include "core/ErrorWindow.h"
#include "mainwindow/MainWindow.h"
#include "ui_ErrorWindow.h"

#include <QCloseEvent>
#include <QtTest>
#include <stdexcept>
#include <string>

namespace {

enum class Failure { ServerError,
                     ServerErrorWithPassword,
                     ClientNetworkFailure,
                     NetworkMessage,
                     Conversion,
                     LowerCaseSql,
                     LowerCaseNetwork };

// Goes into the statement that the server rejects, so that the test can require that the error box
// never shows it.
const char *const kPassword = "S3cret-pw";

// A failure as the program meets it; a null pointer when it cannot be produced here.
std::exception_ptr produce(Failure failure)
{
    // Each case either throws or calls code that the test expects to throw. The catch turns
    // whatever was thrown into an exception_ptr. A case that returns without throwing falls
    // through to nullptr, which the tests reject with QVERIFY(error).
    try {
        switch (failure) {
        case Failure::ServerError:
            // Reads a table of a database that is not there, so the server answers with an error
            // rather than a result.
            testserver::connect(testserver::admin())->executeDirect(QStringLiteral("SELECT * FROM no_such_db.no_such_table"));
            break;
        case Failure::ServerErrorWithPassword:
            // The trailing WITH BOGUS makes the server refuse a statement that carries the
            // password. The data row then checks that neither the password nor the statement text
            // reaches the box.
            testserver::connect(testserver::admin())
                ->executeDirect(QStringLiteral("CREATE USER 'tst_unexpectederrors'@'%' IDENTIFIED BY '%1' WITH BOGUS")
                                    .arg(QLatin1String(kPassword)));
            break;
        case Failure::ClientNetworkFailure: {
            // Nothing listens on port 1.
            db::Connection connection;
            connection.setProtocol(QStringLiteral("firebird-2.5"));
            connection.setHostName(QStringLiteral("127.0.0.1"));
            connection.setPort(1);
            connection.setDatabase(QStringLiteral("/nowhere/tst_unexpectederrors.fdb"));
            connection.setUser(QStringLiteral("SYSDBA"));
            connection.setPassword(QStringLiteral("x"));
            // Bounds how long the refused attempt on port 1 may wait before connect() gives up and
            // throws.
            connection.setConnectTimeout(5);
            connection.connect();
            break;
        }
        case Failure::NetworkMessage:
            // Uses the same opening words as a real client network failure, so the handler can
            // take it for one without any connection being made.
            throw std::runtime_error("Unable to complete network request to host \"db.example\".");
        case Failure::Conversion:
            (void)std::stoi(std::string("twelve"));
            break;
        case Failure::LowerCaseSql:
            throw std::runtime_error("invalid sql text in the grid");
        case Failure::LowerCaseNetwork:
            throw std::runtime_error("unable to complete network request");
        }
    } catch (...) {
        // Captures the exception in flight so that throwFromHandler can rethrow it later from
        // inside an event handler.
        return std::current_exception();
    }
    return nullptr;
}

// Throws the failure from an event handler, as a user action would.
void throwFromHandler(std::exception_ptr error)
{
    // The action lives only for this call. The tests read the outcome right after throwFromHandler
    // returns, so they rely on the handler, its box or window and any modal loop having run within
    // trigger().
    QAction action;
    // The lambda holds its own copy of the exception_ptr, which keeps the exception alive until
    // the rethrow.
    connectHandler(&action, &QAction::triggered, mainWindow, [error] { std::rethrow_exception(error); });
    action.trigger();
}

// A tool window that refuses to close, as one with unsaved work whose question is cancelled.
class RefusingToolWindow : public QWidget {
public:
    RefusingToolWindow()
    {
        // Registers the window as the SQL editor tool window. cleanup finds it under that kind and
        // deletes it.
        toolwindows::registerWindow(toolwindows::Kind::SqlEditor, this, [] { return true; });
    }

protected:
    // Ignoring every close event keeps the window open, and that holds the main window open when
    // the user chooses to leave.
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

} // namespace

// Lets QTest::addColumn<Failure> and QFETCH carry the enum in the data tables.
Q_DECLARE_METATYPE(Failure)

class TestUnexpectedErrors : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;

private slots:
    void init()
    {
        QVERIFY(m_window.setUp());
        m_window.start();
        // A termination still set from an earlier test would make every check of
        // terminationRequested meaningless.
        QVERIFY(!terminationRequested());
        mainWindow->show(); // the first show installs the handler
    }

    void cleanup()
    {
        // Deletes the RefusingToolWindow made with new in testLeavingTheProgram. When no SQL
        // editor is registered, deleting null does nothing.
        delete toolwindows::find(toolwindows::Kind::SqlEditor);
        m_window.tearDown();
        // The leave test sets termination, and the next init requires it clear.
        resetTermination();
    }

    void testEachFailureGetsItsBoxOrWindowOnce_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("boxKey"); // "" for the unexpected-error window
        QTest::newRow("server error") << Failure::ServerError << QStringLiteral("erro_acesso_dados");
        QTest::newRow("server error, password in the statement")
            << Failure::ServerErrorWithPassword << QStringLiteral("erro_acesso_dados");
        QTest::newRow("network failure of a client library")
            << Failure::ClientNetworkFailure << QStringLiteral("nao_possivel_conectar");
        QTest::newRow("network failure naming a host") << Failure::NetworkMessage << QStringLiteral("nao_possivel_conectar");
        QTest::newRow("conversion error") << Failure::Conversion << QString();
        QTest::newRow("sql in lower case") << Failure::LowerCaseSql << QString();
        QTest::newRow("network text in lower case") << Failure::LowerCaseNetwork << QString();
    }

    void testEachFailureGetsItsBoxOrWindowOnce()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, boxKey);
        // The server rows need the test server. The other rows run without it.
        if (failure == Failure::ServerError || failure == Failure::ServerErrorWithPassword)
            QOVA_REQUIRE_SERVER_OR_SKIP();
        const std::exception_ptr error = produce(failure);
        QVERIFY(error);
        // Gives the expected text of the window or box, and shows whether the client library could
        // be reached at all.
        const QString message = failureMessage(error);
        // Without the client library, the connect fails with other wording and would not be a
        // network failure, so the row is skipped rather than failed.
        if (failure == Failure::ClientNetworkFailure && !message.contains(QLatin1String("Unable to complete network request")))
            QSKIP(qPrintable(QStringLiteral("no Firebird client library here: ") + message));

        RecordingDesktop desk;
        QStringList windowTexts;
        // Returns false until the unexpected-error window is visible. It then records the title,
        // the message, both button texts and whether the leave button shows, and clicks Continue
        // so the window's modal loop ends. driver.handled counts the windows it handled.
        ModalDriver driver([&] {
            if (!activeErrorWindow || !activeErrorWindow->isVisible())
                return false;
            windowTexts << activeErrorWindow->ui->titleLabel->text() << activeErrorWindow->ui->messageLabel->text() << activeErrorWindow->ui->continueButton->text()
                        << activeErrorWindow->ui->leaveButton->text() << (activeErrorWindow->ui->leaveButton->isVisible() ? "both" : "one");
            activeErrorWindow->ui->continueButton->click();
            return true;
        });
        // The cursor is pushed twice. The check after the throw requires none left, so the handler
        // must clear the whole stack, not only one level.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::setOverrideCursor(Qt::WaitCursor);

        throwFromHandler(error);

        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!activeErrorWindow);
        QVERIFY(mainWindow->isVisible());
        QVERIFY(!terminationRequested());
        // The data row's box key is empty, so the unexpected-error window is expected: no box,
        // exactly one window, the message framed by CRLF before and two CRLFs after, and both
        // buttons shown.
        if (boxKey.isEmpty()) {
            QCOMPARE(desk.boxes.size(), 0);
            QCOMPARE(driver.handled, 1);
            QCOMPARE(windowTexts, (QStringList{languageTexts->value("erro_inesperado"),
                                               formatPercentS(languageTexts->value("erro_inesperado_mensagem"),
                                                              {"\r\n" + message + "\r\n\r\n"}),
                                               languageTexts->value("derro_2"), languageTexts->value("derro_1"), QStringLiteral("both")}));
        } else {
            QCOMPARE(driver.handled, 0);
            QCOMPARE(desk.boxes.size(), 1);
            QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
            QCOMPARE(desk.boxes[0].caption, languageTexts->value("erro"));
            QCOMPARE(desk.boxes[0].text, failureText(boxKey, message));
            // The box shows the failure text under its key but must not repeat the password or the
            // statement that failed.
            QVERIFY(!desk.boxes[0].text.contains(QLatin1String(kPassword)));
            QVERIFY(!desk.boxes[0].text.contains(QLatin1String("SELECT"), Qt::CaseInsensitive));
            QVERIFY(!desk.boxes[0].text.contains(QLatin1String("CREATE USER"), Qt::CaseInsensitive));
        }
    }

    void testOpenConnectionManagerIsCancelled_data()
    {
        QTest::addColumn<Failure>("failure");
        // True where the handler is expected to cancel the open connection manager.
        QTest::addColumn<bool>("closes");
        QTest::newRow("network failure") << Failure::NetworkMessage << true;
        QTest::newRow("server error") << Failure::ServerError << true;
        QTest::newRow("unexpected failure") << Failure::Conversion << false;
    }

    void testOpenConnectionManagerIsCancelled()
    {
        QFETCH(Failure, failure);
        QFETCH(bool, closes);
        if (failure == Failure::ServerError)
            QOVA_REQUIRE_SERVER_OR_SKIP();
        const std::exception_ptr error = produce(failure);
        QVERIFY(error);
        RecordingDesktop desk;
        // Clicks Continue only in the Conversion row. In the other rows a box appears, and the
        // driver never acts.
        ModalDriver driver([] { return activeErrorWindow && activeErrorWindow->isVisible() && (activeErrorWindow->ui->continueButton->click(), true); });

        ConnectionManager manager(mainWindow);
        manager.open();
        QVERIFY(manager.isVisible());
        // The handler finds the open manager through activeConnectionManager, so the test checks
        // that it points at this one before throwing.
        QCOMPARE(activeConnectionManager, &manager);
        throwFromHandler(error);
        // A cancelled manager is hidden and its result is QDialog::Rejected. An unexpected failure
        // leaves it open.
        QCOMPARE(manager.isVisible(), !closes);
        if (closes)
            QCOMPARE(manager.result(), int(QDialog::Rejected));
        // In every row exactly one of the two appears: a box or the window.
        QCOMPARE(int(desk.boxes.size()) + driver.handled, 1);
    }

    // The user's own Cancel of a wait on the server is no failure of the program: an
    // information box says what happened, the connection manager stays open.
    void testACancelledWaitIsSaidPlainly()
    {
        RecordingDesktop desk;
        ModalDriver driver([] { return activeErrorWindow && activeErrorWindow->isVisible() && (activeErrorWindow->ui->continueButton->click(), true); });
        ConnectionManager manager(mainWindow);
        manager.open();
        throwFromHandler(std::make_exception_ptr(WaitCancelled(false)));
        // A cancelled wait gets neither the unexpected-error window nor an error box, only one
        // information box with the key's text.
        QCOMPARE(driver.handled, 0);
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Information);
        QCOMPARE(desk.boxes[0].text, languageTexts->value("espera_cancelada"));
        QVERIFY(manager.isVisible());
    }

    // Leaving closes the main window by its closing rules: a tool window that refuses keeps it.
    void testLeavingTheProgram_data()
    {
        QTest::addColumn<bool>("toolWindowRefuses");
        QTest::newRow("nothing to keep") << false;
        QTest::newRow("a tool window refuses to close") << true;
    }

    void testLeavingTheProgram()
    {
        QFETCH(bool, toolWindowRefuses);
        if (toolWindowRefuses)
            new RefusingToolWindow;
        RecordingDesktop desk;
        // Clicks the leave button instead of Continue.
        ModalDriver driver([] { return activeErrorWindow && activeErrorWindow->isVisible() && (activeErrorWindow->ui->leaveButton->click(), true); });
        throwFromHandler(produce(Failure::Conversion));
        QCOMPARE(driver.handled, 1);
        // When the tool window refuses to close, the main window stays visible and no termination
        // is requested. Otherwise it closes and termination is requested.
        QCOMPARE(mainWindow->isVisible(), toolWindowRefuses);
        QCOMPARE(terminationRequested(), !toolWindowRefuses);
    }
};

QTEST_MAIN(TestUnexpectedErrors)
#include "tst_unexpectederrors.moc"
