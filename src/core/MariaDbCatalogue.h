#pragma once
// Readers of the MySQL / MariaDB catalogue of the open connection `Conexao` into the main
// window's in-memory lists, and the name lists they rebuild (ListaTabelas, ListaVisoes,
// ListaFuncoes, ListaProcedimentos, ListaGatilhos, ListaEventos, ListaCampos, ListaColacoes).
//
//   loadTables(GridTabelas, mTabelas);   // mTabelas rows, ListaTabelas, grid layout
//
// Every reader works on the connection's current database, runs one catalogue statement on a
// query of its own and throws db::SqlException when the server refuses it. A grid argument is
// the view that shows Dados; it may be null (no layout). The readers bind it to a
// db::DatasetModel over Dados when it shows anything else, so a caller that follows the
// grid's selection connects after the first read. Main thread only.
#include "core/MariaDbDdl.h"

#include <QString>
#include <QVariant>

class QTableView;
namespace db {
class Dataset;
}

void loadCollations();
// Also marks the row of BancoAtual (MARCADO = 1) and sets LinhaBancoAtual (1-based).
void loadDatabases(QTableView *Grade, db::Dataset *Dados, const QString &BancoAtual);
void loadTables(QTableView *Grade, db::Dataset *Dados);
void loadViews(QTableView *Grade, db::Dataset *Dados);
void loadRoutines(QTableView *Grade, db::Dataset *Dados);
void loadTriggers(QTableView *Grade, db::Dataset *Dados);
void loadEvents(QTableView *Grade, db::Dataset *Dados);
// The password hash columns stay hidden.
void loadUserAccounts(QTableView *Grade, db::Dataset *Dados);
// An empty name gives the empty field list with its columns.
void loadTableFields(const QString &Tabela, db::Dataset *Dados);
void loadViewFields(const QString &Visao, QTableView *Grade, db::Dataset *Dados);
// Keys and foreign keys parsed out of a table's CREATE TABLE text.
void loadIndexes(const QString &DDL, db::Dataset *Dados);
void loadForeignKeys(const QString &DDL, db::Dataset *Dados);

// A column default as information_schema.COLUMNS of MariaDB 10.2.7 and later reports it (a
// quoted literal, NULL, current_timestamp(n), a number or an expression) in the form the
// field editor writes back: the literal's value, "NULL", "CURRENT_TIMESTAMP[(n)]", the rest
// unchanged. A null default (no default at all) stays null.
QVariant normalizeMariaDbDefault(const QVariant &columnDefault);
// True when the server of `Conexao` reports column defaults as SQL text (MariaDB 10.2.7+).
bool serverReportsDefaultsAsSql();
// True when the server of `Conexao` is MariaDB of that version or later (10.5.10 as 100510).
bool serverIsMariaDbSince(int versao);
