#include "connections/UserAccountEditor.h"

#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/Messages.h"
#include "core/SecretTexts.h"
#include "core/uDBUtils.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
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

UserAccountEditor *fInsEditarUsuariosMariaDB = nullptr;

namespace {

const QString kSim = QStringLiteral("sim");
const QString kNao = QStringLiteral("nao");
// What the password inputs hold for an account that has a password: never sent, and not
// something a keyboard types (private-use characters).
const QString kStoredPasswordStandIn(8, QChar(0xE000));

// Shows a column of "sim" / "nao" texts as check boxes that a click or the space bar toggles;
// no other cell is edited.
class CheckColumnProxy : public QIdentityProxyModel {
public:
    CheckColumnProxy(int column, QObject *parent) : QIdentityProxyModel(parent), m_column(column) {}

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() != m_column)
            return QIdentityProxyModel::data(index, role);
        if (role == Qt::CheckStateRole)
            return QIdentityProxyModel::data(index, Qt::DisplayRole).toString() == kSim ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return {};
        return QIdentityProxyModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
        if (index.column() == m_column)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (index.column() != m_column || role != Qt::CheckStateRole)
            return false;
        const bool ticked = value.toInt() == Qt::Checked;
        return sourceModel()->setData(mapToSource(index), ticked ? kSim : kNao, Qt::EditRole);
    }

private:
    int m_column;
};

QString rowText(const db::Dataset &data, int row, const char *field)
{
    const int column = data.fieldIndex(QLatin1String(field));
    return column < 0 ? QString() : data.text(row, column);
}

int rowNumber(const db::Dataset &data, int row, const char *field)
{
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
    account.hasPassword =
        !rowText(users, row, "Password").isEmpty() || !rowText(users, row, "authentication_string").isEmpty();
    const QList<sql::GlobalPrivilege> &list = sql::globalPrivileges();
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
    db::Query query(Conexao);
    query.setSQL(sql::accountRowStatement(account, mysqlLiteral));
    query.open();
    if (query.rowCount() == 0)
        return std::nullopt;
    return accountFromRow(query, 0, privilegeCount);
}

} // namespace

UserAccountEditor::UserAccountEditor(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::UserAccountEditor>())
{
    ui->setupUi(this);
    fInsEditarUsuariosMariaDB = this;
    connectHandler(ui->btSalvar, &QPushButton::clicked, this, &UserAccountEditor::btSalvarClick);
    connectHandler(ui->btCancelar, &QPushButton::clicked, this, &UserAccountEditor::btCancelarClick);
    ui->Edit3->installEventFilter(this);
    ui->Edit4->installEventFilter(this);
    FormCreate();
    connectHandler(mPrivilegios, &db::Dataset::stateChanged, this, [this](db::Dataset::State state) {
        if (state == db::Dataset::State::Insert)
            mPrivilegiosAfterInsert();
    });
}

UserAccountEditor::~UserAccountEditor()
{
    if (fInsEditarUsuariosMariaDB == this)
        fInsEditarUsuariosMariaDB = nullptr;
}

void UserAccountEditor::FormCreate()
{
    ui->PageControl1->setCurrentIndex(0);
    mPrivilegios = new db::Dataset(this);
    m_model = new db::DatasetModel(mPrivilegios, this);
    // The check column is the first shown ("marca" is hidden).
    auto *proxy = new CheckColumnProxy(0, this);
    proxy->setSourceModel(m_model);
    ui->Grid1->setModel(proxy);
    ui->Grid1->verticalHeader()->hide();
    ui->Grid1->horizontalHeader()->setStretchLastSection(true);
    fillPrivileges(static_cast<int>(sql::globalPrivileges().size()));
}

void UserAccountEditor::fillPrivileges(int count)
{
    db::FieldDef marca;
    marca.name = QStringLiteral("marca");
    marca.type = db::FieldType::String;
    marca.size = 3;
    marca.visible = false;
    db::FieldDef marcaNovo = marca;
    marcaNovo.name = QStringLiteral("marca_novo");
    marcaNovo.visible = true;
    marcaNovo.displayLabel = QStringLiteral(" ");
    db::FieldDef campo = marca;
    campo.name = QStringLiteral("campo");
    campo.size = 2500;
    campo.visible = true;
    campo.readOnly = true;
    campo.displayLabel = Idioma->value("duser_5");

    mPrivilegios->beginLoad();
    mPrivilegios->setFields({marca, marcaNovo, campo});
    const QList<sql::GlobalPrivilege> &list = sql::globalPrivileges();
    for (int i = 0; i < count && i < list.size(); ++i)
        mPrivilegios->appendRow({kNao, kNao, QLatin1String(list[i].name)});
    mPrivilegios->endLoad();
    ui->Grid1->resizeColumnToContents(0);
}

void UserAccountEditor::adaptToUserTable(const db::Dataset &users)
{
    fillPrivileges(sql::globalPrivilegeCount(users.fieldIndex(QStringLiteral("Event_priv")) >= 0,
                                             users.fieldIndex(QStringLiteral("Create_tablespace_priv")) >= 0));
}

void UserAccountEditor::prepareNewAccount(const QString &host)
{
    Operacao = QStringLiteral("I");
    ValoresOriginais = {};
    showStoredPassword(false);
    ui->Edit1->setText(QStringLiteral("new_user"));
    ui->Edit2->setText(host);
    mPrivilegios->first();
    applyCaption();
}

void UserAccountEditor::loadAccount(const db::Dataset &users, int row)
{
    Operacao = QStringLiteral("E");
    ValoresOriginais = accountFromRow(users, row, mPrivilegios->rowCount());
    const sql::AccountSettings &account = ValoresOriginais;
    ui->Edit1->setText(account.account.user);
    ui->Edit2->setText(account.account.host);
    showStoredPassword(account.hasPassword && !account.account.role);
    setLimitInput(0, account.limits.maxQueries);
    setLimitInput(1, account.limits.maxUpdates);
    setLimitInput(2, account.limits.maxConnections);
    setLimitInput(3, account.limits.maxUserConnections);
    ui->ComboBox1->setCurrentIndex(qMax(0, ui->ComboBox1->findText(account.ssl.type)));
    ui->Edit9->setText(account.ssl.issuer);
    ui->Edit10->setText(account.ssl.subject);
    ui->Edit11->setText(account.ssl.cipher);
    setPrivilegeMarks("marca", account.privileges);
    setPrivilegeMarks("marca_novo", account.privileges);
    // A role keeps its name and has no host, password, limits or SSL of its own.
    const bool notRole = !account.account.role;
    for (QWidget *input : {static_cast<QWidget *>(ui->Edit1), static_cast<QWidget *>(ui->Edit2),
                           static_cast<QWidget *>(ui->Edit3), static_cast<QWidget *>(ui->Edit4),
                           static_cast<QWidget *>(ui->TabSheet2)})
        input->setEnabled(notRole);
    mPrivilegios->first();
    applyCaption();
}

void UserAccountEditor::setLimitInput(int index, int value)
{
    QSpinBox *const inputs[] = {ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8};
    QSpinBox *input = inputs[index];
    // A limit set beyond the usual range is shown as it is, never cut to fit.
    input->setRange(qMin(0, value), qMax(32000, value));
    input->setValue(value);
}

void UserAccountEditor::showStoredPassword(bool hasPassword)
{
    m_storedPasswordShown = hasPassword;
    ui->Edit3->setText(hasPassword ? kStoredPasswordStandIn : QString());
    ui->Edit4->setText(hasPassword ? kStoredPasswordStandIn : QString());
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
    if (Operacao == QLatin1String("E"))
        setWindowTitle(Idioma->value("editar_usuario") + QStringLiteral(" \"") + ValoresOriginais.account.user
                       + QLatin1Char('@') + ValoresOriginais.account.host + QLatin1Char('"'));
    else
        setWindowTitle(Idioma->value("criar_novo_usuario"));
}

void UserAccountEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// The language texts. (Escape closes the dialog without saving, as every QDialog does.) The
// issuer, subject and cipher labels keep their designer texts, the SSL terms.
void UserAccountEditor::FormShow()
{
    static const InterfaceText kTexts[] = {
        tabTitle("TabSheet1", "duser_0"),
        caption("GroupBox1", "duser_1"),
        caption("Label1", "duser_2"),
        caption("Label3", "duser_3"),
        caption("Label4", "duser_4"),
        caption("btSalvar", "duser_6"),
        caption("btCancelar", "duser_7"),
        tabTitle("TabSheet2", "duser_8"),
        caption("GroupBox2", "duser_9"),
        caption("Label5", "duser_10"),
        caption("Label6", "duser_11"),
        caption("Label7", "duser_12"),
        caption("Label8", "duser_13"),
        caption("GroupBox3", "duser_14"),
        caption("Label9", "duser_15"),
    };
    applyInterfaceTexts(this, kTexts, *Idioma);
    ui->Label2->setText(Idioma->value("dcon_l11") + QLatin1Char(':'));
}

QList<bool> UserAccountEditor::privilegeMarks(const char *field) const
{
    mPrivilegios->post();
    QList<bool> marks;
    const int column = mPrivilegios->fieldIndex(QLatin1String(field));
    for (int row = 0; row < mPrivilegios->rowCount(); ++row)
        marks << (mPrivilegios->text(row, column) == kSim);
    return marks;
}

void UserAccountEditor::setPrivilegeMarks(const char *field, const QList<bool> &marks)
{
    mPrivilegios->post();
    const int current = mPrivilegios->recNo();
    for (int row = 0; row < mPrivilegios->rowCount(); ++row) {
        mPrivilegios->setRecNo(row);
        mPrivilegios->setFieldValue(QLatin1String(field), row < marks.size() && marks[row] ? kSim : kNao);
        mPrivilegios->post();
    }
    mPrivilegios->setRecNo(current);
}

sql::AccountSettings UserAccountEditor::inputSettings() const
{
    sql::AccountSettings settings;
    settings.account = {ui->Edit1->text(), ui->Edit2->text(),
                        Operacao == QLatin1String("E") && ValoresOriginais.account.role};
    const QString password = ui->Edit3->text();
    if (Operacao == QLatin1String("E") && m_storedPasswordShown) {
        // The stand-in left as it is changes nothing; emptied, the password goes.
        if (password != kStoredPasswordStandIn)
            settings.password = password;
        settings.removePassword = password.isEmpty();
    } else {
        settings.password = password;
    }
    settings.privileges = privilegeMarks("marca_novo");
    settings.limits = {ui->Edit5->value(), ui->Edit6->value(), ui->Edit7->value(), ui->Edit8->value()};
    settings.ssl = {ui->ComboBox1->currentText(), ui->Edit9->text(), ui->Edit10->text(), ui->Edit11->text()};
    return settings;
}

void UserAccountEditor::btSalvarClick()
{
    if (ui->Edit3->text() != ui->Edit4->text()) {
        showInformation(Idioma->value("duser_16"));
        return;
    }
    sql::AccountSettings saved = inputSettings();
    const bool novaConta = Operacao != QLatin1String("E");
    QString script;
    if (novaConta) {
        if (saved.password.isEmpty() && !askYesNo(Idioma->value("duser_19")))
            return;
        script = sql::createAccountScript(saved, mysqlLiteral);
    } else {
        if (saved.removePassword && !askYesNo(Idioma->value("duser_20")))
            return;
        sql::AccountSettings before = ValoresOriginais;
        before.privileges = privilegeMarks("marca");
        script = sql::alterAccountScript(before, saved, mysqlLiteral);
    }
    const QString password = std::exchange(saved.password, QString());
    if (script.isEmpty()) {
        showInformation(Idioma->value("duser_17"));
        return;
    }

    // Whether a new account was there before: after a failure only an account this save
    // created becomes the one being edited. Unknown counts as there.
    bool existedBefore = true;
    if (novaConta) {
        try {
            existedBefore = readAccount(saved.account, mPrivilegios->rowCount()).has_value();
        } catch (const db::SqlException &) {
        }
    }

    bool ok = false;
    {
        // The password lives only in the statement sent: no failure text, log or copy keeps it.
        const SecretStatementScope secret(
            password.isEmpty() ? QStringList() : QStringList{password, mysqlLiteral(password)});
        ok = ExecutaSQL(script, false, true);
        script.clear();
        ScriptSQLThread.clear();
    }
    if (ok) {
        // What the server now holds: the opener finds the account saved by it.
        ValoresOriginais = saved;
        showInformation(Idioma->value("duser_18"));
        accept();
        return;
    }
    rereadAfterFailure(saved, existedBefore);
}

void UserAccountEditor::rereadAfterFailure(const sql::AccountSettings &saved, bool existedBefore)
{
    // Account statements commit themselves, so a failure part-way leaves the first ones done.
    // A rename that ran removed the old account; one that did not leaves it.
    QList<sql::UserAccount> candidates;
    if (Operacao == QLatin1String("E")) {
        candidates << ValoresOriginais.account;
        if (saved.account != ValoresOriginais.account)
            candidates << saved.account;
    } else if (!existedBefore) {
        candidates << saved.account;
    }
    try {
        for (const sql::UserAccount &account : candidates) {
            std::optional<sql::AccountSettings> read = readAccount(account, mPrivilegios->rowCount());
            if (!read)
                continue;
            ValoresOriginais = *read;
            setPrivilegeMarks("marca", read->privileges);
            Operacao = QStringLiteral("E");
            applyCaption();
            return;
        }
    } catch (const db::SqlException &) {
        // The failure of the save is shown already; without a read the baseline stays.
    }
}

void UserAccountEditor::btCancelarClick()
{
    reject();
}

void UserAccountEditor::mPrivilegiosAfterInsert()
{
    mPrivilegios->cancel();
}
