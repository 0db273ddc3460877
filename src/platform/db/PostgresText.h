#pragma once
// What the PostgreSQL driver reads out of libpq's text results besides the text itself.
#include "db/Field.h"

#include <QByteArray>
#include <QByteArrayView>

namespace db::postgres {

// The bytes of a bytea value in its text form: hex ("\x4142") or the older escape form
// ("A\\102\\\\"). Text that is neither comes back unchanged.
QByteArray decodeBytea(QByteArrayView text);

// Size and decimals of a column from its type and type modifier (PQfmod): characters of
// char / varchar, precision and scale of numeric, fractional digits of times.
void applyTypeModifier(FieldDef &field, unsigned oid, int modifier);

} // namespace db::postgres
