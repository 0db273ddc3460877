// The data tab's query routines of the data module: row count, search, ordering, paging.
#include "core/DataModule.h"

#include "core/DataSearchTerms.h"
#include "core/ServerWait.h"
#include "db/Driver.h"
#include "db/SqlException.h"
#include "sql/DataQueries.h"

namespace {

// How the query's own text quotes: a MySQL session escapes with backslashes unless its
// sql_mode says otherwise; the other families never do.
sql::QuoteRules quoteRulesOf(const db::Query *query)
{
    // With no driver a MySQL connection is taken to escape with backslashes; a query without a
    // connection gets no backslash rules.
    const db::Connection *connection = query->connection();
    if (!connection || connection->family() != db::Family::MySQL)
        return {false};
    return {!connection->driver() || connection->driver()->backslashEscapes()};
}

// A query with no connection yields Family::Unknown, which the statement builders then receive.
db::Family familyOf(const db::Query *query)
{
    return query->connection() ? query->connection()->family() : db::Family::Unknown;
}

// Closes before swapping the text. With a connection the open goes through ServerWait::stepOn,
// otherwise a plain open. Any exception from open reaches the caller with the new text already
// set.
void reopenWith(db::Query *query, const QString &text)
{
    query->close();
    query->setSQL(text);
    if (db::Connection *connection = query->connection())
        query->open(ServerWait::stepOn(*connection));
    else
        query->open();
}

} // namespace

void DataModule::orderQuery(db::Query *query, const QString &field)
{
    if (!query->isOpen() || query->isEmpty())
        return;
    const sql::QuoteRules rules = quoteRulesOf(query);
    QString column = field;
    // A bare column keeps Toggle, so the builder flips the current direction.
    sql::OrderDirection direction = sql::OrderDirection::Toggle;
    // The direction is a word after the quoted name, never part of it.
    for (const auto &[suffix, fixed] : {std::pair{QStringLiteral(" asc"), sql::OrderDirection::Ascending},
                                        std::pair{QStringLiteral(" desc"), sql::OrderDirection::Descending}}) {
        // The suffix only counts when its first unquoted occurrence is the tail itself. For
        // example, "`a` asc" has size 7 and " asc" is found at 3 = 7 - 4, so column becomes "`a`"
        // and the direction is Ascending.
        if (field.endsWith(suffix) && sql::findOutsideQuotes(field, suffix, rules) == field.size() - suffix.size()) {
            column = field.left(field.size() - suffix.size());
            direction = fixed;
        }
    }
    // The builder gets the current text, so any search and paging clauses already in it go along
    // to the new statement.
    reopenWith(query, sql::orderedStatement(query->sql(), familyOf(query), column, direction, rules));
}

bool DataModule::countTableRows(const QString &table, QString &paddedTotal, const QString &condition)
{
    // Set first so that every path returning false leaves "000000".
    paddedTotal = QStringLiteral("000000");
    try {
        QueryAux->close();
        QueryAux->setConnection(serverConnection);
        QueryAux->setSQL(sql::countRowsStatement(serverConnection->family(), table, condition));
        QueryAux->open();
        bool ok = false;
        // Only a first cell that parses as an integer counts; an empty result or non-numeric text
        // leaves ok false and the call fails.
        const qint64 total = QueryAux->isEmpty() ? 0 : QueryAux->text(0, 0).toLongLong(&ok);
        QueryAux->close();
        if (!ok)
            return false;
        countedRows = total;
        // Pads to at least six digits: 42 gives "000042", while 1234567 stays "1234567" because
        // arg never truncates.
        paddedTotal = QStringLiteral("%1").arg(total, 6, 10, QLatin1Char('0'));
        return true;
    } catch (const std::exception &) {
        // A count that fails (a table dropped meanwhile, a lost link) shows no rows.
        QueryAux->close();
        return false;
    }
}

QString DataModule::querySearchCondition(const db::Query *query, const QString &text)
{
    // A blank or whitespace-only text yields "" before any field is examined.
    if (text.trimmed().isEmpty())
        return {};
    const db::Connection *connection = query->connection();
    // Literals are escaped on the live connection when there is one; without it the offline MySQL
    // escaping is used.
    const auto literal = [connection](const QString &value) {
        return QLatin1Char('\'') + (connection ? connection->escapeString(value) : sql::escapeMySqlOffline(value))
               + QLatin1Char('\'');
    };
    // searchTermsFor drops the columns the text cannot fit, so the condition covers only the rest.
    return sql::searchCondition(familyOf(query), searchTermsFor(query->fields(), text), literal);
}

void DataModule::searchQuery(db::Query *query, const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    const QString condition = querySearchCondition(query, text);
    // The condition from querySearchCondition can still be "" here when no column takes the text.
    reopenWith(query, sql::searchedStatement(query->sql(), condition, quoteRulesOf(query)));
}

void DataModule::removeQuerySearch(db::Query *query)
{
    // An empty condition makes the builder strip the search clause.
    reopenWith(query, sql::searchedStatement(query->sql(), QString(), quoteRulesOf(query)));
}

void DataModule::removeQueryPaging(db::Query *query)
{
    reopenWith(query, sql::unpagedStatement(query->sql(), familyOf(query), quoteRulesOf(query)));
}

void DataModule::pageQuery(db::Query *query, int perPage, qint64 &page, qint64 total)
{
    // The clamped page is written back through the reference before the text is built, so the
    // caller sees the page actually opened.
    page = sql::clampedPage(page, total, perPage);
    query->close();
    // Kept so a failing open can restore the previous statement.
    const QString old = query->sql();
    query->setSQL(sql::pagedStatement(old, familyOf(query), perPage, page, quoteRulesOf(query)));
    try {
        // Unlike reopenWith this opens without ServerWait. Only db::SqlException is caught; the
        // query is left closed with its old text.
        query->open();
    } catch (const db::SqlException &) {
        query->close();
        query->setSQL(old);
    }
}
