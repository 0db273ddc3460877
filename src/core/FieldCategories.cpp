#include "core/FieldCategories.h"

namespace {

// MySQL's codes of the string-sized column types (MYSQL_TYPE_VARCHAR, _VAR_STRING, _STRING);
// with binary content they are BINARY and VARBINARY. Codes of other drivers do not reach them.
bool isMySqlStringType(int nativeType)
{
    return nativeType == 15 || nativeType == 253 || nativeType == 254;
}

} // namespace

FieldCategory fieldCategory(const db::FieldDef &field)
{
    using db::FieldType;
    switch (field.type) {
    case FieldType::Boolean:
        return FieldCategory::Boolean;
    case FieldType::Integer:
        return FieldCategory::Integer;
    case FieldType::LargeInt:
        return FieldCategory::LargeInt;
    case FieldType::Float:
        return FieldCategory::Float;
    case FieldType::Decimal:
        return FieldCategory::Decimal;
    case FieldType::Date:
        return FieldCategory::Date;
    case FieldType::Time:
        return FieldCategory::Time;
    case FieldType::DateTime:
        return FieldCategory::DateTime;
    case FieldType::String:
        // A string column with the binary character set holds bytes, not characters.
        return field.isBinary ? FieldCategory::Bytes : FieldCategory::String;
    case FieldType::Memo:
        return field.isBinary ? FieldCategory::Blob : FieldCategory::Memo;
    case FieldType::Blob:
        return isMySqlStringType(field.nativeType) ? FieldCategory::Bytes : FieldCategory::Blob;
    case FieldType::Unknown:
        break;
    }
    return FieldCategory::String;
}

bool holdsRawBytes(FieldCategory category)
{
    return category == FieldCategory::Blob || category == FieldCategory::Bytes;
}

bool isLargeObject(FieldCategory category)
{
    return category == FieldCategory::Memo || category == FieldCategory::Blob;
}
