/*
 * Rewrites a SELECT's text for searching, sorting and paging, and builds the count and
 * search-condition texts used with it. findOutsideQuotes is the shared scanner: the rewriting
 * functions cut the query where it finds an upper-case keyword outside quoted text and splice in
 * new clauses. MySQL, SQLite and PostgreSQL page with a trailing LIMIT, Firebird with FIRST and
 * SKIP after SELECT.
 */
#include "sql/DataQueries.h"

namespace sql {

namespace {

// Each keyword includes its trailing blank and matches case-sensitively, so "limit 10" or "LIMIT"
// followed by a line break is not found.
const QString kLimit = QStringLiteral("LIMIT ");
const QString kOrderBy = QStringLiteral("ORDER BY ");
const QString kWhere = QStringLiteral("WHERE ");
const QString kSkip = QStringLiteral("SKIP ");
// The escape character of searched patterns: no family and no sql_mode gives it a meaning of
// its own inside a literal, unlike the backslash.
const QChar kLikeEscape = QLatin1Char('!');

// text up to (not including) the character before position: the blank that joined the clause.
QString leftBefore(const QString &text, qsizetype position)
{
    // Position 16 in "SELECT * FROM t WHERE ..." keeps the first 15 characters, without the blank;
    // position 0 gives an empty text.
    return text.left(qMax<qsizetype>(0, position - 1));
}

// A keyword that starts with a word counts only as a whole word: "WHERE " inside a bare name
// NOWHERE is not a clause.
bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

void chopOneBlank(QString &text)
{
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
}

} // namespace

QString selectAllStatement(const QString &table)
{
    return selectAllStatement(Family::MySQL, table);
}

QString selectAllStatement(Family family, const QString &table)
{
    return QStringLiteral("SELECT * FROM ") + quoteIdentifier(family, table);
}

// One pass that tracks the open quote among ', " and `. Inside quotes a doubled quote stays
// inside, and with backslashEscapes a backslash skips the next character except in backquoted
// names. Returns the first keyword start outside quotes, or -1. In "SELECT * FROM t WHERE a='LIMIT
// 1' LIMIT 5" only the second LIMIT is found.
qsizetype findOutsideQuotes(const QString &text, const QString &keyword, QuoteRules rules)
{
    QChar quote;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\') && rules.backslashEscapes && quote != QLatin1Char('`'))
                ++i;
            else if (c == quote) {
                if (i + 1 < size && text.at(i + 1) == quote)
                    ++i;
                else
                    quote = QChar();
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
            quote = c;
        else if (QStringView(text).mid(i).startsWith(keyword)
                 && (i == 0 || !isNamePart(keyword.front()) || !isNamePart(text.at(i - 1))))
            return i;
    }
    return -1;
}

QString countRowsStatement(Family family, const QString &table, const QString &condition)
{
    QString statement = QStringLiteral("SELECT count(*) as total from ") + quoteIdentifier(family, table);
    if (!condition.isEmpty())
        statement += QStringLiteral(" WHERE ") + condition;
    return statement;
}

// Each term becomes one parenthesised comparison, joined with " or "; a length above one means a
// term is already written.
QString searchCondition(Family family, const QList<SearchTerm> &terms, const QuoteLiteral &literal)
{
    if (terms.isEmpty())
        return {};
    QString condition = QStringLiteral("(");
    for (const SearchTerm &term : terms) {
        if (condition.size() > 1)
            condition += QStringLiteral(" or (");
        condition += quoteIdentifier(family, term.column);
        switch (term.kind) {
        case SearchTerm::Kind::Equals:
            condition += QStringLiteral(" = ") + term.value;
            break;
        case SearchTerm::Kind::EqualsText:
            condition += QStringLiteral(" = ") + literal(term.value);
            break;
        // Matches anywhere: %, _, ! and backslash are each preceded by !, so 50% becomes %50!%%;
        // ESCAPE '!' is added only when something was escaped.
        case SearchTerm::Kind::Contains: {
            QString pattern = QStringLiteral("%");
            bool escaped = false;
            for (const QChar c : term.value) {
                if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == kLikeEscape || c == QLatin1Char('\\')) {
                    pattern += kLikeEscape;
                    escaped = true;
                }
                pattern += c;
            }
            pattern += QLatin1Char('%');
            condition += QStringLiteral(" like ") + literal(pattern);
            if (escaped)
                condition += QStringLiteral(" ESCAPE '!'");
            break;
        }
        }
        condition += QLatin1Char(')');
    }
    return condition;
}

// Splits off the ORDER BY and LIMIT tails, drops WHERE and everything after it, and puts the new
// condition in its place, replacing the old one. "SELECT * FROM t WHERE x=1 ORDER BY a LIMIT 0,50"
// with (c = 2) gives "SELECT * FROM t WHERE (c = 2) ORDER BY a LIMIT 0,50".
QString searchedStatement(const QString &query, const QString &condition, QuoteRules rules)
{
    QString text = query;
    QString ordering;
    QString paging;
    const qsizetype limit = findOutsideQuotes(text, kLimit, rules);
    const qsizetype order = findOutsideQuotes(text, kOrderBy, rules);
    if (limit >= 0 && order >= 0 && order < limit) {
        ordering = text.mid(order, limit - 1 - order);
        paging = text.mid(limit);
        text = text.left(order);
        chopOneBlank(text);
    } else if (limit >= 0) {
        paging = text.mid(limit);
        text = leftBefore(text, limit);
    } else if (order >= 0) {
        ordering = text.mid(order);
        text = leftBefore(text, order);
    }
    if (const qsizetype where = findOutsideQuotes(text, kWhere, rules); where >= 0)
        text = leftBefore(text, where);
    if (condition.isEmpty())
        return text + QLatin1Char(' ') + ordering + QLatin1Char(' ') + paging;
    return text + QStringLiteral(" WHERE ") + condition + QLatin1Char(' ') + ordering + QLatin1Char(' ') + paging;
}

// The LIMIT tail is kept aside except on Firebird, whose paging sits after SELECT. Toggle reads "
// asc " anywhere outside quotes: present gives desc, absent asc. "SELECT * FROM t ORDER BY `a` asc
// LIMIT 0,50" toggled on `b` gives "SELECT * FROM t ORDER BY `b` desc  LIMIT 0,50".
QString orderedStatement(const QString &query, Family family, const QString &quotedColumn,
                         OrderDirection direction, QuoteRules rules)
{
    QString text = query;
    QString paging;
    if (family != Family::Firebird) {
        if (const qsizetype limit = findOutsideQuotes(text, kLimit, rules); limit >= 0) {
            paging = text.mid(limit);
            text.truncate(limit);
        }
    }
    const bool ascending = findOutsideQuotes(text, QStringLiteral(" asc "), rules) >= 0;
    if (const qsizetype order = findOutsideQuotes(text, kOrderBy, rules); order >= 0)
        text.truncate(order + kOrderBy.size());
    else
        text += QLatin1Char(' ') + kOrderBy;
    switch (direction) {
    case OrderDirection::Toggle:
        // The trailing blank lets the next toggle find " asc " again.
        text += quotedColumn + (ascending ? QStringLiteral(" desc ") : QStringLiteral(" asc "));
        break;
    case OrderDirection::Ascending:
        text += quotedColumn + QStringLiteral(" asc");
        break;
    case OrderDirection::Descending:
        text += quotedColumn + QStringLiteral(" desc");
        break;
    }
    return text + QLatin1Char(' ') + paging;
}

// Rounds up: 101 rows at 50 per page give 3; no rows or a per-page count below one give 0.
qint64 pageCount(qint64 total, qint64 perPage)
{
    if (perPage < 1 || total <= 0)
        return 0;
    return total / perPage + (total % perPage ? 1 : 0);
}

// Only caps pages past the end, e.g. 5 of 3 becomes 3; values below one pass unchanged.
qint64 clampedPage(qint64 page, qint64 total, qint64 perPage)
{
    const qint64 pages = pageCount(total, perPage);
    return page > pages ? pages : page;
}

// Page 3 at 50 per page gives offset 100, written LIMIT 100,50 for MySQL and LIMIT 50 OFFSET 100
// for SQLite and PostgreSQL, replacing whatever followed an existing LIMIT.
QString pagedStatement(const QString &query, Family family, qint64 perPage, qint64 page, QuoteRules rules)
{
    const QString offset = QString::number(qAbs((page - 1) * perPage));
    const QString count = QString::number(qAbs(perPage));
    switch (family) {
    case Family::MySQL:
    case Family::SQLite:
    case Family::PostgreSQL: {
        const qsizetype limit = findOutsideQuotes(query, kLimit, rules);
        QString text = limit >= 0 ? query.left(limit + kLimit.size()) : query + QLatin1Char(' ') + kLimit;
        if (family == Family::MySQL)
            return text + offset + QLatin1Char(',') + count;
        return text + count + QStringLiteral(" OFFSET ") + offset;
    }
    // Everything before the first blank, or up to the value after an existing SKIP, is replaced:
    // "SELECT * FROM t" at page 3 of 50 becomes "SELECT FIRST 50 SKIP 100 * FROM t".
    case Family::Firebird: {
        QString rest;
        if (const qsizetype skip = findOutsideQuotes(query, kSkip, rules); skip >= 0) {
            rest = query.mid(skip + kSkip.size());
            const qsizetype blank = rest.indexOf(QLatin1Char(' '));
            rest = blank >= 0 ? rest.mid(blank) : QString();
        } else {
            const qsizetype blank = query.indexOf(QLatin1Char(' '));
            rest = blank >= 0 ? query.mid(blank) : QString();
        }
        return QStringLiteral("SELECT FIRST ") + count + QStringLiteral(" SKIP ") + offset + rest;
    }
    case Family::Unknown:
        break;
    }
    return query;
}

// Reverses pagedStatement, e.g. "SELECT FIRST 50 SKIP 100 * FROM t" becomes "SELECT * FROM t"; a
// query without the keyword comes back unchanged.
QString unpagedStatement(const QString &query, Family family, QuoteRules rules)
{
    switch (family) {
    case Family::MySQL:
    case Family::SQLite:
    case Family::PostgreSQL:
        if (const qsizetype limit = findOutsideQuotes(query, kLimit, rules); limit >= 0)
            return query.left(limit);
        break;
    case Family::Firebird:
        if (const qsizetype skip = findOutsideQuotes(query, kSkip, rules); skip >= 0) {
            const QString rest = query.mid(skip + kSkip.size());
            const qsizetype blank = rest.indexOf(QLatin1Char(' '));
            return QStringLiteral("SELECT") + (blank >= 0 ? rest.mid(blank) : QString());
        }
        break;
    case Family::Unknown:
        break;
    }
    return query;
}

} // namespace sql
