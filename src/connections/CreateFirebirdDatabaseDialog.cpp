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
#include "core/uDados.h"
#include "db/Connection.h"
#include "desktop/Desktop.h"
#include "sql/CreateDatabaseStatements.h"
#include "ui_CreateFirebirdDatabaseDialog.h"

#include <QShowEvent>

namespace {

// The message texts of this dialog, as they stand.
const QString CaptionMensagem = QStringLiteral("Mensagem");
const QString TextoDigiteCaminho = QStringLiteral("Digite o caminho e o nome para o banco de dados!");
const QString TextoCriado = QStringLiteral("Banco de dados criado com sucesso!");
const QString rserro = QStringLiteral("Erro");
const QString rsmensagemdosi = QStringLiteral("%sMensagem do Sistema:%s");
const QString rsnofoipossvelcon = QStringLiteral("Não foi possível conectar!");

void showCreateFailure(const QString &message)
{
    const QString crlf = QStringLiteral("\r\n");
    desktop::messageBox(formatPercentS(rsmensagemdosi, {rsnofoipossvelcon + crlf + crlf, crlf + message}), rserro,
                        desktop::BoxKind::Error);
}

bool createsThroughTemporaryConnection(const QString &protocol)
{
    return protocol == QLatin1String("firebird-2.5") || protocol == QLatin1String("firebirdd-2.5");
}

} // namespace

CreateFirebirdDatabaseDialog::CreateFirebirdDatabaseDialog(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::CreateFirebirdDatabaseDialog>())
{
    ui->setupUi(this);
    connectHandler(ui->cbCharset, &QComboBox::currentIndexChanged, this, &CreateFirebirdDatabaseDialog::cbCharsetChange);
    connectHandler(ui->CheckBox1, &QCheckBox::toggled, this, &CreateFirebirdDatabaseDialog::CheckBox1Change);
    connectHandler(ui->btArquivo, &QToolButton::clicked, this, &CreateFirebirdDatabaseDialog::btArquivoClick);
    connectHandler(ui->BitBtn1, &QPushButton::clicked, this, &CreateFirebirdDatabaseDialog::BitBtn1Click);
    connectHandler(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

CreateFirebirdDatabaseDialog::~CreateFirebirdDatabaseDialog() = default;

void CreateFirebirdDatabaseDialog::FormCreate()
{
    ui->imgBanner->setPixmap(dm->imgVbanner);
    ui->edHost->setText(QStringLiteral("localhost"));
    ui->edPorta->setText(QStringLiteral("3050"));
    ui->edLogin->setText(QStringLiteral("SYSDBA"));
    dm->SelecionaGrupoConfig(QStringLiteral("opcoes_gerais"));
    QString password;
    dm->ObtemConfig(QLatin1String(kFirebirdPasswordSetting), false, password);
    ui->edSenha->setText(password);
    ui->cbPagina->addItems({QStringLiteral("1024"), QStringLiteral("2048"), QStringLiteral("4096"),
                            QStringLiteral("8192"), QStringLiteral("16384")});
    ui->cbPagina->setCurrentText(QStringLiteral("16384"));
    ui->cbDialeto->addItems({QStringLiteral("1"), QStringLiteral("3")});
    ui->cbDialeto->setCurrentText(QStringLiteral("3"));
    m_pairs = charsetPairs(firebirdCharsetTable());
    {
        const QSignalBlocker quiet(ui->cbCharset);
        ui->cbCharset->addItems(charsetsOf(m_pairs));
        ui->cbCharset->setCurrentIndex(0);
    }
    ui->cbCollation->clear();
}

void CreateFirebirdDatabaseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->edNome->setFocus();
}

void CreateFirebirdDatabaseDialog::cbCharsetChange()
{
    fillCollationList(ui->cbCollation, m_pairs, ui->cbCharset->currentText());
}

void CreateFirebirdDatabaseDialog::CheckBox1Change()
{
    followRegisterBox(ui->CheckBox1, ui->CheckBox2);
}

void CreateFirebirdDatabaseDialog::btArquivoClick()
{
    const QString file = desktop::seam().saveFileName(this, QString(), ui->edNome->text(),
                                                      QStringLiteral("Firebird (*.fdb *.gdb);;* (*)"));
    if (!file.isEmpty())
        ui->edNome->setText(file);
}

sql::FirebirdDatabaseOptions CreateFirebirdDatabaseDialog::databaseOptions() const
{
    sql::FirebirdDatabaseOptions options;
    options.path = ui->edNome->text();
    options.user = ui->edLogin->text();
    options.password = ui->edSenha->text();
    options.pageSize = ui->cbPagina->currentText().toInt();
    options.charset = ui->cbCharset->currentText();
    options.collation = ui->cbCollation->currentText();
    return options;
}

void CreateFirebirdDatabaseDialog::BitBtn1Click()
{
    // 1.
    if (ui->edNome->text().trimmed().isEmpty()) {
        desktop::messageBox(TextoDigiteCaminho, CaptionMensagem, desktop::BoxKind::Information);
        return;
    }
    // 2.
    const int port = parseConnectionPort(ui->edPorta->text());
    ui->edPorta->setText(QString::number(port));
    // 3. to 4.
    const bool created = createsThroughTemporaryConnection(ConexaoTemporaria->protocol())
                             ? createOnTemporaryConnection(port)
                             : createOnOwnConnection(port);
    if (!created)
        return;
    // 5.
    desktop::messageBox(TextoCriado, CaptionMensagem, desktop::BoxKind::Information);
    if (ui->CheckBox1->isChecked())
        registerConnection(port);
    accept();
}

bool CreateFirebirdDatabaseDialog::createOnTemporaryConnection(int port)
{
    db::Connection &connection = *ConexaoTemporaria;
    WaitCursor cursor;
    try {
        connection.disconnect();
        connection.setHostName(ui->edHost->text());
        connection.setUser(ui->edLogin->text());
        connection.setPassword(ui->edSenha->text());
        connection.setPort(port);
        connection.setDatabase(ui->edNome->text());
        connection.setProperties({QStringLiteral("CreateNewDatabase=")
                                      + sql::createFirebirdDatabaseStatement(databaseOptions()),
                                  QStringLiteral("Dialect=") + ui->cbDialeto->currentText(),
                                  QStringLiteral("hard_commit=yes")});
        connection.setTransactIsolation(db::TransactionIsolation::ReadCommitted);
        // Opening with these properties creates the file.
        openConnection(connection);
        connection.disconnect();
        connection.setProperties({});
        return true;
    } catch (...) {
        const QString message = currentFailureMessage();
        connection.disconnect();
        connection.setProperties({});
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
    options.collation.clear();
    db::Connection connection;
    connection.setProtocol(ConexaoTemporaria->protocol());
    connection.setHostName(ui->edHost->text());
    connection.setPort(port);
    connection.setUser(ui->edLogin->text());
    connection.setPassword(ui->edSenha->text());
    connection.setDatabase(ui->edNome->text());
    connection.setProperties({QStringLiteral("CreateNewDatabase=") + sql::createFirebirdDatabaseStatement(options),
                              QStringLiteral("Dialect=") + ui->cbDialeto->currentText()});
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
    row.tipo = TipoConexao;
    row.nome = QStringLiteral("FB/IB - ") + ui->edNome->text();
    row.host = ui->edHost->text();
    row.porta = QString::number(port);
    row.login = ui->edLogin->text();
    row.senha = ui->CheckBox2->isChecked() ? protectStoredPassword(ui->edSenha->text()) : QString();
    row.charset = ui->cbCharset->currentText();
    row.collation = ui->cbCollation->currentText();
    row.banco = ui->edNome->text();
    registerCreatedDatabase(row);
}
