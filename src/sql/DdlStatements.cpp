/*
 * Builds MySQL-family statements that read one object's definition, each a SHOW CREATE verb
 * followed by the name backquoted with quoteMySqlName. A further query asks the server for a
 * view's .frm file through LOAD_FILE, building the path on the server side.
 */
#include "sql/DdlStatements.h"

namespace sql {

QString showCreateTableStatement(const QString &table)
{
    return QStringLiteral("SHOW CREATE TABLE ") + quoteMySqlName(table);
}

QString showCreateViewStatement(const QString &view)
{
    return QStringLiteral("SHOW CREATE VIEW ") + quoteMySqlName(view);
}

QString showCreateRoutineStatement(const QString &routine, bool isFunction)
{
    // isFunction chooses only the verb; the name is quoted the same way for both.
    return (isFunction ? QStringLiteral("SHOW CREATE FUNCTION ") : QStringLiteral("SHOW CREATE PROCEDURE "))
           + quoteMySqlName(routine);
}

QString showCreateTriggerStatement(const QString &trigger)
{
    return QStringLiteral("SHOW CREATE TRIGGER ") + quoteMySqlName(trigger);
}

QString showCreateEventStatement(const QString &event)
{
    return QStringLiteral("SHOW CREATE EVENT ") + quoteMySqlName(event);
}

QString viewDefinitionFileStatement(const QString &view, const QuoteLiteral &literal)
{
    // The path is datadir, or basedir plus data/ when datadir is NULL, then the current database,
    // '/', the view name and '.frm'; both names are converted to the filename encoding and cast to
    // binary. For datadir /d/, database shop and view v this gives /d/shop/v.frm.
    return QStringLiteral("SELECT LOAD_FILE(CONCAT(IFNULL(@@GLOBAL.datadir, CONCAT(@@GLOBAL.basedir, ")
           + literal(QStringLiteral("data/"))
           + QStringLiteral(")), CAST(CONVERT(DATABASE() USING filename) AS BINARY), '/', CAST(CONVERT(")
           + literal(view) + QStringLiteral(" USING filename) AS BINARY), '.frm'))");
}

} // namespace sql
