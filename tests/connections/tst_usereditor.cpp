// The account editor against the test server: new accounts that log in afterwards, edits of
// privileges, name, password and limits, the confirmation checks, the re-read after a save
// that failed part-way, roles, and the privilege list of older servers. Message boxes are
// recorded; the language texts are the keys themselves, so a box shows which key it used.
#include "connections/ConnectSequence.h"
#include "connections/UserAccountEditor.h"
#include "core/ProcessState.h"
#include "core/StatementRunner.h"
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "db/Dataset.h"
#include "db/Query.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// init installs only these keys, one `key=key` line each, so every message key that a test
// compares box texts against has to be listed here.
const QStringList kKeys = {"duser_16", "duser_17", "duser_18", "duser_19", "duser_20", "nao_possivel_acao_sql",
                           "editar_usuario", "criar_novo_usuario"};

// The users created by a test, dropped after it.
const QStringList kAccounts = {"'o\\'b\\\\x'@'127.0.0.1'", "'tst_ue_new'@'127.0.0.1'", "'tst_ue_ed'@'127.0.0.1'",
                               "'tst_ue_ed2'@'127.0.0.1'", "'tst_ue_granter'@'%'"};

// Returns the first column of the first row as text, or a null QString when the query gives no
// rows. Callers treat an empty result as "no such account", so an empty value and a missing row
// look the same.
QString scalar(db::Connection *conn, const QString &sql)
{
    db::Query q(conn);
    q.setSQL(sql);
    q.open();
    return q.rowCount() > 0 ? q.text(0, 0) : QString();
}

// Logs in with a fresh client: true when the server lets the account in.
bool logsIn(const QString &user, const QString &password)
{
    // Starts from the admin account so host and port stay those of the test server; only the
    // credentials are replaced.
    testserver::Account account = testserver::admin();
    account.user = user;
    account.password = password;
    try {
        testserver::connect(account);
        return true;
    } catch (const db::SqlException &) {
        return false;
    }
}

// Fails through qFatal because QTest's check macros end in a plain return, which cannot compile in
// a function that returns a pointer. A missing widget therefore stops the whole run, not just one
// test.
template <typename T>
T *widget(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

// Keeps the boxes in the order they were recorded, so comparing against a QStringList checks both
// the order and the count of the boxes shown.
QStringList boxTexts(const RecordingDesktop &desk)
{
    QStringList texts;
    for (const RecordingDesktop::Box &box : desk.boxes)
        texts << box.text;
    return texts;
}

} // namespace

// Most tests take accounts created through m_admin, connect the shared serverConnection through
// the connect sequence, and drive a UserAccountEditor through its widgets. They then read the
// server state back through m_admin. m_admin is a separate administrator connection, independent
// of whatever account the editor uses.
class TestUserEditor : public QObject {
    Q_OBJECT

private:
    // Serves as HOME for the whole run; m_oldHome keeps the previous value for cleanupTestCase.
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    // Stays null when no test server is available, since init returns before connecting.
    std::unique_ptr<db::Connection> m_admin;
    // Replaced on every loadUsers, so a row index from userRow is only valid against the most
    // recent load. Dialogs must be adapted to and loaded from that same dataset.
    std::unique_ptr<db::Dataset> m_users;

    // `serverConnection` opened as the given account by the connect sequence.
    void connectAs(const testserver::Account &account)
    {
        // The port is passed as text, and the last two fields stay empty.
        connectSharedConnection({QStringLiteral("MySQL 5.x / MariaDB 5.x"), account.host, QString::number(account.port),
                                 account.user, account.password, QString(), QString()},
                                ConnectSite::ManagerConnect);
        // The tests below read mysql.user columns, which only makes sense if the sequence detected
        // the mysql family.
        QCOMPARE(serverFamily, QStringLiteral("mysql"));
    }

    // The users list as the main window reads it.
    void loadUsers()
    {
        // A fresh dataset each time, so no rows from an earlier load can remain.
        m_users = std::make_unique<db::Dataset>();
        loadUserAccounts(nullptr, m_users.get());
    }

    // The row of an account in the users list, read afresh.
    int userRow(const QString &user, const QString &host)
    {
        // Reloads first so accounts that m_admin created just before appear in the list. Roles are
        // looked up with an empty host, which compares equal to a null QString. Returns -1 when
        // the account is absent, and callers QVERIFY the result.
        loadUsers();
        const int u = m_users->fieldIndex(QStringLiteral("User"));
        const int h = m_users->fieldIndex(QStringLiteral("Host"));
        for (int row = 0; row < m_users->rowCount(); ++row)
            if (m_users->text(row, u) == user && m_users->text(row, h) == host)
                return row;
        return -1;
    }

    static void tick(UserAccountEditor &dialog, const QString &privilege, bool on)
    {
        // Finds the privilege by its label in column 1 and sets the check state in column 0.
        QAbstractItemModel *model = widget<QTableView>(&dialog, "privilegesGrid")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 1).data().toString() == privilege) {
                // A failing QVERIFY or QFAIL here returns only from this helper. The calling test
                // carries on and its later checks still run.
                QVERIFY(model->setData(model->index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
                return;
            }
        QFAIL(qPrintable(privilege));
    }

    // Names come in grid order, so comparisons such as `{"SELECT", "INSERT"}` also fix the order.
    static QStringList ticked(UserAccountEditor &dialog)
    {
        QStringList names;
        QAbstractItemModel *model = widget<QTableView>(&dialog, "privilegesGrid")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                names << model->index(row, 1).data().toString();
        return names;
    }

    // Empty strings are how the tests clear a password, or leave it unset.
    static void setPasswords(UserAccountEditor &dialog, const QString &password, const QString &confirmation)
    {
        widget<QLineEdit>(&dialog, "passwordEdit")->setText(password);
        widget<QLineEdit>(&dialog, "confirmPasswordEdit")->setText(confirmation);
    }

    // Clicks the button so the dialog's own handler runs the whole save, including every message
    // box it raises.
    static void save(UserAccountEditor &dialog)
    {
        widget<QPushButton>(&dialog, "saveButton")->click();
    }

    QString privilegeColumn(const QString &user, const QString &host, const QString &column)
    {
        // User and host are pasted into the literal unescaped, so callers pass SQL text that is
        // already escaped: the name `o'b\x` is passed as `o\'b\\x`. The column may be any
        // expression, such as concat(...).
        return scalar(m_admin.get(), QStringLiteral("SELECT %1 FROM mysql.user WHERE User = '%2' AND Host = '%3'")
                                         .arg(column, user, host));
    }

private slots:
    // Nothing of the user's own settings is touched.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_oldHome = qgetenv("HOME");
        // Set once for the whole run, before init first runs.
        qputenv("HOME", QFile::encodeName(m_home.path()));
    }

    void cleanupTestCase() { qputenv("HOME", m_oldHome); }

    void init()
    {
        // Each test gets fresh process state, which cleanup finishes.
        ProcessState::start();
        QStringList lines;
        for (const QString &key : kKeys)
            lines << key + QLatin1Char('=') + key;
        languageTexts->setLines(lines);
        // Returns after the language setup, so the server-free privilege-list test still has texts
        // while m_admin stays null.
        if (!testserver::available())
            return;
        m_admin = testserver::connect(testserver::admin());
        // Clears leftovers from an interrupted earlier run, so the CREATE USER statements in the
        // tests do not fail on an existing account. IF EXISTS makes the drop harmless when the
        // account is absent.
        for (const QString &account : kAccounts)
            m_admin->executeDirect(QStringLiteral("DROP USER IF EXISTS ") + account);
        m_admin->executeDirect(QStringLiteral("DROP ROLE IF EXISTS tst_ue_role"));
    }

    void cleanup()
    {
        // The users list is dropped before the process state finishes.
        m_users.reset();
        ProcessState::finish();
        // Skipped when init returned early without a server.
        if (m_admin) {
            for (const QString &account : kAccounts)
                m_admin->executeDirect(QStringLiteral("DROP USER IF EXISTS ") + account);
            m_admin->executeDirect(QStringLiteral("DROP ROLE IF EXISTS tst_ue_role"));
        }
        m_admin.reset();
    }

    void testNewAccountWithHostileNameAndPasswordLogsIn()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        connectAs(testserver::admin());
        RecordingDesktop desk;
        // The name holds a quote and a backslash; the password holds a semicolon, a quote and a
        // trailing backslash.
        const QString user = QStringLiteral("o'b\\x");
        const QString password = QStringLiteral("p;w'd\\");

        UserAccountEditor dialog;
        loadUsers();
        dialog.adaptToUserTable(*m_users);
        // The dialog takes the host of the shared connection as the default host, which is why
        // hostEdit is expected to read 127.0.0.1.
        dialog.prepareNewAccount(serverConnection->hostName());
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("criar_novo_usuario"));
        QCOMPARE(widget<QLineEdit>(&dialog, "hostEdit")->text(), QStringLiteral("127.0.0.1"));
        // A new account starts with nothing ticked.
        QVERIFY(ticked(dialog).isEmpty());
        widget<QLineEdit>(&dialog, "userNameEdit")->setText(user);
        setPasswords(dialog, password, password);
        tick(dialog, QStringLiteral("SELECT"), true);
        tick(dialog, QStringLiteral("SHOW VIEW"), true);
        // Cleared and enabled so the check below sees only the statements of this one save.
        serverConnection->log().clear();
        serverConnection->log().setEnabled(true);
        save(dialog);
        // The statement log keeps nothing of a run that carries a password, and records again after.
        for (const QString &statement : serverConnection->log().statements())
            QVERIFY(!statement.contains(QStringLiteral("p;w")));
        QVERIFY(serverConnection->log().enabled());

        // Exactly one box, duser_18, which is the key every successful save in these tests shows.
        QCOMPARE(boxTexts(desk), QStringList{"duser_18"});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(ScriptSQLThread.isEmpty());
        QVERIFY(logsIn(user, password));
        // The same password without its trailing backslash is refused, so the backslash reached
        // the server as part of the password.
        QVERIFY(!logsIn(user, QStringLiteral("p;w'd")));
        // The first argument is the escaped SQL form of the name, as privilegeColumn requires.
        QCOMPARE(privilegeColumn(QStringLiteral("o\\'b\\\\x"), "127.0.0.1", "Select_priv"), QStringLiteral("Y"));
        QCOMPARE(privilegeColumn(QStringLiteral("o\\'b\\\\x"), "127.0.0.1", "Show_view_priv"), QStringLiteral("Y"));
        // Grant and Super were never ticked, so they stay N; only the two ticked privileges were
        // granted.
        QCOMPARE(privilegeColumn(QStringLiteral("o\\'b\\\\x"), "127.0.0.1", "Grant_priv"), QStringLiteral("N"));
        QCOMPARE(privilegeColumn(QStringLiteral("o\\'b\\\\x"), "127.0.0.1", "Super_priv"), QStringLiteral("N"));
    }

    void testPasswordChecks_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QList<desktop::Answer>>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("created");
        using desktop::Answer;
        // Mismatched inputs show duser_16, even when both are blanks or only the confirmation is
        // filled. Equal blanks count as a real password. Two empty inputs ask duser_19, and a Yes
        // answer goes on to create the account.
        QTest::newRow("differ") << "abc"
                                << "abd" << QList<Answer>{} << QStringList{"duser_16"} << false;
        QTest::newRow("blanks differ") << "  "
                                       << " " << QList<Answer>{} << QStringList{"duser_16"} << false;
        QTest::newRow("only a confirmation") << ""
                                             << "x" << QList<Answer>{} << QStringList{"duser_16"} << false;
        QTest::newRow("blanks are a password") << "  "
                                               << "  " << QList<Answer>{} << QStringList{"duser_18"} << true;
        QTest::newRow("no password, refused") << ""
                                              << "" << QList<Answer>{Answer::No} << QStringList{"duser_19"}
                                              << false;
        QTest::newRow("no password, confirmed")
            << ""
            << "" << QList<Answer>{Answer::Yes} << QStringList{"duser_19", "duser_18"} << true;
    }

    void testPasswordChecks()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QList<desktop::Answer>, answers);
        QFETCH(QStringList, boxes);
        QFETCH(bool, created);
        connectAs(testserver::admin());
        RecordingDesktop desk;
        // Question boxes take their answers from this list, so rows without a question pass an
        // empty list.
        desk.answers = answers;

        UserAccountEditor dialog;
        // No adaptToUserTable here, so the grid keeps its full default list.
        dialog.prepareNewAccount(serverConnection->hostName());
        dialog.show();
        widget<QLineEdit>(&dialog, "userNameEdit")->setText(QStringLiteral("tst_ue_new"));
        setPasswords(dialog, password, confirmation);
        save(dialog);

        QCOMPARE(boxTexts(desk), boxes);
        // The dialog closes only when the account was created; a failed check or a No answer
        // leaves it open.
        QCOMPARE(dialog.isVisible(), !created);
        // A missing account gives an empty string, so this comparison is false exactly when
        // nothing was created.
        QCOMPARE(privilegeColumn("tst_ue_new", "127.0.0.1", "User") == QLatin1String("tst_ue_new"), created);
        if (created)
            QVERIFY(logsIn(QStringLiteral("tst_ue_new"), password));
    }

    void testEditAccount()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // Two privileges and two limits, so the dialog has stored values to show and then change.
        m_admin->executeDirect(QStringLiteral("CREATE USER 'tst_ue_ed'@'127.0.0.1' IDENTIFIED BY 'old'"));
        m_admin->executeDirect(QStringLiteral("GRANT SELECT, INSERT ON *.* TO 'tst_ue_ed'@'127.0.0.1' "
                                              "WITH MAX_QUERIES_PER_HOUR 5 MAX_UPDATES_PER_HOUR 7"));
        connectAs(testserver::admin());
        RecordingDesktop desk;
        const int row = userRow(QStringLiteral("tst_ue_ed"), QStringLiteral("127.0.0.1"));
        QVERIFY(row >= 0);

        UserAccountEditor dialog;
        dialog.adaptToUserTable(*m_users);
        dialog.loadAccount(*m_users, row);
        dialog.show();
        // The title quotes the account as user@host.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("editar_usuario \"tst_ue_ed@127.0.0.1\""));
        // The account has a password: both inputs show that, masked, and neither holds the hash.
        const QString hash = privilegeColumn("tst_ue_ed", "127.0.0.1", "authentication_string");
        QVERIFY(!hash.isEmpty());
        for (const char *input : {"passwordEdit", "confirmPasswordEdit"}) {
            const QLineEdit *edit = widget<QLineEdit>(&dialog, input);
            QVERIFY(!edit->text().isEmpty());
            // Checks containment both ways, so neither the shown text nor the hash is a part of
            // the other.
            QVERIFY(!edit->text().contains(hash) && !hash.contains(edit->text()));
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
        }
        QCOMPARE(ticked(dialog), (QStringList{"SELECT", "INSERT"}));
        QCOMPARE(widget<QSpinBox>(&dialog, "maxQueriesSpin")->value(), 5);
        QCOMPARE(widget<QSpinBox>(&dialog, "maxUpdatesSpin")->value(), 7);
        // A normal account's name stays editable, unlike a role's name.
        QVERIFY(widget<QLineEdit>(&dialog, "userNameEdit")->isEnabled());

        // Saving with nothing changed shows duser_17 and keeps the dialog open.
        save(dialog);
        QCOMPARE(boxTexts(desk), QStringList{"duser_17"});
        QVERIFY(dialog.isVisible());

        // Name, password, privileges, a limit lowered to 0.
        desk.boxes.clear();
        widget<QLineEdit>(&dialog, "userNameEdit")->setText(QStringLiteral("tst_ue_ed2"));
        setPasswords(dialog, QStringLiteral("new pw"), QStringLiteral("new pw"));
        tick(dialog, QStringLiteral("INSERT"), false);
        tick(dialog, QStringLiteral("UPDATE"), true);
        widget<QSpinBox>(&dialog, "maxQueriesSpin")->setValue(0);
        save(dialog);

        QCOMPARE(boxTexts(desk), QStringList{"duser_18"});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The old name is gone, so the account was renamed rather than copied.
        QVERIFY(privilegeColumn("tst_ue_ed", "127.0.0.1", "User").isEmpty());
        QCOMPARE(privilegeColumn("tst_ue_ed2", "127.0.0.1", "concat(Select_priv, Insert_priv, Update_priv)"),
                 QStringLiteral("YNY"));
        // max_updates is still 7: a limit left untouched is kept while the lowered one becomes 0.
        QCOMPARE(privilegeColumn("tst_ue_ed2", "127.0.0.1", "concat(max_questions, ',', max_updates)"),
                 QStringLiteral("0,7"));
        QVERIFY(logsIn(QStringLiteral("tst_ue_ed2"), QStringLiteral("new pw")));
        QVERIFY(!logsIn(QStringLiteral("tst_ue_ed2"), QStringLiteral("old")));
        // Box texts must not carry the password.
        for (const QString &text : boxTexts(desk))
            QVERIFY(!text.contains(QStringLiteral("new pw")));
    }

    void testRemovingThePassword_data()
    {
        QTest::addColumn<bool>("hadPassword");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QList<desktop::Answer>>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("logsInWith");
        using desktop::Answer;
        // Clearing both inputs on an account that has a password asks duser_20. If only the
        // password is cleared, the mismatch box duser_16 appears. With no password before, leaving
        // both empty is a no-change save, shown as duser_17. logsInWith is the password the server
        // should accept afterwards.
        QTest::newRow("both emptied, confirmed")
            << true << "" << "" << QList<Answer>{Answer::Yes} << QStringList{"duser_20", "duser_18"} << "";
        QTest::newRow("both emptied, refused")
            << true << "" << "" << QList<Answer>{Answer::No} << QStringList{"duser_20"} << "old";
        QTest::newRow("only the password emptied")
            << true << "" << "keep" << QList<Answer>{} << QStringList{"duser_16"} << "old";
        QTest::newRow("no password before, left empty")
            << false << "" << "" << QList<Answer>{} << QStringList{"duser_17"} << "";
        QTest::newRow("no password before, one typed")
            << false << "pw" << "pw" << QList<Answer>{} << QStringList{"duser_18"} << "pw";
    }

    void testRemovingThePassword()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(bool, hadPassword);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QList<desktop::Answer>, answers);
        QFETCH(QStringList, boxes);
        QFETCH(QString, logsInWith);
        // The account is created with a password only in the rows where it had one before.
        m_admin->executeDirect(QStringLiteral("CREATE USER 'tst_ue_ed'@'127.0.0.1'")
                               + (hadPassword ? QStringLiteral(" IDENTIFIED BY 'old'") : QString()));
        connectAs(testserver::admin());
        RecordingDesktop desk;
        desk.answers = answers;
        const int row = userRow(QStringLiteral("tst_ue_ed"), QStringLiteral("127.0.0.1"));
        QVERIFY(row >= 0);
        UserAccountEditor dialog;
        dialog.adaptToUserTable(*m_users);
        dialog.loadAccount(*m_users, row);
        dialog.show();
        // The password input is empty exactly when the account had no password.
        QCOMPARE(widget<QLineEdit>(&dialog, "passwordEdit")->text().isEmpty(), !hadPassword);

        setPasswords(dialog, password, confirmation);
        save(dialog);
        QCOMPARE(boxTexts(desk), boxes);
        // An empty logsInWith means the account now logs in without a password.
        QVERIFY(logsIn(QStringLiteral("tst_ue_ed"), logsInWith));
    }

    // A save whose first statements ran before one failed: the baseline becomes what the server
    // holds, so the next save does not send them again.
    void testFailedSaveRereadsTheAccount()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // May create and rename accounts, may not grant.
        m_admin->executeDirect(QStringLiteral("CREATE USER 'tst_ue_granter'@'%' IDENTIFIED BY 'g'"));
        m_admin->executeDirect(QStringLiteral("GRANT CREATE USER, SELECT ON *.* TO 'tst_ue_granter'@'%'"));
        m_admin->executeDirect(QStringLiteral("CREATE USER 'tst_ue_ed'@'127.0.0.1'"));
        // A copy of the admin account, so host and port stay those of the test server.
        testserver::Account granter = testserver::admin();
        granter.user = QStringLiteral("tst_ue_granter");
        granter.password = QStringLiteral("g");
        RecordingDesktop desk;
        // Its session settings include SET GLOBAL, which it may not run: that box is not ours.
        connectAs(granter);
        // Drops the box raised while connecting, so only the save's boxes are counted.
        desk.boxes.clear();
        const int row = userRow(QStringLiteral("tst_ue_ed"), QStringLiteral("127.0.0.1"));
        QVERIFY(row >= 0);

        UserAccountEditor dialog;
        dialog.adaptToUserTable(*m_users);
        dialog.loadAccount(*m_users, row);
        dialog.show();
        widget<QLineEdit>(&dialog, "userNameEdit")->setText(QStringLiteral("tst_ue_ed2"));
        tick(dialog, QStringLiteral("SELECT"), true);
        // This save both renames the account and grants SELECT.
        save(dialog);

        // The rename ran, the grant failed.
        QCOMPARE(boxTexts(desk).size(), 1);
        // The failure box starts with its key, and further text follows it.
        QVERIFY(boxTexts(desk)[0].startsWith(QStringLiteral("nao_possivel_acao_sql")));
        QVERIFY(dialog.isVisible());
        QVERIFY(privilegeColumn("tst_ue_ed", "127.0.0.1", "User").isEmpty());
        QCOMPARE(privilegeColumn("tst_ue_ed2", "127.0.0.1", "User"), QStringLiteral("tst_ue_ed2"));
        // Title and name input show the renamed account after the re-read.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("editar_usuario \"tst_ue_ed2@127.0.0.1\""));
        QCOMPARE(widget<QLineEdit>(&dialog, "userNameEdit")->text(), QStringLiteral("tst_ue_ed2"));
        // The user's tick survives the re-read while the new baseline holds no SELECT, so SELECT
        // is still a pending change.
        QCOMPARE(ticked(dialog), QStringList{"SELECT"});

        // Taking the privilege back leaves nothing to send: no second rename.
        desk.boxes.clear();
        tick(dialog, QStringLiteral("SELECT"), false);
        save(dialog);
        QCOMPARE(boxTexts(desk), QStringList{"duser_17"});

        // A new account whose grant fails is then edited, not created again.
        UserAccountEditor newAccountDialog;
        newAccountDialog.adaptToUserTable(*m_users);
        // Opened while the granter is connected, so the create runs with the same limited rights.
        newAccountDialog.prepareNewAccount(serverConnection->hostName());
        newAccountDialog.show();
        widget<QLineEdit>(&newAccountDialog, "userNameEdit")->setText(QStringLiteral("tst_ue_new"));
        setPasswords(newAccountDialog, QStringLiteral("secret-pw"), QStringLiteral("secret-pw"));
        tick(newAccountDialog, QStringLiteral("SELECT"), true);
        desk.boxes.clear();
        save(newAccountDialog);
        QCOMPARE(boxTexts(desk).size(), 1);
        // The failure box must not contain the typed password.
        QVERIFY(!boxTexts(desk)[0].contains(QStringLiteral("secret-pw")));
        // The create ran before the grant failed, so the dialog has switched to editing the
        // account it made.
        QCOMPARE(newAccountDialog.operation, QStringLiteral("E"));
        QCOMPARE(newAccountDialog.windowTitle(), QStringLiteral("editar_usuario \"tst_ue_new@127.0.0.1\""));
        // The account exists with its password even though the grant failed.
        QVERIFY(logsIn(QStringLiteral("tst_ue_new"), QStringLiteral("secret-pw")));
        desk.boxes.clear();
        tick(newAccountDialog, QStringLiteral("SELECT"), false);
        setPasswords(newAccountDialog, QString(), QString());
        save(newAccountDialog);
        // Nothing is left to send after taking back the tick and clearing both inputs, so the save
        // shows only the no-change box.
        QCOMPARE(boxTexts(desk), QStringList{"duser_17"});
    }

    void testRoleKeepsItsNameAndTakesPrivileges()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        // A role has no host, so it is looked up with an empty host and stored under Host ''.
        m_admin->executeDirect(QStringLiteral("CREATE ROLE tst_ue_role"));
        m_admin->executeDirect(QStringLiteral("GRANT SELECT ON *.* TO tst_ue_role"));
        connectAs(testserver::admin());
        RecordingDesktop desk;
        const int row = userRow(QStringLiteral("tst_ue_role"), QString());
        QVERIFY(row >= 0);

        UserAccountEditor dialog;
        dialog.adaptToUserTable(*m_users);
        dialog.loadAccount(*m_users, row);
        dialog.show();
        // A role's name and host cannot be edited.
        QVERIFY(!widget<QLineEdit>(&dialog, "userNameEdit")->isEnabled());
        QVERIFY(!widget<QLineEdit>(&dialog, "hostEdit")->isEnabled());
        QCOMPARE(ticked(dialog), QStringList{"SELECT"});
        tick(dialog, QStringLiteral("INSERT"), true);
        save(dialog);

        QCOMPARE(boxTexts(desk), QStringList{"duser_18"});
        // INSERT was added and SELECT kept on the role itself.
        QCOMPARE(privilegeColumn("tst_ue_role", "", "concat(Select_priv, Insert_priv)"), QStringLiteral("YY"));
    }

    void testPrivilegeListFollowsTheUserTable_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<int>("rows");
        // The grid's row count depends on which columns the users list has: 26 without Event_priv,
        // 28 with Event_priv but no Create_tablespace_priv, and 29 with both.
        QTest::newRow("no events") << QStringList{"User", "Host", "Trigger_priv"} << 26;
        QTest::newRow("events, no tablespaces") << QStringList{"User", "Event_priv", "Trigger_priv"} << 28;
        QTest::newRow("everything") << QStringList{"Event_priv", "Create_tablespace_priv"} << 29;
    }

    void testPrivilegeListFollowsTheUserTable()
    {
        QFETCH(QStringList, columns);
        QFETCH(int, rows);
        // The dataset holds only field definitions and no rows, so this test needs no server.
        db::Dataset users;
        QList<db::FieldDef> fields;
        for (const QString &column : columns) {
            db::FieldDef field;
            field.name = column;
            field.type = db::FieldType::String;
            fields << field;
        }
        users.beginLoad();
        users.setFields(fields);
        users.endLoad();

        UserAccountEditor dialog;
        // Before adaptation the grid shows 29 rows.
        QCOMPARE(widget<QTableView>(&dialog, "privilegesGrid")->model()->rowCount(), 29);
        dialog.adaptToUserTable(users);
        QAbstractItemModel *model = widget<QTableView>(&dialog, "privilegesGrid")->model();
        QCOMPARE(model->rowCount(), rows);
        // The last row shown is the entry of sql::globalPrivileges at the same index.
        QCOMPARE(model->index(rows - 1, 1).data().toString(),
                 QLatin1String(sql::globalPrivileges()[rows - 1].name));
    }
};

// QTEST_MAIN supplies main and runs every private slot above as a test.
QTEST_MAIN(TestUserEditor)
#include "tst_usereditor.moc"
