/*
 * Widget-free helpers behind the SQL completion popups. They classify an item against the editor's
 * word lists, find the name before a ".", pick the table that name refers to, and build the text
 * an accepted item inserts. A table or field may be stored bare or in double quotes, so lookups
 * try both forms. Comparisons and inserted names first strip backquotes, double quotes and square
 * brackets. No state is kept; each function reads only its arguments.
 */
#include "sqleditor/SqlCompletion.h"

#include "sql/Quoting.h"

#include <algorithm>

namespace {

bool inList(const QStringList &list, const QString &item)
{
    // An item matches whether the list stores it bare or wrapped in double quotes: "clientes" is
    // found in a list that holds "\"clientes\"".
    return list.contains(item) || list.contains(QLatin1Char('"') + item + QLatin1Char('"'));
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

QString unquoted(QString name)
{
    // Every occurrence of the four marks is removed, not only those at the ends.
    for (QChar mark : {u'`', u'"', u'[', u']'})
        name.remove(mark);
    return name;
}

bool isTable(const CompletionLists &lists, const QString &item)
{
    return inList(lists.tables, item) || inList(lists.otherTables, item);
}

sql::Family familyOf(const QString &family)
{
    if (family == u"mysql")
        return sql::Family::MySQL;
    if (family == u"sqlite")
        return sql::Family::SQLite;
    if (family == u"postgresql")
        return sql::Family::PostgreSQL;
    return sql::Family::Unknown;
}

} // namespace

QStringList fullCompletionList(const CompletionLists &lists)
{
    QStringList all = lists.tables + lists.keywords + lists.types + lists.functions;
    all.removeAll(QString());
    // A stable sort keeps items that compare equal without regard to case in their list order, so
    // a table comes before a keyword of the same spelling.
    std::stable_sort(all.begin(), all.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return all;
}

CompletionKind completionKind(const CompletionLists &lists, const QString &item)
{
    // The order of the checks decides the kind of a word that sits in several lists: a table named
    // like a keyword counts as Table.
    if (isTable(lists, item))
        return CompletionKind::Table;
    if (lists.keywords.contains(item))
        return CompletionKind::Keyword;
    if (lists.types.contains(item))
        return CompletionKind::Type;
    if (lists.functions.contains(item))
        return CompletionKind::Function;
    if (inList(lists.fields, item))
        return CompletionKind::Field;
    return CompletionKind::Other;
}

QString nameBeforeDot(const QString &line, int dotColumn)
{
    // There is no name when the dot is at column 0, lies past the line, or follows a space: "a ."
    // yields "".
    if (dotColumn <= 0 || dotColumn > line.size() || line.at(dotColumn - 1).isSpace())
        return {};
    int start = dotColumn;
    // A quoted name may hold any character but its closing quote.
    const QChar last = line.at(dotColumn - 1);
    // For a quoted name, the search for the opening mark starts one character before the closing
    // mark, so the closing mark is not found again. In "`my tab`." the dot is at 8, the search
    // from 6 finds the backquote at 0, and the result is "my tab".
    if (last == u'`' || last == u'"' || last == u']') {
        const QChar open = last == u']' ? QChar(u'[') : last;
        start = int(line.lastIndexOf(open, dotColumn - 2));
        if (start < 0)
            return {};
    } else {
        // A bare name reaches back over letters, digits, "_" and "$" only: in "db.t." with the dot
        // at 4, the walk stops at the "." at 2 and yields "t".
        while (start > 0 && isWordChar(line.at(start - 1)))
            --start;
    }
    return unquoted(line.mid(start, dotColumn - start));
}

QString tableNamed(const CompletionLists &lists, const QString &name)
{
    if (name.isEmpty())
        return {};
    // The first table that matches wins, and it is returned without its quote marks.
    for (const QString &table : lists.tables)
        if (unquoted(table).compare(name, Qt::CaseInsensitive) == 0)
            return unquoted(table);
    return {};
}

QString acceptedText(const CompletionLists &lists, const QString &item, QChar key,
                     const QString &family, bool *reopen)
{
    if (reopen)
        *reopen = false;
    if (isTable(lists, item)) {
        // The item is stripped and then quoted again for the family, so an entry stored in double
        // quotes gets backquotes on MySQL.
        QString text = sql::quoteIdentifier(familyOf(family), unquoted(item));
        if (key == u'.') {
            text += QLatin1Char('.');
            if (reopen)
                *reopen = true;
        }
        return text;
    }
    if (inList(lists.fields, item))
        return item.section(QLatin1Char(':'), 0, 0).trimmed();
    return item;
}

int initialCompletionRow(const QStringList &items, const QString &word)
{
    if (word.isEmpty())
        return 0;
    for (int row = 0; row < items.size(); ++row)
        if (items.at(row).startsWith(word, Qt::CaseInsensitive))
            return row;
    return 0;
}

int wordStartColumn(const QString &line, int caretColumn)
{
    // The caret is clamped to the line's length. Only letters, digits, "_" and "$" extend the word
    // backwards.
    int start = std::min(caretColumn, int(line.size()));
    while (start > 0 && isWordChar(line.at(start - 1)))
        --start;
    return start;
}
