#pragma once
// The DDL that adds a field (column) to a table or changes one, per family, from the values of
// the field editor's controls. Every line break is CR LF.
//
//   sql::MySqlField f;  f.table = "t";  f.name = "price";  f.type = "decimal"; ...
//   const QString ddl = sql::mysqlFieldStatement(f, reference, mysqlLiteral);
//   // ALTER TABLE `t`\r\n  ADD COLUMN `price`\r\n  DECIMAL(10,2) NOT NULL AFTER `id`;
//
// Names pass the family's quoting helper; MySQL default values and comments pass the literal
// function the caller hands in (the live connection's escape in the program).
#include "sql/Quoting.h"

#include <QString>

namespace sql {

// The controls of the MySQL page as the builder reads them. A control that is disabled is
// ignored, so a type change never writes a size the type does not take.
struct MySqlField {
    bool edit = false; // "E": CHANGE COLUMN of storedName; otherwise ADD COLUMN
    QString table;
    QString storedName;    // edit only
    QString storedType;    // edit only, the type as loaded
    QString storedComment; // edit only
    QString name;
    QString type;
    bool sizeEnabled = false;
    QString size;
    bool decimalsEnabled = false;
    QString decimals;
    bool valuesEnabled = false; // ENUM / SET value list
    QString values;
    bool attributesEnabled = false;
    QString attributes;
    bool acceptsNull = false;
    bool autoIncrementEnabled = false;
    bool autoIncrement = false;
    // Written by the rule of DefaultValues.h, except an expression the server reported
    // (defaultIsExpression: as it stands) or a text the server holds as a string literal
    // (defaultIsLiteral: a literal even when it reads NULL or a number).
    QString defaultText;
    bool defaultIsExpression = false;
    bool defaultIsLiteral = false;
    bool onUpdate = false;
    // What ON UPDATE names: CURRENT_TIMESTAMP or CURRENT_TIMESTAMP(n). Empty: as the default
    // when that is CURRENT_TIMESTAMP[(n)], else CURRENT_TIMESTAMP.
    QString onUpdateFunction;
    // A generated column: its expression and VIRTUAL or PERSISTENT. Such a column takes no
    // nullability, default or auto-increment.
    QString generatedExpression;
    QString generatedKind;
    QString comment;
    QString collation;
    bool atStart = false; // FIRST; otherwise AFTER `after`
    QString after;
    // What the editor does not show but the column has, written back as the server holds it:
    // INVISIBLE; COMPRESSED (kept while the type takes it); the spatial reference system
    // (REF_SYSTEM_ID, kept while the type is spatial); the column's CHECK condition, which
    // names the column as storedName (a rename renames it there too).
    bool invisible = false;
    bool compressed = false;
    QString srid;
    QString check;
};

// The spatial types (geometry, point, ... geometrycollection), in any case.
bool isSpatialType(const QString &type);

// The column clause with its ALTER TABLE head, without the closing ";": what the editor
// compares against the field as loaded to see that nothing changed.
QString mysqlFieldClause(const MySqlField &field, const QuoteLiteral &literal);
// The statement to run: empty when an edited field's clause equals reference (nothing
// changed). An edit that leaves the default empty drops the old default first, except on
// TEXT and BLOB columns, which have none.
QString mysqlFieldStatement(const MySqlField &field, const QString &reference, const QuoteLiteral &literal);

// The auto-increment page of a Firebird field: a generator, a trigger that fills the field
// from it and a procedure that hands out its next value.
struct FirebirdAutoIncrement {
    bool pageVisible = false;
    bool use = false;
    bool newGenerator = true;
    QString generatorName;
    int initialValue = 0;
    QString existingGenerator;
    bool createTrigger = false;
    QString triggerName;
    bool createProcedure = false;
    QString procedureName;
};

enum class FirebirdFieldKind { Basic,
                               Domain,
                               Computed };

struct FirebirdField {
    bool edit = false;
    QString table;
    QString name;
    FirebirdFieldKind kind = FirebirdFieldKind::Basic;
    bool notNull = false;
    bool primaryKey = false;
    bool atStart = false;
    // The chosen entry of the position list, "<n>-<field>"; the field lands after it.
    QString positionEntry;
    // Basic type.
    QString type;
    bool sizeEnabled = false;
    QString size;
    bool decimalsEnabled = false;
    QString decimals;
    QString subType; // BLOB: TEXT or BINARY
    QString arrayBounds;
    QString characterSet;
    QString defaultText;
    QString check;
    QString collation;
    QString comment;
    FirebirdAutoIncrement basicAutoIncrement;
    // Domain (the edit path reads these too).
    QString domain;
    QString domainDefault;
    QString domainCheck;
    QString domainComment;
    FirebirdAutoIncrement domainAutoIncrement;
    // Computed.
    QString computedSource;
    QString computedComment;
    // Edit only: the field as stored.
    QString storedName;
    QString storedPosition;
    QString storedDescription;
    QString storedNotNull; // "0" or "1"
    QString storedDomain;
    QString storedDefault;
    QString storedType;
    QString storedSubType;
    QString storedSize;
};

// The statements, then the auto-increment block. Throws std::invalid_argument when the text
// of the position entry before its first "-" is no number.
QString firebirdFieldStatements(const FirebirdField &field);

} // namespace sql

namespace sql {

// One column's row of INFORMATION_SCHEMA.COLUMNS, all its columns (their set differs between
// server versions).
QString columnDetailsStatement(const QString &database, const QString &table, const QString &column,
                               const QuoteLiteral &literal);
// The CHECK constraints named like the column (MariaDB names a column's own condition after
// it), all columns: from MariaDB 10.5.10 LEVEL tells a column's condition from a table's.
QString columnCheckStatement(const QString &database, const QString &table, const QString &column,
                             const QuoteLiteral &literal);
// The spatial reference system of a spatial column (MariaDB): one row, its SRID.
QString columnSridStatement(const QString &database, const QString &table, const QString &column,
                            const QuoteLiteral &literal);

} // namespace sql
