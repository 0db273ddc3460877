#pragma once
// Session statements: what the program reads of a session's variables, the settings it gives
// a MySQL session, and the transaction statements around a script of each family.
//
//   const sql::TransactionStatements t = sql::transactionStatements(serverFamily);
//   if (t.known) run(t.head.join('\n') + '\n' + script), then run(t.tail.join('\n'));
#include <QString>
#include <QStringList>

namespace sql {

// Variable_name / Value rows of version_comment and version.
QString serverVersionStatement();
// Variable_name / Value rows of the connection's and the database's charset and collation.
QString charsetVariablesStatement();

// The script that sets a MySQL session's and the server's time-out and packet size.
QString mysqlSessionScript();

// The statements that open and close the transaction of a script, for a family as `serverFamily`
// names it ("mysql", "postgresql", "sqlite", "firebird"); known is false for any other text.
struct TransactionStatements {
    bool known = false;
    QStringList head;
    QStringList tail;
};
TransactionStatements transactionStatements(const QString &family);

// What the SQL editor's script runner sends around a script of its own: PostgreSQL's script
// starts by ending a transaction left open; SQLite's runs as one text inside its transaction.
QString postgresqlEditorScript(const QString &script);
QString sqliteEditorScript(const QString &script);

// The id of the session (MySQL), and the statement that stops what that session is running
// without closing it.
QString connectionIdStatement();
QString killQueryStatement(qint64 connectionId);

} // namespace sql
