#include "connections/ConnectionManager.h"

#include "connections/ConnectSequence.h"
#include "connections/CreateDatabase.h"
#include "connections/HostInputChecks.h"
#include "connections/HostStore.h"
#include "connections/StoredPassword.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ProcessState.h"
#include "core/ScreenCursor.h"
#include "core/uDados.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "desktop/Desktop.h"
#include "ui_ConnectionManager.h"

#include <QCompleter>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <exception>

ConnectionManager *fConectar = nullptr;

namespace {

const QString KindMySql = QStringLiteral("MySQL 5.x / MariaDB 5.x");

// Focus that moves in from another control, not back from the combo's own list or another window.
bool entersFromOutside(QEvent *event)
{
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace

ConnectionManager::ConnectionManager(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ConnectionManager>())
{
    ui->setupUi(this);
    fConectar = this;
    // "shop" and "Shop" are two databases on most servers: typing completes only the name as typed.
    if (QCompleter *completer = ui->cbBanco->completer())
        completer->setCaseSensitivity(Qt::CaseSensitive);

    m_model = new db::DatasetModel(dm->tbHosts, this);
    ui->DBGrid1->setModel(m_model);
    connectHandler(m_model, &QAbstractItemModel::modelReset, this, &ConnectionManager::applyGridLayout);
    connectHandler(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &current) { gridRowSelected(current.row()); });
    connectHandler(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, &ConnectionManager::DBGrid1DblClick);

    connectHandler(dm->tbHosts, &db::Dataset::currentRowChanged, this, &ConnectionManager::followCurrentRow);
    connectHandler(dm->tbHosts, &db::Dataset::wasReset, this, &ConnectionManager::followCurrentRow);
    connectHandler(dm->tbHosts, &db::Dataset::stateChanged, this, &ConnectionManager::followCurrentRow);

    connectHandler(ui->cbTipo, &QComboBox::activated, this, &ConnectionManager::cbTipoChange);
    connectHandler(ui->btNova, &QPushButton::clicked, this, &ConnectionManager::btNovaClick);
    connectHandler(ui->btExcluir, &QPushButton::clicked, this, &ConnectionManager::btExcluirClick);
    connectHandler(ui->btSalvar, &QPushButton::clicked, this, &ConnectionManager::btSalvarClick);
    connectHandler(ui->btTestar, &QPushButton::clicked, this, &ConnectionManager::btTestarClick);
    connectHandler(ui->btConectar, &QPushButton::clicked, this, &ConnectionManager::btConectarClick);
    connectHandler(ui->btCriarBanco, &QPushButton::clicked, this, &ConnectionManager::btCriarBancoClick);
    connectHandler(ui->btCancelar, &QPushButton::clicked, this, &ConnectionManager::btCancelarClick);
    connectHandler(ui->btArquivoBanco, &QToolButton::clicked, this, &ConnectionManager::btArquivoBancoClick);

    // The dialog sees key presses before its controls; the combo's focus fills its list.
    installEventFilter(this);
    const auto children = findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(this);

    FormCreate();
}

ConnectionManager::~ConnectionManager()
{
    if (fConectar == this)
        fConectar = nullptr;
}

void ConnectionManager::FormCreate()
{
    setWindowTitle(Idioma->value("dcon_titulo"));
    ui->Label1->setText(Idioma->value("dcon_l1"));
    ui->Label11->setText(Idioma->value("dcon_l2"));
    ui->Label2->setText(Idioma->value("dcon_l3"));
    ui->Label10->setText(Idioma->value("dcon_l4"));
    ui->Label3->setText(Idioma->value("dcon_l5"));
    ui->Label7->setText(Idioma->value("dcon_l6"));
    ui->Label5->setText(Idioma->value("dcon_l7"));
    ui->Label6->setText(Idioma->value("dcon_l8"));
    ui->Label9->setText(Idioma->value("dcon_l9"));
    ui->CheckBox1->setText(Idioma->value("dcon_l10"));
    ui->Label4->setText(Idioma->value("dcon_l11"));
    ui->Label8->setText(Idioma->value("dcon_l12"));
    ui->btNova->setText(Idioma->value("dcon_b1"));
    ui->btExcluir->setText(Idioma->value("dcon_b2"));
    ui->btSalvar->setText(Idioma->value("dcon_b3"));
    ui->btTestar->setText(Idioma->value("dcon_b4"));
    ui->btConectar->setText(Idioma->value("dcon_b5"));
    ui->btCriarBanco->setText(Idioma->value("dcon_b6"));
    ui->btCancelar->setText(Idioma->value("dcon_b7"));
    QApplication::processEvents();

    ui->imgBanner->setPixmap(dm->imgVbanner);
    ui->cbTipo->clear();
    dm->tbHosts->close();
    dm->tbHosts->open();
    ui->cbTipo->addItem(KindMySql);
    ui->cbTipo->setCurrentIndex(0);
    // The database input follows the kind from the start, also on an empty list.
    cbTipoChange();
    // Only one kind is offered, so its input is not shown.
    ui->Label3->hide();
    ui->cbTipo->hide();
    applyGridLayout();
    followCurrentRow();
}

void ConnectionManager::applyGridLayout()
{
    db::Dataset *hosts = dm->tbHosts;
    struct Column {
        const char *field;
        QString title;
        bool shown;
    };
    const Column columns[] = {
        {"nome", Idioma->value("dcon_gt1"), true},
        {"banco", Idioma->value("dcon_gt2"), true},
        {"tipo", Idioma->value("dcon_gt3"), false},
        {"host", Idioma->value("gcon_host"), true},
    };
    QHeaderView *header = ui->DBGrid1->horizontalHeader();
    for (int c = 0; c < m_model->columnCount(); ++c)
        ui->DBGrid1->setColumnHidden(c, true);
    int visual = 0;
    for (const Column &column : columns) {
        const int field = hosts->fieldIndex(QLatin1String(column.field));
        if (field < 0)
            continue;
        hosts->field(field).displayLabel = column.title;
        const int logical = m_model->columnOfField(field);
        if (logical < 0)
            continue;
        header->moveSection(header->visualIndex(logical), visual++);
        ui->DBGrid1->setColumnHidden(logical, !column.shown);
    }
    header->viewport()->update();
}

void ConnectionManager::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void ConnectionManager::FormShow()
{
    if (dm->tbHosts->isEmpty()) {
        dm->tbHosts->append();
        Operacao = QStringLiteral("I");
        ui->edNome->setText(Idioma->value("dcon_b1"));
        ui->edNome->setFocus();
        rememberShownInputs();
    } else {
        ui->DBGrid1->setFocus();
    }
    // The query stays in insert state, so Save completes the row just started.
    Operacao = QStringLiteral("E");
}

bool ConnectionManager::queryEditing() const
{
    const db::Dataset::State state = dm->tbHosts->state();
    return state == db::Dataset::State::Edit || state == db::Dataset::State::Insert;
}

void ConnectionManager::followCurrentRow()
{
    selectCurrentGridRow();
    Datasource1DataChange();
}

void ConnectionManager::selectCurrentGridRow()
{
    const int row = dm->tbHosts->recNo();
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QScopedValueRollback<bool> quiet(m_syncingGrid, true);
    const QModelIndex index = m_model->index(row, ui->DBGrid1->horizontalHeader()->logicalIndex(0));
    ui->DBGrid1->selectionModel()->setCurrentIndex(index,
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ConnectionManager::reopenList()
{
    // The grid's current row follows the reset of the model; that is no choice of the user.
    const QScopedValueRollback<bool> quiet(m_syncingGrid, true);
    dm->tbHosts->close();
    dm->tbHosts->open();
}

void ConnectionManager::abandonPendingRow()
{
    // The grid's current row moves off the row that goes; that is no choice of the user.
    const QScopedValueRollback<bool> quiet(m_syncingGrid, true);
    dm->tbHosts->cancel();
}

void ConnectionManager::gridRowSelected(int row)
{
    if (m_syncingGrid || row < 0 || row == dm->tbHosts->recNo())
        return;
    db::Query *list = dm->tbHosts;
    const HostRow chosen = hosts::rowAt(*list, row);
    if (!settleChangedInputs()) {
        selectCurrentGridRow();
        return;
    }
    // A row still pending and not saved is abandoned instead of storing it.
    if (queryEditing())
        abandonPendingRow();
    // A save reads the list again and may sort the saved row elsewhere: the chosen
    // connection is then found by its values.
    if (hosts::rowAt(*list, row) == chosen)
        list->setRecNo(row);
    else
        list->setRecNo(qMax(0, hosts::find(*list, chosen)));
}

QStringList ConnectionManager::inputSnapshot() const
{
    const QString savePassword = ui->CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {ui->edNome->text(),  ui->cbTipo->currentText(), ui->edHost->text(),    ui->edPorta->text(),
            ui->edLogin->text(), ui->edSenha->text(),       ui->edCharset->text(), shownDatabaseText(),
            savePassword};
}

void ConnectionManager::rememberShownInputs()
{
    m_shownInputs = inputSnapshot();
}

bool ConnectionManager::settleChangedInputs()
{
    if (inputSnapshot() == m_shownInputs)
        return true;
    switch (askYesNoCancel(Idioma->value("dcon_c5"))) {
    case desktop::Answer::Yes:
        return saveInputs();
    case desktop::Answer::No:
        return true;
    default:
        return false;
    }
}

void ConnectionManager::Datasource1DataChange()
{
    db::Dataset *hosts = dm->tbHosts;
    if (queryEditing() || hosts->isEmpty() || hosts->recNo() < 0)
        return;
    ui->cbTipo->setCurrentText(hosts->fieldText("tipo"));
    ui->edNome->setText(hosts->fieldText("nome"));
    ui->edHost->setText(hosts->fieldText("host"));
    ui->edPorta->setText(shownPortText(hosts->fieldText("porta")));
    ui->edLogin->setText(hosts->fieldText("login"));
    ui->edSenha->setText(readStoredPassword(hosts->fieldText("senha")));
    ui->edCharset->setText(hosts->fieldText("charset"));
    cbTipoChange();
    if (isFileKind(hosts->fieldText("tipo")))
        ui->edBanco->setText(hosts->fieldText("banco"));
    else
        ui->cbBanco->setEditText(hosts->fieldText("banco"));
    if (Operacao == QLatin1String("I")) {
        Operacao = QStringLiteral("E");
        ui->btNova->setEnabled(true);
    }
    rememberShownInputs();
}

void ConnectionManager::cbTipoChange()
{
    const QString kind = ui->cbTipo->currentText();
    const QString banco = dm->tbHosts->recNo() >= 0 ? dm->tbHosts->fieldText("banco") : QString();
    if (!isFileKind(kind)) {
        ui->cbBanco->show();
        ui->edBanco->hide();
        ui->btArquivoBanco->hide();
        ui->edBanco->clear();
        ui->cbBanco->setEditText(banco);
        return;
    }
    ui->cbBanco->hide();
    ui->edBanco->clear();
    const QString all = Idioma->value("todos") + QStringLiteral(" (*)");
    if (kind == QLatin1String("SQLite") || kind == QLatin1String("SQLite 3"))
        m_databaseFileFilter = QStringLiteral("SQLite/SQLite 3 (*.db *.db3 *.sqlite *.sqlite3);;") + all;
    else
        m_databaseFileFilter = QStringLiteral("Firebird/Interbase (*.fdb *.gdb);;") + all;
    ui->edBanco->show();
    ui->btArquivoBanco->show();
    ui->edBanco->setText(banco);
    ui->cbBanco->setCurrentIndex(-1);
}

void ConnectionManager::btArquivoBancoClick()
{
    const QString file = desktop::seam().openFileName(this, QString(), ui->edBanco->text(),
                                                      m_databaseFileFilter);
    if (!file.isEmpty())
        ui->edBanco->setText(file);
}

QString ConnectionManager::shownDatabaseText() const
{
    return isFileKind(ui->cbTipo->currentText()) ? ui->edBanco->text() : ui->cbBanco->currentText();
}

ConnectionValues ConnectionManager::inputValues() const
{
    return ConnectionValues{ui->cbTipo->currentText(), ui->edHost->text(), ui->edPorta->text(),
                            ui->edLogin->text(),       ui->edSenha->text(), ui->edCharset->text(),
                            shownDatabaseText()};
}

void ConnectionManager::goToRow(int row)
{
    db::Dataset *hosts = dm->tbHosts;
    if (hosts->isEmpty())
        return;
    hosts->setRecNo(qMin(row, hosts->rowCount() - 1));
}

void ConnectionManager::btNovaClick()
{
    if (!settleChangedInputs())
        return;
    ui->btNova->setEnabled(false);
    Operacao = QStringLiteral("I");
    ui->edNome->setText(Idioma->value("dcon_b1"));
    ui->cbTipo->setCurrentText(KindMySql);
    ui->edHost->clear();
    ui->edPorta->clear();
    ui->edLogin->clear();
    ui->edSenha->clear();
    ui->edCharset->clear();
    ui->edBanco->clear();
    ui->cbBanco->setCurrentIndex(-1);
    ui->cbBanco->show();
    ui->edBanco->hide();
    ui->btArquivoBanco->hide();
    ui->cbBanco->clearEditText();
    ui->cbBanco->clear();
    dm->tbHosts->append();
    rememberShownInputs();
}

void ConnectionManager::btExcluirClick()
{
    if (!askYesNo(Idioma->value("dcon_exc_con")))
        return;
    db::Query *list = dm->tbHosts;
    const int row = list->recNo();
    if (queryEditing()) {
        // A row not stored yet: there is nothing to delete but the row itself.
        abandonPendingRow();
    } else if (!list->isEmpty()) {
        hosts::remove(hosts::rowAt(*list, row));
        reopenList();
    }
    if (Operacao == QLatin1String("I")) {
        Operacao = QStringLiteral("E");
        ui->btNova->setEnabled(true);
    }
    cbTipoChange();
    Datasource1DataChange();
    goToRow(row);
}

HostRow ConnectionManager::inputRow() const
{
    const QString kind = ui->cbTipo->currentText();
    HostRow row;
    row.tipo = kind;
    row.nome = ui->edNome->text();
    row.host = ui->edHost->text();
    row.porta = QString::number(parseConnectionPort(ui->edPorta->text()));
    row.login = ui->edLogin->text();
    // Worked out before any row is touched, so a missing key leaves the table as it was.
    row.senha = ui->CheckBox1->isChecked() ? protectStoredPassword(ui->edSenha->text()) : QString();
    row.charset = ui->edCharset->text();
    row.banco = isFileKind(kind) ? ui->edBanco->text() : ui->cbBanco->currentText();
    return row;
}

bool ConnectionManager::checkNameInput()
{
    const QString name = ui->edNome->text();
    QString problem;
    if (name.trimmed().isEmpty()) {
        problem = Idioma->value("dcon_c3");
    } else {
        db::Query *list = dm->tbHosts;
        const bool newRow = list->state() == db::Dataset::State::Insert || list->isEmpty();
        const HostRow current = newRow ? HostRow() : hosts::rowAt(*list, list->recNo());
        if (nameTakenByAnotherRow(hosts::all(), name, newRow ? nullptr : &current))
            problem = formatPercentS(Idioma->value("dcon_c4"), {name.trimmed()});
    }
    if (problem.isEmpty())
        return true;
    showWarning(problem);
    ui->edNome->setFocus();
    ui->edNome->selectAll();
    return false;
}

bool ConnectionManager::checkPortInput()
{
    if (isAcceptablePortText(ui->edPorta->text()))
        return true;
    showWarning(Idioma->value("dcon_c2"));
    ui->edPorta->setFocus();
    ui->edPorta->selectAll();
    return false;
}

void ConnectionManager::btSalvarClick()
{
    saveInputs();
}

bool ConnectionManager::saveInputs()
{
    if (!checkNameInput() || !checkPortInput())
        return false;
    ui->edPorta->setText(shownPortText(QString::number(parseConnectionPort(ui->edPorta->text()))));
    db::Query *list = dm->tbHosts;
    const int row = list->recNo();
    HostRow saved = inputRow();
    // A row started with New (or on an empty list) is added; otherwise the current row changes.
    if (list->state() == db::Dataset::State::Insert || list->isEmpty()) {
        abandonPendingRow();
        hosts::insert(saved);
    } else {
        const HostRow stored = hosts::rowAt(*list, row);
        saved.collation = stored.collation;
        hosts::update(stored, saved);
    }
    reopenList();
    if (Operacao == QLatin1String("I"))
        Operacao = QStringLiteral("E");
    if (!ui->btNova->isEnabled())
        ui->btNova->setEnabled(true);
    cbTipoChange();
    // The row just saved stays current, wherever its name now sorts it.
    const int position = hosts::find(*list, saved);
    if (position >= 0)
        list->setRecNo(position);
    else
        goToRow(row);
    rememberShownInputs();
    return true;
}

void ConnectionManager::btTestarClick()
{
    if (!checkPortInput())
        return;
    QString portText;
    testConnection(inputValues(), &portText);
    if (!portText.isNull())
        ui->edPorta->setText(shownPortText(portText));
}

void ConnectionManager::cbBancoEnter()
{
    QString portText;
    const std::optional<QStringList> names = listServerDatabases(inputValues(), &portText);
    if (!portText.isNull())
        ui->edPorta->setText(shownPortText(portText));
    if (!names)
        return;
    const QString typed = ui->cbBanco->currentText();
    ui->cbBanco->clear();
    ui->cbBanco->addItems(*names);
    ui->cbBanco->setEditText(typed.trimmed().isEmpty() ? QString() : typed);
}

void ConnectionManager::btConectarClick()
{
    if (!checkPortInput())
        return;
    try {
        connectSharedConnection(inputValues(), ConnectSite::ManagerConnect, [this](const ConnectionSettings &settings) {
            if (settings.writePortBack)
                ui->edPorta->setText(shownPortText(settings.portText));
        });
        showInformation(Idioma->value("dcon_c1"));
        {
            WaitCursor cursor;
            protectPlainStoredPassword();
        }
        accept();
    } catch (...) {
        // The manager stays open with what was typed, so a wrong password can be corrected.
        showConnectFailure(currentFailureMessage());
    }
}

void ConnectionManager::protectPlainStoredPassword()
{
    db::Query *list = dm->tbHosts;
    if (queryEditing() || list->isEmpty() || list->recNo() < 0)
        return;
    const HostRow stored = hosts::rowAt(*list, list->recNo());
    if (!isPlainStoredPassword(stored.senha))
        return;
    try {
        HostRow changed = stored;
        changed.senha = protectStoredPassword(stored.senha);
        hosts::update(stored, changed);
        reopenList();
        list->setRecNo(qMax(0, hosts::find(*list, changed)));
    } catch (const std::exception &) {
        // The connection is open; the plain value stays and is protected on a later save.
    }
}

void ConnectionManager::btCriarBancoClick()
{
    {
        TemporaryConnection connection;
        TipoConexao = KindMySql;
        connection->setProtocol(QStringLiteral("mysql-5"));
        connection->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
        // The new database goes on the server of the connection the inputs show.
        const ConnectionSettings server = connectionSettingsFor(inputValues(), ConnectSite::CreateDatabase);
        openCreateDatabaseDialog(this, TipoConexao, &server);
    }
    cbTipoChange();
}

void ConnectionManager::btCancelarClick()
{
    reject();
}

void ConnectionManager::DBGrid1DblClick()
{
    ui->btConectar->click();
}

bool ConnectionManager::handleKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (queryEditing())
            return false;
        ui->btConectar->click();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

bool ConnectionManager::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && widget->window() == this) {
        if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
            return true;
        if (event->type() == QEvent::FocusIn && watched == ui->cbBanco && entersFromOutside(event))
            cbBancoEnter();
    }
    return QDialog::eventFilter(watched, event);
}
