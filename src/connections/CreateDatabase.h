#pragma once
// What the create-database dialogs share: the choice of the dialog by connection kind and the
// registration of a new database in "hosts".
//
//   TemporaryConnection temporary;            // the dialogs work on `temporaryConnection`
//   temporary->setProtocol("mysql-5");
//   openCreateDatabaseDialog(this, connectionKind);
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QWidget;
struct ConnectionSettings;
struct HostRow;

// Opens, modally, the dialog of the kind: containing "MySQL" the MySQL dialog, "PostgreSQL"
// the PostgreSQL dialog, "Firebird" or "Interbase" the Firebird / InterBase dialog, "SQLite"
// the SQLite dialog; nothing for any other kind. Returns whether the dialog ended with OK.
// `server` (when given and its host is not blank) fills the MySQL dialog's host, port, user
// and password instead of the dialog's own defaults.
bool openCreateDatabaseDialog(QWidget *parent, const QString &connectionKind,
                              const ConnectionSettings *server = nullptr);

// Stores the connection of a new database in "hosts"; `DataModule.hostsTable`, when open, is read again
// and keeps its row number.
void registerCreatedDatabase(const HostRow &row);

// The collation list of a character set: an empty first item (no collation is named), then
// the collations the table pairs with it.
void fillCollationList(QComboBox *collations, const QStringList &pairs, const QString &charset);

// The register box ticked enables the save-password box; unticked, unticks and disables it.
void followRegisterBox(const QCheckBox *registerBox, QCheckBox *savePassword);
