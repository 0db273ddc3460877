#pragma once
// Readers of the MySQL / MariaDB catalogue of the open connection `Conexao` into the main
// window's in-memory lists, and the name lists they rebuild (ListaTabelas, ListaVisoes,
// ListaFuncoes, ListaProcedimentos, ListaGatilhos, ListaEventos, ListaCampos, ListaColacoes).
//
//   CarregaTabelasMariaDB(GridTabelas, mTabelas);   // mTabelas rows, ListaTabelas, grid layout
//
// Every reader works on the connection's current database, runs one catalogue statement on a
// query of its own and throws db::SqlException when the server refuses it. A grid argument is
// the view that shows Dados; it may be null (no layout). The readers bind it to a
// db::DatasetModel over Dados when it shows anything else, so a caller that follows the
// grid's selection connects after the first read. Main thread only.
#include "core/uMetadadosMariaDB_ddl.h"

#include <QString>
#include <QVariant>

class QTableView;
namespace db {
class Dataset;
}

void CarregaColacoesMariaDB();
// Also marks the row of BancoAtual (MARCADO = 1) and sets LinhaBancoAtual (1-based).
void CarregaBancosMariaDB(QTableView *Grade, db::Dataset *Dados, const QString &BancoAtual);
void CarregaTabelasMariaDB(QTableView *Grade, db::Dataset *Dados);
void CarregaVisoesMariaDB(QTableView *Grade, db::Dataset *Dados);
void CarregaRotinasMariaDB(QTableView *Grade, db::Dataset *Dados);
void CarregaGatilhosMariaDB(QTableView *Grade, db::Dataset *Dados);
void CarregaEventosMariaDB(QTableView *Grade, db::Dataset *Dados);
// The password hash columns stay hidden.
void CarregaUsuariosMariaDB(QTableView *Grade, db::Dataset *Dados);
// An empty name gives the empty field list with its columns.
void CarregaCamposTabelaMariaDB(const QString &Tabela, db::Dataset *Dados);
void CarregaCamposVisaoMariaDB(const QString &Visao, QTableView *Grade, db::Dataset *Dados);
// Keys and foreign keys parsed out of a table's CREATE TABLE text.
void CarregaIndicesMariaDB(const QString &DDL, db::Dataset *Dados);
void CarregaChavesEstrangeirasMariaDB(const QString &DDL, db::Dataset *Dados);

// A column default as information_schema.COLUMNS of MariaDB 10.2.7 and later reports it (a
// quoted literal, NULL, current_timestamp(n), a number or an expression) in the form the
// field editor writes back: the literal's value, "NULL", "CURRENT_TIMESTAMP[(n)]", the rest
// unchanged. A null default (no default at all) stays null.
QVariant normalizeMariaDbDefault(const QVariant &columnDefault);
// True when the server of `Conexao` reports column defaults as SQL text (MariaDB 10.2.7+).
bool ServidorInformaPadraoComoSQL();
// True when the server of `Conexao` is MariaDB of that version or later (10.5.10 as 100510).
bool ServidorMariaDBDesde(int versao);
