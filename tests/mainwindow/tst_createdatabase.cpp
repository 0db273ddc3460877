// Creating a database from the main window against the test server: the dialog it opens,
// disconnected and connected (prefilled from the connection), and the lists it reloads.
#include "support/MainWindowFixture.h"
#include "support/ModalDialogs.h"
#include "support/FormChildren.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"
#include "connections/HostStore.h"
#include "connections/StoredPassword.h"
#include "connections/CreateMySqlDatabaseDialog.h"
#include "core/DataModule.h"
#include "mainwindow/ConnectionsPage.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QString kKind = QStringLiteral("MySQL 5.x / MariaDB 5.x");

// Reads a dialog child by object name, trying a QLineEdit's text first and then a QComboBox's
// current text; when neither exists it returns a "<no name>" marker, so a missing field shows up
// as a mismatch in the compared list rather than as a null dereference.
QString input(QWidget *dialog, const char *name)
{
    if (auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name)))
        return edit->text();
    if (auto *combo = dialog->findChild<QComboBox *>(QLatin1String(name)))
        return combo->currentText();
    return QStringLiteral("<no %1>").arg(QLatin1String(name));
}

} // namespace

// Each test gets a fresh main window from the fixture in init and loses it in cleanup; tests that
// create a database keep its name in m_created and an admin connection in m_admin so cleanup can
// drop it afterwards.
class TestCreateDatabase : public QObject {
    Q_OBJECT

    MainWindowFixture m_window;
    // Admin connection of its own, apart from the main window's, used to drop the test database
    // before and after a test; it stays null in tests that create nothing.
    std::unique_ptr<db::Connection> m_admin;
    // Name of the database a test creates; cleanup drops it only when this is non-empty and
    // m_admin is set, then clears both.
    QString m_created;

    // Registers the test server with a client character set and connects it from the grid.
    bool connectWithCharset(const QString &charset)
    {
        const testserver::Account account = testserver::admin();
        HostRow row;
        row.name = QStringLiteral("server");
        row.type = kKind;
        row.host = account.host;
        row.port = QString::number(account.port);
        row.login = account.user;
        // The grid row holds the password in protected form, not the plain account password.
        row.password = protectStoredPassword(account.password);
        row.charset = charset;
        hosts::insert(row);
        // Refreshing after the insert is what makes the new row visible in the page's connections
        // list before it is selected.
        mainWindow->connectionsPage()->refresh();
        // Moves to the row whose "nome" column reads "server"; indexOf gives -1 when no such row
        // exists.
        mainWindow->connectionsPage()->connections()->setRecNo(static_cast<int>(columnTexts(mainWindow->connectionsPage()->connections(), "nome").indexOf("server")));
        mainWindow->connectChosenConnection();
        // Success is judged only by the global connectedState, which init sets to "nao".
        return connectedState == QLatin1String("sim");
    }

private slots:
    void init()
    {
        QVERIFY(m_window.setUp());
        // These globals outlive a single test in the same process, so each test resets them to the
        // disconnected state before it runs.
        connectedState = QStringLiteral("nao");
        serverFamily.clear();
        currentConnectionKind.clear();
        connectionCharset.clear();
        connectionCollation.clear();
    }

    void cleanup()
    {
        // The window is torn down before the admin connection drops the created database.
        m_window.tearDown();
        if (!m_created.isEmpty() && m_admin)
            m_admin->executeDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + m_admin->quoteIdentifier(m_created));
        m_created.clear();
        m_admin.reset();
    }

    void testDisconnectedShowsInitialValues()
    {
        RecordingDesktop desk;
        m_window.start();
        QStringList seen;
        // Runs when the dialog becomes modal and records its class, each field and the protocol of
        // temporaryConnection while the dialog is still open; the reject makes the button click
        // return.
        whenModalShows([&](QWidget *modal) {
            seen << QString::fromLatin1(modal->metaObject()->className()) << input(modal, "hostEdit")
                 << input(modal, "portEdit") << input(modal, "userEdit") << input(modal, "passwordEdit")
                 << input(modal, "charsetCombo") << input(modal, "collationCombo")
                 << (temporaryConnection ? temporaryConnection->protocol() : QString());
            static_cast<QDialog *>(modal)->reject();
        });
        mainWindow->ui->newDatabaseButton->click();
        // Disconnected defaults: localhost, 3306, root, an empty password, the "default" character
        // set and no collation, with a temporary "mysql-5" connection behind the dialog.
        QCOMPARE(seen, (QStringList{"CreateMySqlDatabaseDialog", "localhost", "3306", "root", "", "default", "", "mysql-5"}));
        QCOMPARE(currentConnectionKind, kKind);
        // The temporary connection exists only while the dialog is open and is gone once it is
        // rejected.
        QVERIFY(!temporaryConnection);
        // Cancelling the dialog shows no message box.
        QVERIFY(desk.boxes.isEmpty());
    }

    void testCreateWhileDisconnectedListsNewConnection()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        const testserver::Account account = testserver::admin();
        m_admin = testserver::connect(account);
        m_created = QStringLiteral("tst_criarbanco_desconectado");
        // The database is dropped first so a leftover from an earlier run cannot make the creation
        // fail.
        m_admin->executeDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + m_created);
        RecordingDesktop desk;
        m_window.start();
        // The grid starts empty, so a count of 1 afterwards proves exactly one connection was
        // added.
        QCOMPARE(child<QTableView>(*mainWindow->connectionsPage(), "connectionsGrid")->model()->rowCount(), 0);

        // With no connection to prefill from, every server field is typed in before create is
        // clicked inside the modal handler.
        whenModalShows([&](QWidget *modal) {
            modal->findChild<QLineEdit *>(QStringLiteral("nameEdit"))->setText(m_created);
            modal->findChild<QLineEdit *>(QStringLiteral("hostEdit"))->setText(account.host);
            modal->findChild<QLineEdit *>(QStringLiteral("portEdit"))->setText(QString::number(account.port));
            modal->findChild<QLineEdit *>(QStringLiteral("userEdit"))->setText(account.user);
            modal->findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->setText(account.password);
            modal->findChild<QPushButton *>(QStringLiteral("createButton"))->click();
        });
        mainWindow->ui->newDatabaseButton->click();

        // One box, the creation notice; the new connection is named "database@host", e.g.
        // "tst_criarbanco_desconectado@" followed by the account host.
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(mainWindow->connectionsPage()->connections()->rowCount(), 1);
        QCOMPARE(child<QTableView>(*mainWindow->connectionsPage(), "connectionsGrid")->model()->rowCount(), 1);
        QCOMPARE(columnTexts(mainWindow->connectionsPage()->connections(), "nome"), QStringList{m_created + u'@' + account.host});
    }

    void testConnectedPrefillsFromConnection_data()
    {
        // clientCharset is the character set stored on the connection; charset is the value the
        // dialog's character-set combo must show.
        QTest::addColumn<QString>("clientCharset");
        QTest::addColumn<QString>("charset");
        QTest::newRow("latin1") << "latin1"
                                << "latin1";
        QTest::newRow("utf8mb4") << "utf8mb4"
                                 << "utf8mb4";
        // The server names utf8 "utf8mb3", which the table lacks.
        QTest::newRow("utf8") << "utf8"
                              << "default";
    }

    void testConnectedPrefillsFromConnection()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, clientCharset);
        QFETCH(QString, charset);
        RecordingDesktop desk;
        m_window.start();
        QVERIFY(connectWithCharset(clientCharset));
        const testserver::Account account = testserver::admin();

        QStringList seen;
        QStringList collations;
        // Every collation item is collected so the expected collation can depend on whether the
        // list holds the connection's collation.
        whenModalShows([&](QWidget *modal) {
            seen << input(modal, "hostEdit") << input(modal, "portEdit") << input(modal, "userEdit")
                 << input(modal, "passwordEdit") << input(modal, "charsetCombo");
            auto *collation = modal->findChild<QComboBox *>(QStringLiteral("collationCombo"));
            for (int i = 0; i < collation->count(); ++i)
                collations << collation->itemText(i);
            seen << collation->currentText();
            static_cast<QDialog *>(modal)->reject();
        });
        mainWindow->ui->newDatabaseButton->click();
        // The collation the connection reports, when the character set's list holds it.
        const QString collation = collations.contains(connectionCollation) ? connectionCollation : QString();
        QCOMPARE(seen, (QStringList{account.host, QString::number(account.port), account.user, account.password,
                                    charset, collation}));
        // For the "default" row the connection's character set is not compared; for the others the
        // connection reports the same set, and its collation must be found in the combo's list.
        if (charset != QLatin1String("default")) {
            QCOMPARE(connectionCharset, charset);
            QVERIFY2(!collation.isEmpty(), qPrintable(connectionCollation));
        }
        // Rejecting the connected dialog leaves no temporary connection and no message box.
        QVERIFY(!temporaryConnection);
        QVERIFY(desk.boxes.isEmpty());
    }

    void testCreateWhileConnectedReloadsLists()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        m_admin = testserver::connect(testserver::admin());
        m_created = QStringLiteral("tst_criarbanco_principal");
        m_admin->executeDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + m_created);
        RecordingDesktop desk;
        m_window.start();
        QVERIFY(connectWithCharset(QStringLiteral("utf8mb4")));
        // The selected connection row is remembered so the end can check that reloading the lists
        // keeps it selected.
        const int row = mainWindow->connectionsPage()->connections()->recNo();

        // Connected, only the database name is typed; the server fields come prefilled from the
        // connection.
        whenModalShows([&](QWidget *modal) {
            modal->findChild<QLineEdit *>(QStringLiteral("nameEdit"))->setText(m_created);
            modal->findChild<QPushButton *>(QStringLiteral("createButton"))->click();
        });
        child<QAction>(*mainWindow->serverPage(), "newDatabaseOnServerAction")->trigger();

        QCOMPARE(desk.boxes.size(), 1);
        // The single box carries the language entry "dcmdb_c3".
        QCOMPARE(desk.boxes[0].text, languageTexts->value("dcmdb_c3"));
        QStringList databases;
        // The server page's database list is reloaded and must now hold the new database.
        for (int r = 0; r < mainWindow->serverPage()->databases()->rowCount(); ++r)
            databases << mainWindow->serverPage()->databases()->text(r, 0);
        QVERIFY2(databases.contains(m_created), qPrintable(databases.join(u',')));
        // The connections list also gains a "database@host" row for it.
        QVERIFY(columnTexts(mainWindow->connectionsPage()->connections(), "nome").contains(m_created + u'@' + testserver::admin().host));
        QCOMPARE(mainWindow->connectionsPage()->connections()->recNo(), row);
    }
};

QTEST_MAIN(TestCreateDatabase)
#include "tst_createdatabase.moc"
