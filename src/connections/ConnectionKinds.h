#pragma once
// Connection kinds: the display names stored in the column "tipo" of "hosts", their
// access-layer protocol, their family (`TipoBanco`), and how every place that opens a server
// connection configures it from a kind and the connection's values.
//
// The configuration is one pure function (connectionSettingsFor) plus two small steps around
// it: the password prompt before, applying the settings to a db::Connection after. Each place
// that connects picks its ConnectSite; the differences between the places live in the pure
// function, not in the callers.
//
// Usage, connecting the shared connection from the manager's inputs:
//
//   ConnectionValues v{cbTipo->currentText(), edHost->text(), edPorta->text(), edLogin->text(),
//                      edSenha->text(), edCharset->text(), shownDatabaseInputText};
//   v.password = passwordWithPrompt(v, ConnectSite::ManagerConnect); // before anything else
//   QApplication::setOverrideCursor(Qt::WaitCursor);
//   try {
//       const ConnectionSettings s = connectionSettingsFor(v, ConnectSite::ManagerConnect);
//       edPorta->setText(s.portText);            // the manager writes the parsed port back
//       applyConnectionSettings(*Conexao, s);
//       Conexao->connect();                      // throws db::SqlException
//       applyAfterConnectSettings(s.family, v.kind);
//   } catch (const db::SqlException &e) {
//       QApplication::restoreOverrideCursor();
//       showConnectFailure(e.message());         // "erro_conectar"
//   }
//
// Or the whole manager test in one call: testConnection(v) (prompt, ConexaoTemporaria, open,
// close, "dcon_c1" or "erro_conectar").
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

// Which input the manager shows for a kind's database.
enum class DatabaseInput { Name, FilePath };

struct ConnectionKind {
    QString name;            // display name, e.g. "MySQL 5.x / MariaDB 5.x"
    QString protocol;        // access-layer protocol, e.g. "mysql-5"
    QString family;          // `TipoBanco`: "mysql", "postgresql", "firebird" or "sqlite"
    DatabaseInput databaseInput;
    QString defaultDatabase; // used when no database is given; empty: none is set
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
    ManagerConnect,      // connection manager, Connect: `Conexao`, the manager's inputs
    ManagerTest,         // connection manager, Test: a temporary connection
    ManagerDatabaseList, // connection manager, filling the database combo: a temporary connection
    ConnectionsGrid,     // main window's connections grid: `Conexao`, a stored "hosts" row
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

// What applyConnectionSettings sets, worked out without touching any connection.
struct ConnectionSettings {
    QString family;                // "" for an unknown kind
    std::optional<QString> protocol; // unset for an unknown kind: the protocol stays as it was
    int port = 0;                  // 0: the port stays as it was
    QString portText;              // the parsed port as text, for the sites that write it back
    bool writePortBack = false;    // the manager's three sites write portText into the port input
    bool clearProperties = false;  // test and database list empty the extra properties
    std::optional<QString> clientCharset; // set when the given text is not blank
    QString host;
    QString user;
    QString password;
    std::optional<QString> database; // unset: no database is set
    std::optional<bool> autoCommit;  // test and database list switch auto-commit off
};

// The configuration for a kind and its values at one site. Pure: the password prompt is not
// part of it (pass the prompted password in values.password).
ConnectionSettings connectionSettingsFor(const ConnectionValues &values, ConnectSite site);

// True when this site asks for the password: it is blank after trimming, the kind does not
// contain "SQLite" and the site is not the database list.
bool needsPasswordPrompt(const ConnectionValues &values, ConnectSite site);
// values.password, or, when needsPasswordPrompt, the answer of the masked input box
// (caption "senha", prompt "digite_senha"); "" when the box is cancelled.
QString passwordWithPrompt(const ConnectionValues &values, ConnectSite site);

// Sets the connection in this order: protocol, read-committed isolation, port, extra
// properties emptied, client character set, host, user, password, database, auto-commit.
void applyConnectionSettings(db::Connection &connection, const ConnectionSettings &settings);

// Prompt (when the site asks), work out and apply. Returns the settings applied, so the caller
// has the family and the port text to write back. Main thread only.
ConnectionSettings configureConnection(db::Connection &connection, ConnectionValues values,
                                       ConnectSite site);

// Runs sql::mysqlSessionScript() through ExecutaSQL on its worker thread (no sound). A failure has
// been shown by ExecutaSQL; the connection stays open. Used alone after a database switch.
bool runMySqlSessionSettings();

// After `Conexao` opened: `Conectado` := "sim"; for "mysql" the session script; QueryAux,
// QueryMeta and ProcessadorSQL bound to `Conexao`; the processor's delimiter type for the
// family ("sqlite" and unknown families leave it); QueryMeta and QueryAux closed; `TipoBanco`
// := family, `TipoConexao` := kind. Main thread only.
void applyAfterConnectSettings(const QString &family, const QString &kind);

// The error box of a failed connect: "men_sistema" with "erro_conectar" and the message.
void showConnectFailure(const QString &exceptionMessage);

// The manager's Test: prompt, a new `ConexaoTemporaria` configured for ManagerTest, opened
// and closed at once, then the information "dcon_c1"; on failure the "erro_conectar" box.
// The temporary connection is freed in every case. Returns whether the open succeeded;
// portText (when given) receives the text to write back into the port input.
bool testConnection(const ConnectionValues &values, QString *portText = nullptr);

// The manager's database list: a new `ConexaoTemporaria` configured for ManagerDatabaseList,
// opened, its database names read, freed. No prompt, no message: nullopt on any failure.
std::optional<QStringList> listServerDatabases(const ConnectionValues &values,
                                               QString *portText = nullptr);
