#pragma once
// How the program treats a result column: one classification of the result metadata that the
// object and data grids, the data search and the dump all use, so a column that the grid edits
// as text is also searched and dumped as text.
//
//   switch (fieldCategory(query->field(i))) {
//   case FieldCategory::Blob: ...
//   }
#include "db/Field.h"

enum class FieldCategory {
    Integer,  // TINYINT to INT, YEAR: searched with "=" when the text is a whole number
    LargeInt, // BIGINT, INT UNSIGNED, BIT: searched with "like", as every wide or exact type
    Boolean,
    Float,    // FLOAT, DOUBLE: dumped with two decimals
    Decimal,  // DECIMAL, NUMERIC: exact text, never a double
    Date,
    Time,
    DateTime, // DATETIME, TIMESTAMP
    String,   // CHAR, VARCHAR, ENUM, SET, and anything the server does not describe
    Memo,     // TEXT kinds, JSON: the grids show the text and open the memo editor
    Blob,     // BLOB kinds, spatial types: a placeholder in the grids, the picture dialog
    Bytes,    // BINARY, VARBINARY: raw bytes in a string-sized column
};

FieldCategory fieldCategory(const db::FieldDef &field);

// Raw bytes that are not text in any character set: the dump writes them as hexadecimal, never
// through a text conversion that would change them.
bool holdsRawBytes(FieldCategory category);

// Columns whose value the grids edit in the memo editor or the picture dialog.
bool isLargeObject(FieldCategory category);
