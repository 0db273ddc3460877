/*
 * Builds CREATE TABLE scripts for MySQL / MariaDB, Firebird and SQLite from a CreateTableDesign.
 * Each builder writes a header stamped from ScriptStamp, then one line per column ending in
 * ",\r\n", gathering keys, indexes and other trailing statements on the side. close() then either
 * adds the primary-key line or trims the last separator before the closing parenthesis. Type names
 * are compared case-sensitively, so only upper-case types get a size clause.
 */
#include "sql/CreateTableStatements.h"

#include "sql/DefaultValues.h"

#include <QStringList>

namespace sql {

namespace {

// close() and the Firebird index trimming count on this being exactly two characters.
const QString kBreak = QStringLiteral("\r\n");

QString rule()
{
    return QString(77, QLatin1Char('-'));
}

// A size or scale counts when it is neither empty nor "0".
bool given(const QString &value)
{
    return !value.isEmpty() && value != QLatin1String("0");
}

// Exact, case-sensitive comparison: "INT" matches, "int" does not.
bool oneOf(const QString &type, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (type == QLatin1String(name))
            return true;
    return false;
}

// The MySQL and SQLite header: four lines each starting "-- ": the rule, the program title, date
// and time joined by a blank, and the rule again.
QString dashHeader(const ScriptStamp &stamp)
{
    return QStringLiteral("-- ") + rule() + kBreak + QStringLiteral("-- Software: ") + stamp.title + kBreak
           + QStringLiteral("-- Date/Time: ") + stamp.date + QLatin1Char(' ') + stamp.time + kBreak
           + QStringLiteral("-- ") + rule() + kBreak;
}

// Ends the column part: the primary-key clause and ")", or the last ",\r\n" replaced by "\r\n)".
void close(QString &script, const QStringList &primaryKey)
{
    // With a primary key, the last column or key line keeps its comma because the PRIMARY KEY line
    // follows it.
    if (!primaryKey.isEmpty()) {
        script += QStringLiteral("  PRIMARY KEY(") + primaryKey.join(QLatin1Char(',')) + QLatin1Char(')') + kBreak
                  + QLatin1Char(')');
        return;
    }
    // Removes the three characters ",\r\n" of the last line, e.g. "  `id` INT(11),\r\n" becomes "
    // `id` INT(11)" before "\r\n)" is added.
    script.chop(3);
    script += kBreak + QLatin1Char(')');
}

// Integer, CHAR and BINARY types take only the size; REAL, DOUBLE, FLOAT, DECIMAL and NUMERIC take
// (size,scale) when both are given, and DECIMAL and NUMERIC fall back to (size). E.g. DECIMAL 10
// and 2 gives "(10,2)", DECIMAL 10 and 0 gives "(10)", and DOUBLE with only size 10 gives nothing.
QString mysqlSizeClause(const CreateTableColumn &column)
{
    const QString &type = column.type;
    const QString &s = column.size;
    const QString &d = column.scale;
    if (oneOf(type, {"BIT", "TINYINT", "SMALLINT", "MEDIUMINT", "INT", "INTEGER", "BIGINT", "CHAR", "BINARY"})
        && given(s))
        return QLatin1Char('(') + s + QLatin1Char(')');
    if (oneOf(type, {"REAL", "DOUBLE", "FLOAT", "DECIMAL"}) && given(s) && given(d))
        return QLatin1Char('(') + s + QLatin1Char(',') + d + QLatin1Char(')');
    if (type == QLatin1String("DECIMAL") && given(s))
        return QLatin1Char('(') + s + QLatin1Char(')');
    if (type == QLatin1String("NUMERIC") && given(s) && given(d))
        return QLatin1Char('(') + s + QLatin1Char(',') + d + QLatin1Char(')');
    if (type == QLatin1String("NUMERIC") && given(s))
        return QLatin1Char('(') + s + QLatin1Char(')');
    if (oneOf(type, {"VARCHAR", "VARBINARY"}))
        return QLatin1Char('(') + s + QLatin1Char(')');
    return {};
}

// Key names keep the field name without its backquotes, then pass the quoting like any name.
QString mysqlKeyName(const char *prefix, const QString &table, const QString &field)
{
    // For prefix "uk_", table clientes and field id this gives uk_clientes_id, quoted once as a
    // whole.
    QString bare = field;
    bare.remove(QLatin1Char('`'));
    return quoteMySqlName(QLatin1String(prefix) + table + QLatin1Char('_') + bare);
}

// Firebird auto-increment for the quoted table t and field f: generator GEN_<t>_ID and a BEFORE
// INSERT trigger <t>_BI. A NULL field takes the generator's next value; a given value above the
// generator's current one advances the generator to it. SET TERM swaps the terminator to !! so the
// trigger body's semicolons stay inside it.
QString firebirdIdentityBlock(const QString &t, const QString &f)
{
    const QString gen = QStringLiteral("GEN_") + t + QStringLiteral("_ID");
    const QStringList lines = {
        QStringLiteral("CREATE GENERATOR ") + gen + QLatin1Char(';'),
        QString(),
        QStringLiteral("SET TERM !! ;"),
        QStringLiteral("CREATE TRIGGER ") + t + QStringLiteral("_BI FOR ") + t,
        QStringLiteral("ACTIVE BEFORE INSERT POSITION 0 "),
        QStringLiteral("AS "),
        QStringLiteral("DECLARE VARIABLE V_TEMP DECIMAL(18,0);"),
        QStringLiteral("BEGIN "),
        QStringLiteral("  IF (NEW.") + f + QStringLiteral(" IS NULL) THEN "),
        QStringLiteral("    NEW.") + f + QStringLiteral(" = GEN_ID(") + gen + QStringLiteral(", 1);"),
        QStringLiteral("  ELSE"),
        QStringLiteral("  BEGIN "),
        QStringLiteral("    V_TEMP = GEN_ID(") + gen + QStringLiteral(", 0);"),
        QStringLiteral("    IF (V_TEMP < NEW.") + f + QStringLiteral(") THEN "),
        QStringLiteral("      V_TEMP = GEN_ID(") + gen + QStringLiteral(", NEW.") + f + QStringLiteral(" - V_TEMP);"),
        QStringLiteral("  END "),
        QStringLiteral("END!!"),
        QStringLiteral("SET TERM ; !!"),
    };
    return kBreak + kBreak + lines.join(kBreak);
}

} // namespace

// Order of the script: the column lines, then the UNIQUE KEY and KEY lines gathered in keys, then
// the primary key through close(), then ENGINE=, COLLATE= and COMMENT=.
QString mysqlCreateTable(const CreateTableDesign &design, const ScriptStamp &stamp, const QuoteLiteral &literal)
{
    QString script = dashHeader(stamp);
    // Without IF NOT EXISTS: a name already taken is the server's error, not a silent no-op.
    script += QStringLiteral("CREATE TABLE ") + quoteMySqlName(design.table) + QStringLiteral(" (") + kBreak;
    QStringList primaryKey;
    QString keys;
    // AUTO_INCREMENT goes on the first column marked ai only; later ai marks are ignored.
    bool autoIncrementWritten = false;
    for (const CreateTableColumn &column : design.columns) {
        const QString name = quoteMySqlName(column.name);
        QString line = QStringLiteral("  ") + name + QLatin1Char(' ') + column.type + mysqlSizeClause(column);
        if (!column.attributes.isEmpty())
            line += QLatin1Char(' ') + column.attributes;
        if (column.nn)
            line += QStringLiteral(" NOT NULL");
        if (column.ai && !autoIncrementWritten) {
            line += QStringLiteral(" AUTO_INCREMENT");
            autoIncrementWritten = true;
        }
        if (!column.collation.isEmpty())
            line += QStringLiteral(" COLLATE ") + column.collation;
        // The default is rendered by mysqlDefaultValue with the column's type; collation and
        // attributes go in verbatim.
        if (!column.defaultValue.isEmpty())
            line += QStringLiteral(" DEFAULT ") + mysqlDefaultValue(column.defaultValue, column.type, literal);
        if (!column.comment.isEmpty())
            line += QStringLiteral(" COMMENT ") + literal(column.comment);
        script += line + QLatin1Char(',') + kBreak;
        // Key lines end in ",\r\n" like column lines, so close() trims or keeps the last one the
        // same way.
        if (column.uk)
            keys += QStringLiteral("  UNIQUE KEY ") + mysqlKeyName("uk_", design.table, column.name) + QLatin1Char('(')
                    + name + QStringLiteral("),") + kBreak;
        if (column.indx)
            keys += QStringLiteral("  KEY ") + mysqlKeyName("indx_", design.table, column.name) + QLatin1Char('(') + name
                    + QStringLiteral("),") + kBreak;
        // Primary-key columns keep grid order: `a` then `b` gives PRIMARY KEY(`a`,`b`).
        if (column.pk)
            primaryKey << name;
    }
    script += keys;
    close(script, primaryKey);
    script += QStringLiteral(" ENGINE=") + design.engine;
    if (!design.collation.isEmpty())
        script += QStringLiteral(" COLLATE=") + design.collation;
    // A comment of only blanks writes no COMMENT= option; a real one goes on its own line.
    if (!design.comment.trimmed().isEmpty())
        script += kBreak + QStringLiteral("COMMENT=") + literal(design.comment);
    return script + QLatin1Char(';');
}

QString firebirdCreateTable(const CreateTableDesign &design, const ScriptStamp &stamp)
{
    const auto q = [](const QString &name) { return quoteIdentifier(Family::Firebird, name); };
    const QString table = q(design.table);
    QString script = QStringLiteral("/* ") + rule() + kBreak + QStringLiteral("Software: ") + stamp.title + kBreak
                     + QStringLiteral("Date/Time: ") + stamp.date + QLatin1Char(' ') + stamp.time + kBreak + rule()
                     + QStringLiteral(" */") + kBreak;
    script += QStringLiteral("CREATE TABLE ") + table + QLatin1Char('(') + kBreak;
    QStringList primaryKey;
    QString indexes;
    QString identity;
    QString columnComments;
    for (const CreateTableColumn &column : design.columns) {
        const QString field = q(column.name);
        QString line = QStringLiteral("  ") + field + QLatin1Char(' ') + column.type;
        if (!column.computed.trimmed().isEmpty())
            line += QStringLiteral("COMPUTED BY (") + column.computed + QLatin1Char(')');
        // Firebird sizes are written as typed, without the given() check: NUMERIC and DECIMAL take
        // (size,scale), CHAR and VARCHAR (size). A BLOB gets SUB_TYPE 1 when attributes is TEXT,
        // otherwise SUB_TYPE 0, with the size as its segment size.
        if (oneOf(column.type, {"NUMERIC", "DECIMAL"}))
            line += QLatin1Char('(') + column.size + QLatin1Char(',') + column.scale + QLatin1Char(')');
        else if (oneOf(column.type, {"CHAR", "VARCHAR"}))
            line += QLatin1Char('(') + column.size + QLatin1Char(')');
        else if (column.type == QLatin1String("BLOB"))
            line += (column.attributes == QLatin1String("TEXT") ? QStringLiteral(" SUB_TYPE 1 SEGMENT SIZE ")
                                                                : QStringLiteral(" SUB_TYPE 0 SEGMENT SIZE "))
                    + column.size;
        if (!column.charset.isEmpty())
            line += QStringLiteral(" CHARACTER SET ") + column.charset;
        if (!column.defaultValue.isEmpty())
            line += QStringLiteral(" DEFAULT ") + column.defaultValue;
        if (column.nn)
            line += QStringLiteral(" NOT NULL");
        if (!column.collation.isEmpty())
            line += QStringLiteral(" COLLATE ") + column.collation;
        script += line + QLatin1Char(',') + kBreak;
        // Index names join the unquoted table and column names after a UK_ or INDX_ prefix and are
        // then quoted as one Firebird name.
        if (column.uk)
            indexes += QStringLiteral("CREATE UNIQUE INDEX ") + q(QStringLiteral("UK_") + design.table + QLatin1Char('_') + column.name)
                       + QStringLiteral(" ON ") + table + QStringLiteral(" (") + field + QStringLiteral(");") + kBreak;
        if (column.indx)
            indexes += QStringLiteral("CREATE INDEX ") + q(QStringLiteral("INDX_") + design.table + QLatin1Char('_') + column.name)
                       + QStringLiteral(" ON ") + table + QStringLiteral(" (") + field + QStringLiteral(");") + kBreak;
        // Only the first auto-increment column gets the generator and trigger.
        if (column.ai && identity.isEmpty())
            identity = firebirdIdentityBlock(table, field);
        // Each column comment becomes its own COMMENT ON COLUMN statement, written after
        // everything else.
        if (!column.comment.isEmpty())
            columnComments += kBreak + QStringLiteral("COMMENT ON COLUMN ") + table + QLatin1Char('.') + field
                              + QStringLiteral("  IS ") + quoteStandardLiteral(column.comment) + QLatin1Char(';') + kBreak;
        if (column.pk)
            primaryKey << field;
    }
    close(script, primaryKey);
    script += QLatin1Char(';');
    if (primaryKey.isEmpty() && indexes.endsWith(kBreak))
        indexes.chop(kBreak.size());
    script += indexes + identity;
    if (!design.comment.trimmed().isEmpty())
        script += kBreak + kBreak + QStringLiteral("COMMENT ON TABLE ") + table + QStringLiteral("  IS ")
                  + quoteStandardLiteral(design.comment) + QLatin1Char(';');
    if (!columnComments.trimmed().isEmpty())
        script += kBreak + columnComments;
    return script;
}

// SQLite writes PRIMARY KEY and AUTOINCREMENT inline on the column line, so only the first pk
// column and the first ai column get them; index statements follow after a blank line.
QString sqliteCreateTable(const CreateTableDesign &design, const ScriptStamp &stamp)
{
    const auto q = [](const QString &name) { return quoteIdentifier(Family::SQLite, name); };
    const QString table = q(design.table);
    QString script = dashHeader(stamp);
    script += QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + kBreak;
    QStringList indexes;
    bool primaryKeyWritten = false;
    bool autoIncrementWritten = false;
    for (const CreateTableColumn &column : design.columns) {
        const QString field = q(column.name);
        QString line = QStringLiteral("  ") + field + QLatin1Char(' ') + column.type;
        // Any type takes (size,scale) or (size) when given, e.g. NUMERIC with 10 and 2 gives
        // NUMERIC(10,2).
        if (given(column.size) && given(column.scale))
            line += QLatin1Char('(') + column.size + QLatin1Char(',') + column.scale + QLatin1Char(')');
        else if (given(column.size))
            line += QLatin1Char('(') + column.size + QLatin1Char(')');
        if (column.pk && !primaryKeyWritten) {
            line += QStringLiteral(" PRIMARY KEY");
            primaryKeyWritten = true;
        }
        if (column.ai && !autoIncrementWritten) {
            line += QStringLiteral(" AUTOINCREMENT");
            autoIncrementWritten = true;
        }
        if (column.nn)
            line += QStringLiteral(" NOT NULL");
        if (!column.defaultValue.isEmpty())
            line += QStringLiteral(" DEFAULT ") + column.defaultValue;
        if (!column.collation.isEmpty())
            line += QStringLiteral(" COLLATE ") + column.collation;
        script += line + QLatin1Char(',') + kBreak;
        if (column.uk)
            indexes << QStringLiteral("CREATE UNIQUE INDEX ") + q(QStringLiteral("uk_") + design.table + QLatin1Char('_') + column.name)
                           + QStringLiteral(" ON ") + table + QStringLiteral(" (") + field + QStringLiteral(");");
        if (column.indx)
            indexes << QStringLiteral("CREATE INDEX ") + q(QStringLiteral("indx_") + design.table + QLatin1Char('_') + column.name)
                           + QStringLiteral(" ON ") + table + QStringLiteral(" (") + field + QStringLiteral(");");
    }
    // An empty key list makes close() drop the last ",\r\n", since the primary key is already
    // inline.
    close(script, {});
    script += QLatin1Char(';') + kBreak;
    if (!indexes.isEmpty())
        script += kBreak + indexes.join(kBreak);
    return script;
}

QString postgresqlCreateTable(const CreateTableDesign &, const ScriptStamp &)
{
    return {};
}

// COMMIT follows a line break and an extra semicolon, so the script's last statement is ended even
// without its own.
QString sqliteCreateTableTransaction(const QString &script)
{
    return QStringLiteral("BEGIN TRANSACTION;") + kBreak + script + kBreak + QStringLiteral("; COMMIT;");
}

} // namespace sql

namespace sql {

// Names starting with RDB$ are left out, so the list holds only user-defined domains, sorted by
// name.
QString firebirdDomainNamesQuery()
{
    return QStringLiteral("select RDB$FIELD_NAME from RDB$FIELDS where RDB$Field_Name not like 'RDB$%' order by rdb$Field_Name");
}

QString mysqlDatabaseCharsetQuery()
{
    return QStringLiteral("SELECT @@character_set_database");
}

} // namespace sql
