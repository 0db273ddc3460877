#pragma once
// The XML Schema types an export gives its columns, and whether a value's text is in a type's
// lexical space. A server holds values that no such type has (MariaDB's TIME '838:59:59' or
// '-12:30:00', the zero date '0000-00-00', '2024-02-30' under ALLOW_INVALID_DATES, PostgreSQL's
// 'infinity'), so a column whose values do not all fit its type is typed xs:string instead.
#include "db/Field.h"

#include <QByteArrayView>

namespace dataexport {

enum class SchemaType { String,
                        Long,
                        UnsignedLong,
                        Double,
                        Decimal,
                        Date,
                        Time,
                        DateTime,
                        HexBinary };

SchemaType schemaTypeOf(const db::FieldDef &field);
// "xs:long", ...
const char *schemaTypeName(SchemaType type);
// True when text is a value of type as XML Schema 1.0 writes it (xs:dateTime with "T").
bool inLexicalSpace(SchemaType type, QByteArrayView text);

} // namespace dataexport
