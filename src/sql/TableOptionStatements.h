#pragma once
// The DDL of the table-options editor: the options the user changed against the values as
// loaded, per family. Every line break is CR LF.
//
//   sql::MySqlTableOptions o;  o.table = "t";  o.original = {{"engine", "InnoDB"}, ...};
//   o.engine = "MyISAM";  ...
//   sql::mysqlTableOptionsStatement(o, mysqlLiteral);   // ALTER TABLE `t`\r\n  ENGINE=MyISAM;
#include "sql/Quoting.h"

#include <QMap>
#include <QString>

namespace sql {

// The controls of the MySQL page. original holds the values as loaded under the keys name,
// comment, collation, engine, row_format, checksum, auto_increment, avg_row_length, max_rows,
// union and insert_method; an absent key counts as "".
struct MySqlTableOptions {
    QString table;
    QMap<QString, QString> original;
    QString name;
    QString comment;
    QString collation;
    bool convert = false;
    QString convertCharset; // the character set of collation, from the server's collation list
    QString engine;
    QString rowFormat;
    bool checksum = false;
    QString autoIncrement;
    QString avgRowLength;
    QString maxRows;
    QString unionTables; // comma-separated table names
    QString insertMethod;
};

// "" when nothing changed. Throws std::invalid_argument when a changed number (auto
// increment, average row length, maximum rows) holds anything but digits; an emptied number
// writes nothing.
QString mysqlTableOptionsStatement(const MySqlTableOptions &options, const QuoteLiteral &literal);

// SQLite: a rename; "" when the name is unchanged.
QString sqliteTableRenameStatement(const QString &table, const QString &newName);

// Firebird: the table's comment, written whenever it differs from the stored one or is not
// empty.
QString firebirdTableCommentStatement(const QString &table, const QString &comment, const QString &storedComment);

} // namespace sql

namespace sql {

// The server's collations with their character sets: COLLATION_NAME, CHARACTER_SET_NAME.
QString collationCharsetsStatement();
// PostgreSQL: the users that may own a table, and the tablespaces.
QString postgresOwnersStatement();
QString postgresTablespacesStatement();

} // namespace sql
