/*
 * Builds the main window's drop scripts by quoting each name for the family and ending every
 * statement with CR LF through lines. perName serves drops by name alone, and alterTable wraps a
 * per-name clause in ALTER TABLE for MySQL and Firebird. withCommit adds SQLite's COMMIT line
 * after either. typeWord supplies the kind keyword for the single MySQL DROP statements.
 */
#include "sql/DropStatements.h"

#include <functional>

namespace sql {

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString lines(const QStringList &statements)
{
    // Every statement, the last included, is followed by CR LF; an empty list gives an empty
    // string.
    QString script;
    for (const QString &statement : statements)
        script += statement + CrLf;
    return script;
}

// The schema scripts of SQLite end the connection's open transaction.
QString withCommit(Family family, QString script)
{
    if (family == Family::SQLite)
        script += CrLf + QStringLiteral("COMMIT;") + CrLf;
    return script;
}

QString perName(Family family, const QStringList &names, const QString &head)
{
    QStringList statements;
    for (const QString &name : names)
        statements << head + quoteIdentifier(family, name) + QLatin1Char(';');
    return lines(statements);
}

// The ALTER TABLE statements of fields, keys and foreign keys: MySQL and Firebird only.
QString alterTable(Family family, const QString &table, const QStringList &names,
                   const std::function<QString(const QString &name)> &clause)
{
    // PostgreSQL and SQLite get no statements, but SQLite still gets its COMMIT line, so the
    // result is empty only for PostgreSQL and unknown families.
    if (family != Family::MySQL && family != Family::Firebird)
        return withCommit(family, QString());
    QStringList statements;
    for (const QString &name : names)
        statements << QStringLiteral("ALTER TABLE ") + quoteIdentifier(family, table) + QLatin1Char(' ')
                          + clause(name) + QLatin1Char(';');
    return withCommit(family, lines(statements));
}

QString typeWord(ObjectType type)
{
    switch (type) {
    case ObjectType::Table:
        return QStringLiteral("TABLE");
    case ObjectType::View:
        return QStringLiteral("VIEW");
    case ObjectType::Procedure:
        return QStringLiteral("PROCEDURE");
    case ObjectType::Function:
        return QStringLiteral("FUNCTION");
    case ObjectType::Trigger:
        return QStringLiteral("TRIGGER");
    case ObjectType::Event:
        return QStringLiteral("EVENT");
    }
    // A value outside the six enumerators gets an empty word.
    return {};
}

} // namespace

QString dropTablesScript(Family family, const QStringList &tables)
{
    return withCommit(family, perName(family, tables, QStringLiteral("DROP TABLE ")));
}

QString dropViewsScript(Family family, const QStringList &views)
{
    return withCommit(family, perName(family, views, QStringLiteral("DROP VIEW ")));
}

QString dropRoutinesScript(Family family, const QList<RoutineRef> &routines)
{
    QStringList statements;
    for (const RoutineRef &routine : routines) {
        // MySQL takes the kind from routine.type through dropStatementMySql, Firebird drops every
        // routine as a procedure, and PostgreSQL appends the argument list so the function is
        // named by its signature; other families add nothing.
        switch (family) {
        case Family::MySQL:
            statements << dropStatementMySql(routineType(routine.type), routine.name);
            break;
        case Family::Firebird:
            statements << QStringLiteral("DROP PROCEDURE ") + quoteIdentifier(family, routine.name) + QLatin1Char(';');
            break;
        case Family::PostgreSQL:
            statements << QStringLiteral("DROP FUNCTION ") + quoteIdentifier(family, routine.name) + QLatin1Char('(')
                              + routine.arguments + QStringLiteral(");");
            break;
        default:
            break;
        }
    }
    return lines(statements);
}

QString dropTriggersScript(Family family, const QList<TriggerRef> &triggers)
{
    QStringList statements;
    for (const TriggerRef &trigger : triggers) {
        QString statement = QStringLiteral("DROP TRIGGER ") + quoteIdentifier(family, trigger.name);
        // Only PostgreSQL ties the trigger to its table with ON; the other families drop it by
        // name alone.
        if (family == Family::PostgreSQL)
            statement += QStringLiteral(" ON ") + quoteIdentifier(family, trigger.table);
        statements << statement + QLatin1Char(';');
    }
    return withCommit(family, lines(statements));
}

QString dropEventsScript(const QStringList &events)
{
    // No withCommit here, so no family gets a COMMIT line.
    return perName(Family::MySQL, events, QStringLiteral("DROP EVENT "));
}

QString dropFieldsScript(Family family, const QString &table, const QStringList &fields)
{
    // MySQL writes DROP COLUMN; Firebird, the only other family alterTable builds statements for,
    // writes DROP and the column.
    const QString drop = family == Family::MySQL ? QStringLiteral("DROP COLUMN ") : QStringLiteral("DROP ");
    return alterTable(family, table, fields,
                      [family, &drop](const QString &field) { return drop + quoteIdentifier(family, field); });
}

QString dropKeysScript(Family family, const QString &table, const QStringList &keys)
{
    // Firebird has no ALTER TABLE ... DROP INDEX: its indexes are dropped on their own.
    if (family == Family::Firebird)
        return perName(family, keys, QStringLiteral("DROP INDEX "));
    return alterTable(family, table, keys, [family](const QString &key) {
        // Only the exact, case-sensitive name "PRIMARY" is the primary key; "primary" is dropped
        // as an index.
        if (family == Family::MySQL && key == QLatin1String("PRIMARY"))
            return QStringLiteral("DROP PRIMARY KEY");
        return QStringLiteral("DROP INDEX ") + quoteIdentifier(family, key);
    });
}

QString dropForeignKeysScript(Family family, const QString &table, const QStringList &constraints)
{
    // Firebird drops a foreign key as the constraint it is; DROP FOREIGN KEY is MySQL's.
    const QString drop = family == Family::Firebird ? QStringLiteral("DROP CONSTRAINT ") : QStringLiteral("DROP FOREIGN KEY ");
    return alterTable(family, table, constraints,
                      [family, &drop](const QString &constraint) { return drop + quoteIdentifier(family, constraint); });
}

QString deleteAllRowsScript(Family family, const QString &table)
{
    QString script = QStringLiteral("DELETE FROM ") + quoteIdentifier(family, table);
    // Only SQLite gets a semicolon here, because its COMMIT line follows.
    if (family == Family::SQLite)
        script += QStringLiteral(";") + CrLf + QStringLiteral("COMMIT;");
    return script;
}

ObjectType routineType(const QString &kind)
{
    // Trimmed and compared in any case, so " function " counts as FUNCTION; anything else, empty
    // text included, is PROCEDURE.
    return kind.trimmed().compare(QLatin1String("FUNCTION"), Qt::CaseInsensitive) == 0 ? ObjectType::Function
                                                                                       : ObjectType::Procedure;
}

QString dropStatementMySql(ObjectType type, const QString &name)
{
    // Backquotes with quoteMySqlName whatever the server, and ends with ';' but no CR LF.
    return QStringLiteral("DROP ") + typeWord(type) + QLatin1Char(' ') + quoteMySqlName(name) + QLatin1Char(';');
}

QString dropIfExistsStatementMySql(ObjectType type, const QString &name)
{
    // Has the same shape as dropStatementMySql, with " IF EXISTS" between the kind and the name:
    // DROP VIEW IF EXISTS `v`;
    return QStringLiteral("DROP ") + typeWord(type) + QStringLiteral(" IF EXISTS ") + quoteMySqlName(name)
           + QLatin1Char(';');
}

} // namespace sql
