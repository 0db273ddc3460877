#pragma once
// The Firebird client's descriptors of statement columns and parameters (XSQLDA), and the
// conversion of their values to the text form the dataset stores (db/CellCodec.h).
#include "db/Field.h"

#include <ibase.h>

#include <QByteArray>
#include <cstddef>
#include <vector>

namespace db::firebird {

// An XSQLDA with room for a number of variables, and the data buffers and null indicators
// its variables point to.
class Descriptor {
public:
    explicit Descriptor(int capacity = 1);
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    XSQLDA *get() { return reinterpret_cast<XSQLDA *>(m_storage.data()); }
    const XSQLDA *get() const { return reinterpret_cast<const XSQLDA *>(m_storage.data()); }
    int capacity() const { return get()->sqln; }
    int count() const { return get()->sqld; }
    // Makes room for n variables; what was described is lost.
    void reserve(int n);
    XSQLVAR &var(int i) { return get()->sqlvar[i]; }
    const XSQLVAR &var(int i) const { return get()->sqlvar[i]; }

    // Gives every described variable a buffer sized by its type and a null indicator.
    void allocateBuffers();
    // Gives variable i the bytes of an input value (its type and length set by the caller).
    void setData(int i, const QByteArray &bytes);
    // Marks variable i as NULL (for input) keeping its described type.
    void setNull(int i);

private:
    using Block = std::vector<std::max_align_t>;
    static Block block(size_t bytes);
    void place(int i, const QByteArray &bytes, ISC_SHORT indicator);
    Block m_storage;
    std::vector<Block> m_buffers;
    std::vector<ISC_SHORT> m_indicators;
};

// What a described column tells of itself.
FieldDef fieldOf(const XSQLVAR &var);

// True when the value in the variable's buffer is NULL.
bool isNull(const XSQLVAR &var);
bool isBlob(const XSQLVAR &var);
ISC_QUAD blobId(const XSQLVAR &var);

// The text form of a non-NULL value that is not a blob: numbers as digits (scaled ones with
// their decimals), dates as yyyy-MM-dd, times as HH:mm:ss with ten-thousandths when there are
// any, booleans as true / false; CHAR in a multi-byte character set loses the padding beyond
// its declared length.
QByteArray valueText(const XSQLVAR &var);

QByteArray scaledIntegerText(qint64 value, int scale);
QByteArray dateText(ISC_DATE date);
QByteArray timeText(ISC_TIME time);

} // namespace db::firebird
