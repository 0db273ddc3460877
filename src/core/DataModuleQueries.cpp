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
sql::QuoteRules quoteRulesOf(const db::Query *Consulta)
{
    const db::Connection *connection = Consulta->connection();
    if (!connection || connection->family() != db::Family::MySQL)
        return {false};
    return {!connection->driver() || connection->driver()->backslashEscapes()};
}

db::Family familyOf(const db::Query *Consulta)
{
    return Consulta->connection() ? Consulta->connection()->family() : db::Family::Unknown;
}

void reopenWith(db::Query *Consulta, const QString &text)
{
    Consulta->close();
    Consulta->setSQL(text);
    if (db::Connection *connection = Consulta->connection())
        Consulta->open(ServerWait::stepOn(*connection));
    else
        Consulta->open();
}

} // namespace

void DataModule::OrdenaConsulta(db::Query *Consulta, const QString &Campo)
{
    if (!Consulta->isOpen() || Consulta->isEmpty())
        return;
    const sql::QuoteRules rules = quoteRulesOf(Consulta);
    QString coluna = Campo;
    sql::OrderDirection direcao = sql::OrderDirection::Toggle;
    // The direction is a word after the quoted name, never part of it.
    for (const auto &[sufixo, fixa] : {std::pair{QStringLiteral(" asc"), sql::OrderDirection::Ascending},
                                       std::pair{QStringLiteral(" desc"), sql::OrderDirection::Descending}}) {
        if (Campo.endsWith(sufixo) && sql::findOutsideQuotes(Campo, sufixo, rules) == Campo.size() - sufixo.size()) {
            coluna = Campo.left(Campo.size() - sufixo.size());
            direcao = fixa;
        }
    }
    reopenWith(Consulta, sql::orderedStatement(Consulta->sql(), familyOf(Consulta), coluna, direcao, rules));
}

bool DataModule::ContaRegistros(const QString &Tabela, QString &Total, const QString &Condicao)
{
    Total = QStringLiteral("000000");
    try {
        QueryAux->close();
        QueryAux->setConnection(Conexao);
        QueryAux->setSQL(sql::countRowsStatement(Conexao->family(), Tabela, Condicao));
        QueryAux->open();
        bool ok = false;
        const qint64 total = QueryAux->isEmpty() ? 0 : QueryAux->text(0, 0).toLongLong(&ok);
        QueryAux->close();
        if (!ok)
            return false;
        TotalRegistros = total;
        Total = QStringLiteral("%1").arg(total, 6, 10, QLatin1Char('0'));
        return true;
    } catch (const std::exception &) {
        // A count that fails (a table dropped meanwhile, a lost link) shows no rows.
        QueryAux->close();
        return false;
    }
}

QString DataModule::CondicaoPesquisa(const db::Query *Consulta, const QString &Texto)
{
    if (Texto.trimmed().isEmpty())
        return {};
    const db::Connection *connection = Consulta->connection();
    const auto literal = [connection](const QString &text) {
        return QLatin1Char('\'') + (connection ? connection->escapeString(text) : sql::escapeMySqlOffline(text))
               + QLatin1Char('\'');
    };
    return sql::searchCondition(familyOf(Consulta), searchTermsFor(Consulta->fields(), Texto), literal);
}

void DataModule::PesquisaConsulta(db::Query *Consulta, const QString &Texto)
{
    if (Texto.trimmed().isEmpty())
        return;
    const QString condicao = CondicaoPesquisa(Consulta, Texto);
    reopenWith(Consulta, sql::searchedStatement(Consulta->sql(), condicao, quoteRulesOf(Consulta)));
}

void DataModule::RemovePesquisaConsulta(db::Query *Consulta)
{
    reopenWith(Consulta, sql::searchedStatement(Consulta->sql(), QString(), quoteRulesOf(Consulta)));
}

void DataModule::RemovePaginaConsulta(db::Query *Consulta)
{
    reopenWith(Consulta, sql::unpagedStatement(Consulta->sql(), familyOf(Consulta), quoteRulesOf(Consulta)));
}

void DataModule::PaginaConsulta(db::Query *Consulta, int PorPagina, qint64 &Pagina, qint64 Total)
{
    Pagina = sql::clampedPage(Pagina, Total, PorPagina);
    Consulta->close();
    const QString antigo = Consulta->sql();
    Consulta->setSQL(sql::pagedStatement(antigo, familyOf(Consulta), PorPagina, Pagina, quoteRulesOf(Consulta)));
    try {
        Consulta->open();
    } catch (const db::SqlException &) {
        Consulta->close();
        Consulta->setSQL(antigo);
    }
}
