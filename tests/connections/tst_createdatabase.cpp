// The create-database dialogs over a temporary copy of the settings database: their inputs and
// tables, and creating (and registering) databases on the test servers.
#include "support/ModalDialogs.h"
#include "support/FormChildren.h"
#include "support/RecordingDesktop.h"
#include "SettingsFixture.h"
#include "support/TestServer.h"
#include "connections/ConnectSequence.h"
#include "connections/CreateDatabase.h"
#include "connections/CreateDatabaseCharsets.h"
#include "connections/HostStore.h"
#include "connections/StoredPassword.h"
#include "connections/ConnectionManager.h"
#include "connections/CreateFirebirdDatabaseDialog.h"
#include "connections/CreateMySqlDatabaseDialog.h"
#include "connections/CreatePostgresDatabaseDialog.h"
#include "connections/CreateSqliteDatabaseDialog.h"
#include "core/ErrorHook.h"
#include "core/Messages.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "desktop/PasswordProtection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString KindMySql = QStringLiteral("MySQL 5.x / MariaDB 5.x");
const QString AwkwardName = QStringLiteral("q`o'v a ção");

QStringList items(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

class TestCreateDatabase : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before everything, init and cleanup around every test
    // function and every data row, and cleanupTestCase once at the end.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void testCharsetTables();
    void testRegisteredClientCharset_data();
    void testRegisteredClientCharset();
    void testMysqlDialogStartsWithItsInitialValues();
    void testFirebirdDialogStartsWithoutBuiltInPassword();
    void testCollationListFollowsCharset_data();
    void testCollationListFollowsCharset();
    void testRegisterBoxEnablesSavePassword();
    void testDialogChosenByKind_data();
    void testDialogChosenByKind();
    void testManagerCreateButtonOpensMysqlDialog();
    void testPostgresqlWizardMovesBetweenPages();
    void testSqliteDialogOnlyCloses();

    // testBlankNameAsksForName needs no server; the other MySQL and Firebird creation tests skip
    // themselves when their test server is not available.
    void testBlankNameAsksForName();
    void testCreateWithoutRegistering();
    void testCreateAndRegister_data();
    void testCreateAndRegister();
    void testAwkwardNameCreatesExactlyThatDatabase();
    void testFailureKeepsDialogOpen_data();
    void testFailureKeepsDialogOpen();

    void testFirebirdCreateAndRegister_data();
    void testFirebirdCreateAndRegister();
    void testFirebirdFailureShowsErrorBox();

private:
    void fillServer(CreateMySqlDatabaseDialog &dialog, const QString &password);
    QStringList schema(const QString &name);
    void dropDatabase(const QString &name);

    // Temporary folder that becomes HOME for the whole run, so the settings copy and any test
    // files live inside it and are deleted with it.
    QTemporaryDir m_home;
    QString m_settingsFile;
    // Admin connection to the MySQL test server, opened on first use by schema or dropDatabase,
    // shared by both, and kept until cleanupTestCase.
    std::unique_ptr<db::Connection> m_admin;
    // Recreated by init for every test and reset in cleanup;
    // testManagerCreateButtonOpensMysqlDialog resets it early so the manager has to prepare its
    // own.
    std::unique_ptr<TemporaryConnection> m_temporary;
    // Messages gathered by the unhandled-exception handler from initTestCase; init clears it, so
    // each test sees only its own failures.
    QStringList m_failures;
    // Databases a test may have created; cleanup drops each one even when the test stopped early
    // on a failed check. Tests also drop their name first, so a leftover from an earlier run
    // cannot interfere.
    QStringList m_created;
};

// HOME is redirected and the settings copy put in place before ProcessState::start runs, and the
// settings database is connected before the hosts table is opened over it.
void TestCreateDatabase::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    const QString folder = m_home.path() + QStringLiteral("/.dididariv");
    QVERIFY(QDir().mkpath(folder));
    // Owner read, write and execute only.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_settingsFile = folder + QStringLiteral("/qovauser.db");
    QVERIFY(fixture::copySettingsTemplate(m_settingsFile));

    ProcessState::start();
    QVERIFY(languageTexts->loadFromFile(fixture::runtimeDir() + QStringLiteral("/linguagens/ingles.dat")));
    dataModule->settingsDatabase->setDatabase(m_settingsFile);
    dataModule->settingsDatabase->connect();
    dataModule->hostsTable->open();
    // Errors that reach the unhandled-exception hook become text in m_failures instead of being
    // shown. For example, a refused CREATE DATABASE arrives here as one entry starting with "SQL
    // Error: ".
    setUnhandledExceptionHandler([this](std::exception_ptr error) { m_failures << failureMessage(error); });
}

// The hosts rows are deleted with direct SQL, then the table is closed and reopened so it re-reads
// the now empty table that later row counts are checked against.
void TestCreateDatabase::init()
{
    dataModule->settingsDatabase->executeDirect(QStringLiteral("DELETE FROM \"hosts\""));
    dataModule->hostsTable->close();
    dataModule->hostsTable->open();
    m_failures.clear();
    // As the openers prepare it.
    m_temporary = std::make_unique<TemporaryConnection>();
    (*m_temporary)->setProtocol(QStringLiteral("mysql-5"));
    // Every test starts with MySQL as the current kind; the Firebird tests change protocol and
    // kind themselves.
    currentConnectionKind = KindMySql;
}

void TestCreateDatabase::cleanup()
{
    // The temporary connection is released first, then each recorded name is dropped; DROP
    // DATABASE IF EXISTS makes names that were never created harmless.
    m_temporary.reset();
    for (const QString &name : std::as_const(m_created))
        dropDatabase(name);
    m_created.clear();
}

void TestCreateDatabase::cleanupTestCase()
{
    // The handler captures this object, so it is removed before shutdown begins.
    setUnhandledExceptionHandler(nullptr);
    m_admin.reset();
    ProcessState::finish();
}

void TestCreateDatabase::fillServer(CreateMySqlDatabaseDialog &dialog, const QString &password)
{
    // The password is passed in separately so failure tests can give a wrong one while host, port
    // and user stay those of the admin account.
    const testserver::Account account = testserver::admin();
    child<QLineEdit>(dialog, "hostEdit")->setText(account.host);
    child<QLineEdit>(dialog, "portEdit")->setText(QString::number(account.port));
    child<QLineEdit>(dialog, "userEdit")->setText(account.user);
    child<QLineEdit>(dialog, "passwordEdit")->setText(password);
}

// Name, character set and collation of a database; empty when there is none.
QStringList TestCreateDatabase::schema(const QString &name)
{
    // Connects on first use; dropDatabase shares the same connection.
    if (!m_admin)
        m_admin = testserver::connect(testserver::admin());
    // The name is escaped into a quoted literal. Each row comes back as the three columns joined
    // with '|', e.g. "name|utf8mb4|utf8mb4_bin", as the checks below compare it.
    return fixture::rows(*m_admin, QStringLiteral("SELECT SCHEMA_NAME, DEFAULT_CHARACTER_SET_NAME, "
                                                  "DEFAULT_COLLATION_NAME FROM information_schema.SCHEMATA "
                                                  "WHERE SCHEMA_NAME = '%1'")
                                       .arg(m_admin->escapeString(name)));
}

void TestCreateDatabase::dropDatabase(const QString &name)
{
    if (!m_admin)
        m_admin = testserver::connect(testserver::admin());
    // The identifier is quoted by the connection, so AwkwardName drops as exactly itself.
    m_admin->executeDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + m_admin->quoteIdentifier(name));
}

// ---------------------------------------------------------------------------------------------
// Tables and inputs

void TestCreateDatabase::testCharsetTables()
{
    // Entries read as charset=collation: 196 pairs over 40 charsets, the same 40 the MySQL
    // dialog's charset combo shows. "default=" comes first with nothing after '='.
    const QStringList mysql = charsetPairs(mysqlCharsetTable());
    QCOMPARE(mysql.size(), 196);
    QCOMPARE(charsetsOf(mysql).size(), 40);
    QCOMPARE(mysql.first(), QStringLiteral("default="));
    QCOMPARE(collationsOf(mysql, QStringLiteral("utf8mb4")).size(), 22);
    QCOMPARE(collationsOf(mysql, QStringLiteral("latin1")).first(), QStringLiteral("latin1_swedish_ci"));

    // 149 pairs over 52 charsets; NONE appears both bare ("NONE=") and with its own collation
    // ("NONE=NONE"), and WIN1258 is the last charset.
    const QStringList firebird = charsetPairs(firebirdCharsetTable());
    QCOMPARE(firebird.size(), 149);
    QCOMPARE(charsetsOf(firebird).size(), 52);
    QCOMPARE(firebird.mid(0, 2), (QStringList{"NONE=", "NONE=NONE"}));
    QCOMPARE(charsetsOf(firebird).last(), QStringLiteral("WIN1258"));
}

// Charset chosen at creation against the client charset written to the registered host row.
void TestCreateDatabase::testRegisteredClientCharset_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("stored");
    QTest::newRow("default") << "default"
                             << "";
    QTest::newRow("latin1") << "latin1"
                            << "latin1";
    QTest::newRow("utf8mb4") << "utf8mb4"
                             << "utf8mb4";
    // These four charsets are stored as empty, just like "default", so the registered row names no
    // client charset for them.
    for (const char *unusable : {"ucs2", "utf16", "utf16le", "utf32"})
        QTest::newRow(unusable) << unusable << "";
}

void TestCreateDatabase::testRegisteredClientCharset()
{
    QFETCH(QString, charset);
    QFETCH(QString, stored);
    QCOMPARE(registeredClientCharset(charset), stored);
}

// The MySQL dialog opens with localhost, port 3306, user root, an empty hidden password, charset
// "default" with no collations, both boxes ticked and focus on the name field.
void TestCreateDatabase::testMysqlDialogStartsWithItsInitialValues()
{
    CreateMySqlDatabaseDialog dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), languageTexts->value("dcmdb_titulo"));
    // The intro text joins two language texts with one blank line between them.
    QCOMPARE(child<QLabel>(dialog, "introLabel")->text(),
             languageTexts->value("dcmdb_l3") + QStringLiteral("\n\n") + languageTexts->value("dcmdb_l4"));
    QCOMPARE(child<QLabel>(dialog, "hostLabel")->text(), QStringLiteral("Host"));
    QCOMPARE(child<QPushButton>(dialog, "createButton")->text(), languageTexts->value("dcmdb_b1"));
    QCOMPARE(child<QLineEdit>(dialog, "nameEdit")->text(), QString());
    QCOMPARE(child<QLineEdit>(dialog, "hostEdit")->text(), QStringLiteral("localhost"));
    QCOMPARE(child<QLineEdit>(dialog, "portEdit")->text(), QStringLiteral("3306"));
    QCOMPARE(child<QLineEdit>(dialog, "userEdit")->text(), QStringLiteral("root"));
    QCOMPARE(child<QLineEdit>(dialog, "passwordEdit")->text(), QString());
    QCOMPARE(child<QLineEdit>(dialog, "passwordEdit")->echoMode(), QLineEdit::Password);
    auto *charsets = child<QComboBox>(dialog, "charsetCombo");
    QCOMPARE(charsets->count(), 40);
    QCOMPARE(charsets->currentText(), QStringLiteral("default"));
    QCOMPARE(child<QComboBox>(dialog, "collationCombo")->count(), 0);
    QVERIFY(child<QCheckBox>(dialog, "registerCheck")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "savePasswordCheck")->isChecked());
    QCOMPARE(dialog.focusWidget(), child<QLineEdit>(dialog, "nameEdit"));
}

// Unlike the MySQL dialog, the password field is empty while user SYSDBA and port 3050 are filled
// in; page size starts at the largest of five choices, 16384, with dialect 3 and charset NONE.
void TestCreateDatabase::testFirebirdDialogStartsWithoutBuiltInPassword()
{
    CreateFirebirdDatabaseDialog dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Assistente para Criar Novo Banco de Dados Firebird ou Interbase"));
    QCOMPARE(child<QLineEdit>(dialog, "portEdit")->text(), QStringLiteral("3050"));
    QCOMPARE(child<QLineEdit>(dialog, "userEdit")->text(), QStringLiteral("SYSDBA"));
    QCOMPARE(child<QLineEdit>(dialog, "passwordEdit")->text(), QString());
    // items lists the combo texts in order so the whole choice list is compared at once.
    QCOMPARE(items(child<QComboBox>(dialog, "pageSizeCombo")), (QStringList{"1024", "2048", "4096", "8192", "16384"}));
    QCOMPARE(child<QComboBox>(dialog, "pageSizeCombo")->currentText(), QStringLiteral("16384"));
    QCOMPARE(child<QComboBox>(dialog, "dialectCombo")->currentText(), QStringLiteral("3"));
    QCOMPARE(child<QComboBox>(dialog, "charsetCombo")->currentText(), QStringLiteral("NONE"));
    QCOMPARE(child<QComboBox>(dialog, "collationCombo")->count(), 0);
    QCOMPARE(dialog.focusWidget(), child<QLineEdit>(dialog, "nameEdit"));
}

void TestCreateDatabase::testCollationListFollowsCharset_data()
{
    QTest::addColumn<bool>("firebird");
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QStringList>("collations");
    QTest::newRow("armscii8") << false << "armscii8" << QStringList{"", "armscii8_bin", "armscii8_general_ci"};
    QTest::newRow("default") << false << "default" << QStringList{""};
    QTest::newRow("binary") << false << "binary" << QStringList{"", "binary"};
    QTest::newRow("Firebird NONE") << true << "NONE" << QStringList{"", "NONE"};
    QTest::newRow("Firebird UTF8") << true << "UTF8"
                                   << QStringList{"", "UCS_BASIC", "UNICODE", "UNICODE_CI", "UNICODE_CI_AI", "UTF8"};
}

// Going to the last charset and back makes sure the index really changes. Setting an index that is
// already current emits no change signal, and "default" is already selected at start, so the
// collation list would otherwise never be rebuilt.
void TestCreateDatabase::testCollationListFollowsCharset()
{
    QFETCH(bool, firebird);
    QFETCH(QString, charset);
    QFETCH(QStringList, collations);
    std::unique_ptr<QDialog> dialog;
    if (firebird)
        dialog = std::make_unique<CreateFirebirdDatabaseDialog>();
    else
        dialog = std::make_unique<CreateMySqlDatabaseDialog>();
    auto *charsets = child<QComboBox>(*dialog, "charsetCombo");
    // Away and back, as a user would pick it.
    charsets->setCurrentIndex(charsets->count() - 1);
    charsets->setCurrentIndex(charsets->findText(charset));
    // The list is an empty entry followed by the charset's collations, so "default" gives only the
    // empty entry, and the empty entry stays selected.
    QCOMPARE(items(child<QComboBox>(*dialog, "collationCombo")), collations);
    QCOMPARE(child<QComboBox>(*dialog, "collationCombo")->currentText(), QString());
}

// Unticking register disables and clears save-password. Ticking it again re-enables the box but
// leaves it unticked, so the initial tick is lost after one toggle.
void TestCreateDatabase::testRegisterBoxEnablesSavePassword()
{
    CreateMySqlDatabaseDialog dialog;
    auto *registerBox = child<QCheckBox>(dialog, "registerCheck");
    auto *saveBox = child<QCheckBox>(dialog, "savePasswordCheck");
    registerBox->setChecked(false);
    QVERIFY(!saveBox->isEnabled());
    QVERIFY(!saveBox->isChecked());
    registerBox->setChecked(true);
    QVERIFY(saveBox->isEnabled());
    QVERIFY(!saveBox->isChecked());
}

// Kind text against the class of the dialog it opens; Firebird and InterBase kinds share the
// Firebird dialog.
void TestCreateDatabase::testDialogChosenByKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("MySQL") << "MySQL 5.x / MariaDB 5.x"
                           << "CreateMySqlDatabaseDialog";
    QTest::newRow("PostgreSQL") << "PostgreSQL 9"
                                << "CreatePostgresDatabaseDialog";
    QTest::newRow("Firebird") << "Firebird 2.5"
                              << "CreateFirebirdDatabaseDialog";
    QTest::newRow("InterBase") << "Interbase 6"
                               << "CreateFirebirdDatabaseDialog";
    QTest::newRow("SQLite") << "SQLite 3"
                            << "CreateSqliteDatabaseDialog";
}

// whenModalShows runs the callback once a modal dialog appears: it records the dialog's class and
// rejects it so the modal loop ends. A rejected dialog makes openCreateDatabaseDialog return
// false.
void TestCreateDatabase::testDialogChosenByKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, dialog);
    QString shown;
    whenModalShows([&](QWidget *modal) {
        shown = QString::fromLatin1(modal->metaObject()->className());
        static_cast<QDialog *>(modal)->reject();
    });
    QVERIFY(!openCreateDatabaseDialog(nullptr, kind));
    QCOMPARE(shown, dialog);
}

// Starts as if nothing is open: no temporary connection and no kind. The create button must
// prepare a mysql-5 temporary connection and the MySQL kind before the dialog opens and remove
// that connection afterwards, so the protocol can only be read inside the callback.
void TestCreateDatabase::testManagerCreateButtonOpensMysqlDialog()
{
    m_temporary.reset();
    currentConnectionKind.clear();
    RecordingDesktop desk;
    ConnectionManager manager;
    manager.show();
    QString shown, protocol;
    whenModalShows([&](QWidget *modal) {
        shown = QString::fromLatin1(modal->metaObject()->className());
        protocol = temporaryConnection ? temporaryConnection->protocol() : QString();
        static_cast<QDialog *>(modal)->reject();
    });
    child<QPushButton>(manager, "createDatabaseButton")->click();
    QCOMPARE(shown, QStringLiteral("CreateMySqlDatabaseDialog"));
    QCOMPARE(protocol, QStringLiteral("mysql-5"));
    QCOMPARE(currentConnectionKind, KindMySql);
    QVERIFY(!temporaryConnection);
}

// The PostgreSQL dialog is a two-page wizard: a connection page with port 5432 and 42 encodings,
// then a database page. One button moves forward and changes its label, and the back button is
// hidden on the first page.
void TestCreateDatabase::testPostgresqlWizardMovesBetweenPages()
{
    CreatePostgresDatabaseDialog dialog;
    dialog.show();
    auto *pages = child<QStackedWidget>(dialog, "pages");
    auto *next = child<QPushButton>(dialog, "createButton");
    auto *back = child<QPushButton>(dialog, "backButton");
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("connectionPage"));
    QCOMPARE(next->text(), QStringLiteral("Conectar"));
    QVERIFY(back->isHidden());
    QCOMPARE(dialog.focusWidget(), child<QLineEdit>(dialog, "hostEdit"));
    QCOMPARE(child<QLineEdit>(dialog, "portEdit")->text(), QStringLiteral("5432"));
    QCOMPARE(child<QComboBox>(dialog, "encodingCombo")->count(), 42);

    // The page changes with the default field values.
    next->click();
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("databasePage"));
    QCOMPARE(next->text(), QStringLiteral("Criar"));
    QVERIFY(!back->isHidden());
    QCOMPARE(dialog.focusWidget(), child<QLineEdit>(dialog, "nameEdit"));
    // Creating with an empty name stays on the database page and keeps the dialog open.
    next->click(); // creates nothing and stays
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("databasePage"));
    QVERIFY(dialog.isVisible());

    back->click();
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("connectionPage"));
    QCOMPARE(next->text(), QStringLiteral("Conectar"));
    QVERIFY(back->isHidden());
}

// The file path lies inside the temporary home, so nothing outside it is touched.
void TestCreateDatabase::testSqliteDialogOnlyCloses()
{
    const QString file = m_home.path() + QStringLiteral("/new.db");
    CreateSqliteDatabaseDialog dialog;
    dialog.show();
    QCOMPARE(dialog.focusWidget(), child<QLineEdit>(dialog, "fileNameEdit"));
    child<QLineEdit>(dialog, "fileNameEdit")->setText(file);
    // The SQLite dialog accepts without writing the file or registering a host.
    child<QPushButton>(dialog, "createButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!QFile::exists(file));
    QVERIFY(hosts::all().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Creating MySQL databases

void TestCreateDatabase::testBlankNameAsksForName()
{
    // Message boxes raised while desk exists are recorded in desk.boxes instead of being shown.
    RecordingDesktop desk;
    CreateMySqlDatabaseDialog dialog;
    dialog.show();
    // A name of only spaces counts as blank. One information box asks for a name, no connection is
    // made, and the dialog stays open.
    child<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("   "));
    child<QPushButton>(dialog, "createButton")->click();
    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Information);
    QCOMPARE(desk.boxes[0].text, languageTexts->value("dcmdb_c1"));
    QCOMPARE(desk.boxes[0].caption, languageTexts->value("mensagem"));
    QVERIFY(!temporaryConnection->connected());
    QVERIFY(dialog.isVisible());
}

// With register unticked, the database is created, one success box appears, the dialog closes
// accepted, and the hosts table stays empty.
void TestCreateDatabase::testCreateWithoutRegistering()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    const QString name = QStringLiteral("tst_createdatabase_plain");
    // The name is dropped first and recorded for cleanup before anything is created.
    dropDatabase(name);
    m_created << name;
    RecordingDesktop desk;
    CreateMySqlDatabaseDialog dialog;
    dialog.show();
    fillServer(dialog, testserver::admin().password);
    child<QLineEdit>(dialog, "nameEdit")->setText(name);
    child<QCheckBox>(dialog, "registerCheck")->setChecked(false);
    child<QPushButton>(dialog, "createButton")->click();

    QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(u'\n')));
    QCOMPARE(schema(name).size(), 1);
    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].text, languageTexts->value("dcmdb_c3"));
    QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Information);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QVERIFY(hosts::all().isEmpty());
}

// Columns: charset and collation picked in the dialog, whether the password is saved, and the
// client charset expected in the registered row. The ucs2 row creates a ucs2 database but stores
// no client charset, and also covers not saving the password.
void TestCreateDatabase::testCreateAndRegister_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("collation");
    QTest::addColumn<bool>("savePassword");
    QTest::addColumn<QString>("storedCharset");

    QTest::newRow("default") << "default"
                             << "" << true << "";
    QTest::newRow("latin1, german1") << "latin1"
                                     << "latin1_german1_ci" << true << "latin1";
    QTest::newRow("ucs2, password not saved") << "ucs2"
                                              << "ucs2_bin" << false << "";
}

void TestCreateDatabase::testCreateAndRegister()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    QFETCH(QString, charset);
    QFETCH(QString, collation);
    QFETCH(bool, savePassword);
    QFETCH(QString, storedCharset);
    const testserver::Account account = testserver::admin();
    const QString name = QStringLiteral("tst_createdatabase_registered");
    dropDatabase(name);
    m_created << name;

    RecordingDesktop desk;
    CreateMySqlDatabaseDialog dialog;
    dialog.show();
    fillServer(dialog, account.password);
    child<QLineEdit>(dialog, "nameEdit")->setText(name);
    // selectCharset sets the charset before the collation, because the collation list is filled
    // from the chosen charset.
    dialog.selectCharset(charset, collation);
    child<QCheckBox>(dialog, "savePasswordCheck")->setChecked(savePassword);
    child<QPushButton>(dialog, "createButton")->click();

    QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(u'\n')));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QStringList created = schema(name);
    QCOMPARE(created.size(), 1);
    // With "default" the server chooses charset and collation, so only the database's existence is
    // checked.
    if (charset != QLatin1String("default"))
        QCOMPARE(created[0], name + u'|' + charset + u'|' + collation);

    const QList<HostRow> rows = hosts::all();
    QCOMPARE(rows.size(), 1);
    HostRow expected;
    // The registered name is the database name and host joined by '@'.
    expected.name = name + u'@' + account.host;
    expected.type = KindMySql;
    expected.host = account.host;
    expected.port = QString::number(account.port);
    expected.login = account.user;
    // The password column is copied from the actual row and checked separately below, because the
    // saved form is protected rather than plain text.
    expected.password = rows[0].password;
    expected.database = name;
    expected.charset = storedCharset;
    expected.collation = collation;
    QCOMPARE(rows[0], expected);
    if (savePassword) {
        QVERIFY(desktop::PasswordProtection::isProtected(rows[0].password));
        QCOMPARE(readStoredPassword(rows[0].password), account.password);
    } else {
        QCOMPARE(rows[0].password, QString());
    }
    // The open hosts table sees the new row as well.
    QCOMPARE(dataModule->hostsTable->rowCount(), 1);

    // The stored row connects.
    desk.inputs = {account.password};
    db::Connection later;
    // connectionValues turns the stored row into connection settings. Being connected and on the
    // new database shows the row alone is enough to reach it.
    configureAndOpen(later, hosts::connectionValues(rows[0]), ConnectSite::ConnectionsGrid);
    QVERIFY(later.connected());
    QCOMPARE(later.database(), name);
}

void TestCreateDatabase::testAwkwardNameCreatesExactlyThatDatabase()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    dropDatabase(AwkwardName);
    m_created << AwkwardName;
    RecordingDesktop desk;
    CreateMySqlDatabaseDialog dialog;
    dialog.show();
    fillServer(dialog, testserver::admin().password);
    child<QLineEdit>(dialog, "nameEdit")->setText(AwkwardName);
    // utf8mb4_bin keeps the check byte-exact for the non-ASCII letters.
    dialog.selectCharset(QStringLiteral("utf8mb4"), QStringLiteral("utf8mb4_bin"));
    child<QPushButton>(dialog, "createButton")->click();

    QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(u'\n')));
    QCOMPARE(schema(AwkwardName), QStringList{AwkwardName + QStringLiteral("|utf8mb4|utf8mb4_bin")});
    // value(0) gives a default row when nothing was registered, so the comparison fails instead of
    // indexing an empty list.
    QCOMPARE(hosts::all().value(0).database, AwkwardName);
}

// Two ways creation fails: the name already exists, or the login is refused.
void TestCreateDatabase::testFailureKeepsDialogOpen_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("password");
    QTest::newRow("name exists") << true << testserver::admin().password;
    QTest::newRow("wrong password") << false << QStringLiteral("not the password");
}

void TestCreateDatabase::testFailureKeepsDialogOpen()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    QFETCH(bool, exists);
    QFETCH(QString, password);
    const QString name = QStringLiteral("tst_createdatabase_exists");
    dropDatabase(name);
    m_created << name;
    // dropDatabase just above has already opened m_admin, so it can be used here.
    if (exists)
        m_admin->executeDirect(QStringLiteral("CREATE DATABASE ") + name);

    RecordingDesktop desk;
    CreateMySqlDatabaseDialog dialog;
    dialog.show();
    fillServer(dialog, password);
    child<QLineEdit>(dialog, "nameEdit")->setText(name);
    child<QPushButton>(dialog, "createButton")->click();

    // Exactly one failure reaches the hook, starting with "SQL Error: " and without the typed
    // password. No box is shown, the dialog stays open and rejected, and no host is registered. An
    // existing database survives (1 row), and a refused login leaves none (0).
    QCOMPARE(m_failures.size(), 1);
    QVERIFY2(m_failures[0].startsWith(QStringLiteral("SQL Error: ")), qPrintable(m_failures[0]));
    QVERIFY(!m_failures[0].contains(password));
    QVERIFY(desk.boxes.isEmpty());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(hosts::all().isEmpty());
    QCOMPARE(schema(name).size(), exists ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// Creating Firebird databases

void TestCreateDatabase::testFirebirdCreateAndRegister_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("collation");
    QTest::addColumn<QString>("storedCollation");
    // The other protocols name no collation when they create.
    QTest::newRow("firebird-2.5") << "firebird-2.5"
                                  << "UNICODE_CI"
                                  << "UNICODE_CI";
    QTest::newRow("interbase-6") << "interbase-6"
                                 << "UNICODE_CI"
                                 << "UNICODE_CI";
}

void TestCreateDatabase::testFirebirdCreateAndRegister()
{
    QOVA_REQUIRE_FIREBIRD_OR_SKIP();
    QFETCH(QString, protocol);
    QFETCH(QString, collation);
    QFETCH(QString, storedCollation);
    const testserver::Account account = testserver::firebird::admin();
    // One file per protocol in the server's folder. It is removed first, and again by the scope
    // guard when the function returns, including the early return of a failed check.
    const QString path = QDir(testserver::firebird::folder()).filePath(QStringLiteral("tst_createdatabase_%1.fdb").arg(protocol));
    QFile::remove(path);
    const auto removeFile = qScopeGuard([&] { QFile::remove(path); });
    // Both rows use the Firebird kind; only the protocol differs.
    temporaryConnection->setProtocol(protocol);
    currentConnectionKind = QStringLiteral("Firebird 2.5");

    RecordingDesktop desk;
    CreateFirebirdDatabaseDialog dialog;
    dialog.show();
    child<QLineEdit>(dialog, "nameEdit")->setText(path);
    child<QLineEdit>(dialog, "hostEdit")->setText(account.host);
    child<QLineEdit>(dialog, "portEdit")->setText(QString::number(account.port));
    child<QLineEdit>(dialog, "userEdit")->setText(account.user);
    child<QLineEdit>(dialog, "passwordEdit")->setText(account.password);
    // Page size 8192 differs from the 16384 default, so the check below shows the choice was used.
    // The collation is set after the charset because its list is filled from the charset.
    child<QComboBox>(dialog, "pageSizeCombo")->setCurrentText(QStringLiteral("8192"));
    child<QComboBox>(dialog, "charsetCombo")->setCurrentText(QStringLiteral("UTF8"));
    child<QComboBox>(dialog, "collationCombo")->setCurrentText(collation);
    child<QPushButton>(dialog, "createButton")->click();

    QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(u'\n')));
    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].text, QStringLiteral("Banco de dados criado com sucesso!"));
    QCOMPARE(desk.boxes[0].caption, QStringLiteral("Mensagem"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // The new file is opened directly. Its charset comes from RDB$DATABASE, and its page size and
    // dialect from MON$DATABASE, joined as "8192|3".
    auto created = testserver::firebird::connect(path);
    QCOMPARE(fixture::rows(*created, QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")),
             QStringList{"UTF8"});
    QCOMPARE(fixture::rows(*created, QStringLiteral("SELECT MON$PAGE_SIZE, MON$SQL_DIALECT FROM MON$DATABASE")),
             QStringList{"8192|3"});
    // Closed here so the file is no longer held open when the scope guard deletes it.
    created.reset();

    const QList<HostRow> rows = hosts::all();
    QCOMPARE(rows.size(), 1);
    // The registered name is the fixed prefix followed by the database path.
    QCOMPARE(rows[0].name, QStringLiteral("FB/IB - ") + path);
    QCOMPARE(rows[0].database, path);
    QCOMPARE(rows[0].charset, QStringLiteral("UTF8"));
    QCOMPARE(rows[0].collation, storedCollation);
    QCOMPARE(readStoredPassword(rows[0].password), account.password);
    // Properties used while creating are not left on the temporary connection.
    QVERIFY(temporaryConnection->properties().isEmpty());
}

// Creating over a file that already exists fails. One error box with a connection-failure prefix
// appears without the password, the dialog stays open, nothing is registered, and the temporary
// connection ends up disconnected.
void TestCreateDatabase::testFirebirdFailureShowsErrorBox()
{
    QOVA_REQUIRE_FIREBIRD_OR_SKIP();
    const testserver::Account account = testserver::firebird::admin();
    testserver::firebird::ScratchDatabase existing(QStringLiteral("tst_createdatabase"));
    temporaryConnection->setProtocol(QStringLiteral("firebird-2.5"));

    RecordingDesktop desk;
    CreateFirebirdDatabaseDialog dialog;
    dialog.show();
    child<QLineEdit>(dialog, "nameEdit")->setText(existing.path());
    child<QLineEdit>(dialog, "hostEdit")->setText(account.host);
    child<QLineEdit>(dialog, "portEdit")->setText(QString::number(account.port));
    child<QLineEdit>(dialog, "userEdit")->setText(account.user);
    child<QLineEdit>(dialog, "passwordEdit")->setText(account.password);
    child<QPushButton>(dialog, "createButton")->click();

    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
    QCOMPARE(desk.boxes[0].caption, QStringLiteral("Erro"));
    QVERIFY2(desk.boxes[0].text.startsWith(QStringLiteral("Não foi possível conectar!\r\n\r\nMensagem do Sistema:\r\n")),
             qPrintable(desk.boxes[0].text));
    QVERIFY(!desk.boxes[0].text.contains(account.password));
    QVERIFY(dialog.isVisible());
    QVERIFY(hosts::all().isEmpty());
    QVERIFY(!temporaryConnection->connected());
}

// The class is declared in this .cpp, so its moc output is included here; QTEST_MAIN creates the
// application and runs every private slot.
QTEST_MAIN(TestCreateDatabase)
#include "tst_createdatabase.moc"
