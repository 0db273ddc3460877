/*
 * A modal dialog that creates a Firebird or InterBase database file from a path, server,
 * credentials, page size, dialect, character set and collation. The charset combo refills the
 * collation combo, and the register box drives the save-password box. Create checks the path,
 * rewrites the port as parsed, then takes one of two creation routes chosen by the protocol
 * already set on the shared temporaryConnection. On success it shows a message, may register a
 * "hosts" row and accepts. On failure it shows the error and stays open.
 */
#include "connections/CreateFirebirdDatabaseDialog.h"

#include "connections/ConnectSequence.h"
#include "connections/ConnectionKinds.h"
#include "connections/CreateDatabase.h"
#include "connections/CreateDatabaseCharsets.h"
#include "connections/HostStore.h"
#include "connections/StoredPassword.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/DataModule.h"
#include "db/Connection.h"
#include "desktop/Desktop.h"
#include "sql/CreateDatabaseStatements.h"
#include "ui_CreateFirebirdDatabaseDialog.h"

#include <QShowEvent>

namespace {

// The message texts of this dialog, as they stand.
const QString kMessageCaption = QStringLiteral("Mensagem");
const QString kTypeThePathText = QStringLiteral("Digite o caminho e o nome para o banco de dados!");
const QString kCreatedText = QStringLiteral("Banco de dados criado com sucesso!");
const QString kErrorCaption = QStringLiteral("Erro");
// formatPercentS receives two texts for the two %s places: first the could-not-connect text
// followed by a blank line, then a line break followed by the failure message.
const QString kSystemMessageFormat = QStringLiteral("%sMensagem do Sistema:%s");
const QString kCouldNotConnectText = QStringLiteral("Não foi possível conectar!");

void showCreateFailure(const QString &message)
{
    const QString crlf = QStringLiteral("\r\n");
    desktop::messageBox(formatPercentS(kSystemMessageFormat, {kCouldNotConnectText + crlf + crlf, crlf + message}), kErrorCaption,
                        desktop::BoxKind::Error);
}

bool createsThroughTemporaryConnection(const QString &protocol)
{
    // Only these two exact protocol names create through the shared temporaryConnection. Any other
    // protocol, an empty one included, goes through a fresh local connection.
    return protocol == QLatin1String("firebird-2.5") || protocol == QLatin1String("firebirdd-2.5");
}

} // namespace

CreateFirebirdDatabaseDialog::CreateFirebirdDatabaseDialog(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::CreateFirebirdDatabaseDialog>())
{
    ui->setupUi(this);
    // The handlers are connected before setUpWindow, so the signal blocker there is what keeps
    // onCharsetChanged from running during the fill.
    connectHandler(ui->charsetCombo, &QComboBox::currentIndexChanged, this, &CreateFirebirdDatabaseDialog::onCharsetChanged);
    connectHandler(ui->registerCheck, &QCheckBox::toggled, this, &CreateFirebirdDatabaseDialog::onRegisterToggled);
    connectHandler(ui->browseButton, &QToolButton::clicked, this, &CreateFirebirdDatabaseDialog::onBrowse);
    connectHandler(ui->createButton, &QPushButton::clicked, this, &CreateFirebirdDatabaseDialog::onCreate);
    connectHandler(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    setUpWindow();
}

CreateFirebirdDatabaseDialog::~CreateFirebirdDatabaseDialog() = default;

void CreateFirebirdDatabaseDialog::setUpWindow()
{
    ui->bannerImage->setPixmap(dataModule->bannerPicture);
    ui->hostEdit->setText(QStringLiteral("localhost"));
    ui->portEdit->setText(QStringLiteral("3050"));
    ui->userEdit->setText(QStringLiteral("SYSDBA"));
    // The password setting is read after this group has been chosen. The field starts with
    // whatever readSetting leaves in the local string.
    dataModule->selectSettingsGroup(QStringLiteral("opcoes_gerais"));
    QString password;
    dataModule->readSetting(QLatin1String(kFirebirdPasswordSetting), false, password);
    ui->passwordEdit->setText(password);
    ui->pageSizeCombo->addItems({QStringLiteral("1024"), QStringLiteral("2048"), QStringLiteral("4096"),
                                 QStringLiteral("8192"), QStringLiteral("16384")});
    // setCurrentText picks the matching item, so the defaults are page size 16384 and dialect 3.
    ui->pageSizeCombo->setCurrentText(QStringLiteral("16384"));
    ui->dialectCombo->addItems({QStringLiteral("1"), QStringLiteral("3")});
    ui->dialectCombo->setCurrentText(QStringLiteral("3"));
    m_pairs = charsetPairs(firebirdCharsetTable());
    {
        // While the combo is blocked, selecting index 0 sends no signal. The collation list
        // therefore stays empty until the user picks another character set.
        const QSignalBlocker quiet(ui->charsetCombo);
        ui->charsetCombo->addItems(charsetsOf(m_pairs));
        ui->charsetCombo->setCurrentIndex(0);
    }
    ui->collationCombo->clear();
}

void CreateFirebirdDatabaseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus is set after the base class has handled the event, so the path input has it every
    // time the dialog is shown.
    ui->nameEdit->setFocus();
}

void CreateFirebirdDatabaseDialog::onCharsetChanged()
{
    fillCollationList(ui->collationCombo, m_pairs, ui->charsetCombo->currentText());
}

void CreateFirebirdDatabaseDialog::onRegisterToggled()
{
    followRegisterBox(ui->registerCheck, ui->savePasswordCheck);
}

void CreateFirebirdDatabaseDialog::onBrowse()
{
    const QString file = desktop::seam().saveFileName(this, QString(), ui->nameEdit->text(),
                                                      QStringLiteral("Firebird (*.fdb *.gdb);;* (*)"));
    // Cancelling the file dialog returns an empty name and leaves the typed path as it was.
    if (!file.isEmpty())
        ui->nameEdit->setText(file);
}

sql::FirebirdDatabaseOptions CreateFirebirdDatabaseDialog::databaseOptions() const
{
    sql::FirebirdDatabaseOptions options;
    options.path = ui->nameEdit->text();
    options.user = ui->userEdit->text();
    options.password = ui->passwordEdit->text();
    // The items are all numeric; text that is not a number would give toInt's 0.
    options.pageSize = ui->pageSizeCombo->currentText().toInt();
    options.charset = ui->charsetCombo->currentText();
    // This can be "", the empty first item, meaning no collation is named.
    options.collation = ui->collationCombo->currentText();
    return options;
}

void CreateFirebirdDatabaseDialog::onCreate()
{
    // 1.
    if (ui->nameEdit->text().trimmed().isEmpty()) {
        desktop::messageBox(kTypeThePathText, kMessageCaption, desktop::BoxKind::Information);
        return;
    }
    // 2.
    const int port = parseConnectionPort(ui->portEdit->text());
    // The parsed port is written back, so the port shown is the one used for creating and for
    // registering.
    ui->portEdit->setText(QString::number(port));
    // 3. to 4.
    const bool created = createsThroughTemporaryConnection(temporaryConnection->protocol())
                             ? createOnTemporaryConnection(port)
                             : createOnOwnConnection(port);
    // The failure has already been reported. Returning here keeps the dialog open for another try
    // and registers nothing.
    if (!created)
        return;
    // 5.
    desktop::messageBox(kCreatedText, kMessageCaption, desktop::BoxKind::Information);
    // The row is stored only when the box is ticked, and only after the success message.
    if (ui->registerCheck->isChecked())
        registerConnection(port);
    accept();
}

bool CreateFirebirdDatabaseDialog::createOnTemporaryConnection(int port)
{
    // This works on the shared connection: it is disconnected first so that the settings below
    // take effect on a fresh open.
    db::Connection &connection = *temporaryConnection;
    WaitCursor cursor;
    try {
        connection.disconnect();
        connection.setHostName(ui->hostEdit->text());
        connection.setUser(ui->userEdit->text());
        connection.setPassword(ui->passwordEdit->text());
        connection.setPort(port);
        connection.setDatabase(ui->nameEdit->text());
        // The create statement is built from every option, the collation included.
        connection.setProperties({QStringLiteral("CreateNewDatabase=")
                                      + sql::createFirebirdDatabaseStatement(databaseOptions()),
                                  QStringLiteral("Dialect=") + ui->dialectCombo->currentText(),
                                  QStringLiteral("hard_commit=yes")});
        connection.setTransactIsolation(db::TransactionIsolation::ReadCommitted);
        // Opening with these properties creates the file.
        openConnection(connection);
        connection.disconnect();
        // The properties are cleared on both the success and the failure path, so a later open of
        // the shared connection does not carry the create request.
        connection.setProperties({});
        return true;
    } catch (...) {
        // Any exception is caught. The text comes from currentFailureMessage and is read before
        // the clean-up calls run.
        const QString message = currentFailureMessage();
        connection.disconnect();
        connection.setProperties({});
        // The wait cursor is restored before the error box, so the box does not appear under a
        // busy cursor.
        cursor.restore();
        showCreateFailure(message);
        return false;
    }
}

bool CreateFirebirdDatabaseDialog::createOnOwnConnection(int port)
{
    // Names no collation: the character set, dialect and page size only, as the client
    // library's own create call takes them.
    sql::FirebirdDatabaseOptions options = databaseOptions();
    // The collation is cleared on this copy only. registerConnection reads the combo again, so the
    // stored row still keeps the chosen collation.
    options.collation.clear();
    // A local connection that takes only the protocol from the shared one and ends when this
    // method returns.
    db::Connection connection;
    connection.setProtocol(temporaryConnection->protocol());
    connection.setHostName(ui->hostEdit->text());
    connection.setPort(port);
    connection.setUser(ui->userEdit->text());
    connection.setPassword(ui->passwordEdit->text());
    connection.setDatabase(ui->nameEdit->text());
    connection.setProperties({QStringLiteral("CreateNewDatabase=") + sql::createFirebirdDatabaseStatement(options),
                              QStringLiteral("Dialect=") + ui->dialectCombo->currentText()});
    WaitCursor cursor;
    try {
        openConnection(connection);
        connection.disconnect();
        return true;
    } catch (const db::SqlException &error) {
        cursor.restore();
        showCreateFailure(error.message());
        return false;
    }
}

void CreateFirebirdDatabaseDialog::registerConnection(int port)
{
    HostRow row;
    row.type = currentConnectionKind;
    // For example, the path "/data/shop.fdb" gives the name "FB/IB - /data/shop.fdb".
    row.name = QStringLiteral("FB/IB - ") + ui->nameEdit->text();
    row.host = ui->hostEdit->text();
    row.port = QString::number(port);
    row.login = ui->userEdit->text();
    // The password is kept, in protected form, only when the save-password box is ticked;
    // otherwise the row stores an empty password.
    row.password = ui->savePasswordCheck->isChecked() ? protectStoredPassword(ui->passwordEdit->text()) : QString();
    row.charset = ui->charsetCombo->currentText();
    row.collation = ui->collationCombo->currentText();
    row.database = ui->nameEdit->text();
    // The row is inserted, and DataModule.hostsTable is read again with its row number kept.
    registerCreatedDatabase(row);
}
