/*
 * A dialog for editing the stored "hosts" rows through dataModule->hostsTable, shown in a grid via
 * a DatasetModel, with the inputs mirroring the dataset's current row. A snapshot of the inputs as
 * last shown or saved lets settleChangedInputs ask before the user leaves unsaved changes.
 * m_syncingGrid mutes gridRowSelected while the code itself moves the selection. Saving writes
 * through hosts:: insert or update, reopens the list and finds the saved row again by its values.
 * Test, Connect and the database list run the shared connect sequence. An event filter on the
 * dialog and its children handles Enter and Escape, and fills the database combo when focus enters
 * it.
 */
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
#include "core/DataModule.h"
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

// Set by the constructor and cleared by the destructor only while it still points at that dialog,
// so destroying an older manager does not unset a newer one.
ConnectionManager *activeConnectionManager = nullptr;

namespace {

// The only kind the kind combo offers, and the one that New and create-database use.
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
    activeConnectionManager = this;
    // "shop" and "Shop" are two databases on most servers: typing completes only the name as typed.
    if (QCompleter *completer = ui->databaseCombo->completer())
        completer->setCaseSensitivity(Qt::CaseSensitive);

    // The grid shows hostsTable through this model; the column layout is applied again after every
    // reset of the model.
    m_model = new db::DatasetModel(dataModule->hostsTable, this);
    ui->connectionsGrid->setModel(m_model);
    connectHandler(m_model, &QAbstractItemModel::modelReset, this, &ConnectionManager::applyGridLayout);
    connectHandler(ui->connectionsGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &current) { gridRowSelected(current.row()); });
    connectHandler(ui->connectionsGrid, &QAbstractItemView::doubleClicked, this, &ConnectionManager::onGridDoubleClick);

    // Three dataset signals all resync the grid selection and the inputs: moving to another row,
    // reopening, and entering or leaving edit or insert.
    connectHandler(dataModule->hostsTable, &db::Dataset::currentRowChanged, this, &ConnectionManager::followCurrentRow);
    connectHandler(dataModule->hostsTable, &db::Dataset::wasReset, this, &ConnectionManager::followCurrentRow);
    connectHandler(dataModule->hostsTable, &db::Dataset::stateChanged, this, &ConnectionManager::followCurrentRow);

    connectHandler(ui->kindCombo, &QComboBox::activated, this, &ConnectionManager::onKindChanged);
    connectHandler(ui->newButton, &QPushButton::clicked, this, &ConnectionManager::onNew);
    connectHandler(ui->deleteButton, &QPushButton::clicked, this, &ConnectionManager::onDelete);
    connectHandler(ui->saveButton, &QPushButton::clicked, this, &ConnectionManager::onSave);
    connectHandler(ui->testButton, &QPushButton::clicked, this, &ConnectionManager::onTest);
    connectHandler(ui->connectButton, &QPushButton::clicked, this, &ConnectionManager::onConnect);
    connectHandler(ui->createDatabaseButton, &QPushButton::clicked, this, &ConnectionManager::onCreateDatabase);
    connectHandler(ui->cancelButton, &QPushButton::clicked, this, &ConnectionManager::onCancel);
    connectHandler(ui->browseDatabaseFileButton, &QToolButton::clicked, this, &ConnectionManager::onBrowseDatabaseFile);

    // The dialog sees key presses before its controls; the combo's focus fills its list.
    installEventFilter(this);
    // Only widgets that exist at this point get the filter; a control created later would not see
    // the Enter, Escape or combo-focus handling.
    const auto children = findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(this);

    // Runs after the signals are connected, so reopening hostsTable inside it already drives
    // followCurrentRow.
    setUpWindow();
}

ConnectionManager::~ConnectionManager()
{
    if (activeConnectionManager == this)
        activeConnectionManager = nullptr;
}

void ConnectionManager::setUpWindow()
{
    setWindowTitle(languageTexts->value("dcon_titulo"));
    ui->titleLabel->setText(languageTexts->value("dcon_l1"));
    ui->introLabel->setText(languageTexts->value("dcon_l2"));
    ui->connectionsLabel->setText(languageTexts->value("dcon_l3"));
    ui->nameLabel->setText(languageTexts->value("dcon_l4"));
    ui->kindLabel->setText(languageTexts->value("dcon_l5"));
    ui->portLabel->setText(languageTexts->value("dcon_l6"));
    ui->userLabel->setText(languageTexts->value("dcon_l7"));
    ui->passwordLabel->setText(languageTexts->value("dcon_l8"));
    ui->databaseLabel->setText(languageTexts->value("dcon_l9"));
    ui->savePasswordCheck->setText(languageTexts->value("dcon_l10"));
    ui->hostLabel->setText(languageTexts->value("dcon_l11"));
    ui->charsetLabel->setText(languageTexts->value("dcon_l12"));
    ui->newButton->setText(languageTexts->value("dcon_b1"));
    ui->deleteButton->setText(languageTexts->value("dcon_b2"));
    ui->saveButton->setText(languageTexts->value("dcon_b3"));
    ui->testButton->setText(languageTexts->value("dcon_b4"));
    ui->connectButton->setText(languageTexts->value("dcon_b5"));
    ui->createDatabaseButton->setText(languageTexts->value("dcon_b6"));
    ui->cancelButton->setText(languageTexts->value("dcon_b7"));
    // Handles pending events, such as those for the relabelled controls, before the list is
    // reopened.
    QApplication::processEvents();

    ui->bannerImage->setPixmap(dataModule->bannerPicture);
    ui->kindCombo->clear();
    // Closed and opened again so the list is read fresh each time the window is set up.
    dataModule->hostsTable->close();
    dataModule->hostsTable->open();
    ui->kindCombo->addItem(KindMySql);
    ui->kindCombo->setCurrentIndex(0);
    // The database input follows the kind from the start, also on an empty list.
    onKindChanged();
    // Only one kind is offered, so its input is not shown.
    ui->kindLabel->hide();
    ui->kindCombo->hide();
    applyGridLayout();
    followCurrentRow();
}

void ConnectionManager::applyGridLayout()
{
    db::Dataset *hosts = dataModule->hostsTable;
    struct Column {
        const char *field;
        QString title;
        bool shown;
    };
    // Visual order is nome, banco, tipo, host; tipo gets its position and title but stays hidden.
    const Column columns[] = {
        {"nome", languageTexts->value("dcon_gt1"), true},
        {"banco", languageTexts->value("dcon_gt2"), true},
        {"tipo", languageTexts->value("dcon_gt3"), false},
        {"host", languageTexts->value("gcon_host"), true},
    };
    QHeaderView *header = ui->connectionsGrid->horizontalHeader();
    // Every column starts hidden, so any field not listed here stays out of sight.
    for (int c = 0; c < m_model->columnCount(); ++c)
        ui->connectionsGrid->setColumnHidden(c, true);
    int visual = 0;
    for (const Column &column : columns) {
        const int field = hosts->fieldIndex(QLatin1String(column.field));
        // A missing field takes no visual slot: without "banco", "host" moves up to position 2.
        if (field < 0)
            continue;
        hosts->field(field).displayLabel = column.title;
        const int logical = m_model->columnOfField(field);
        if (logical < 0)
            continue;
        // Moves whichever section shows this field to the next position, counted from the left.
        header->moveSection(header->visualIndex(logical), visual++);
        ui->connectionsGrid->setColumnHidden(logical, !column.shown);
    }
    header->viewport()->update();
}

void ConnectionManager::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows from the window system, such as restoring a minimized window, are spontaneous; only
    // the application's own show runs onShown.
    if (!event->spontaneous())
        onShown();
}

void ConnectionManager::onShown()
{
    // An empty list starts a new row at once, named with the New button's text. The inputs are
    // remembered afterwards so these untouched defaults do not count as a change.
    if (dataModule->hostsTable->isEmpty()) {
        dataModule->hostsTable->append();
        operation = QStringLiteral("I");
        ui->nameEdit->setText(languageTexts->value("dcon_b1"));
        ui->nameEdit->setFocus();
        rememberShownInputs();
    } else {
        ui->connectionsGrid->setFocus();
    }
    // The query stays in insert state, so Save completes the row just started.
    operation = QStringLiteral("E");
}

bool ConnectionManager::queryEditing() const
{
    const db::Dataset::State state = dataModule->hostsTable->state();
    return state == db::Dataset::State::Edit || state == db::Dataset::State::Insert;
}

void ConnectionManager::followCurrentRow()
{
    selectCurrentGridRow();
    showCurrentRow();
}

void ConnectionManager::selectCurrentGridRow()
{
    // recNo is -1 on an empty list; any row outside the model leaves the grid as it is.
    const int row = dataModule->hostsTable->recNo();
    if (row < 0 || row >= m_model->rowCount())
        return;
    // While this is set, gridRowSelected ignores the currentRowChanged emitted here, so a
    // selection made by the code is not taken as the user's choice.
    const QScopedValueRollback<bool> quiet(m_syncingGrid, true);
    // Uses the column at visual position 0 (nome after applyGridLayout), which is shown, so the
    // current index sits on a visible cell.
    const QModelIndex index = m_model->index(row, ui->connectionsGrid->horizontalHeader()->logicalIndex(0));
    ui->connectionsGrid->selectionModel()->setCurrentIndex(index,
                                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ConnectionManager::reopenList()
{
    // The grid's current row follows the reset of the model; that is no choice of the user.
    const QScopedValueRollback<bool> quiet(m_syncingGrid, true);
    dataModule->hostsTable->close();
    dataModule->hostsTable->open();
}

void ConnectionManager::abandonPendingRow()
{
    // The grid's current row moves off the row that goes; that is no choice of the user.
    const QScopedValueRollback<bool> quiet(m_syncingGrid, true);
    dataModule->hostsTable->cancel();
}

void ConnectionManager::gridRowSelected(int row)
{
    // Clicking the row that is already current does nothing.
    if (m_syncingGrid || row < 0 || row == dataModule->hostsTable->recNo())
        return;
    db::Query *list = dataModule->hostsTable;
    // Read before settling, because a save reopens the list and may re-sort it.
    const HostRow chosen = hosts::rowAt(*list, row);
    if (!settleChangedInputs()) {
        // On Cancel, or a save that fails its checks, the grid selection goes back to the
        // dataset's row.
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
    // The check box is part of the snapshot, so toggling Save password alone counts as a change;
    // the order only has to match m_shownInputs.
    const QString savePassword = ui->savePasswordCheck->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {ui->nameEdit->text(), ui->kindCombo->currentText(), ui->hostEdit->text(), ui->portEdit->text(),
            ui->userEdit->text(), ui->passwordEdit->text(), ui->charsetEdit->text(), shownDatabaseText(),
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
    switch (askYesNoCancel(languageTexts->value("dcon_c5"))) {
    case desktop::Answer::Yes:
        // A save that fails its checks returns false, so the caller stays on the current row.
        return saveInputs();
    case desktop::Answer::No:
        return true;
    default:
        return false;
    }
}

void ConnectionManager::showCurrentRow()
{
    db::Dataset *hosts = dataModule->hostsTable;
    // A pending New or edit keeps its inputs; an empty list or no current row leaves the inputs as
    // they are.
    if (queryEditing() || hosts->isEmpty() || hosts->recNo() < 0)
        return;
    ui->kindCombo->setCurrentText(hosts->fieldText("tipo"));
    ui->nameEdit->setText(hosts->fieldText("nome"));
    ui->hostEdit->setText(hosts->fieldText("host"));
    ui->portEdit->setText(shownPortText(hosts->fieldText("porta")));
    ui->userEdit->setText(hosts->fieldText("login"));
    ui->passwordEdit->setText(readStoredPassword(hosts->fieldText("senha")));
    ui->charsetEdit->setText(hosts->fieldText("charset"));
    // Switches between the name input and the file input before the database text is set, so the
    // text lands in the input that is shown.
    onKindChanged();
    if (isFileKind(hosts->fieldText("tipo")))
        ui->databaseFileEdit->setText(hosts->fieldText("banco"));
    else
        ui->databaseCombo->setEditText(hosts->fieldText("banco"));
    // Reaching a stored row ends a New: the mode goes back to edit and New is enabled again.
    if (operation == QLatin1String("I")) {
        operation = QStringLiteral("E");
        ui->newButton->setEnabled(true);
    }
    // The row as shown becomes the baseline that settleChangedInputs compares against.
    rememberShownInputs();
}

void ConnectionManager::onKindChanged()
{
    const QString kind = ui->kindCombo->currentText();
    // With no current row the database input is emptied.
    const QString database = dataModule->hostsTable->recNo() >= 0 ? dataModule->hostsTable->fieldText("banco") : QString();
    if (!isFileKind(kind)) {
        ui->databaseCombo->show();
        ui->databaseFileEdit->hide();
        ui->browseDatabaseFileButton->hide();
        ui->databaseFileEdit->clear();
        ui->databaseCombo->setEditText(database);
        return;
    }
    ui->databaseCombo->hide();
    ui->databaseFileEdit->clear();
    const QString all = languageTexts->value("todos") + QStringLiteral(" (*)");
    // Matches exact names only; every other file kind (Firebird and InterBase) gets the Firebird
    // filter.
    if (kind == QLatin1String("SQLite") || kind == QLatin1String("SQLite 3"))
        m_databaseFileFilter = QStringLiteral("SQLite/SQLite 3 (*.db *.db3 *.sqlite *.sqlite3);;") + all;
    else
        m_databaseFileFilter = QStringLiteral("Firebird/Interbase (*.fdb *.gdb);;") + all;
    ui->databaseFileEdit->show();
    ui->browseDatabaseFileButton->show();
    ui->databaseFileEdit->setText(database);
    // Clears the selection of the combo, which stays hidden for file kinds.
    ui->databaseCombo->setCurrentIndex(-1);
}

void ConnectionManager::onBrowseDatabaseFile()
{
    const QString file = desktop::seam().openFileName(this, QString(), ui->databaseFileEdit->text(),
                                                      m_databaseFileFilter);
    // An empty result, from a cancelled dialog, keeps the path already typed.
    if (!file.isEmpty())
        ui->databaseFileEdit->setText(file);
}

QString ConnectionManager::shownDatabaseText() const
{
    // Reads whichever database input the kind shows, so the text of the hidden input is never
    // used.
    return isFileKind(ui->kindCombo->currentText()) ? ui->databaseFileEdit->text() : ui->databaseCombo->currentText();
}

ConnectionValues ConnectionManager::inputValues() const
{
    return ConnectionValues{ui->kindCombo->currentText(), ui->hostEdit->text(), ui->portEdit->text(),
                            ui->userEdit->text(), ui->passwordEdit->text(), ui->charsetEdit->text(),
                            shownDatabaseText()};
}

void ConnectionManager::goToRow(int row)
{
    db::Dataset *hosts = dataModule->hostsTable;
    if (hosts->isEmpty())
        return;
    // Clamps to the last row: after row 2 of 3 is deleted, row 1 becomes current. An empty list is
    // left alone.
    hosts->setRecNo(qMin(row, hosts->rowCount() - 1));
}

void ConnectionManager::onNew()
{
    // Unsaved changes are settled first; Cancel leaves everything as it was.
    if (!settleChangedInputs())
        return;
    // New stays disabled until a save, a delete, or showing a stored row ends the new row.
    ui->newButton->setEnabled(false);
    operation = QStringLiteral("I");
    ui->nameEdit->setText(languageTexts->value("dcon_b1"));
    ui->kindCombo->setCurrentText(KindMySql);
    ui->hostEdit->clear();
    ui->portEdit->clear();
    ui->userEdit->clear();
    ui->passwordEdit->clear();
    ui->charsetEdit->clear();
    ui->databaseFileEdit->clear();
    ui->databaseCombo->setCurrentIndex(-1);
    ui->databaseCombo->show();
    ui->databaseFileEdit->hide();
    ui->browseDatabaseFileButton->hide();
    ui->databaseCombo->clearEditText();
    ui->databaseCombo->clear();
    // Appended after the inputs are cleared; showCurrentRow skips a dataset in insert state, so
    // the signals from the append do not refill them.
    dataModule->hostsTable->append();
    // The blank inputs become the baseline, so leaving the new row untouched asks nothing.
    rememberShownInputs();
}

void ConnectionManager::onDelete()
{
    if (!askYesNo(languageTexts->value("dcon_exc_con")))
        return;
    db::Query *list = dataModule->hostsTable;
    // Kept so the selection lands near the same position afterwards.
    const int row = list->recNo();
    if (queryEditing()) {
        // A row not stored yet: there is nothing to delete but the row itself.
        abandonPendingRow();
    } else if (!list->isEmpty()) {
        // The row is removed by its values, then the list is read again.
        hosts::remove(hosts::rowAt(*list, row));
        reopenList();
    }
    if (operation == QLatin1String("I")) {
        operation = QStringLiteral("E");
        ui->newButton->setEnabled(true);
    }
    // The inputs are refreshed for whatever row is now current before goToRow restores the
    // position.
    onKindChanged();
    showCurrentRow();
    goToRow(row);
}

HostRow ConnectionManager::inputRow() const
{
    const QString kind = ui->kindCombo->currentText();
    HostRow row;
    row.type = kind;
    row.name = ui->nameEdit->text();
    row.host = ui->hostEdit->text();
    // Normalised, so an empty or non-numeric port is stored as "0".
    row.port = QString::number(parseConnectionPort(ui->portEdit->text()));
    row.login = ui->userEdit->text();
    // Worked out before any row is touched, so a missing key leaves the table as it was.
    row.password = ui->savePasswordCheck->isChecked() ? protectStoredPassword(ui->passwordEdit->text()) : QString();
    row.charset = ui->charsetEdit->text();
    row.database = isFileKind(kind) ? ui->databaseFileEdit->text() : ui->databaseCombo->currentText();
    return row;
}

bool ConnectionManager::checkNameInput()
{
    const QString name = ui->nameEdit->text();
    QString problem;
    if (name.trimmed().isEmpty()) {
        problem = languageTexts->value("dcon_c3");
    } else {
        db::Query *list = dataModule->hostsTable;
        // Also true on an empty list, where there is no stored row to compare with.
        const bool newRow = list->state() == db::Dataset::State::Insert || list->isEmpty();
        const HostRow current = newRow ? HostRow() : hosts::rowAt(*list, list->recNo());
        // An edited row passes itself, so keeping its own name is no clash; a new row is checked
        // against all rows.
        if (nameTakenByAnotherRow(hosts::all(), name, newRow ? nullptr : &current))
            problem = formatPercentS(languageTexts->value("dcon_c4"), {name.trimmed()});
    }
    if (problem.isEmpty())
        return true;
    showWarning(problem);
    ui->nameEdit->setFocus();
    ui->nameEdit->selectAll();
    return false;
}

bool ConnectionManager::checkPortInput()
{
    if (isAcceptablePortText(ui->portEdit->text()))
        return true;
    showWarning(languageTexts->value("dcon_c2"));
    ui->portEdit->setFocus();
    ui->portEdit->selectAll();
    return false;
}

void ConnectionManager::onSave()
{
    saveInputs();
}

bool ConnectionManager::saveInputs()
{
    // The port is checked only after the name passes, so at most one warning shows.
    if (!checkNameInput() || !checkPortInput())
        return false;
    // The port input is rewritten in its normalised form before the row is built from it.
    ui->portEdit->setText(shownPortText(QString::number(parseConnectionPort(ui->portEdit->text()))));
    db::Query *list = dataModule->hostsTable;
    const int row = list->recNo();
    HostRow saved = inputRow();
    // A row started with New (or on an empty list) is added; otherwise the current row changes.
    if (list->state() == db::Dataset::State::Insert || list->isEmpty()) {
        // The dataset's pending row is dropped and the row goes in through hosts::insert instead.
        abandonPendingRow();
        hosts::insert(saved);
    } else {
        const HostRow stored = hosts::rowAt(*list, row);
        // The inputs carry no collation, so the stored one is kept.
        saved.collation = stored.collation;
        hosts::update(stored, saved);
    }
    reopenList();
    if (operation == QLatin1String("I"))
        operation = QStringLiteral("E");
    if (!ui->newButton->isEnabled())
        ui->newButton->setEnabled(true);
    onKindChanged();
    // The row just saved stays current, wherever its name now sorts it.
    const int position = hosts::find(*list, saved);
    if (position >= 0)
        list->setRecNo(position);
    else
        goToRow(row);
    rememberShownInputs();
    return true;
}

void ConnectionManager::onTest()
{
    if (!checkPortInput())
        return;
    QString portText;
    testConnection(inputValues(), &portText);
    // Written back only when the sequence got as far as its settings; a null text leaves the input
    // untouched.
    if (!portText.isNull())
        ui->portEdit->setText(shownPortText(portText));
}

void ConnectionManager::onDatabaseInputEntered()
{
    QString portText;
    const std::optional<QStringList> names = listServerDatabases(inputValues(), &portText);
    if (!portText.isNull())
        ui->portEdit->setText(shownPortText(portText));
    if (!names)
        return;
    // The typed text is kept across the refill, and a blank one becomes empty.
    const QString typed = ui->databaseCombo->currentText();
    ui->databaseCombo->clear();
    ui->databaseCombo->addItems(*names);
    ui->databaseCombo->setEditText(typed.trimmed().isEmpty() ? QString() : typed);
}

void ConnectionManager::onConnect()
{
    if (!checkPortInput())
        return;
    try {
        connectSharedConnection(inputValues(), ConnectSite::ManagerConnect, [this](const ConnectionSettings &settings) {
            // writePortBack comes from connectionSettingsFor, so the rule for which sites write
            // the port back stays in one place.
            if (settings.writePortBack)
                ui->portEdit->setText(shownPortText(settings.portText));
        });
        showInformation(languageTexts->value("dcon_c1"));
        {
            WaitCursor cursor;
            // After a successful connect, a stored password still in plain form is protected; this
            // block's hourglass covers the table update.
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
    db::Query *list = dataModule->hostsTable;
    // Only a stored, current row is touched; a pending row has nothing stored yet.
    if (queryEditing() || list->isEmpty() || list->recNo() < 0)
        return;
    const HostRow stored = hosts::rowAt(*list, list->recNo());
    if (!isPlainStoredPassword(stored.password))
        return;
    try {
        HostRow changed = stored;
        changed.password = protectStoredPassword(stored.password);
        hosts::update(stored, changed);
        reopenList();
        // Found again by its new values after the reopen; if it is not found, row 0 becomes
        // current.
        list->setRecNo(qMax(0, hosts::find(*list, changed)));
    } catch (const std::exception &) {
        // The connection is open; the plain value stays and is protected on a later save.
    }
}

void ConnectionManager::onCreateDatabase()
{
    {
        // Scoped so the temporary connection is freed before the inputs are refreshed below.
        TemporaryConnection connection;
        // The shared currentConnectionKind is set to the MySQL kind and handed to the dialog.
        currentConnectionKind = KindMySql;
        connection->setProtocol(QStringLiteral("mysql-5"));
        connection->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
        // The new database goes on the server of the connection the inputs show.
        const ConnectionSettings server = connectionSettingsFor(inputValues(), ConnectSite::CreateDatabase);
        // The CreateDatabase site never prompts, so server carries the typed password, which may
        // be empty.
        openCreateDatabaseDialog(this, currentConnectionKind, &server);
    }
    // Refreshes the database input from the current row after the dialog closes.
    onKindChanged();
}

void ConnectionManager::onCancel()
{
    reject();
}

void ConnectionManager::onGridDoubleClick()
{
    ui->connectButton->click();
}

bool ConnectionManager::handleKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While a row is new or being edited, Enter goes on to the focused control instead of
        // connecting.
        if (queryEditing())
            return false;
        ui->connectButton->click();
        return true;
    case Qt::Key_Escape:
        // Escape closes the dialog without asking about unsaved inputs.
        reject();
        return true;
    default:
        return false;
    }
}

bool ConnectionManager::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Only widgets in this dialog's own window are handled; events from other windows pass
    // through.
    if (widget && widget->window() == this) {
        if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
            return true;
        // Entering the database combo from another control fetches the server's database names;
        // returning from its own list or to the window does not.
        if (event->type() == QEvent::FocusIn && watched == ui->databaseCombo && entersFromOutside(event))
            onDatabaseInputEntered();
    }
    return QDialog::eventFilter(watched, event);
}
