/*
 * Builds the text of the databases list's statements: a schemata lookup by exact name, and a drop
 * script made of one statement per name, each ending with kEnd.
 */
#include "sql/DatabaseListStatements.h"

#include "sql/ExactNames.h"

namespace sql {

namespace {
const QString kEnd = QStringLiteral(";\r\n");
}

QString schemaRowStatement(const QString &database, const QuoteLiteral &literal)
{
    // sameName builds the comparison of SCHEMA_NAME with the database through the caller's literal
    // function.
    return QStringLiteral("select * from information_schema.schemata where ") + sameName(QStringLiteral("SCHEMA_NAME"), database, literal);
}

QString dropDatabasesScript(const QStringList &databases, Family family)
{
    QString script;
    if (family == Family::PostgreSQL)
        script = QStringLiteral("END TRANSACTION") + kEnd;
    // Every family but MySQL takes double quotes here, Firebird and unknown ones included.
    const Family quoting = family == Family::MySQL ? Family::MySQL : Family::PostgreSQL;
    // An empty list gives an empty script, or for PostgreSQL only the END TRANSACTION line.
    for (const QString &database : databases)
        script += QStringLiteral("DROP DATABASE ") + quoteIdentifier(quoting, database) + kEnd;
    return script;
}

} // namespace sql
