#pragma once
// Connection kinds: the display names stored in the column "tipo" of "hosts", their
// access-layer protocol, their family (`serverFamily`), and how every place that opens a server
// connection configures it from a kind and the connection's values.
//
// The configuration is one pure function (connectionSettingsFor) and one step that applies its
// result to a db::Connection. Each place that connects picks its ConnectSite; the differences
// between the places live in the pure function. The sequence around them (prompt, open,
// after-connect) is in ConnectSequence.h.
//
//   const ConnectionSettings s = connectionSettingsFor(values, ConnectSite::ManagerTest);
//   applyConnectionSettings(connection, s);   // every setting, none left from before
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// Which input the manager shows for a kind's database.
enum class DatabaseInput { Name, FilePath };

struct ConnectionKind {
    QString name;            // display name, e.g. "MySQL 5.x / MariaDB 5.x"
    QString protocol;        // access-layer protocol, e.g. "mysql-5"
    QString family;          // `serverFamily`: "mysql", "postgresql", "firebird" or "sqlite"
    DatabaseInput databaseInput;
    QString defaultDatabase; // used when no database is given; empty: none is set
    int defaultPort;         // used when no port is given; 0 for the file kinds
};

// The seventeen kinds, in the order of the manager's list.
const QList<ConnectionKind> &connectionKinds();
// The kind whose name equals `name` exactly (case-sensitive), or nullptr.
const ConnectionKind *findConnectionKind(const QString &name);
// The family text of a kind, "" for a kind in no row.
QString familyOfKind(const QString &name);
// True for the eleven kinds whose database is a file path (Firebird, InterBase, SQLite).
bool isFileKind(const QString &name);

// The places that open a connection; they differ in the details listed at ConnectionSettings.
enum class ConnectSite {
    ManagerConnect,      // connection manager, Connect: `serverConnection`, the manager's inputs
    ManagerTest,         // connection manager, Test: a temporary connection
    ManagerDatabaseList, // connection manager, filling the database combo: a temporary connection
    ConnectionsGrid,     // main window's connections grid: `serverConnection`, a stored "hosts" row
    CreateDatabase,      // create-database dialogs: a temporary connection, the dialog's inputs
};

// The values a connection is configured from: the manager's inputs or a stored "hosts" row.
// `database` is the text of the database input that is shown (name or file path) or "banco".
struct ConnectionValues {
    QString kind;
    QString host;
    QString port;
    QString user;
    QString password;
    QString charset;
    QString database;
};

// The port text as a decimal integer; empty or not a number gives 0.
int parseConnectionPort(const QString &text);

// The database a connection of this kind opens for the given name or file path: the text when
// it is not blank, else the kind's default ("" for the kinds without one).
QString databaseToOpen(const QString &kind, const QString &database);

// What applyConnectionSettings sets, worked out without touching any connection. Every setting
// has a value: what the values do not give is the default, never what a connection held before.
struct ConnectionSettings {
    QString family;             // "" for an unknown kind
    QString protocol;           // "" for an unknown kind: opening then fails
    int port = 0;               // the given port; the family's default port when none is given
    QString portText;           // the parsed port as text ("0" for none), for the sites that write it back
    bool writePortBack = false; // the manager's three sites write portText into the port input
    QString clientCharset;      // "" (the given text is blank): the client's default
    QString host;
    QString user;
    QString password;
    QString database;           // "": none
    bool autoCommit = true;     // test and database list switch auto-commit off
};

// The configuration for a kind and its values at one site. Pure: the password prompt is not
// part of it (pass the prompted password in values.password).
ConnectionSettings connectionSettingsFor(const ConnectionValues &values, ConnectSite site);

// True when this site asks for the password: it is blank after trimming, the kind does not
// contain "SQLite" and the site is neither the database list nor a create-database dialog.
bool needsPasswordPrompt(const ConnectionValues &values, ConnectSite site);
// values.password, or, when needsPasswordPrompt, the answer of the masked input box
// (caption "senha", prompt "digite_senha"); "" when the box is cancelled.
QString passwordWithPrompt(const ConnectionValues &values, ConnectSite site);

// Puts the connection back to a new connection's state (closing it when it is open), then sets
// in this order: protocol, read-committed isolation, port, client character set, host, user,
// password, database, auto-commit. No extra properties.
void applyConnectionSettings(db::Connection &connection, const ConnectionSettings &settings);

// Runs sql::mysqlSessionScript() through runStatementScript on its worker thread (no sound). A failure has
// been shown by runStatementScript; the connection stays open. Used alone after a database switch.
bool runMySqlSessionSettings();
