#pragma once
// The keys and foreign keys of a MySQL / MariaDB CREATE TABLE text as SHOW CREATE TABLE writes
// it. Quoted names (`...` or, with ANSI_QUOTES, "..."), string literals and comments are read
// as units, so a key COMMENT or a name holding "(", ")" or "," never hides a definition.
//
//   for (const TableKey &key : keysOfCreateTable(ddl)) ...
#include <QList>
#include <QString>

struct TableKey {
    QString name;      // the key's name; PRIMARY (or its kind) when it has none
    QString kind;      // the word before KEY: "PRIMARY", "UNIQUE", "FULLTEXT", "SPATIAL" or ""
    QString columns;   // the column list as written, the quotes around names removed
    QString indexType; // USING's type, or FULLTEXT / SPATIAL
    // The key's other options as written after its columns (COMMENT '...', IGNORED,
    // KEY_BLOCK_SIZE=8, WITH PARSER p ...), USING left out; "" for none.
    QString options;
};

struct TableForeignKey {
    QString name;
    QString columns;           // as written, the quotes around names removed
    QString referencedTable;   // as written ("db.t" for a table of another database)
    QString referencedColumns;
    QString onUpdate = QStringLiteral("NO ACTION");
    QString onDelete = QStringLiteral("NO ACTION");
};

// In the order of the text.
QList<TableKey> keysOfCreateTable(const QString &ddl);
QList<TableForeignKey> foreignKeysOfCreateTable(const QString &ddl);

// Names in a key or constraint: the backquotes around each name go, a doubled backquote inside
// one becomes a single backquote; double quotes around a name (ANSI_QUOTES) go as well.
QString unquoteNames(const QString &text);
