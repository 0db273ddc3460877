/*
 * Helpers shared by the create-database dialogs. openCreateDatabaseDialog picks a dialog by
 * testing the connection kind for substrings. registerCreatedDatabase inserts a "hosts" row, then
 * reads the list again and keeps its row number. The last two helpers keep the collation combo and
 * the save-password box in step with the choices they depend on.
 */
#include "connections/CreateDatabase.h"

#include "connections/ConnectionKinds.h"
#include "connections/CreateDatabaseCharsets.h"
#include "connections/HostStore.h"
#include "connections/CreateFirebirdDatabaseDialog.h"
#include "connections/CreateMySqlDatabaseDialog.h"
#include "connections/CreatePostgresDatabaseDialog.h"
#include "connections/CreateSqliteDatabaseDialog.h"
#include "core/DataModule.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// The dialog lives on the stack, so it is destroyed as soon as exec returns; only Accepted counts
// as true.
template <typename Dialog>
bool runDialog(QWidget *parent)
{
    Dialog dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

bool openCreateDatabaseDialog(QWidget *parent, const QString &connectionKind, const ConnectionSettings *server)
{
    // The tests run in this order and are substring matches, so a kind naming several engines gets
    // the first one that matches. Only the MySQL dialog receives the server values.
    if (connectionKind.contains(QLatin1String("MySQL"))) {
        CreateMySqlDatabaseDialog dialog(parent);
        // With no server, or a host that is blank after trimming, the dialog keeps its own
        // defaults.
        if (server && !server->host.trimmed().isEmpty())
            dialog.fillServerInputs(server->host, server->user, server->password, server->port);
        return dialog.exec() == QDialog::Accepted;
    }
    if (connectionKind.contains(QLatin1String("PostgreSQL")))
        return runDialog<CreatePostgresDatabaseDialog>(parent);
    if (connectionKind.contains(QLatin1String("Firebird")) || connectionKind.contains(QLatin1String("Interbase")))
        return runDialog<CreateFirebirdDatabaseDialog>(parent);
    if (connectionKind.contains(QLatin1String("SQLite")))
        return runDialog<CreateSqliteDatabaseDialog>(parent);
    return false;
}

void registerCreatedDatabase(const HostRow &row)
{
    db::Query *list = dataModule->hostsTable;
    // A closed list records -1 and gets no row restored, but close and open below run either way,
    // so the list always ends up open.
    const int position = list->isOpen() ? list->recNo() : -1;
    hosts::insert(row);
    // Closing and opening reads the list again, so the inserted row shows up and the order may
    // change.
    list->close();
    list->open();
    // The old row number is clamped to the last row. For example, position 7 with 5 rows goes to
    // row 4.
    if (position >= 0 && list->rowCount() > 0)
        list->setRecNo(qMin(position, list->rowCount() - 1));
}

void fillCollationList(QComboBox *collations, const QStringList &pairs, const QString &charset)
{
    // Clearing drops the previous character set's collations. The empty first item then lets the
    // user name no collation.
    collations->clear();
    collations->addItem(QString());
    collations->addItems(collationsOf(pairs, charset));
}

void followRegisterBox(const QCheckBox *registerBox, QCheckBox *savePassword)
{
    savePassword->setEnabled(registerBox->isChecked());
    // Unticking also clears the box, so a disabled box never keeps a stale tick.
    if (!registerBox->isChecked())
        savePassword->setChecked(false);
}
