#include "connections/CreateMySqlDatabaseDialog.h"

#include "connections/ConnectSequence.h"
#include "connections/CreateDatabase.h"
#include "connections/CreateDatabaseCharsets.h"
#include "connections/HostStore.h"
#include "connections/StoredPassword.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/uDados.h"
#include "db/Connection.h"
#include "sql/CreateDatabaseStatements.h"
#include "ui_CreateMySqlDatabaseDialog.h"

#include <QShowEvent>

CreateMySqlDatabaseDialog::CreateMySqlDatabaseDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::CreateMySqlDatabaseDialog>())
{
    ui->setupUi(this);
    connectHandler(ui->cbCharset, &QComboBox::currentIndexChanged, this, &CreateMySqlDatabaseDialog::cbCharsetChange);
    connectHandler(ui->CheckBox1, &QCheckBox::toggled, this, &CreateMySqlDatabaseDialog::CheckBox1Change);
    connectHandler(ui->BitBtn1, &QPushButton::clicked, this, &CreateMySqlDatabaseDialog::BitBtn1Click);
    connectHandler(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

CreateMySqlDatabaseDialog::~CreateMySqlDatabaseDialog() = default;

void CreateMySqlDatabaseDialog::FormCreate()
{
    setWindowTitle(Idioma->value("dcmdb_titulo"));
    ui->Label2->setText(Idioma->value("dcmdb_l1"));
    ui->Label13->setText(Idioma->value("dcmdb_l2"));
    ui->Label1->setText(Idioma->value("dcmdb_l3") + QStringLiteral("\n\n") + Idioma->value("dcmdb_l4"));
    ui->Label3->setText(Idioma->value("dcon_l11"));
    ui->Label10->setText(Idioma->value("dcmdb_l5"));
    ui->Label7->setText(Idioma->value("dcmdb_l6"));
    ui->Label5->setText(Idioma->value("dcmdb_l7"));
    ui->Label6->setText(Idioma->value("dcmdb_l8"));
    ui->Label11->setText(Idioma->value("dcmdb_l9"));
    ui->Label12->setText(Idioma->value("dcmdb_l10"));
    ui->CheckBox2->setText(Idioma->value("dcmdb_l11"));
    ui->CheckBox1->setText(Idioma->value("dcmdb_l12"));
    ui->BitBtn1->setText(Idioma->value("dcmdb_b1"));
    ui->BitBtn2->setText(Idioma->value("dcmdb_b2"));
    ui->imgBanner->setPixmap(dm->imgVbanner);

    ui->edHost->setText(QStringLiteral("localhost"));
    ui->edPorta->setText(QStringLiteral("3306"));
    ui->edLogin->setText(QStringLiteral("root"));
    m_pairs = charsetPairs(mysqlCharsetTable());
    {
        const QSignalBlocker quiet(ui->cbCharset);
        ui->cbCharset->addItems(charsetsOf(m_pairs));
        ui->cbCharset->setCurrentIndex(0);
    }
    // The collation list stays empty until a character set is chosen.
    ui->cbCollation->clear();
}

void CreateMySqlDatabaseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->edNome->setFocus();
}

void CreateMySqlDatabaseDialog::fillServerInputs(const QString &host, const QString &user, const QString &password, int port)
{
    ui->edHost->setText(host);
    ui->edLogin->setText(user);
    ui->edSenha->setText(password);
    ui->edPorta->setText(QString::number(port));
}

void CreateMySqlDatabaseDialog::selectCharset(const QString &charset, const QString &collation)
{
    {
        const QSignalBlocker quiet(ui->cbCharset);
        ui->cbCharset->setCurrentIndex(qMax(0, ui->cbCharset->findText(charset)));
    }
    cbCharsetChange();
    ui->cbCollation->setCurrentIndex(qMax(0, ui->cbCollation->findText(collation)));
}

void CreateMySqlDatabaseDialog::cbCharsetChange()
{
    fillCollationList(ui->cbCollation, m_pairs, ui->cbCharset->currentText());
}

void CreateMySqlDatabaseDialog::CheckBox1Change()
{
    followRegisterBox(ui->CheckBox1, ui->CheckBox2);
}

void CreateMySqlDatabaseDialog::BitBtn1Click()
{
    // 1.
    const QString name = ui->edNome->text();
    if (name.trimmed().isEmpty()) {
        showInformation(Idioma->value("dcmdb_c1"));
        return;
    }
    // 2. to 3.
    const int port = parseConnectionPort(ui->edPorta->text());
    ui->edPorta->setText(QString::number(port));
    const ConnectionValues values{TipoConexao, ui->edHost->text(), ui->edPorta->text(),
                                  ui->edLogin->text(), ui->edSenha->text(), QString(),
                                  QStringLiteral("information_schema")};
    configureAndOpen(*ConexaoTemporaria, values, ConnectSite::CreateDatabase);
    // 4. to 5.
    db::Connection *connection = ConexaoTemporaria;
    const sql::QuoteLiteral literal = [connection](const QString &text) {
        return QLatin1Char('\'') + connection->escapeString(text) + QLatin1Char('\'');
    };
    {
        WaitCursor cursor;
        connection->executeDirect(sql::createMySqlDatabaseStatement(name, ui->cbCharset->currentText(),
                                                                    ui->cbCollation->currentText(), literal));
    }
    // 6.
    showInformation(Idioma->value("dcmdb_c3"));
    // 7.
    if (ui->CheckBox1->isChecked())
        registerConnection(port);
    accept();
}

void CreateMySqlDatabaseDialog::registerConnection(int port)
{
    HostRow row;
    row.tipo = TipoConexao;
    row.nome = ui->edNome->text() + QLatin1Char('@') + ui->edHost->text();
    row.host = ui->edHost->text();
    row.porta = QString::number(port);
    row.login = ui->edLogin->text();
    row.senha = ui->CheckBox2->isChecked() ? protectStoredPassword(ui->edSenha->text()) : QString();
    row.charset = registeredClientCharset(ui->cbCharset->currentText());
    row.collation = ui->cbCollation->currentText();
    row.banco = ui->edNome->text();
    registerCreatedDatabase(row);
}
