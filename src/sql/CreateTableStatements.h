#pragma once
// The CREATE TABLE script of the table creator's design, per family. Every line break is
// CR LF; the header names the program and the moment the caller hands in.
//
//   sql::CreateTableDesign design;  design.table = "clientes";  design.engine = "InnoDB"; ...
//   design.columns.append({.pk = true, .ai = true, .name = "id", .type = "INT", .size = "11"});
//   const QString script = sql::mysqlCreateTable(design, {title, date, time}, mysqlLiteral);
//
// Table, column and key names pass the family's quoting helper (MySQL backquotes, SQLite
// double quotes, Firebird unchanged); comments pass the literal function (the live
// connection's escape for MySQL) or the standard doubling of quotes. MySQL defaults follow the
// field editor's rule (DefaultValues.h); types, sizes, collations and the other families'
// defaults are written as the user typed them.
#include "sql/Quoting.h"

#include <QList>
#include <QString>

namespace sql {

// One row of the design grid.
struct CreateTableColumn {
    bool pk = false;   // part of the primary key
    bool uk = false;   // its own unique key
    bool indx = false; // its own plain index
    bool nn = false;   // NOT NULL
    bool ai = false;   // auto increment / identity
    QString name;
    QString type;
    QString size;     // length or precision: empty or a positive integer
    QString scale;    // empty or a positive integer
    QString computed; // Firebird COMPUTED BY expression
    QString defaultValue;
    QString collation;
    QString charset;
    QString attributes; // MySQL UNSIGNED / UNSIGNED ZEROFILL / BINARY; Firebird BLOB TEXT / BINARY
    QString comment;
};

struct CreateTableDesign {
    QString table;
    QString engine;    // MySQL
    QString collation; // MySQL; empty: the server's default (no COLLATE= option)
    QString comment;   // MySQL, Firebird
    QList<CreateTableColumn> columns;
};

// What the header comment names: the application title and the regional date and time texts.
struct ScriptStamp {
    QString title;
    QString date;
    QString time;
};

QString mysqlCreateTable(const CreateTableDesign &design, const ScriptStamp &stamp, const QuoteLiteral &literal);
QString firebirdCreateTable(const CreateTableDesign &design, const ScriptStamp &stamp);
QString sqliteCreateTable(const CreateTableDesign &design, const ScriptStamp &stamp);
// PostgreSQL tables are not designed here: always the empty text.
QString postgresqlCreateTable(const CreateTableDesign &design, const ScriptStamp &stamp);

// The SQLite script as it is run: inside BEGIN TRANSACTION ... COMMIT.
QString sqliteCreateTableTransaction(const QString &script);

} // namespace sql

namespace sql {

// The Firebird domains the table creator offers as types.
QString firebirdDomainNamesQuery();
// The character set of the connection's current database (one row, one column).
QString mysqlDatabaseCharsetQuery();

} // namespace sql
