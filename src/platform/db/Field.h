#pragma once
// Field definitions of a dataset: what the result metadata says of each column.
#include <QString>
#include <Qt>

namespace db {

enum class FieldType {
    Unknown,
    Boolean,
    Integer,   // up to 32 bits
    LargeInt,  // 64 bits
    Float,     // FLOAT, DOUBLE
    Decimal,   // DECIMAL / NUMERIC: kept as text, never a double
    String,    // CHAR, VARCHAR, ENUM, SET
    Memo,      // TEXT kinds
    Blob,      // binary strings and BLOB kinds
    Date,
    Time,
    DateTime,  // DATETIME, TIMESTAMP
};

struct FieldDef {
    QString name;          // the label the result gives (alias or column name)
    QString originalName;  // the column name in its table, empty for expressions
    QString table;         // alias of the table in the statement
    QString originalTable; // the table's real name, empty for expressions
    QString schema;        // the database of the table
    FieldType type = FieldType::Unknown;
    int nativeType = 0;    // the driver's own type code (MYSQL_TYPE_..., SQLITE_...)
    int size = 0;          // characters for text, digits for numbers, bytes for binary
    int decimals = 0;
    bool nullable = true;
    bool primaryKey = false;
    bool uniqueKey = false;
    bool autoIncrement = false;
    bool isUnsigned = false;
    bool isBinary = false;
    bool readOnly = false; // set for expressions and by callers

    // Presentation, read by the grid model.
    QString displayLabel;  // empty: the name
    bool visible = true;
    int displayWidth = 0;  // in characters, 0: default
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;

    bool isBlob() const { return type == FieldType::Blob; }
    bool isMemo() const { return type == FieldType::Memo; }
    QString label() const { return displayLabel.isEmpty() ? name : displayLabel; }
};

} // namespace db
