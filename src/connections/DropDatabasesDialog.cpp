/*
 * Drops the databases ticked in a check list on `serverConnection`. While a dialog lives it is
 * reachable through `activeDropDatabasesDialog`. onDrop collects the ticks, asks for confirmation
 * and builds one script for the server's family. It runs the script through the shared
 * `scriptProcessor` and counts the statements that ran. After a failure it reloads the list
 * through `reloadDatabases` and reports which databases were dropped and which remain, using that
 * count.
 */
#include "connections/DropDatabasesDialog.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/DataModule.h"
#include "db/Connection.h"
#include "db/ScriptProcessor.h"
#include "sql/DatabaseListStatements.h"
#include "ui_DropDatabasesDialog.h"

#include <QScopeGuard>
#include <QSet>

DropDatabasesDialog *activeDropDatabasesDialog = nullptr;

namespace {

// Maps the `serverFamily` text to the script family; any other text gives Unknown, which is still
// passed to dropDatabasesScript.
sql::Family familyOf(const QString &kind)
{
    if (kind == QLatin1String("mysql"))
        return sql::Family::MySQL;
    if (kind == QLatin1String("postgresql"))
        return sql::Family::PostgreSQL;
    if (kind == QLatin1String("sqlite"))
        return sql::Family::SQLite;
    if (kind == QLatin1String("firebird"))
        return sql::Family::Firebird;
    return sql::Family::Unknown;
}

// The schemas a MySQL-family server keeps for itself: dropping them breaks the server.
bool isServerOwnSchema(const QString &name)
{
    static const QStringList own = {QStringLiteral("mysql"), QStringLiteral("information_schema"),
                                    QStringLiteral("performance_schema"), QStringLiteral("sys")};
    // Only a server of the "mysql" family hides these names; for every other family the list
    // passes through whole.
    return serverFamily == QLatin1String("mysql") && own.contains(name);
}

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

DropDatabasesDialog::DropDatabasesDialog(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::DropDatabasesDialog>())
{
    ui->setupUi(this);
    // The dialog constructed last takes the global pointer.
    activeDropDatabasesDialog = this;
    connectHandler(ui->dropButton, &QPushButton::clicked, this, &DropDatabasesDialog::onDrop);
    connectHandler(ui->cancelButton, &QPushButton::clicked, this, &DropDatabasesDialog::onCancel);
    setUpWindow();
}

DropDatabasesDialog::~DropDatabasesDialog()
{
    // The pointer is cleared only when it still points here, so a newer dialog's registration
    // survives this one's destruction.
    if (activeDropDatabasesDialog == this)
        activeDropDatabasesDialog = nullptr;
}

void DropDatabasesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    onShown();
}

void DropDatabasesDialog::setUpWindow()
{
    setWindowTitle(languageTexts->value("ddbexc_titulo"));
    ui->promptLabel->setText(languageTexts->value("ddbexc_1"));
    ui->dropButton->setText(languageTexts->value("ddbexc_2"));
    ui->cancelButton->setText(languageTexts->value("ddbexc_3"));
}

void DropDatabasesDialog::onShown() {}

void DropDatabasesDialog::setDatabases(const QStringList &names)
{
    // The ticks are read before the list is cleared, so a reload keeps them by name; a ticked name
    // missing from the new list simply drops out.
    const QStringList ticked = tickedDatabases();
    const QSet<QString> keep(ticked.cbegin(), ticked.cend());
    ui->databasesList->clear();
    for (const QString &name : names) {
        // The server's own schemas are never offered, so they can never be ticked or dropped.
        if (isServerOwnSchema(name))
            continue;
        auto *item = new QListWidgetItem(name, ui->databasesList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(keep.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList DropDatabasesDialog::tickedDatabases() const
{
    QStringList names;
    for (int i = 0; i < ui->databasesList->count(); ++i) {
        const QListWidgetItem *item = ui->databasesList->item(i);
        if (item->checkState() == Qt::Checked)
            names << item->text();
    }
    return names;
}

void DropDatabasesDialog::onDrop()
{
    // 1.
    const QStringList databases = tickedDatabases();
    if (databases.isEmpty()) {
        showInformation(languageTexts->value("ddbexc_4"));
        return;
    }
    // 2. The question names what it drops.
    if (!askYesNo(languageTexts->value("ddbexc_5") + kCrLf + kCrLf + databases.join(kCrLf)))
        return;
    // 3.
    const sql::Family family = familyOf(serverFamily);
    const QString script = sql::dropDatabasesScript(databases, family);
    // The statements run in list order and stop at the first failure: the count of those that
    // ran tells which databases are gone.
    int executed = 0;
    // For PostgreSQL the script has one statement before the drops, and it is subtracted from the
    // executed count.
    const int beforeDrops = family == sql::Family::PostgreSQL ? 1 : 0;
    try {
        // 4. PostgreSQL drops outside a transaction block, with auto-commit off.
        serverConnection->setAutoCommit(family != sql::Family::PostgreSQL);
        // The guard puts auto-commit back on whenever the try block is left, whether normally or
        // by an exception.
        const auto autoCommit = qScopeGuard([] { serverConnection->setAutoCommit(true); });
        // 5.
        scriptProcessor->clear();
        scriptProcessor->setScript(script);
        // The callback adds one per executed statement; it captures `executed` by reference, so
        // the guard below removes it before that local goes out of scope.
        scriptProcessor->setAfterExecute([&executed](int, const QString &) { ++executed; });
        const auto noCounting = qScopeGuard([] { scriptProcessor->setAfterExecute({}); });
        WaitCursor cursor;
        scriptProcessor->execute();
    } catch (...) {
        // 6. The statements before the failing one have run: what the lists show follows the
        // server before the error says what failed.
        const QString message = currentFailureMessage();
        serverConnection->setAutoCommit(true);
        // The reload runs only when the caller supplied a callback; without one the list keeps
        // showing the names as they were.
        if (reloadDatabases) {
            try {
                setDatabases(reloadDatabases());
            } catch (...) {
                // The drop's own failure is the one to show.
            }
        }
        restoreDefaultCursor();
        // A worked case on PostgreSQL with 3 ticked: executed = 2 gives 2 - 1 = 1 dropped, so the
        // first name is reported as gone and the other two as remaining. qBound keeps the result
        // between 0 and the count ticked.
        const qsizetype dropped = qBound(qsizetype(0), qsizetype(executed - beforeDrops), databases.size());
        if (dropped == 0) {
            showError(systemFailureText(languageTexts->value("ddbexc_7"), message));
            return;
        }
        const QString separator = QStringLiteral(", ");
        showError(systemFailureText(languageTexts->value("ddbexc_8") + kCrLf
                                        + formatPercentS(languageTexts->value("ddbexc_9"), {databases.mid(0, dropped).join(separator)})
                                        + kCrLf
                                        + formatPercentS(languageTexts->value("ddbexc_10"), {databases.mid(dropped).join(separator)}),
                                    message));
        return;
    }
    // Success path: every statement ran, so the dialog closes with OK after the message.
    restoreDefaultCursor();
    showInformation(languageTexts->value("ddbexc_6"));
    accept();
}

void DropDatabasesDialog::onCancel()
{
    reject();
}
