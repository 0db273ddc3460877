/*
 * Runs the MySQL-family create-database dialog. The constructor wires the inputs and fills the
 * defaults, and the character-set combo refills the collation combo from `m_pairs`, which
 * setUpWindow loads once; every collation refresh reads it, so setUpWindow has to run before any
 * character-set change. onCreate checks the name, writes the parsed port back into its edit and
 * opens `temporaryConnection` on information_schema. It then runs the statement from
 * `sql::createMySqlDatabaseStatement`, quoting values with that connection's escaping, and hands
 * the inputs to registerConnection when the register box is ticked.
 */
#include "connections/CreateMySqlDatabaseDialog.h"

#include "connections/ConnectSequence.h"
#include "connections/CreateDatabase.h"
#include "connections/CreateDatabaseCharsets.h"
#include "connections/HostStore.h"
#include "connections/StoredPassword.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/DataModule.h"
#include "db/Connection.h"
#include "sql/CreateDatabaseStatements.h"
#include "ui_CreateMySqlDatabaseDialog.h"

#include <QShowEvent>

CreateMySqlDatabaseDialog::CreateMySqlDatabaseDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::CreateMySqlDatabaseDialog>())
{
    ui->setupUi(this);
    connectHandler(ui->charsetCombo, &QComboBox::currentIndexChanged, this, &CreateMySqlDatabaseDialog::onCharsetChanged);
    connectHandler(ui->registerCheck, &QCheckBox::toggled, this, &CreateMySqlDatabaseDialog::onRegisterToggled);
    connectHandler(ui->createButton, &QPushButton::clicked, this, &CreateMySqlDatabaseDialog::onCreate);
    connectHandler(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Runs after the handlers are connected; the signal blocker inside it keeps the new
    // onCharsetChanged handler from firing while the combo is filled.
    setUpWindow();
}

CreateMySqlDatabaseDialog::~CreateMySqlDatabaseDialog() = default;

void CreateMySqlDatabaseDialog::setUpWindow()
{
    setWindowTitle(languageTexts->value("dcmdb_titulo"));
    ui->titleLabel->setText(languageTexts->value("dcmdb_l1"));
    ui->subtitleLabel->setText(languageTexts->value("dcmdb_l2"));
    ui->introLabel->setText(languageTexts->value("dcmdb_l3") + QStringLiteral("\n\n") + languageTexts->value("dcmdb_l4"));
    ui->hostLabel->setText(languageTexts->value("dcon_l11"));
    ui->nameLabel->setText(languageTexts->value("dcmdb_l5"));
    ui->portLabel->setText(languageTexts->value("dcmdb_l6"));
    ui->userLabel->setText(languageTexts->value("dcmdb_l7"));
    ui->passwordLabel->setText(languageTexts->value("dcmdb_l8"));
    ui->charsetLabel->setText(languageTexts->value("dcmdb_l9"));
    ui->collationLabel->setText(languageTexts->value("dcmdb_l10"));
    ui->savePasswordCheck->setText(languageTexts->value("dcmdb_l11"));
    ui->registerCheck->setText(languageTexts->value("dcmdb_l12"));
    ui->createButton->setText(languageTexts->value("dcmdb_b1"));
    ui->cancelButton->setText(languageTexts->value("dcmdb_b2"));
    ui->bannerImage->setPixmap(dataModule->bannerPicture);

    ui->hostEdit->setText(QStringLiteral("localhost"));
    ui->portEdit->setText(QStringLiteral("3306"));
    ui->userEdit->setText(QStringLiteral("root"));
    // The character-set/collation pairs of the MySQL table; charsetsOf gives the combo's character
    // sets, and fillCollationList filters the same pairs by the chosen character set.
    m_pairs = charsetPairs(mysqlCharsetTable());
    {
        // Without the blocker, adding the items and setting index 0 would emit currentIndexChanged
        // and fill the collation list at once.
        const QSignalBlocker quiet(ui->charsetCombo);
        ui->charsetCombo->addItems(charsetsOf(m_pairs));
        ui->charsetCombo->setCurrentIndex(0);
    }
    // The collation list stays empty until a character set is chosen.
    ui->collationCombo->clear();
}

void CreateMySqlDatabaseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the name input, the one input onCreate refuses to leave blank.
    ui->nameEdit->setFocus();
}

void CreateMySqlDatabaseDialog::fillServerInputs(const QString &host, const QString &user, const QString &password, int port)
{
    ui->hostEdit->setText(host);
    ui->userEdit->setText(user);
    ui->passwordEdit->setText(password);
    ui->portEdit->setText(QString::number(port));
}

void CreateMySqlDatabaseDialog::selectCharset(const QString &charset, const QString &collation)
{
    {
        const QSignalBlocker quiet(ui->charsetCombo);
        // findText gives -1 for a text the combo lacks, and qMax turns that into index 0, the
        // first item.
        ui->charsetCombo->setCurrentIndex(qMax(0, ui->charsetCombo->findText(charset)));
    }
    // Called by hand because the blocker swallowed the signal; the collation list must be rebuilt
    // for the new character set before the collation is looked up in it.
    onCharsetChanged();
    ui->collationCombo->setCurrentIndex(qMax(0, ui->collationCombo->findText(collation)));
}

void CreateMySqlDatabaseDialog::onCharsetChanged()
{
    fillCollationList(ui->collationCombo, m_pairs, ui->charsetCombo->currentText());
}

void CreateMySqlDatabaseDialog::onRegisterToggled()
{
    followRegisterBox(ui->registerCheck, ui->savePasswordCheck);
}

void CreateMySqlDatabaseDialog::onCreate()
{
    // 1.
    const QString name = ui->nameEdit->text();
    // A name that is empty or only blanks stops here with a message, before any connection is
    // opened.
    if (name.trimmed().isEmpty()) {
        showInformation(languageTexts->value("dcmdb_c1"));
        return;
    }
    // 2. to 3.
    const int port = parseConnectionPort(ui->portEdit->text());
    // The parsed port is written back so that the connection values and the registered row both
    // use the same normalized text.
    ui->portEdit->setText(QString::number(port));
    // The connection opens on information_schema rather than on the new name, which does not exist
    // yet.
    const ConnectionValues values{currentConnectionKind, ui->hostEdit->text(), ui->portEdit->text(),
                                  ui->userEdit->text(), ui->passwordEdit->text(), QString(),
                                  QStringLiteral("information_schema")};
    configureAndOpen(*temporaryConnection, values, ConnectSite::CreateDatabase);
    // 4. to 5.
    db::Connection *connection = temporaryConnection;
    // Lets the statement builder quote values with this connection's own escaping; it captures the
    // raw pointer and is only used within this call.
    const sql::QuoteLiteral literal = [connection](const QString &text) {
        return QLatin1Char('\'') + connection->escapeString(text) + QLatin1Char('\'');
    };
    {
        // The braces limit the wait cursor to the statement run, so it is gone before the message
        // box appears.
        WaitCursor cursor;
        connection->executeDirect(sql::createMySqlDatabaseStatement(name, ui->charsetCombo->currentText(),
                                                                    ui->collationCombo->currentText(), literal));
    }
    // 6.
    showInformation(languageTexts->value("dcmdb_c3"));
    // 7.
    if (ui->registerCheck->isChecked())
        registerConnection(port);
    // Reached only after the statement ran; an exception from the connection or the statement
    // leaves before this point and the dialog stays open.
    accept();
}

void CreateMySqlDatabaseDialog::registerConnection(int port)
{
    HostRow row;
    row.type = currentConnectionKind;
    // The connection name joins database and host, for example "shop" on "localhost" gives
    // "shop@localhost".
    row.name = ui->nameEdit->text() + QLatin1Char('@') + ui->hostEdit->text();
    row.host = ui->hostEdit->text();
    row.port = QString::number(port);
    row.login = ui->userEdit->text();
    // The password is stored only when the save box is ticked, and then only in the form
    // protectStoredPassword returns; otherwise the column is empty.
    row.password = ui->savePasswordCheck->isChecked() ? protectStoredPassword(ui->passwordEdit->text()) : QString();
    // The registered character set goes through registeredClientCharset, so it may differ from the
    // combo's text.
    row.charset = registeredClientCharset(ui->charsetCombo->currentText());
    row.collation = ui->collationCombo->currentText();
    row.database = ui->nameEdit->text();
    registerCreatedDatabase(row);
}
