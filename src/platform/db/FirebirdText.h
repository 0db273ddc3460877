#pragma once
// Texts the Firebird driver works out before it talks to the server: the attach string, the
// transaction statements it carries out itself, the database-creation statement.
#include <QString>

namespace db::firebird {

// "host/port:path" for a server, "host:path" for its default port, the path alone for a local
// or embedded database.
QString attachString(const QString &host, int port, const QString &database);

// Statements that end or start a transaction. The driver runs these on its own transaction
// handle instead of sending them to the server.
enum class TransactionStatement {
    None,
    Commit,         // COMMIT [WORK]
    CommitRetain,   // COMMIT [WORK] RETAIN [SNAPSHOT]
    Rollback,       // ROLLBACK [WORK]
    RollbackRetain, // ROLLBACK [WORK] RETAIN [SNAPSHOT]
    SetTransaction, // SET TRANSACTION ...
};
// Leading blanks and comments and a trailing ';' are ignored; "ROLLBACK TO SAVEPOINT x" is None.
TransactionStatement transactionStatementOf(const QString &sql);

// True for CREATE DATABASE / CREATE SCHEMA, which runs without an attachment.
bool isCreateDatabase(const QString &sql);

// A CREATE DATABASE statement aimed at the attach string: the first string literal that
// names the connection's database is replaced by attach (when they differ), so a database
// given by its path on a server is created on that server.
QString createDatabaseStatement(const QString &statement, const QString &database, const QString &attach);

} // namespace db::firebird
