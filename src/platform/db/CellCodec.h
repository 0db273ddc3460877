#pragma once
// Conversion between a cell's stored bytes (the text form the server sends) and QVariant.
#include "db/Field.h"
#include "db/RowStore.h"

#include <QVariant>

namespace db {

// The typed value of a non-NULL cell: numbers as numbers, DECIMAL as text, dates and times as
// QDate / QTime / QDateTime when they are valid (out-of-range values such as "0000-00-00" or
// "838:59:59" stay text), blobs as QByteArray, everything else as QString.
QVariant decodeCell(const FieldDef &field, QByteArrayView bytes);

// The bytes a value is stored as in a field of this type; nullopt for NULL (an invalid or null
// QVariant, or an empty text for a field that is not text). Throws SqlException when the value
// cannot be converted (letters for an integer, for example).
CellBytes encodeCell(const FieldDef &field, const QVariant &value);

// The value to bind when writing a stored cell back: exactly what was read for dates, times and
// decimals (as text), so a comparison on the old value matches what the server holds.
QVariant bindValue(const FieldDef &field, const CellBytes &bytes);

bool isNumericType(FieldType type);

} // namespace db
