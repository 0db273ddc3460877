/*
 * Edits one account of a MySQL-family server. The privilege grid is a db::Dataset shown through a
 * proxy that turns its text marks into check boxes, and the inputs are filled from a read of
 * mysql.user. A save compares the inputs with savedAccount, whose privileges come from the "marca"
 * column, to build a create or alter script, and runs it with the password registered as secret.
 * On success the dialog keeps the saved settings and closes; on failure it re-reads the account so
 * the baseline matches the server. adaptToUserTable must come before loadAccount or
 * prepareNewAccount, because fillPrivileges reloads every row unticked.
 */
#include "connections/UserAccountEditor.h"

#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/Messages.h"
#include "core/SecretTexts.h"
#include "core/StatementRunner.h"
#include "core/DataModule.h"
#include "core/MariaDbDdl.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "db/SqlException.h"
#include "ui_UserAccountEditor.h"

#include <QApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTimer>
#include <limits>
#include <optional>
#include <utility>

// Set by the constructor; the destructor clears it only while it still points at that dialog, so a
// newer editor keeps its pointer.
UserAccountEditor *activeUserAccountEditor = nullptr;

namespace {

// The only two texts a mark column holds; the proxy shows any text other than kTicked as
// unchecked.
const QString kTicked = QStringLiteral("sim");
const QString kUnticked = QStringLiteral("nao");
// What the password inputs hold for an account that has a password: never sent, and not
// something a keyboard types (private-use characters).
const QString kStoredPasswordStandIn(8, QChar(0xE000));

// Shows a column of "sim" / "nao" texts as check boxes that a click or the space bar toggles;
// no other cell is edited.
class CheckColumnProxy : public QIdentityProxyModel {
public:
    // `column` is a proxy column, which is also the source column because the identity proxy keeps
    // the layout.
    CheckColumnProxy(int column, QObject *parent) : QIdentityProxyModel(parent), m_column(column) {}

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() != m_column)
            return QIdentityProxyModel::data(index, role);
        // The box is derived from the text each time, so a mark written through the dataset shows
        // at once.
        if (role == Qt::CheckStateRole)
            return QIdentityProxyModel::data(index, Qt::DisplayRole).toString() == kTicked ? Qt::Checked : Qt::Unchecked;
        // The mark text is hidden so that only the box appears in the cell.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return {};
        return QIdentityProxyModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // No cell opens an editor; the check column is toggled only through setData with the
        // check-state role.
        Qt::ItemFlags f = QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
        if (index.column() == m_column)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (index.column() != m_column || role != Qt::CheckStateRole)
            return false;
        // Only fully checked counts: Qt::Checked (2) writes kTicked, while unchecked (0) or partly
        // checked (1) writes kUnticked.
        const bool ticked = value.toInt() == Qt::Checked;
        return sourceModel()->setData(mapToSource(index), ticked ? kTicked : kUnticked, Qt::EditRole);
    }

private:
    int m_column;
};

QString rowText(const db::Dataset &data, int row, const char *field)
{
    // A column missing from this server's table reads as empty, so an absent "is_role" means not a
    // role and an absent limit means 0.
    const int column = data.fieldIndex(QLatin1String(field));
    return column < 0 ? QString() : data.text(row, column);
}

int rowNumber(const db::Dataset &data, int row, const char *field)
{
    // The text is parsed as 64-bit and clamped to int: "5000000000" becomes 2147483647, and empty
    // or non-numeric text becomes 0.
    const qint64 value = rowText(data, row, field).toLongLong();
    constexpr qint64 lowest = std::numeric_limits<int>::min();
    constexpr qint64 highest = std::numeric_limits<int>::max();
    return static_cast<int>(qBound(lowest, value, highest));
}

// The account in `row` of a read of mysql.user (the users list or one account's row). A
// privilege is held when its column reads 'Y'; the password is never read.
sql::AccountSettings accountFromRow(const db::Dataset &users, int row, int privilegeCount)
{
    sql::AccountSettings account;
    account.account.user = rowText(users, row, "User");
    account.account.host = rowText(users, row, "Host");
    account.account.role = rowText(users, row, "is_role") == QLatin1String("Y");
    // Either password column being non-empty counts, so a server with only one of them still
    // reports a stored password.
    account.hasPassword =
        !rowText(users, row, "Password").isEmpty() || !rowText(users, row, "authentication_string").isEmpty();
    const QList<sql::GlobalPrivilege> &list = sql::globalPrivileges();
    // Privileges map to columns by position, so the result has min(privilegeCount, list size)
    // entries in grid order.
    for (int i = 0; i < privilegeCount && i < list.size(); ++i)
        account.privileges << (rowText(users, row, list[i].column) == QLatin1String("Y"));
    account.limits = {rowNumber(users, row, "max_questions"), rowNumber(users, row, "max_updates"),
                      rowNumber(users, row, "max_connections"), rowNumber(users, row, "max_user_connections")};
    account.ssl = {rowText(users, row, "ssl_type"), rowText(users, row, "x509_issuer"),
                   rowText(users, row, "x509_subject"), rowText(users, row, "ssl_cipher")};
    return account;
}

// The account's row in mysql.user, if it has one. Throws db::SqlException.
std::optional<sql::AccountSettings> readAccount(const sql::UserAccount &account, int privilegeCount)
{
    // The statement is built with mysqlLiteral quoting the user and host, and it runs on the
    // shared server connection.
    db::Query query(serverConnection);
    query.setSQL(sql::accountRowStatement(account, mysqlLiteral));
    query.open();
    // Only the first row is read; no row means the account does not exist.
    if (query.rowCount() == 0)
        return std::nullopt;
    return accountFromRow(query, 0, privilegeCount);
}

} // namespace

UserAccountEditor::UserAccountEditor(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::UserAccountEditor>())
{
    ui->setupUi(this);
    activeUserAccountEditor = this;
    // setUpWindow must run before the stateChanged connection, because it creates privilegeRows.
    connectHandler(ui->saveButton, &QPushButton::clicked, this, &UserAccountEditor::onSave);
    connectHandler(ui->cancelButton, &QPushButton::clicked, this, &UserAccountEditor::onCancel);
    ui->passwordEdit->installEventFilter(this);
    ui->confirmPasswordEdit->installEventFilter(this);
    setUpWindow();
    // Any insert the grid starts is cancelled at once, so the privilege list keeps exactly the
    // rows fillPrivileges loaded.
    connectHandler(privilegeRows, &db::Dataset::stateChanged, this, [this](db::Dataset::State state) {
        if (state == db::Dataset::State::Insert)
            onPrivilegeRowInserted();
    });
}

UserAccountEditor::~UserAccountEditor()
{
    if (activeUserAccountEditor == this)
        activeUserAccountEditor = nullptr;
}

void UserAccountEditor::setUpWindow()
{
    ui->accountTabs->setCurrentIndex(0);
    // The dataset and its model are children of the dialog and are freed with it.
    privilegeRows = new db::Dataset(this);
    m_model = new db::DatasetModel(privilegeRows, this);
    // The check column is the first shown ("marca" is hidden).
    auto *proxy = new CheckColumnProxy(0, this);
    proxy->setSourceModel(m_model);
    ui->privilegesGrid->setModel(proxy);
    ui->privilegesGrid->verticalHeader()->hide();
    ui->privilegesGrid->horizontalHeader()->setStretchLastSection(true);
    // Starts with the whole privilege list; adaptToUserTable may later cut it to the columns this
    // server has.
    fillPrivileges(static_cast<int>(sql::globalPrivileges().size()));
}

void UserAccountEditor::fillPrivileges(int count)
{
    db::FieldDef markField;
    markField.name = QStringLiteral("marca");
    markField.type = db::FieldType::String;
    markField.size = 3;
    markField.visible = false;
    // The other two fields are copies of the hidden three-character mark field, changed only where
    // they differ.
    db::FieldDef newMarkField = markField;
    newMarkField.name = QStringLiteral("marca_novo");
    newMarkField.visible = true;
    newMarkField.displayLabel = QStringLiteral(" ");
    db::FieldDef nameField = markField;
    nameField.name = QStringLiteral("campo");
    nameField.size = 2500;
    nameField.visible = true;
    nameField.readOnly = true;
    nameField.displayLabel = languageTexts->value("duser_5");

    // Fields and rows are replaced between beginLoad and endLoad, which discards any marks set
    // before.
    privilegeRows->beginLoad();
    privilegeRows->setFields({markField, newMarkField, nameField});
    const QList<sql::GlobalPrivilege> &list = sql::globalPrivileges();
    for (int i = 0; i < count && i < list.size(); ++i)
        privilegeRows->appendRow({kUnticked, kUnticked, QLatin1String(list[i].name)});
    privilegeRows->endLoad();
    // Column 0 is the visible "marca_novo" check column, sized to its box.
    ui->privilegesGrid->resizeColumnToContents(0);
}

void UserAccountEditor::adaptToUserTable(const db::Dataset &users)
{
    // The count depends on whether the users list has these two columns, so older tables get a
    // shorter privilege list.
    fillPrivileges(sql::globalPrivilegeCount(users.fieldIndex(QStringLiteral("Event_priv")) >= 0,
                                             users.fieldIndex(QStringLiteral("Create_tablespace_priv")) >= 0));
}

void UserAccountEditor::prepareNewAccount(const QString &host)
{
    operation = QStringLiteral("I");
    // The baseline is cleared and the password inputs emptied, so inputSettings sends the typed
    // password as it is.
    savedAccount = {};
    showStoredPassword(false);
    ui->userNameEdit->setText(QStringLiteral("new_user"));
    ui->hostEdit->setText(host);
    // Makes the first privilege the current row of the grid.
    privilegeRows->first();
    applyCaption();
}

void UserAccountEditor::loadAccount(const db::Dataset &users, int row)
{
    operation = QStringLiteral("E");
    // The grid's row count is passed so the privileges read match the rows shown.
    savedAccount = accountFromRow(users, row, privilegeRows->rowCount());
    const sql::AccountSettings &account = savedAccount;
    ui->userNameEdit->setText(account.account.user);
    ui->hostEdit->setText(account.account.host);
    showStoredPassword(account.hasPassword && !account.account.role);
    setLimitInput(0, account.limits.maxQueries);
    setLimitInput(1, account.limits.maxUpdates);
    setLimitInput(2, account.limits.maxConnections);
    setLimitInput(3, account.limits.maxUserConnections);
    // findText gives -1 for an SSL type not in the combo, and qMax turns that into the first
    // entry.
    ui->sslTypeCombo->setCurrentIndex(qMax(0, ui->sslTypeCombo->findText(account.ssl.type)));
    ui->issuerEdit->setText(account.ssl.issuer);
    ui->subjectEdit->setText(account.ssl.subject);
    ui->cipherEdit->setText(account.ssl.cipher);
    // Both columns start equal, so a save with no boxes clicked sends no privilege change.
    setPrivilegeMarks("marca", account.privileges);
    setPrivilegeMarks("marca_novo", account.privileges);
    // A role keeps its name and has no host, password, limits or SSL of its own.
    const bool notRole = !account.account.role;
    for (QWidget *input : {static_cast<QWidget *>(ui->userNameEdit), static_cast<QWidget *>(ui->hostEdit),
                           static_cast<QWidget *>(ui->passwordEdit), static_cast<QWidget *>(ui->confirmPasswordEdit),
                           static_cast<QWidget *>(ui->advancedTab)})
        input->setEnabled(notRole);
    privilegeRows->first();
    applyCaption();
}

void UserAccountEditor::setLimitInput(int index, int value)
{
    // The index picks queries, updates, connections and user connections in that order (0 to 3).
    QSpinBox *const inputs[] = {ui->maxQueriesSpin, ui->maxUpdatesSpin, ui->maxConnectionsSpin, ui->maxUserConnectionsSpin};
    QSpinBox *input = inputs[index];
    // A limit set beyond the usual range is shown as it is, never cut to fit.
    input->setRange(qMin(0, value), qMax(32000, value));
    input->setValue(value);
}

void UserAccountEditor::showStoredPassword(bool hasPassword)
{
    m_storedPasswordShown = hasPassword;
    ui->passwordEdit->setText(hasPassword ? kStoredPasswordStandIn : QString());
    ui->confirmPasswordEdit->setText(hasPassword ? kStoredPasswordStandIn : QString());
}

bool UserAccountEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The stand-in is selected on entering, so typing replaces it and a Delete empties it.
    auto *input = qobject_cast<QLineEdit *>(watched);
    if (event->type() == QEvent::FocusIn && input && input->text() == kStoredPasswordStandIn)
        QTimer::singleShot(0, input, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void UserAccountEditor::applyCaption()
{
    // The title uses savedAccount, not the inputs, so it names the account as the server holds it.
    if (operation == QLatin1String("E"))
        setWindowTitle(languageTexts->value("editar_usuario") + QStringLiteral(" \"") + savedAccount.account.user
                       + QLatin1Char('@') + savedAccount.account.host + QLatin1Char('"'));
    else
        setWindowTitle(languageTexts->value("criar_novo_usuario"));
}

void UserAccountEditor::showEvent(QShowEvent *event)
{
    // The language texts are applied again on every show, after the base handling.
    QDialog::showEvent(event);
    onShown();
}

// The language texts. (Escape closes the dialog without saving, as every QDialog does.) The
// issuer, subject and cipher labels keep their designer texts, the SSL terms.
void UserAccountEditor::onShown()
{
    // Built once on the first show and shared by later dialogs.
    static const InterfaceText kTexts[] = {
        tabTitle("generalTab", "duser_0"),
        caption("userGroup", "duser_1"),
        caption("userNameLabel", "duser_2"),
        caption("passwordLabel", "duser_3"),
        caption("confirmPasswordLabel", "duser_4"),
        caption("saveButton", "duser_6"),
        caption("cancelButton", "duser_7"),
        tabTitle("advancedTab", "duser_8"),
        caption("limitsGroup", "duser_9"),
        caption("maxQueriesLabel", "duser_10"),
        caption("maxUpdatesLabel", "duser_11"),
        caption("maxConnectionsLabel", "duser_12"),
        caption("maxUserConnectionsLabel", "duser_13"),
        caption("sslGroup", "duser_14"),
        caption("sslTypeLabel", "duser_15"),
    };
    applyInterfaceTexts(this, kTexts, *languageTexts);
    // The host label reuses a text of the connection dialog with a colon added.
    ui->hostLabel->setText(languageTexts->value("dcon_l11") + QLatin1Char(':'));
}

QList<bool> UserAccountEditor::privilegeMarks(const char *field) const
{
    // Posts a pending check so a box just clicked is counted; the loop then returns one mark per
    // row in privilege order.
    privilegeRows->post();
    QList<bool> marks;
    const int column = privilegeRows->fieldIndex(QLatin1String(field));
    for (int row = 0; row < privilegeRows->rowCount(); ++row)
        marks << (privilegeRows->text(row, column) == kTicked);
    return marks;
}

void UserAccountEditor::setPrivilegeMarks(const char *field, const QList<bool> &marks)
{
    // Rows beyond `marks` become unticked, each row is posted in turn, and the current row is
    // restored afterwards.
    privilegeRows->post();
    const int current = privilegeRows->recNo();
    for (int row = 0; row < privilegeRows->rowCount(); ++row) {
        privilegeRows->setRecNo(row);
        privilegeRows->setFieldValue(QLatin1String(field), row < marks.size() && marks[row] ? kTicked : kUnticked);
        privilegeRows->post();
    }
    privilegeRows->setRecNo(current);
}

sql::AccountSettings UserAccountEditor::inputSettings() const
{
    sql::AccountSettings settings;
    settings.account = {ui->userNameEdit->text(), ui->hostEdit->text(),
                        operation == QLatin1String("E") && savedAccount.account.role};
    const QString password = ui->passwordEdit->text();
    if (operation == QLatin1String("E") && m_storedPasswordShown) {
        // The stand-in left as it is changes nothing; emptied, the password goes.
        if (password != kStoredPasswordStandIn)
            settings.password = password;
        settings.removePassword = password.isEmpty();
    } else {
        // Without a stored password, the text is sent as it is, including empty.
        settings.password = password;
    }
    settings.privileges = privilegeMarks("marca_novo");
    settings.limits = {ui->maxQueriesSpin->value(), ui->maxUpdatesSpin->value(), ui->maxConnectionsSpin->value(), ui->maxUserConnectionsSpin->value()};
    settings.ssl = {ui->sslTypeCombo->currentText(), ui->issuerEdit->text(), ui->subjectEdit->text(), ui->cipherEdit->text()};
    return settings;
}

void UserAccountEditor::onSave()
{
    if (ui->passwordEdit->text() != ui->confirmPasswordEdit->text()) {
        showInformation(languageTexts->value("duser_16"));
        return;
    }
    sql::AccountSettings saved = inputSettings();
    const bool newAccount = operation != QLatin1String("E");
    QString script;
    if (newAccount) {
        // A new account without a password needs the user's confirmation before its script is
        // built.
        if (saved.password.isEmpty() && !askYesNo(languageTexts->value("duser_19")))
            return;
        script = sql::createAccountScript(saved, mysqlLiteral);
    } else {
        if (saved.removePassword && !askYesNo(languageTexts->value("duser_20")))
            return;
        sql::AccountSettings before = savedAccount;
        // The baseline privileges are the server's marks, so the script covers only the boxes
        // changed since loading.
        before.privileges = privilegeMarks("marca");
        script = sql::alterAccountScript(before, saved, mysqlLiteral);
    }
    // The password is taken out of `saved` before anything else uses it, so savedAccount never
    // keeps it after a successful save.
    const QString password = std::exchange(saved.password, QString());
    // An empty script means the inputs match the baseline; the user is told, and nothing runs.
    if (script.isEmpty()) {
        showInformation(languageTexts->value("duser_17"));
        return;
    }

    // Whether a new account was there before: after a failure only an account this save
    // created becomes the one being edited. Unknown counts as there.
    bool existedBefore = true;
    if (newAccount) {
        try {
            // A failed read leaves existedBefore true, so a later failure never adopts an account
            // this save may not have made.
            existedBefore = readAccount(saved.account, privilegeRows->rowCount()).has_value();
        } catch (const db::SqlException &) {
        }
    }

    bool ok = false;
    {
        // The password lives only in the statement sent: no failure text, log or copy keeps it.
        const SecretStatementScope secret(
            password.isEmpty() ? QStringList() : QStringList{password, mysqlLiteral(password)});
        ok = runStatementScript(script, false, true);
        script.clear();
        // Both are cleared while the secret scope is still open.
        ScriptSQLThread.clear();
    }
    if (ok) {
        // What the server now holds: the opener finds the account saved by it.
        savedAccount = saved;
        showInformation(languageTexts->value("duser_18"));
        accept();
        return;
    }
    // On failure the dialog stays open with the user's inputs, and only the baseline is brought up
    // to date.
    rereadAfterFailure(saved, existedBefore);
}

void UserAccountEditor::rereadAfterFailure(const sql::AccountSettings &saved, bool existedBefore)
{
    // Account statements commit themselves, so a failure part-way leaves the first ones done.
    // A rename that ran removed the old account; one that did not leaves it.
    QList<sql::UserAccount> candidates;
    // When editing, the old name is tried first and then the new one; a new account is tried only
    // if this save could have created it.
    if (operation == QLatin1String("E")) {
        candidates << savedAccount.account;
        if (saved.account != savedAccount.account)
            candidates << saved.account;
    } else if (!existedBefore) {
        candidates << saved.account;
    }
    try {
        for (const sql::UserAccount &account : candidates) {
            std::optional<sql::AccountSettings> read = readAccount(account, privilegeRows->rowCount());
            if (!read)
                continue;
            // The first account found becomes the baseline, and the mode becomes edit so that a
            // retry alters it instead of creating it again.
            savedAccount = *read;
            setPrivilegeMarks("marca", read->privileges);
            operation = QStringLiteral("E");
            applyCaption();
            return;
        }
    } catch (const db::SqlException &) {
        // The failure of the save is shown already; without a read the baseline stays.
    }
}

void UserAccountEditor::onCancel()
{
    reject();
}

void UserAccountEditor::onPrivilegeRowInserted()
{
    // Cancels the insert the grid began, so no row can be added.
    privilegeRows->cancel();
}
