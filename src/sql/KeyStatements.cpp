/*
 * Builds the MySQL ALTER TABLE text that the key editor and the foreign-key editor send, and reads
 * stored column lists back into parts. Each statement builder first compares the edited values
 * with the stored ones and returns an empty string when nothing changed; otherwise it writes a
 * DROP of the stored name and then an ADD, using tableHead and addForeignKey for the shared text
 * and CR LF after every line. keyColumnsText writes the unquoted form that storedColumns is
 * compared with. parseKeyColumns and parseNameList read such text back through nameAt, trying
 * known field names longest first so that a name holding a separator stays whole.
 */
#include "sql/KeyStatements.h"

#include "sql/Quoting.h"

#include <algorithm>

namespace sql {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The name comes in separately, so the same layout serves both the bare compare text and the
// quoted statement text: name "email", length "10", order "DESC" gives "email(10) DESC".
QString keyPartText(const KeyPart &part, const QString &name)
{
    QString text = name;
    if (!part.length.isEmpty())
        text += u'(' + part.length + u')';
    if (!part.order.isEmpty())
        text += u' ' + part.order;
    return text;
}

// Backquoted and joined with "," and no blank: {"a", "b"} gives "`a`,`b`".
QString quotedNames(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << quoteMySqlName(name);
    return quoted.join(u',');
}

QString tableHead(const QString &table)
{
    // "ALTER TABLE `t` \r\n": a blank comes before the line break, and the clauses that follow are
    // indented by two spaces.
    return QStringLiteral("ALTER TABLE ") + quoteMySqlName(table) + u' ' + CRLF;
}

// An empty database gives only `t`; otherwise `db`.`t`.
QString referencedTable(const QString &database, const QString &table)
{
    return database.isEmpty() ? quoteMySqlName(table) : quoteMySqlName(database) + u'.' + quoteMySqlName(table);
}

// Four lines, each ending in CR LF, with ";" on the last; onUpdate and onDelete are inserted as
// given, without quoting.
QString addForeignKey(const QString &name, const QStringList &columns, const QString &database, const QString &table,
                      const QStringList &referenced, const QString &onUpdate, const QString &onDelete)
{
    return QStringLiteral("  ADD CONSTRAINT ") + quoteMySqlName(name) + u' ' + CRLF + QStringLiteral("  FOREIGN KEY (")
           + quotedNames(columns) + u')' + CRLF + QStringLiteral("  REFERENCES ") + referencedTable(database, table)
           + QStringLiteral(" (") + quotedNames(referenced) + u')' + CRLF + QStringLiteral("  ON UPDATE ") + onUpdate
           + QStringLiteral(" ON DELETE ") + onDelete + u';' + CRLF;
}

} // namespace

// Bare names, so the result can be compared character for character with storedColumns.
QString keyColumnsText(const QList<KeyPart> &parts)
{
    QStringList entries;
    for (const KeyPart &part : parts)
        entries << keyPartText(part, part.name);
    return entries.join(u',');
}

QString mysqlKeyStatement(const MySqlKey &key)
{
    // A key with no ticked column yields no statement at all.
    if (key.parts.isEmpty())
        return {};
    // Columns, name, kind, algorithm and comment are compared; options are not, so they alone
    // never trigger a statement.
    if (key.edit && keyColumnsText(key.parts) == key.storedColumns && key.name == key.storedName
        && key.kind == key.storedKind && key.algorithm == key.storedAlgorithm && key.comment == key.storedComment)
        return {};
    // The same parts as the compare text, but with backquoted names for the statement.
    QStringList quoted;
    for (const KeyPart &part : key.parts)
        quoted << keyPartText(part, quoteMySqlName(part.name));

    QString text = tableHead(key.table);
    // The DROP ends in ", " so that it and the ADD form a single ALTER TABLE.
    if (key.edit) {
        // The stored name says what is dropped: an index renamed to PRIMARY is not the primary key.
        if (key.storedName == QLatin1String("PRIMARY"))
            text += QStringLiteral("  DROP PRIMARY KEY, ") + CRLF;
        else
            text += QStringLiteral("  DROP INDEX ") + quoteMySqlName(key.storedName) + QStringLiteral(", ") + CRLF;
    }
    // key.kind must equal one of these spellings exactly, letter case included; the five kinds are
    // distinct, so at most one entry matches.
    static const QList<std::pair<QString, QString>> kinds = {
        {QStringLiteral("KEY"), QStringLiteral("  ADD INDEX")},
        {QStringLiteral("UNIQUE"), QStringLiteral("  ADD UNIQUE INDEX")},
        {QStringLiteral("SPATIAL"), QStringLiteral("  ADD SPATIAL INDEX")},
        {QStringLiteral("FULLTEXT"), QStringLiteral("  ADD FULLTEXT INDEX")},
        {QStringLiteral("PRIMARY"), QStringLiteral("  ADD PRIMARY KEY")}};
    for (const auto &[kind, clause] : kinds) {
        if (key.kind != kind)
            continue;
        // The server names the primary key itself and refuses the name PRIMARY there.
        if (kind != QLatin1String("PRIMARY"))
            text += clause + u' ' + quoteMySqlName(key.name);
        else
            text += clause;
        text += QStringLiteral(" (") + quoted.join(u',') + u')';
    }
    // USING follows the column list: "ADD INDEX `k` (`a`) USING BTREE".
    if (!key.algorithm.isEmpty())
        text += QStringLiteral(" USING ") + key.algorithm;
    // The stored options are written back only when editing, after USING.
    if (key.edit && !key.options.isEmpty())
        text += u' ' + key.options;
    return text + u';' + CRLF;
}

namespace {

// The name that starts at position at: the longest known name that ends where one of
// stops (or the text) does, else the text up to the first stop.
QString nameAt(const QString &text, qsizetype at, const QStringList &longestFirst, const QString &stops)
{
    // A known name counts only when it starts at `at` and the next character is a stop or the end.
    // With fields "a,b" and "a", the text "a,b(5)" yields "a,b", because "(" follows it.
    for (const QString &name : longestFirst) {
        if (name.isEmpty() || !QStringView(text).mid(at).startsWith(name))
            continue;
        const qsizetype end = at + name.size();
        if (end == text.size() || stops.contains(text.at(end)))
            return name;
    }
    // When no field name fits, the text up to the first stop is taken as written; this is empty
    // when `at` is already on a stop.
    qsizetype end = at;
    while (end < text.size() && !stops.contains(text.at(end)))
        ++end;
    return text.mid(at, end - at);
}

QStringList longestFirst(QStringList names)
{
    // The sort is stable, so names of equal length keep the order they came in.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return names;
}

} // namespace

// Trace for "name(10) DESC,id" with fields {"name","id"}: the name "name" leaves at=4; "(" closes
// at 7, so length "10" and at=8; the blank there runs to the comma at 13, so order "DESC"; the
// comma moves at to 14; then "id" becomes a second part.
QList<KeyPart> parseKeyColumns(const QString &columns, const QStringList &fieldNames)
{
    const QStringList names = longestFirst(fieldNames);
    QList<KeyPart> parts;
    qsizetype at = 0;
    while (at < columns.size()) {
        KeyPart part;
        // The blank is a stop as well, so a bare name ends where its ASC or DESC begins.
        part.name = nameAt(columns, at, names, QStringLiteral(",( "));
        at += part.name.size();
        // An unclosed "(" takes the rest of the text as the length.
        if (at < columns.size() && columns.at(at) == u'(') {
            const qsizetype close = columns.indexOf(u')', at);
            const qsizetype end = close < 0 ? columns.size() : close;
            part.length = columns.mid(at + 1, end - at - 1);
            at = close < 0 ? columns.size() : close + 1;
        }
        // The order runs to the next comma and is trimmed, so extra blanks drop out.
        if (at < columns.size() && columns.at(at) == u' ') {
            qsizetype end = columns.indexOf(u',', at);
            if (end < 0)
                end = columns.size();
            part.order = columns.mid(at + 1, end - at - 1).trimmed();
            at = end;
        }
        if (at < columns.size() && columns.at(at) == u',')
            ++at;
        parts << part;
    }
    return parts;
}

// Trace for "b, a" with names {"a","b"}: "b" is found (a comma follows it), the comma is passed,
// the blank is skipped, then "a" runs to the end, giving {"b","a"}.
QStringList parseNameList(const QString &text, const QStringList &knownNames)
{
    const QStringList names = longestFirst(knownNames);
    QStringList result;
    qsizetype at = 0;
    while (at < text.size()) {
        while (at < text.size() && text.at(at) == u' ')
            ++at;
        if (at == text.size())
            break;
        // Only the comma is a stop here, so a fallback name keeps its inner and trailing blanks.
        const QString name = nameAt(text, at, names, QStringLiteral(","));
        // Trimmed because a fallback name runs up to the comma with any trailing blanks; `at`
        // still advances by the untrimmed length.
        result << name.trimmed();
        at += name.size();
        while (at < text.size() && text.at(at) != u',')
            ++at;
        ++at;
    }
    return result;
}

QString mysqlForeignKeyStatement(const MySqlForeignKey &key)
{
    // Both column lists must hold at least one entry, or no statement is made.
    if (key.columns.isEmpty() || key.referencedColumns.isEmpty())
        return {};
    // The lists compare element by element, so reordering the columns counts as a change.
    if (key.edit && key.columns == key.storedColumns && key.referencedColumns == key.storedReferencedColumns
        && key.name == key.storedName && key.referencedDatabase == key.storedReferencedDatabase
        && key.referencedTable == key.storedReferencedTable && key.onUpdate == key.storedOnUpdate
        && key.onDelete == key.storedOnDelete)
        return {};
    QString text;
    if (key.edit) {
        // The stored name is what gets dropped, even when the editor renamed the key.
        text = tableHead(key.table) + QStringLiteral("  DROP FOREIGN KEY ") + quoteMySqlName(key.storedName);
        // The server refuses to drop and add a constraint of the same name in one statement.
        if (key.name == key.storedName)
            text += u';' + CRLF + tableHead(key.table);
        else
            text += QStringLiteral(", ") + CRLF;
    } else {
        text = tableHead(key.table);
    }
    // The ADD always uses the edited values.
    return text
           + addForeignKey(key.name, key.columns, key.referencedDatabase, key.referencedTable, key.referencedColumns,
                           key.onUpdate, key.onDelete);
}

// A complete ALTER TABLE of its own, built only from the stored fields, so it still works after
// the ADD that replaced it has failed.
QString mysqlForeignKeyRestore(const MySqlForeignKey &key)
{
    return tableHead(key.table)
           + addForeignKey(key.storedName, key.storedColumns, key.storedReferencedDatabase, key.storedReferencedTable,
                           key.storedReferencedColumns, key.storedOnUpdate, key.storedOnDelete);
}

} // namespace sql
