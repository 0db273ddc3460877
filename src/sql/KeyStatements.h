#pragma once
// The DDL of the key and index editor and of the foreign-key editor (MySQL family): one
// ALTER TABLE that drops the key as stored and adds it as the controls describe it. Names pass
// the one quoting helper; every line break is CR LF.
//
//   sql::MySqlKey k;  k.table = "users";  k.name = "uk_email";  k.kind = "UNIQUE";
//   k.parts = {{"email"}};
//   sql::mysqlKeyStatement(k);
//   // ALTER TABLE `users` \r\n  ADD UNIQUE INDEX `uk_email` (`email`);\r\n
#include <QList>
#include <QString>
#include <QStringList>

namespace sql {

// One column of a key: its name, a prefix length ("" for none) and ASC / DESC ("" for none).
struct KeyPart {
    QString name;
    QString length;
    QString order;
};

struct MySqlKey {
    bool edit = false;
    QString table;
    // Edit only: the key as stored ("PRIMARY" names the primary key) and as the editor showed
    // it when it opened.
    QString storedName;
    QString storedColumns; // the stored column list, as keyColumnsText writes it
    QString storedKind;
    QString storedAlgorithm;
    QString storedComment;
    QString name;
    QString kind;      // PRIMARY, KEY, UNIQUE, FULLTEXT or SPATIAL
    QString algorithm; // "", BTREE or HASH
    QString comment;   // compared only: the key editor writes no comment
    QList<KeyPart> parts;
    // Edit only: the stored key's options the editor does not show (COMMENT '...', IGNORED,
    // KEY_BLOCK_SIZE=n ...), written back after the columns and USING as they stand.
    QString options;
};

// The column list as the table's DDL writes it without quotes: name(length) ORDER, joined
// by ",".
QString keyColumnsText(const QList<KeyPart> &parts);

// "" when no column is ticked, or when an edited key equals the stored one.
QString mysqlKeyStatement(const MySqlKey &key);

// A stored column list (name(length) ORDER, joined by ",") read back into parts. Names come
// from fieldNames, longest first, so a name holding ",", "(" or a blank is still found; a
// piece that names no field is taken as written.
QList<KeyPart> parseKeyColumns(const QString &columns, const QStringList &fieldNames);

// A stored list of names ("b, a" as the table's DDL writes a foreign key's columns) read back
// into names, matched against knownNames as parseKeyColumns does.
QStringList parseNameList(const QString &names, const QStringList &knownNames);

struct MySqlForeignKey {
    bool edit = false;
    QString table;
    // Edit only: the foreign key as stored.
    QString storedName;
    QStringList storedColumns;
    QString storedReferencedDatabase; // "" for the current database
    QString storedReferencedTable;
    QStringList storedReferencedColumns;
    QString storedOnUpdate;
    QString storedOnDelete;
    QString name;
    QStringList columns;
    QString referencedDatabase; // "" for the current database
    QString referencedTable;
    QStringList referencedColumns;
    QString onUpdate;
    QString onDelete;
};

// "" when no local or no referenced column is ticked, or when an edited foreign key equals
// the stored one. A renamed foreign key is dropped and added in one statement; one that keeps
// its name needs two (the server refuses the pair in one), so a failing ADD leaves the table
// without it: mysqlForeignKeyRestore gives the statement that puts the stored one back.
QString mysqlForeignKeyStatement(const MySqlForeignKey &key);
// The ADD of the stored foreign key.
QString mysqlForeignKeyRestore(const MySqlForeignKey &key);

} // namespace sql
