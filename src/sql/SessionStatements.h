#pragma once
// Session statements: what the program reads of a session's variables, the settings it gives
// a MySQL session, and the transaction statements around a script of each family.
//
//   const sql::TransactionStatements t = sql::transactionStatements(TipoBanco);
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

// The statements that open and close the transaction of a script, for a family as `TipoBanco`
// names it ("mysql", "postgresql", "sqlite", "firebird"); known is false for any other text.
struct TransactionStatements {
    bool known = false;
    QStringList head;
    QStringList tail;
};
TransactionStatements transactionStatements(const QString &family);

} // namespace sql
