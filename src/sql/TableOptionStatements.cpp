/*
 * Writes the DDL of the table-options editor. For MySQL it builds one ALTER TABLE with a clause
 * for each option whose control differs from the loaded value, for SQLite a rename, and for
 * Firebird a comment. Each MySQL option is compared against `original` under its key, and a
 * missing key reads as empty. The clauses are joined with a comma, CR LF and two spaces of indent.
 */
#include "sql/TableOptionStatements.h"

#include <QStringList>
#include <stdexcept>

namespace sql {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// True only for a non-empty run of ASCII digits: "" and "-1" both fail, while "007" passes.
bool onlyDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

// Splits on commas, trims each name and drops the empty ones before quoting, so " a, ,b " gives
// the two quoted names a and b.
QString quotedTableList(const QString &text)
{
    QStringList names;
    for (const QString &name : text.split(u','))
        if (!name.trimmed().isEmpty())
            names << quoteMySqlName(name.trimmed());
    return names.join(u',');
}

} // namespace

QString mysqlTableOptionsStatement(const MySqlTableOptions &o, const QuoteLiteral &literal)
{
    QStringList clauses;
    auto changed = [&o](const char *key, const QString &value) { return value != o.original.value(QLatin1String(key)); };
    // A number is written only when it changed and is not empty, so clearing the field leaves the
    // table's value as it is. A changed value with anything but digits throws before any text is
    // returned.
    auto number = [&](const char *key, const char *option, const QString &value) {
        if (!changed(key, value) || value.isEmpty())
            return;
        if (!onlyDigits(value))
            throw std::invalid_argument(std::string(option) + " takes a whole number");
        clauses << QLatin1String(option) + u'=' + value;
    };

    if (changed("name", o.name))
        clauses << QStringLiteral("RENAME TO ") + quoteMySqlName(o.name);
    if (changed("comment", o.comment))
        clauses << QStringLiteral("COMMENT=") + literal(o.comment);
    if (changed("collation", o.collation))
        clauses << QStringLiteral("COLLATE=") + literal(o.collation);
    // The data takes the chosen collation, not the default one of its character set.
    if (o.convert)
        clauses << QStringLiteral("CONVERT TO CHARSET ") + quoteMySqlName(o.convertCharset)
                       + (o.collation.isEmpty() ? QString() : QStringLiteral(" COLLATE ") + literal(o.collation));
    if (changed("engine", o.engine))
        clauses << QStringLiteral("ENGINE=") + o.engine;
    if (changed("row_format", o.rowFormat))
        clauses << QStringLiteral("ROW_FORMAT=") + o.rowFormat;
    // Checksum is compared against the stored text "1", so any other stored value counts as off.
    // Only a flip of the tick writes a CHECKSUM clause.
    const bool storedChecksum = o.original.value(QStringLiteral("checksum")) == QLatin1String("1");
    if (!storedChecksum && o.checksum)
        clauses << QStringLiteral("CHECKSUM=1");
    if (storedChecksum && !o.checksum)
        clauses << QStringLiteral("CHECKSUM=0");
    number("auto_increment", "AUTO_INCREMENT", o.autoIncrement);
    number("avg_row_length", "AVG_ROW_LENGTH", o.avgRowLength);
    number("max_rows", "MAX_ROWS", o.maxRows);
    // UNION is rewritten in full from the edited text whenever that text differs, even when only
    // the spacing changed.
    if (changed("union", o.unionTables))
        clauses << QStringLiteral("UNION=(") + quotedTableList(o.unionTables) + u')';
    if (changed("insert_method", o.insertMethod))
        clauses << QStringLiteral("INSERT_METHOD=") + o.insertMethod;
    // When no option changed, the result is no statement at all rather than an empty ALTER TABLE.
    if (clauses.isEmpty())
        return {};
    return QStringLiteral("ALTER TABLE ") + quoteMySqlName(o.table) + CRLF + QStringLiteral("  ")
           + clauses.join(u',' + CRLF + QStringLiteral("  ")) + u';';
}

QString sqliteTableRenameStatement(const QString &table, const QString &newName)
{
    if (newName == table)
        return {};
    return QStringLiteral("ALTER TABLE ") + quoteIdentifier(Family::SQLite, table) + QStringLiteral("  RENAME TO ")
           + quoteIdentifier(Family::SQLite, newName) + u';' + CRLF;
}

QString firebirdTableCommentStatement(const QString &table, const QString &comment, const QString &storedComment)
{
    // Empty only when both comments are empty; an unchanged non-empty comment is written again.
    if (comment == storedComment && comment.isEmpty())
        return {};
    // Firebird takes a backslash as it stands: only the quote is doubled.
    return QStringLiteral("COMMENT ON TABLE ") + quoteIdentifier(Family::Firebird, table) + QStringLiteral(" IS ")
           + quoteStandardLiteral(comment) + u';' + CRLF;
}

} // namespace sql

namespace sql {

QString collationCharsetsStatement()
{
    return QStringLiteral("SELECT COLLATION_NAME, CHARACTER_SET_NAME FROM information_schema.COLLATIONS");
}

QString postgresOwnersStatement()
{
    return QStringLiteral("SELECT u.usename AS \"user_name\" FROM pg_catalog.pg_user u ORDER BY u.usename");
}

QString postgresTablespacesStatement()
{
    return QStringLiteral("SELECT spcname as spc_nome FROM pg_catalog.pg_tablespace");
}

} // namespace sql
