#pragma once
// Statements that read the rows of a table for the data tab and the editors, and the rewrites
// of the data tab's query text: the row count, the search condition, the ordering and the
// paging clause.
//
//   QString s = sql::selectAllStatement("t");                            // SELECT * FROM `t`
//   s = sql::pagedStatement(s, sql::Family::MySQL, 100, 200);            // ... LIMIT 200,100
//   s = sql::orderedStatement(s, sql::Family::MySQL, "`id`", sql::OrderDirection::Toggle);
//
// The rewrites find their clauses by the upper-case keywords they write themselves ("WHERE ",
// "ORDER BY ", "LIMIT ", "SKIP "), first occurrence, case-sensitive, as whole words (not inside
// a bare name such as NOWHERE) and only outside quoted
// text ('...', "..." and `...`), so a name or a searched text holding one of them changes
// nothing. Inside '...' and "...", a backslash escapes the next character when the session
// says so (QuoteRules).
#include "sql/Quoting.h"

#include <QList>
#include <QString>

namespace sql {

// Every row and column of a MySQL table of the current database.
QString selectAllStatement(const QString &table);
// Every row and column of a table, its name quoted for the family: "SELECT * FROM `t`" (MySQL),
// "SELECT * FROM \"t\"" (SQLite, PostgreSQL), "SELECT * FROM T" (Firebird).
QString selectAllStatement(Family family, const QString &table);

// How quoted text is read back: MySQL sessions without NO_BACKSLASH_ESCAPES escape with a
// backslash inside '...' and "..."; the other families and that mode do not.
struct QuoteRules {
    bool backslashEscapes = true;
};

// Position of the first occurrence of keyword outside quoted text, -1 when there is none.
qsizetype findOutsideQuotes(const QString &text, const QString &keyword, QuoteRules rules);

// "SELECT count(*) as total from " and the table's name quoted for the family; with a search
// condition, " WHERE " and the condition.
QString countRowsStatement(Family family, const QString &table, const QString &condition = {});

// One column's part in a search over every column.
struct SearchTerm {
    enum class Kind {
        Equals,     // column = value, the value an SQL number or boolean already checked
        EqualsText, // column = 'value'
        Contains,   // column like '%value%', % _ and the like escape matching themselves
    };
    QString column; // as the result names it, unquoted
    Kind kind = Kind::Contains;
    QString value;
};

// "(" term ")" joined by " or (" ... ")": "(`id` = 12) or (`nome` like '%12%')". Empty when there
// are no terms. A Contains value holding %, _, ! or a backslash has them escaped with "!" and
// the term gets " ESCAPE '!'", which every family and sql_mode reads the same way.
QString searchCondition(Family family, const QList<SearchTerm> &terms, const QuoteLiteral &literal);

// The query with its search condition replaced by condition (an empty condition removes the
// search); the ordering and paging clauses are kept after it.
QString searchedStatement(const QString &query, const QString &condition, QuoteRules rules = {});

enum class OrderDirection {
    Toggle, // ascending, or descending when the query is ordered ascending already
    Ascending,
    Descending,
};

// The query ordered by quotedColumn, replacing any earlier ordering; the search condition
// stays before it and the paging clause after it. Firebird keeps its paging at the front.
QString orderedStatement(const QString &query, Family family, const QString &quotedColumn,
                         OrderDirection direction, QuoteRules rules = {});

// Pages of perPage rows (at least 1) that total rows fill, and the page clamped to them (0 when
// there are no rows; never below what was asked for otherwise).
qint64 pageCount(qint64 total, qint64 perPage);
qint64 clampedPage(qint64 page, qint64 total, qint64 perPage);

// The query reading perPage rows from page (1 is the first): MySQL "LIMIT offset,count",
// SQLite and PostgreSQL "LIMIT count OFFSET offset", Firebird "SELECT FIRST count SKIP offset";
// the earlier paging clause is replaced. Unknown families: the query unchanged.
QString pagedStatement(const QString &query, Family family, qint64 perPage, qint64 page,
                       QuoteRules rules = {});
// The query without its paging clause.
QString unpagedStatement(const QString &query, Family family, QuoteRules rules = {});

} // namespace sql
