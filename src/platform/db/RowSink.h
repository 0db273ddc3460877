#pragma once
// Receives a result as it is read: first the fields, then every row.
#include "db/Field.h"

#include <QList>

namespace db {

// A cell is the value's bytes as the server sends them in text form (UTF-8 for text, raw
// bytes for binary; a MySQL BIT as its number); data == nullptr means NULL. The cells are
// valid only during the call.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void setFields(const QList<FieldDef> &fields) = 0;
    virtual void addRow(const char *const *cells, const unsigned long *lengths) = 0;
};

} // namespace db
