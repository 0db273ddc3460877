// The main window's account actions against the test server: dropping the selected accounts
// in one script, a drop that fails part-way, the question for one account, and new and edit
// through the account editor with the users list reloaded after OK.
#include "connections/HostStore.h"
#include "connections/StoredPassword.h"
#include "connections/UserAccountEditor.h"
#include "core/Messages.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "mainwindow/EventsPage.h"
#include "mainwindow/RoutinesPage.h"
#include "mainwindow/TriggersPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/ViewsPage.h"
#include "mainwindow/MainWindow.h"
#include "support/FormChildren.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"
#include "mainwindow/MainWindowUi.h"

#include <QtTest>

namespace {

// Every account that any test creates, written in the quoted form DROP USER takes. dropAccounts
// drops all of them before and after each test, so an account a test makes must appear here or it
// stays on the server.
const QStringList kAccounts = {"'tst_uw_a'@'%'", "'tst_uw_a'@'localhost'", "'tst_uw_b'@'%'", "'tst_uw_c'@'%'",
                               "'tst_uw_new'@'127.0.0.1'", "'tst_uw_new2'@'127.0.0.1'"};

// Returns user@host for each listed row whose User starts with tst_uw_, sorted. If the list has no
// User column, the loop guard yields an empty list.
QStringList accountsIn(const db::Dataset *users)
{
    QStringList accounts;
    const int user = users->fieldIndex(QStringLiteral("User"));
    const int host = users->fieldIndex(QStringLiteral("Host"));
    for (int row = 0; user >= 0 && row < users->rowCount(); ++row)
        if (users->text(row, user).startsWith(QLatin1String("tst_uw_")))
            accounts << users->text(row, user) + QLatin1Char('@') + users->text(row, host);
    accounts.sort();
    return accounts;
}

// Returns the first row matching both user and host, or -1. A -1 passed to index() gives an
// invalid index, which selection and setCurrentIndex ignore.
int rowOf(const db::Dataset *users, const QString &user, const QString &host)
{
    const int u = users->fieldIndex(QStringLiteral("User"));
    const int h = users->fieldIndex(QStringLiteral("Host"));
    for (int row = 0; row < users->rowCount(); ++row)
        if (users->text(row, u) == user && users->text(row, h) == host)
            return row;
    return -1;
}

} // namespace

class TestUsersPage : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;
    std::unique_ptr<db::Connection> m_admin;

    Ui::MainWindow *ui() const { return mainWindow->ui.get(); }
    static QTableView *usersGrid() { return child<QTableView>(*mainWindow->usersPage(), "listGrid"); }

    // Reads the accounts straight from the server through the admin connection, apart from the
    // page's own list, so the tests can compare the list against the server. The escaped
    // underscores make LIKE match them literally.
    QStringList serverAccounts()
    {
        db::Query q(m_admin.get());
        q.setSQL(QStringLiteral("SELECT concat(User, '@', Host) FROM mysql.user WHERE User LIKE 'tst\\_uw\\_%' "
                                "ORDER BY 1"));
        q.open();
        QStringList accounts;
        for (int row = 0; row < q.rowCount(); ++row)
            accounts << q.text(row, 0);
        return accounts;
    }

    void dropAccounts()
    {
        // IF EXISTS lets each account be dropped whether or not the test made it.
        for (const QString &account : kAccounts)
            m_admin->executeDirect(QStringLiteral("DROP USER IF EXISTS ") + account);
    }

    // The main window connected to the test server through its connections grid.
    void startConnected()
    {
        m_window.start();
        QVERIFY(m_window.connectToTestServer(QStringLiteral("usuarios")));
    }

    void selectRows(const QList<int> &rows)
    {
        // Clears the selection first, then adds each given row as a whole row, so only these rows
        // end up selected.
        QItemSelectionModel *selection = usersGrid()->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(usersGrid()->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Runs `action` once the account editor is open, then closes it if the action left it open.
    static void whenEditorOpens(std::function<void(UserAccountEditor *)> action)
    {
        // Polls every 10 ms until the editor is open. The tests click the button right after
        // scheduling this, so the timer fires inside the editor's modal loop. An editor still open
        // after the action is rejected, which lets the click return.
        QTimer::singleShot(10, mainWindow, [action] {
            UserAccountEditor *dialog = activeUserAccountEditor;
            if (!dialog || !dialog->isVisible()) {
                whenEditorOpens(action);
                return;
            }
            action(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
    }

private slots:
    void init()
    {
        QVERIFY(m_window.setUp());
        // m_admin is set only when the test server is reachable. Each server test then skips
        // through QOVA_REQUIRE_SERVER_OR_SKIP before using it.
        if (testserver::available()) {
            m_admin = testserver::connect(testserver::admin());
            dropAccounts();
        }
    }

    void cleanup()
    {
        // The window is torn down before the accounts are dropped, and the admin connection is
        // released last.
        m_window.tearDown();
        if (m_admin)
            dropAccounts();
        m_admin.reset();
    }

    void testDropsTheSelectedAccountsInOneScript()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        for (const char *account : {"'tst_uw_a'@'%'", "'tst_uw_a'@'localhost'", "'tst_uw_b'@'%'", "'tst_uw_c'@'%'"})
            m_admin->executeDirect(QStringLiteral("CREATE USER ") + QLatin1String(account));
        RecordingDesktop desk;
        startConnected();
        db::Dataset *users = mainWindow->usersPage()->list();
        QCOMPARE(accountsIn(users).size(), 4);
        // Selects three of the four accounts and leaves tst_uw_c out. The queued Yes answers the
        // question that the drop asks.
        selectRows({rowOf(users, "tst_uw_a", "%"), rowOf(users, "tst_uw_a", "localhost"), rowOf(users, "tst_uw_b", "%")});
        desk.answers = {desktop::Answer::Yes};

        child<QToolButton>(*mainWindow->usersPage(), "dropButton")->click();

        // Two boxes: the question naming the count of 3, then the success information box.
        QCOMPARE(desk.boxes.size(), 2);
        QCOMPARE(desk.boxes[0].text, formatPercentS(languageTexts->value("excluir_usuarios_sel"), {"3"}));
        QCOMPARE(desk.boxes[1].kind, desktop::BoxKind::Information);
        QCOMPARE(desk.boxes[1].text, languageTexts->value("sucesso_exc_usuarios"));
        // One DROP statement runs for each selected account, all within one script.
        QCOMPARE(scriptProcessor->statementCount(), 3);
        QCOMPARE(serverAccounts(), QStringList{"tst_uw_c@%"});
        QCOMPARE(accountsIn(users), QStringList{"tst_uw_c@%"});
        // The dropped rows' selection is gone: only the current row shows selected, as in
        // single selection.
        const QModelIndexList selected = usersGrid()->selectionModel()->selectedRows();
        QVERIFY(selected.size() <= 1);
        if (!selected.isEmpty())
            QCOMPARE(selected.front().row(), users->recNo());
        // The grid and its toolbar are enabled again once the drop has ended.
        QVERIFY(usersGrid()->isEnabled() && child<QWidget>(*mainWindow->usersPage(), "toolBar")->isEnabled());
    }

    void testDropFailingPartWayLeavesTheListTrue()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        for (const char *account : {"'tst_uw_a'@'%'", "'tst_uw_b'@'%'", "'tst_uw_c'@'%'"})
            m_admin->executeDirect(QStringLiteral("CREATE USER ") + QLatin1String(account));
        RecordingDesktop desk;
        startConnected();
        db::Dataset *users = mainWindow->usersPage()->list();
        selectRows({rowOf(users, "tst_uw_a", "%"), rowOf(users, "tst_uw_b", "%"), rowOf(users, "tst_uw_c", "%")});
        // Gone behind the tool's back: the second DROP USER fails.
        m_admin->executeDirect(QStringLiteral("DROP USER 'tst_uw_b'@'%'"));
        desk.answers = {desktop::Answer::Yes};

        child<QToolButton>(*mainWindow->usersPage(), "dropButton")->click();

        // The question first, then an error box naming the account that failed.
        QCOMPARE(desk.boxes.size(), 2);
        QCOMPARE(desk.boxes[1].kind, desktop::BoxKind::Error);
        QVERIFY(desk.boxes[1].text.startsWith(failureText("nao_possivel_acao_sql", QString())));
        QVERIFY(desk.boxes[1].text.contains(QStringLiteral("tst_uw_b")));
        // tst_uw_a was dropped and tst_uw_b was gone already. tst_uw_c, though selected, is still
        // on the server, so the script stopped at the failing statement. The reloaded list agrees
        // with the server.
        QCOMPARE(serverAccounts(), QStringList{"tst_uw_c@%"});
        QCOMPARE(accountsIn(users), QStringList{"tst_uw_c@%"});
        QVERIFY(usersGrid()->isEnabled() && child<QWidget>(*mainWindow->usersPage(), "toolBar")->isEnabled());
        // The wait cursor is removed even though the script failed.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void testDropOfTheCurrentAccountAsksByName()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        m_admin->executeDirect(QStringLiteral("CREATE USER 'tst_uw_a'@'localhost'"));
        RecordingDesktop desk;
        startConnected();
        db::Dataset *users = mainWindow->usersPage()->list();
        // Clearing both before and after setCurrentIndex leaves a current row with no selection,
        // so the drop acts on the current account and asks about it by name.
        usersGrid()->selectionModel()->clearSelection();
        usersGrid()->setCurrentIndex(usersGrid()->model()->index(rowOf(users, "tst_uw_a", "localhost"), 0));
        usersGrid()->selectionModel()->clearSelection();
        // Answering No leaves the account on the server, as the last check shows.
        desk.answers = {desktop::Answer::No};

        child<QToolButton>(*mainWindow->usersPage(), "dropButton")->click();

        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].text, formatPercentS(languageTexts->value("conf_excluir_usuario"), {"tst_uw_a'@'localhost"}));
        QCOMPARE(serverAccounts(), QStringList{"tst_uw_a@localhost"});
    }

    void testNewAndEditReloadTheList()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // Listed before the accounts worked on, so that the first row is not one of them.
        m_admin->executeDirect(QStringLiteral("CREATE USER 'tst_uw_a'@'%'"));
        RecordingDesktop desk;
        startConnected();
        db::Dataset *users = mainWindow->usersPage()->list();
        // The account worked on is the current row of the list read anew, and of its grid.
        const auto currentIs = [users, this](const char *user) {
            const int row = rowOf(users, QLatin1String(user), QStringLiteral("127.0.0.1"));
            // row > 0 rejects both a missing account (-1) and the first row, so a current row that
            // stayed at the top would not pass.
            return row > 0 && users->recNo() == row && usersGrid()->currentIndex().row() == row;
        };
        whenEditorOpens([](UserAccountEditor *dialog) {
            // The editor for a new account opens with the host field filled with the test server's
            // host.
            QCOMPARE(dialog->findChild<QLineEdit *>("hostEdit")->text(), testserver::admin().host);
            dialog->findChild<QLineEdit *>("userNameEdit")->setText(QStringLiteral("tst_uw_new"));
            dialog->findChild<QLineEdit *>("passwordEdit")->setText(QStringLiteral("pw"));
            dialog->findChild<QLineEdit *>("confirmPasswordEdit")->setText(QStringLiteral("pw"));
            // Saves directly instead of clicking the button. whenEditorOpens rejects the editor
            // afterwards only if the save left it open.
            dialog->onSave();
        });
        ui()->newUserButton->click();
        // After OK the editor has closed, and the list read anew holds the new account.
        QVERIFY(!activeUserAccountEditor);
        QCOMPARE(accountsIn(mainWindow->usersPage()->list()), (QStringList{"tst_uw_a@%", "tst_uw_new@127.0.0.1"}));
        QVERIFY(currentIs("tst_uw_new"));

        const int row = rowOf(mainWindow->usersPage()->list(), "tst_uw_new", "127.0.0.1");
        // Makes the new account the current row so that the edit button opens it.
        usersGrid()->setCurrentIndex(usersGrid()->model()->index(row, 0));
        whenEditorOpens([](UserAccountEditor *dialog) {
            QCOMPARE(dialog->findChild<QLineEdit *>("userNameEdit")->text(), QStringLiteral("tst_uw_new"));
            dialog->findChild<QLineEdit *>("userNameEdit")->setText(QStringLiteral("tst_uw_new2"));
            dialog->onSave();
        });
        child<QToolButton>(*mainWindow->usersPage(), "editButton")->click();
        QCOMPARE(accountsIn(mainWindow->usersPage()->list()), (QStringList{"tst_uw_a@%", "tst_uw_new2@127.0.0.1"}));
        QVERIFY(currentIs("tst_uw_new2"));
        QCOMPARE(serverAccounts(), (QStringList{"tst_uw_a@%", "tst_uw_new2@127.0.0.1"}));
        // Two boxes over both saves, the second showing the text under the key duser_18.
        QCOMPARE(desk.boxes.size(), 2);
        QCOMPARE(desk.boxes[1].text, languageTexts->value("duser_18"));
    }
};

QTEST_MAIN(TestUsersPage)
#include "tst_userspage.moc"
