// The connection manager over a temporary copy of the settings database, against the test
// server for testing, listing databases and connecting.
#include "support/FormChildren.h"
#include "support/ModalDialogs.h"
#include "support/RecordingDesktop.h"
#include "SettingsFixture.h"
#include "support/TestServer.h"
#include "connections/HostStore.h"
#include "connections/StoredPassword.h"
#include "connections/ConnectionManager.h"
#include "core/Messages.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "desktop/PasswordProtection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The kind that a new row gets by default, as the saved row in
// testEmptyListStartsNewRowThatSaveStores shows.
const QString KindMySql = QStringLiteral("MySQL 5.x / MariaDB 5.x");
// Quotes, a semicolon and a backslash: everything that breaks a password pasted into text.
const QString AwkwardPassword = QStringLiteral("p'a\"ss;wo\\rd`x");
// The server user that createAwkwardAccount makes with AwkwardPassword and cleanupTestCase drops.
const QString AwkwardUser = QStringLiteral("qova_h8_awkward");

} // namespace

// Drives the real ConnectionManager dialog against a hosts table in a copied settings database.
// The tests click its buttons, fill its inputs, and read back both the widgets and the stored
// rows. A RecordingDesktop captures every message box and prompt.
class TestConnectionManager : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void testRowsListedInBinaryOrderOfNameThenKind();
    void testEmptyListStartsNewRowThatSaveStores();
    void testNewRowSavedWithBlankPortStoresZero();
    void testSaveRefusesBadInputs_data();
    void testSaveRefusesBadInputs();
    void testChangedRowAsksBeforeAnotherIsShown_data();
    void testChangedRowAsksBeforeAnotherIsShown();
    void testCreateDatabaseOffersTheShownServer();
    void testSavedPasswordIsProtectedAndShownMasked();
    void testUntickedSavePasswordStoresEmpty();
    void testStoredPasswordReadBack_data();
    void testStoredPasswordReadBack();
    void testPlainStoredPasswordProtectedOnSave();
    void testDeleteAsksAndKeepsPosition();
    void testSavedRowStaysCurrent();
    void testPickingRowAbandonsPendingNewRow();
    void testIdenticalRowsChangedOneAtATime();
    void testMySqlKindShowsOnlyTheDatabaseCombo_data();
    void testMySqlKindShowsOnlyTheDatabaseCombo();

    void testTestAndConnectWithAwkwardSavedPassword();
    void testConnectWithoutSavedPasswordPrompts();
    void testPlainStoredPasswordProtectedOnConnect();
    void testWrongPasswordTestShowsOneErrorAndStaysOpen();
    void testWrongPasswordConnectKeepsTypedEntry();
    void testDatabaseComboListsServerDatabases();
    void testDatabaseComboSilentWithWrongPassword();
    void testEnterConnectsAndEscapeCancels();

private:
    std::unique_ptr<ConnectionManager> openDialog();
    void insertHost(const QString &name, const QString &kind, const QString &password = {},
                    const QString &database = {});
    QList<HostRow> storedHosts();
    void fillServerInputs(ConnectionManager &dialog, const testserver::Account &account,
                          const QString &password);
    void createAwkwardAccount();
    void disconnectShared();

    // Becomes HOME for the whole test case, so the settings folder and the password key file live
    // only under it.
    QTemporaryDir m_home;
    QString m_settingsFile;
    // Admin connection to the test server, opened only when first needed. It creates and drops the
    // awkward user and lists the server's databases.
    std::unique_ptr<db::Connection> m_admin;
    // Set once the awkward user exists, so it is made once per run and dropped only if it was
    // made.
    bool m_awkwardAccount = false;
};

void TestConnectionManager::initTestCase()
{
    QVERIFY(m_home.isValid());
    // HOME is set before ProcessState::start(), because userFolder is derived from it. The
    // assertion below checks this as HOME plus a trailing slash.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    const QString runtime = fixture::runtimeDir();
    const QString folder = m_home.path() + QStringLiteral("/.dididariv");
    QVERIFY(QDir().mkpath(folder));
    // The settings folder is made readable, writable and enterable by its owner only.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_settingsFile = folder + QStringLiteral("/qovauser.db");
    // The template copy fails the whole case if the settings template is not found where the
    // runtime expects it.
    QVERIFY2(fixture::copySettingsTemplate(m_settingsFile),
             "the settings template is built beside the executable");

    ProcessState::start();
    QCOMPARE(userFolder, m_home.path() + QLatin1Char('/'));
    // The full English language file is loaded, so the assertions compare against its values
    // instead of fixed texts.
    QVERIFY(languageTexts->loadFromFile(runtime + QStringLiteral("/linguagens/ingles.dat")));
    dataModule->settingsDatabase->setDatabase(m_settingsFile);
    dataModule->settingsDatabase->connect();
    // As start-up leaves it: only the MySQL kinds are listed.
    dataModule->hostsTable->open();
    // With this filter, the PostgreSQL 9 row in the ordering test stays out of the grid: five rows
    // are stored and four are listed.
    dataModule->hostsTable->setFilter(QStringLiteral("tipo like 'MySQL*'"));
}

void TestConnectionManager::init()
{
    // Every stored row is deleted and the table reopened, so each test starts with an empty list.
    // connectedState is reset because a connect in the previous test sets it.
    dataModule->settingsDatabase->executeDirect(QStringLiteral("DELETE FROM \"hosts\""));
    dataModule->hostsTable->close();
    dataModule->hostsTable->open();
    connectedState = QStringLiteral("nao");
}

void TestConnectionManager::cleanup()
{
    // Closes any connection a test opened, so the next test starts disconnected.
    disconnectShared();
}

void TestConnectionManager::cleanupTestCase()
{
    // The drop runs only if the user was created and the admin connection exists. It runs before
    // m_admin is released.
    if (m_awkwardAccount && m_admin)
        m_admin->executeDirect(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(AwkwardUser));
    m_admin.reset();
    ProcessState::finish();
}

void TestConnectionManager::disconnectShared()
{
    // serverConnection is checked for null before its state is read.
    if (serverConnection && serverConnection->connected())
        serverConnection->disconnect();
    connectedState = QStringLiteral("nao");
}

// Shown so that visibility, focus and key presses behave as they do for the user. The unique_ptr
// destroys the dialog at scope end, which is why tests close one dialog in an inner block before
// reopening.
std::unique_ptr<ConnectionManager> TestConnectionManager::openDialog()
{
    auto dialog = std::make_unique<ConnectionManager>();
    dialog->show();
    return dialog;
}

void TestConnectionManager::insertHost(const QString &name, const QString &kind, const QString &password,
                                       const QString &database)
{
    HostRow row;
    row.name = name;
    row.type = kind;
    row.host = QStringLiteral("127.0.0.1");
    row.port = QStringLiteral("0");
    row.login = QStringLiteral("someone");
    row.password = password;
    row.database = database;
    hosts::insert(row);
}

QList<HostRow> TestConnectionManager::storedHosts()
{
    return hosts::all();
}

// Fills only host, port, user and password. The name and kind stay as the dialog shows them.
void TestConnectionManager::fillServerInputs(ConnectionManager &dialog, const testserver::Account &account,
                                             const QString &password)
{
    child<QLineEdit>(dialog, "hostEdit")->setText(account.host);
    child<QLineEdit>(dialog, "portEdit")->setText(QString::number(account.port));
    child<QLineEdit>(dialog, "userEdit")->setText(account.user);
    child<QLineEdit>(dialog, "passwordEdit")->setText(password);
}

// Opens the admin connection on demand and creates the user only once per run.
void TestConnectionManager::createAwkwardAccount()
{
    if (!m_admin)
        m_admin = testserver::connect(testserver::admin());
    if (m_awkwardAccount)
        return;
    const QString user = QStringLiteral("'%1'@'%'").arg(AwkwardUser);
    // The user is dropped first in case it still exists on the server, so CREATE USER does not
    // fail.
    m_admin->executeDirect(QStringLiteral("DROP USER IF EXISTS ") + user);
    // The password contains a quote and a backslash, so it is escaped with escapeString before
    // being placed inside the quoted literal.
    m_admin->executeDirect(QStringLiteral("CREATE USER %1 IDENTIFIED BY '%2'")
                               .arg(user, m_admin->escapeString(AwkwardPassword)));
    // Enough for the session settings that follow a connect.
    m_admin->executeDirect(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO ") + user);
    m_awkwardAccount = true;
}

// ---------------------------------------------------------------------------------------------
// The list and the stored rows

void TestConnectionManager::testRowsListedInBinaryOrderOfNameThenKind()
{
    // Binary order puts "A" before "a". Rows with equal names are ordered by kind, so "MySQL 4.1"
    // comes before "MySQL 5.x / MariaDB 5.x"; the databases db_a41 then db_a5 show this.
    insertHost(QStringLiteral("b"), KindMySql);
    insertHost(QStringLiteral("a"), KindMySql, {}, QStringLiteral("db_a5"));
    insertHost(QStringLiteral("A"), KindMySql);
    insertHost(QStringLiteral("a"), QStringLiteral("MySQL 4.1"), {}, QStringLiteral("db_a41"));
    insertHost(QStringLiteral("0 hidden"), QStringLiteral("PostgreSQL 9"));

    RecordingDesktop desk;
    auto dialog = openDialog();
    auto *grid = child<QTableView>(*dialog, "connectionsGrid");
    auto *model = qobject_cast<db::DatasetModel *>(grid->model());
    QVERIFY(model);
    // Five rows are stored, but the MySQL filter set in initTestCase hides the PostgreSQL one.
    QCOMPARE(model->rowCount(), 4);

    // Grid columns are located through the model's field mapping, since a grid column number need
    // not equal the field index.
    const int name = model->columnOfField(dataModule->hostsTable->fieldIndex("nome"));
    const int database = model->columnOfField(dataModule->hostsTable->fieldIndex("banco"));
    QStringList names, databases;
    for (int r = 0; r < model->rowCount(); ++r) {
        names << model->index(r, name).data().toString();
        databases << model->index(r, database).data().toString();
    }
    QCOMPARE(names, (QStringList{"A", "a", "a", "b"}));
    QCOMPARE(databases, (QStringList{"", "db_a41", "db_a5", ""}));

    // Shown columns: name, database, host; titles from the language file; no password column.
    QStringList shown;
    QHeaderView *header = grid->horizontalHeader();
    // Walks the header in visual order and keeps only the columns that are not hidden, so the
    // titles are compared in the order the user sees them.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!grid->isColumnHidden(logical))
            shown << model->headerData(logical, Qt::Horizontal).toString();
    }
    QCOMPARE(shown, (QStringList{languageTexts->value("dcon_gt1"), languageTexts->value("dcon_gt2"), languageTexts->value("gcon_host")}));
    QVERIFY(desk.boxes.isEmpty());
}

void TestConnectionManager::testEmptyListStartsNewRowThatSaveStores()
{
    RecordingDesktop desk;
    auto dialog = openDialog();
    // On an empty list the dialog starts a pending insert at once, named with the dcon_b1 text.
    // The operation is "E" here, while New sets "I".
    QCOMPARE(child<QLineEdit>(*dialog, "nameEdit")->text(), languageTexts->value("dcon_b1"));
    QCOMPARE(dialog->operation, QStringLiteral("E"));
    QCOMPARE(dataModule->hostsTable->state(), db::Dataset::State::Insert);

    child<QLineEdit>(*dialog, "hostEdit")->setText(QStringLiteral("db.example"));
    child<QPushButton>(*dialog, "saveButton")->click();

    const QList<HostRow> rows = storedHosts();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].name, languageTexts->value("dcon_b1"));
    QCOMPARE(rows[0].type, KindMySql);
    // The saved row gets the MySQL kind and status "salvo", and the table leaves Insert for
    // Browse.
    QCOMPARE(rows[0].status, QStringLiteral("salvo"));
    QCOMPARE(dataModule->hostsTable->state(), db::Dataset::State::Browse);
    QCOMPARE(dataModule->hostsTable->rowCount(), 1);
    QVERIFY(desk.boxes.isEmpty());
}

void TestConnectionManager::testNewRowSavedWithBlankPortStoresZero()
{
    insertHost(QStringLiteral("existing"), KindMySql);
    RecordingDesktop desk;
    auto dialog = openDialog();
    child<QPushButton>(*dialog, "newButton")->click();
    QCOMPARE(dialog->operation, QStringLiteral("I"));
    // New stays disabled while its row is pending and is enabled again once Save stores the row.
    QVERIFY(!child<QPushButton>(*dialog, "newButton")->isEnabled());
    child<QLineEdit>(*dialog, "nameEdit")->setText(QStringLiteral("second"));
    // A port made only of blanks counts as none given.
    child<QLineEdit>(*dialog, "portEdit")->setText(QStringLiteral("  "));
    child<QComboBox>(*dialog, "databaseCombo")->setEditText(QStringLiteral("shop"));
    child<QPushButton>(*dialog, "saveButton")->click();

    QCOMPARE(dialog->operation, QStringLiteral("E"));
    QVERIFY(child<QPushButton>(*dialog, "newButton")->isEnabled());
    // "0" is stored for "none given" and shown blank, never as a port.
    QCOMPARE(child<QLineEdit>(*dialog, "portEdit")->text(), QString());
    const QList<HostRow> rows = storedHosts();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1].name, QStringLiteral("second"));
    // The blank port is stored as "0".
    QCOMPARE(rows[1].port, QStringLiteral("0"));
    QCOMPARE(rows[1].database, QStringLiteral("shop"));
    QVERIFY(desk.boxes.isEmpty());
}

// Ports must be whole numbers from 1 to 65535 with nothing after them, otherwise dcon_c2 is shown.
// A name of only blanks gives dcon_c3, and a name equal to another row's after trimming gives
// dcon_c4.
void TestConnectionManager::testSaveRefusesBadInputs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("input");
    QTest::newRow("port not a number") << "second" << "abc" << "dcon_c2" << "portEdit";
    QTest::newRow("port 0") << "second" << "0" << "dcon_c2" << "portEdit";
    QTest::newRow("port above 65535") << "second" << "65536" << "dcon_c2" << "portEdit";
    QTest::newRow("port negative") << "second" << "-1" << "dcon_c2" << "portEdit";
    QTest::newRow("port with letters after") << "second" << "3306x" << "dcon_c2" << "portEdit";
    QTest::newRow("blank name") << "   " << "3306" << "dcon_c3" << "nameEdit";
    QTest::newRow("name of another row") << "existing" << "3306" << "dcon_c4" << "nameEdit";
    QTest::newRow("name of another row, blanks around") << " existing " << "3306" << "dcon_c4" << "nameEdit";
}

void TestConnectionManager::testSaveRefusesBadInputs()
{
    QFETCH(QString, name);
    QFETCH(QString, port);
    QFETCH(QString, key);
    QFETCH(QString, input);
    insertHost(QStringLiteral("existing"), KindMySql);
    insertHost(QStringLiteral("other"), KindMySql);
    RecordingDesktop desk;
    auto dialog = openDialog();
    const QList<HostRow> before = storedHosts();

    // Both as a change of the row "other" and as a new row.
    dataModule->hostsTable->setRecNo(1);
    QCOMPARE(child<QLineEdit>(*dialog, "nameEdit")->text(), QStringLiteral("other"));
    for (bool newRow : {false, true}) {
        if (newRow) {
            // The refused change is dropped (the question's answer here is No).
            child<QPushButton>(*dialog, "newButton")->click();
            QCOMPARE(dataModule->hostsTable->state(), db::Dataset::State::Insert);
        }
        desk.boxes.clear();
        child<QLineEdit>(*dialog, "nameEdit")->setText(name);
        child<QLineEdit>(*dialog, "portEdit")->setText(port);
        child<QPushButton>(*dialog, "saveButton")->click();

        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Warning);
        // The warning fills its %s with the trimmed name; for example, " existing " shows as
        // existing.
        QCOMPARE(desk.boxes[0].text, formatPercentS(languageTexts->value(key), {name.trimmed()}));
        // Focus goes to the input that was refused.
        QCOMPARE(dialog->focusWidget(), child<QWidget>(*dialog, qPrintable(input)));
        // A refused Save changes no stored row.
        QCOMPARE(storedHosts(), before);
        // What was typed stays for the user to correct.
        QCOMPARE(child<QLineEdit>(*dialog, "portEdit")->text(), port);
        QCOMPARE(child<QLineEdit>(*dialog, "nameEdit")->text(), name);
    }

    // Corrected, the new row is stored; the accepted ports are stored without blanks, and the
    // row keeps its own name.
    for (const QString &accepted : {QStringLiteral("1"), QStringLiteral(" 3306 "), QStringLiteral("65535")}) {
        desk.boxes.clear();
        child<QLineEdit>(*dialog, "nameEdit")->setText(QStringLiteral("third"));
        child<QLineEdit>(*dialog, "portEdit")->setText(accepted);
        child<QPushButton>(*dialog, "saveButton")->click();
        QVERIFY(desk.boxes.isEmpty());
        QCOMPARE(storedHosts().size(), 3);
        QCOMPARE(storedHosts().value(2).port, accepted.trimmed());
    }
}

void TestConnectionManager::testChangedRowAsksBeforeAnotherIsShown_data()
{
    // Holds the desktop::Answer given to the question, stored as int so QTest can carry it in a
    // column.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("fromNew");
    QTest::newRow("keep editing") << int(desktop::Answer::Cancel) << false;
    QTest::newRow("discard") << int(desktop::Answer::No) << false;
    QTest::newRow("save") << int(desktop::Answer::Yes) << false;
    QTest::newRow("new row, keep editing") << int(desktop::Answer::Cancel) << true;
    QTest::newRow("new row, discard") << int(desktop::Answer::No) << true;
    QTest::newRow("new row, save") << int(desktop::Answer::Yes) << true;
}

void TestConnectionManager::testChangedRowAsksBeforeAnotherIsShown()
{
    QFETCH(int, answer);
    QFETCH(bool, fromNew);
    insertHost(QStringLiteral("a"), KindMySql);
    insertHost(QStringLiteral("b"), KindMySql);
    RecordingDesktop desk;
    auto dialog = openDialog();
    auto *grid = child<QTableView>(*dialog, "connectionsGrid");
    auto *name = child<QLineEdit>(*dialog, "nameEdit");
    auto *host = child<QLineEdit>(*dialog, "hostEdit");
    // Selects a whole row through the grid's selection model, the way a click does. The index is
    // taken at the first visual column.
    const auto pick = [grid](int row) {
        grid->selectionModel()->setCurrentIndex(grid->model()->index(row, grid->horizontalHeader()->logicalIndex(0)),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    // Choosing rows without changing anything asks nothing.
    pick(1);
    pick(0);
    QVERIFY(desk.boxes.isEmpty());

    if (fromNew) {
        child<QPushButton>(*dialog, "newButton")->click();
        name->setText(QStringLiteral("c"));
    }
    host->setText(QStringLiteral("db.example"));
    // The recorder answers the next question with this value.
    desk.answers = {desktop::Answer(answer)};
    pick(1);

    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::QuestionCancel);
    QCOMPARE(desk.boxes[0].text, languageTexts->value("dcon_c5"));
    const QList<HostRow> rows = storedHosts();
    switch (desktop::Answer(answer)) {
    case desktop::Answer::Cancel:
        // Still on the changed row, with what was typed, and the grid shows it so.
        QCOMPARE(host->text(), QStringLiteral("db.example"));
        QCOMPARE(grid->currentIndex().row(), dataModule->hostsTable->recNo());
        // Cancel keeps the dataset as it was: still Insert when coming from New, and still Browse
        // for a stored row whose change exists only in the inputs.
        QCOMPARE(dataModule->hostsTable->state(), fromNew ? db::Dataset::State::Insert : db::Dataset::State::Browse);
        QCOMPARE(rows.size(), 2);
        // With Cancel or No, row "a" keeps the host from insertHost.
        QCOMPARE(rows[0].host, QStringLiteral("127.0.0.1"));
        break;
    case desktop::Answer::No:
        QCOMPARE(name->text(), QStringLiteral("b"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].host, QStringLiteral("127.0.0.1"));
        break;
    default:
        QCOMPARE(name->text(), QStringLiteral("b"));
        // Yes from New stores "c" as a third row with the typed host. Yes on a stored row updates
        // row "a".
        QCOMPARE(rows.size(), fromNew ? 3 : 2);
        QCOMPARE(rows[fromNew ? 2 : 0].host, QStringLiteral("db.example"));
        break;
    }
    if (desktop::Answer(answer) != desktop::Answer::Cancel)
        QCOMPARE(grid->currentIndex().row(), 1);
}

void TestConnectionManager::testCreateDatabaseOffersTheShownServer()
{
    insertHost(QStringLiteral("a"), KindMySql, protectStoredPassword(QStringLiteral("pw'1")));
    // The UPDATE has no WHERE clause and changes every row; here the only row is "a".
    dataModule->settingsDatabase->executeDirect(
        QStringLiteral("UPDATE \"hosts\" SET \"host\"='db.example', \"porta\"='3307', \"login\"='admin'"));
    RecordingDesktop desk;
    auto dialog = openDialog();
    QStringList shown;
    // Reads the four inputs of the modal the button opens, then rejects it so the click returns.
    whenModalShows([&](QWidget *modal) {
        for (const char *input : {"hostEdit", "portEdit", "userEdit", "passwordEdit"})
            shown << child<QLineEdit>(*modal, input)->text();
        static_cast<QDialog *>(modal)->reject();
    });
    child<QPushButton>(*dialog, "createDatabaseButton")->click();
    // The modal receives the shown row's server and its password read back from the protected
    // form, "pw'1".
    QCOMPARE(shown, (QStringList{"db.example", "3307", "admin", "pw'1"}));
}

void TestConnectionManager::testSavedPasswordIsProtectedAndShownMasked()
{
    RecordingDesktop desk;
    {
        auto dialog = openDialog();
        child<QLineEdit>(*dialog, "nameEdit")->setText(QStringLiteral("awkward"));
        child<QLineEdit>(*dialog, "passwordEdit")->setText(AwkwardPassword);
        // Saving the password is ticked by default.
        QVERIFY(child<QCheckBox>(*dialog, "savePasswordCheck")->isChecked());
        child<QPushButton>(*dialog, "saveButton")->click();
    }
    const QList<HostRow> rows = storedHosts();
    QCOMPARE(rows.size(), 1);
    QVERIFY(desktop::PasswordProtection::isProtected(rows[0].password));
    QVERIFY(!rows[0].password.contains(AwkwardPassword));
    // The stored text contains neither the password nor a piece of it.
    QVERIFY(!rows[0].password.contains(QStringLiteral("ss;wo")));
    const QFileInfo key(storedPasswordKeyFile());
    QVERIFY(key.exists());
    // The key file must carry no group or other permission bits.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(key.permissions() & others, QFileDevice::Permissions());

    // Opened after the first dialog's block has closed it, so the inputs are filled from the
    // stored row.
    auto reopened = openDialog();
    auto *password = child<QLineEdit>(*reopened, "passwordEdit");
    QCOMPARE(password->text(), AwkwardPassword);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QVERIFY(desk.boxes.isEmpty());
}

void TestConnectionManager::testUntickedSavePasswordStoresEmpty()
{
    RecordingDesktop desk;
    auto dialog = openDialog();
    child<QLineEdit>(*dialog, "passwordEdit")->setText(QStringLiteral("secret"));
    child<QCheckBox>(*dialog, "savePasswordCheck")->setChecked(false);
    child<QPushButton>(*dialog, "saveButton")->click();
    const QList<HostRow> rows = storedHosts();
    QCOMPARE(rows.size(), 1);
    // With the box unticked, an empty password is stored and the input is cleared after Save.
    QCOMPARE(rows[0].password, QString());
    QCOMPARE(child<QLineEdit>(*dialog, "passwordEdit")->text(), QString());
}

// Text without the prefix is treated as a password stored before protection and shown as it is.
// Prefixed text that does not read back is shown empty, with no box.
void TestConnectionManager::testStoredPasswordReadBack_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain, stored before protection") << "plain;pw" << "plain;pw";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("prefixed but not base64") << "qpw1:not base64!" << "";
    QTest::newRow("prefixed, too short") << "qpw1:AAAA" << "";
    const QString tampered = protectStoredPassword(QStringLiteral("secret"));
    // The protected value with its last four characters replaced by AAAA no longer reads back, so
    // the input shows empty.
    QTest::newRow("tampered") << tampered.left(tampered.size() - 4) + "AAAA" << "";
}

void TestConnectionManager::testStoredPasswordReadBack()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    insertHost(QStringLiteral("row"), KindMySql, stored);
    RecordingDesktop desk;
    auto dialog = openDialog();
    QCOMPARE(child<QLineEdit>(*dialog, "passwordEdit")->text(), shown);
    QVERIFY(desk.boxes.isEmpty());
}

void TestConnectionManager::testPlainStoredPasswordProtectedOnSave()
{
    insertHost(QStringLiteral("old"), KindMySql, QStringLiteral("plain;pw"));
    RecordingDesktop desk;
    auto dialog = openDialog();
    // Saving a row without changing anything still stores its plain password in protected form,
    // and it reads back as the original.
    child<QPushButton>(*dialog, "saveButton")->click();
    const QList<HostRow> rows = storedHosts();
    QCOMPARE(rows.size(), 1);
    QVERIFY(desktop::PasswordProtection::isProtected(rows[0].password));
    QCOMPARE(readStoredPassword(rows[0].password), QStringLiteral("plain;pw"));
}

void TestConnectionManager::testDeleteAsksAndKeepsPosition()
{
    insertHost(QStringLiteral("a"), KindMySql);
    insertHost(QStringLiteral("b"), KindMySql);
    insertHost(QStringLiteral("c"), KindMySql);
    RecordingDesktop desk;
    auto dialog = openDialog();
    auto *name = child<QLineEdit>(*dialog, "nameEdit");

    // Row "c" is the last of three.
    dataModule->hostsTable->setRecNo(2);
    QCOMPARE(name->text(), QStringLiteral("c"));
    desk.answers = {desktop::Answer::No};
    // The answer No keeps all rows.
    child<QPushButton>(*dialog, "deleteButton")->click();
    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Question);
    QCOMPARE(desk.boxes[0].text, languageTexts->value("dcon_exc_con"));
    QCOMPARE(storedHosts().size(), 3);

    // Deleting the last row moves to the new last row.
    desk.answers = {desktop::Answer::Yes};
    child<QPushButton>(*dialog, "deleteButton")->click();
    QCOMPARE(storedHosts().size(), 2);
    // After deleting the last row, the current record moves to the new last row, "b".
    QCOMPARE(dataModule->hostsTable->recNo(), 1);
    QCOMPARE(name->text(), QStringLiteral("b"));

    desk.answers = {desktop::Answer::Yes, desktop::Answer::Yes};
    child<QPushButton>(*dialog, "deleteButton")->click();
    child<QPushButton>(*dialog, "deleteButton")->click();
    QVERIFY(storedHosts().isEmpty());
    // Two more deletes, each answered Yes, leave the store and the table empty.
    QVERIFY(dataModule->hostsTable->isEmpty());

    // On the empty list Save stores the inputs as a new row.
    name->setText(QStringLiteral("again"));
    // On the emptied list, the dialog is back to a pending insert, so Save stores the inputs as a
    // new row.
    child<QPushButton>(*dialog, "saveButton")->click();
    const QList<HostRow> rows = storedHosts();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].name, QStringLiteral("again"));
}

void TestConnectionManager::testSavedRowStaysCurrent()
{
    insertHost(QStringLiteral("a"), KindMySql);
    insertHost(QStringLiteral("b"), KindMySql);
    RecordingDesktop desk;
    auto dialog = openDialog();
    dataModule->hostsTable->setRecNo(0);
    auto *name = child<QLineEdit>(*dialog, "nameEdit");
    auto *host = child<QLineEdit>(*dialog, "hostEdit");

    // Renamed so that it now sorts last: it stays the current row.
    name->setText(QStringLiteral("z"));
    child<QPushButton>(*dialog, "saveButton")->click();
    // Renamed from "a" to "z", the row sorts after "b", and the current record follows it to index
    // 1.
    QCOMPARE(dataModule->hostsTable->recNo(), 1);
    QCOMPARE(name->text(), QStringLiteral("z"));

    // An edit right after acts on the same connection.
    host->setText(QStringLiteral("db.example"));
    child<QPushButton>(*dialog, "saveButton")->click();
    QList<HostRow> rows = storedHosts();
    QCOMPARE(rows.size(), 2);
    // The second Save changed "z", not "b", which moved into the old position.
    QCOMPARE(rows[0].name, QStringLiteral("b"));
    QCOMPARE(rows[0].host, QStringLiteral("127.0.0.1"));
    QCOMPARE(rows[1].name, QStringLiteral("z"));
    QCOMPARE(rows[1].host, QStringLiteral("db.example"));

    // A new row saved becomes current too.
    child<QPushButton>(*dialog, "newButton")->click();
    name->setText(QStringLiteral("m"));
    child<QPushButton>(*dialog, "saveButton")->click();
    QCOMPARE(name->text(), QStringLiteral("m"));
    // The saved new row "m" sorts between "b" and "z", and the current record is on it.
    QCOMPARE(hosts::rowAt(*dataModule->hostsTable, dataModule->hostsTable->recNo()).name, QStringLiteral("m"));
    QVERIFY(desk.boxes.isEmpty());
}

void TestConnectionManager::testPickingRowAbandonsPendingNewRow()
{
    insertHost(QStringLiteral("a"), KindMySql, {}, QStringLiteral("shop"));
    insertHost(QStringLiteral("b"), KindMySql);
    RecordingDesktop desk;
    auto dialog = openDialog();
    child<QPushButton>(*dialog, "newButton")->click();
    // New adds a pending row to the table, making three, and clears the database combo.
    QCOMPARE(dataModule->hostsTable->rowCount(), 3);
    QCOMPARE(child<QComboBox>(*dialog, "databaseCombo")->currentText(), QString());

    auto *grid = child<QTableView>(*dialog, "connectionsGrid");
    grid->selectionModel()->setCurrentIndex(grid->model()->index(0, grid->horizontalHeader()->logicalIndex(0)),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Picking a stored row drops the untouched pending row without a question: nothing is stored,
    // the table is back to two rows, and the inputs show row "a".
    QCOMPARE(dataModule->hostsTable->state(), db::Dataset::State::Browse);
    QCOMPARE(dataModule->hostsTable->rowCount(), 2);
    QCOMPARE(storedHosts().size(), 2);
    QCOMPARE(dialog->operation, QStringLiteral("E"));
    QVERIFY(child<QPushButton>(*dialog, "newButton")->isEnabled());
    QCOMPARE(child<QLineEdit>(*dialog, "nameEdit")->text(), QStringLiteral("a"));
    QCOMPARE(child<QComboBox>(*dialog, "databaseCombo")->currentText(), QStringLiteral("shop"));
    QVERIFY(desk.boxes.isEmpty());
}

void TestConnectionManager::testIdenticalRowsChangedOneAtATime()
{
    // Two rows stored earlier that differ in nothing.
    insertHost(languageTexts->value("dcon_b1"), KindMySql);
    insertHost(languageTexts->value("dcon_b1"), KindMySql);
    RecordingDesktop desk;
    auto dialog = openDialog();
    QCOMPARE(storedHosts().size(), 2);

    dataModule->hostsTable->setRecNo(1);
    child<QLineEdit>(*dialog, "nameEdit")->setText(QStringLiteral("renamed"));
    child<QPushButton>(*dialog, "saveButton")->click();
    QList<HostRow> rows = storedHosts();
    QCOMPARE(rows.size(), 2);
    // Renaming record 1 changes only one of the identical rows.
    QCOMPARE(rows[0].name, languageTexts->value("dcon_b1"));
    QCOMPARE(rows[1].name, QStringLiteral("renamed"));

    child<QPushButton>(*dialog, "newButton")->click();
    child<QLineEdit>(*dialog, "nameEdit")->setText(QStringLiteral("third"));
    child<QPushButton>(*dialog, "saveButton")->click();
    QCOMPARE(storedHosts().size(), 3);
    dataModule->hostsTable->setRecNo(0);
    desk.answers = {desktop::Answer::Yes};
    child<QPushButton>(*dialog, "deleteButton")->click();
    rows = storedHosts();
    // Deleting record 0 removes exactly one row from both the store and the table.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(dataModule->hostsTable->rowCount(), 2);
}

void TestConnectionManager::testMySqlKindShowsOnlyTheDatabaseCombo_data()
{
    // The combo shows in three states: an empty list, a stored row shown, and a pending row after
    // New.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("clickNew");
    QTest::newRow("empty list") << false << false;
    QTest::newRow("stored row") << true << false;
    QTest::newRow("after New") << true << true;
}

void TestConnectionManager::testMySqlKindShowsOnlyTheDatabaseCombo()
{
    QFETCH(bool, stored);
    QFETCH(bool, clickNew);
    if (stored)
        insertHost(QStringLiteral("a"), KindMySql, {}, QStringLiteral("shop"));
    RecordingDesktop desk;
    auto dialog = openDialog();
    if (clickNew)
        child<QPushButton>(*dialog, "newButton")->click();

    // A server kind names its database in the combo; the file-path input belongs to file kinds.
    QVERIFY(child<QComboBox>(*dialog, "databaseCombo")->isVisibleTo(dialog.get()));
    // isVisibleTo is checked against the dialog, so the answer depends on the dialog's own layout
    // and not on the screen.
    QVERIFY(!child<QLineEdit>(*dialog, "databaseFileEdit")->isVisibleTo(dialog.get()));
    QVERIFY(!child<QWidget>(*dialog, "browseDatabaseFileButton")->isVisibleTo(dialog.get()));
    QCOMPARE(child<QComboBox>(*dialog, "databaseCombo")->currentText(),
             stored && !clickNew ? QStringLiteral("shop") : QString());
}

// ---------------------------------------------------------------------------------------------
// Against the server

void TestConnectionManager::testTestAndConnectWithAwkwardSavedPassword()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    createAwkwardAccount();
    testserver::Account account = testserver::admin();
    // The awkward user is reached on the admin account's host and port.
    account.user = AwkwardUser;

    RecordingDesktop desk;
    {
        auto dialog = openDialog();
        child<QLineEdit>(*dialog, "nameEdit")->setText(QStringLiteral("awkward"));
        fillServerInputs(*dialog, account, AwkwardPassword);
        child<QPushButton>(*dialog, "saveButton")->click();
    }
    // The saved password is stored protected and does not contain the plain text.
    const QString stored = storedHosts().value(0).password;
    QVERIFY(desktop::PasswordProtection::isProtected(stored));
    QVERIFY(!stored.contains(AwkwardPassword));

    auto dialog = openDialog();
    QCOMPARE(child<QLineEdit>(*dialog, "passwordEdit")->text(), AwkwardPassword);
    // Test shows one Information box and leaves the dialog open, and connectedState stays "nao".
    child<QPushButton>(*dialog, "testButton")->click();
    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Information);
    QCOMPARE(desk.boxes[0].text, languageTexts->value("dcon_c1"));
    QCOMPARE(connectedState, QStringLiteral("nao"));
    QVERIFY(dialog->isVisible());

    // Connect uses the saved password without prompting, shows a second box and accepts the
    // dialog.
    child<QPushButton>(*dialog, "connectButton")->click();
    QCOMPARE(desk.boxes.size(), 2);
    QCOMPARE(desk.boxes[1].kind, desktop::BoxKind::Information);
    QCOMPARE(desk.boxes[1].text, languageTexts->value("dcon_c1"));
    QVERIFY(desk.inputBoxes.isEmpty());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(connectedState, QStringLiteral("sim"));
    QCOMPARE(serverFamily, QStringLiteral("mysql"));
    QCOMPARE(currentConnectionKind, KindMySql);
    QVERIFY(serverConnection->connected());
    QCOMPARE(serverConnection->user(), AwkwardUser);

    // The session settings ran on the shared connection.
    db::Query check(serverConnection);
    check.setSQL(QStringLiteral("SELECT @@session.wait_timeout AS session_timeout, "
                                "@@global.max_allowed_packet AS packet"));
    check.open();
    // The awkward account was granted all privileges, so the global packet size was also set by
    // the connect.
    QCOMPARE(check.fieldText(QStringLiteral("session_timeout")), QStringLiteral("28800"));
    QCOMPARE(check.fieldText(QStringLiteral("packet")), QStringLiteral("1073741824"));
}

void TestConnectionManager::testConnectWithoutSavedPasswordPrompts()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    const testserver::Account account = testserver::admin();
    RecordingDesktop desk;
    {
        auto dialog = openDialog();
        fillServerInputs(*dialog, account, account.password);
        // With the box unticked, the row is saved with an empty password.
        child<QCheckBox>(*dialog, "savePasswordCheck")->setChecked(false);
        child<QPushButton>(*dialog, "saveButton")->click();
    }
    QCOMPARE(storedHosts().value(0).password, QString());

    auto dialog = openDialog();
    QCOMPARE(child<QLineEdit>(*dialog, "passwordEdit")->text(), QString());
    desk.inputs = {account.password};
    // The queued input answers the password prompt that Connect opens for the empty password.
    child<QPushButton>(*dialog, "connectButton")->click();
    QCOMPARE(desk.inputBoxes.size(), 1);
    QVERIFY(desk.inputBoxes[0].masked);
    // The prompt's caption is the language text for the key "senha".
    QCOMPARE(desk.inputBoxes[0].caption, languageTexts->value("senha"));
    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].text, languageTexts->value("dcon_c1"));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(connectedState, QStringLiteral("sim"));
    // The prompted password is not stored.
    QCOMPARE(storedHosts().value(0).password, QString());
}

void TestConnectionManager::testPlainStoredPasswordProtectedOnConnect()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    const testserver::Account account = testserver::admin();
    insertHost(QStringLiteral("old"), KindMySql, account.password);
    // Points the stored row at the test server. The row keeps the server's real password in plain
    // form.
    dataModule->settingsDatabase->executeDirect(QStringLiteral("UPDATE \"hosts\" SET \"host\"='%1', \"porta\"='%2', \"login\"='%3'")
                                       .arg(account.host, QString::number(account.port), account.user));
    RecordingDesktop desk;
    auto dialog = openDialog();
    QCOMPARE(child<QLineEdit>(*dialog, "passwordEdit")->text(), account.password);
    child<QPushButton>(*dialog, "connectButton")->click();
    // The plain password is read as it is, so Connect succeeds without a prompt.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(desk.inputBoxes.isEmpty());
    const QString stored = storedHosts().value(0).password;
    // After the connect, the row's password is stored protected and reads back as the server's
    // password.
    QVERIFY(desktop::PasswordProtection::isProtected(stored));
    QCOMPARE(readStoredPassword(stored), account.password);
}

void TestConnectionManager::testWrongPasswordTestShowsOneErrorAndStaysOpen()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    const testserver::Account account = testserver::admin();
    // The wrong password contains a semicolon and a quote. The box must not repeat it.
    const QString wrong = QStringLiteral("wrong;pw'x");
    RecordingDesktop desk;
    auto dialog = openDialog();
    fillServerInputs(*dialog, account, wrong);
    child<QPushButton>(*dialog, "testButton")->click();

    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
    QCOMPARE(desk.boxes[0].caption, languageTexts->value("erro"));
    QVERIFY(desk.boxes[0].text.contains(languageTexts->value("erro_conectar")));
    // The box carries both the connect-failed text and the server's own "Access denied" message.
    QVERIFY(desk.boxes[0].text.contains(QStringLiteral("Access denied")));
    QVERIFY(!desk.boxes[0].text.contains(wrong));
    QVERIFY(dialog->isVisible());
    QCOMPARE(connectedState, QStringLiteral("nao"));
    // A failed Test leaves the shared connection closed and connectedState at "nao".
    QVERIFY(!serverConnection->connected());
}

void TestConnectionManager::testWrongPasswordConnectKeepsTypedEntry()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    const testserver::Account account = testserver::admin();
    insertHost(QStringLiteral("existing"), KindMySql);
    RecordingDesktop desk;
    auto dialog = openDialog();
    // The entry is typed into a pending new row and never saved before Connect.
    child<QPushButton>(*dialog, "newButton")->click();
    child<QLineEdit>(*dialog, "nameEdit")->setText(QStringLiteral("typed, not saved"));
    fillServerInputs(*dialog, account, QStringLiteral("wrong"));
    child<QPushButton>(*dialog, "connectButton")->click();

    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
    QVERIFY(desk.boxes[0].text.contains(languageTexts->value("erro_conectar")));
    QVERIFY(desk.boxes[0].text.contains(QStringLiteral("Access denied")));
    QVERIFY(dialog->isVisible());
    QCOMPARE(connectedState, QStringLiteral("nao"));
    QVERIFY(!serverConnection->connected());
    // The new entry is still there to correct, and still pending.
    QCOMPARE(child<QLineEdit>(*dialog, "nameEdit")->text(), QStringLiteral("typed, not saved"));
    QCOMPARE(child<QLineEdit>(*dialog, "hostEdit")->text(), account.host);
    QCOMPARE(child<QLineEdit>(*dialog, "passwordEdit")->text(), QStringLiteral("wrong"));
    // The failed Connect keeps every typed input, and the table stays in Insert.
    QCOMPARE(dataModule->hostsTable->state(), db::Dataset::State::Insert);

    child<QLineEdit>(*dialog, "passwordEdit")->setText(account.password);
    // Connect works without saving the pending row first; the second box is the success text.
    child<QPushButton>(*dialog, "connectButton")->click();
    QCOMPARE(desk.boxes.size(), 2);
    QCOMPARE(desk.boxes[1].text, languageTexts->value("dcon_c1"));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(connectedState, QStringLiteral("sim"));
}

void TestConnectionManager::testDatabaseComboListsServerDatabases()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    const testserver::Account account = testserver::admin();
    if (!m_admin)
        m_admin = testserver::connect(account);
    // A scratch database kept for the whole test, so at least one known name must show in the
    // combo.
    testserver::ScratchDatabase scratch(*m_admin, QStringLiteral("tst_connectionmanager"));

    RecordingDesktop desk;
    auto dialog = openDialog();
    fillServerInputs(*dialog, account, account.password);
    // A trailing blank after the port is accepted when the databases are listed.
    child<QLineEdit>(*dialog, "portEdit")->setText(QString::number(account.port) + QStringLiteral(" "));
    auto *database = child<QComboBox>(*dialog, "databaseCombo");
    database->setEditText(QStringLiteral("typed_db"));
    const QStringList before = m_admin->databaseNames();
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    // The combo lists the databases when it gains focus, so this FocusIn event starts the listing
    // without moving real focus.
    QApplication::sendEvent(database, &focus);

    QStringList listed;
    for (int i = 0; i < database->count(); ++i)
        listed << database->itemText(i);
    // Other tests make and drop their own databases meanwhile: compare with the databases
    // that existed both before and after the combo was filled, and allow beside them only
    // the tests' own (all named "tst_..."), which may have come and gone between the listings.
    const QStringList after = m_admin->databaseNames();
    for (const QString &name : before)
        if (after.contains(name))
            QVERIFY2(listed.contains(name), qPrintable(name));
    for (const QString &name : listed)
        QVERIFY2(before.contains(name) || after.contains(name)
                     || name.trimmed().startsWith(QLatin1String("tst_"), Qt::CaseInsensitive),
                 qPrintable(name));
    QVERIFY(listed.contains(scratch.name()));
    // The listing replaces the items but keeps the typed text.
    QCOMPARE(database->currentText(), QStringLiteral("typed_db"));
    QVERIFY(desk.boxes.isEmpty());
    QVERIFY(desk.inputBoxes.isEmpty());
}

void TestConnectionManager::testDatabaseComboSilentWithWrongPassword()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    const testserver::Account account = testserver::admin();
    RecordingDesktop desk;
    auto dialog = openDialog();
    fillServerInputs(*dialog, account, QStringLiteral("wrong"));
    auto *database = child<QComboBox>(*dialog, "databaseCombo");
    // Items already in the combo must stay when the listing fails.
    database->addItems({QStringLiteral("kept1"), QStringLiteral("kept2")});
    database->setEditText(QStringLiteral("typed_db"));
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(database, &focus);

    // With a wrong password, the items and the typed text stay, and no box or prompt appears.
    QCOMPARE(database->count(), 2);
    QCOMPARE(database->currentText(), QStringLiteral("typed_db"));
    QVERIFY(desk.boxes.isEmpty());
    QVERIFY(desk.inputBoxes.isEmpty());
}

void TestConnectionManager::testEnterConnectsAndEscapeCancels()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    const testserver::Account account = testserver::admin();
    RecordingDesktop desk;
    {
        auto dialog = openDialog();
        fillServerInputs(*dialog, account, account.password);
        // The row saved here is the one that Enter connects in the last dialog.
        child<QPushButton>(*dialog, "saveButton")->click();
        // Escape closes without connecting.
        QTest::keyClick(child<QTableView>(*dialog, "connectionsGrid"), Qt::Key_Escape);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(desk.boxes.isEmpty());
    }
    {
        // While a new row is pending, Enter does not connect.
        auto dialog = openDialog();
        child<QPushButton>(*dialog, "newButton")->click();
        // Return while a new row is pending keeps the dialog open and shows no box.
        QTest::keyClick(child<QLineEdit>(*dialog, "nameEdit"), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QVERIFY(desk.boxes.isEmpty());
    }
    auto dialog = openDialog();
    // Return in the grid connects the current saved row, shows the success box and accepts the
    // dialog.
    QTest::keyClick(child<QTableView>(*dialog, "connectionsGrid"), Qt::Key_Return);
    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].text, languageTexts->value("dcon_c1"));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(connectedState, QStringLiteral("sim"));
}

QTEST_MAIN(TestConnectionManager)
#include "tst_connectionmanager.moc"
