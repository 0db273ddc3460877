/*
 * Packs each row into one record cut from large blocks, so a Row is just a pointer to the record's
 * format byte. add() measures the non-NULL bytes and picks 16- or 32-bit end offsets, then writes
 * the header and copies the bytes. cell() reads a cell back from its end offset and the one
 * before. Records keep their address until clear() frees every block at once. The column count
 * must be set before rows are added and must not change while they are read, since the mask and
 * offset sizes come from it.
 */
#include "db/RowStore.h"

#include <cstring>
#include <limits>

namespace db {

namespace {
// Records over a quarter of this size get a block of their own in reserve().
constexpr std::size_t blockSize = 1 << 20;
enum : char { narrowOffsets = 0, wideOffsets = 1 };

// One null bit per column, rounded up: 9 columns take 2 bytes.
std::size_t maskBytes(int columns)
{
    return (static_cast<std::size_t>(columns) + 7) / 8;
}

std::size_t offsetWidth(char format)
{
    return format == narrowOffsets ? 2 : 4;
}

std::size_t readOffset(const char *at, char format)
{
    if (format == narrowOffsets) {
        quint16 v;
        std::memcpy(&v, at, sizeof v);
        return v;
    }
    quint32 v;
    std::memcpy(&v, at, sizeof v);
    return v;
}
} // namespace

void RowStore::setColumnCount(int columns)
{
    m_columns = columns;
}

void RowStore::clear()
{
    m_blocks.clear();
    m_free = nullptr;
    m_freeSize = 0;
    m_allocated = 0;
}

// A record that does not fit the free tail starts a new block, and that tail is abandoned. A large
// record gets its own block and leaves m_free alone, so later small records keep filling the
// current block.
char *RowStore::reserve(std::size_t size)
{
    if (size > m_freeSize) {
        // Large records get a block of their own so the current block is not wasted.
        if (size > blockSize / 4) {
            m_blocks.push_back(std::make_unique<char[]>(size));
            m_allocated += size;
            return m_blocks.back().get();
        }
        m_blocks.push_back(std::make_unique<char[]>(blockSize));
        m_allocated += blockSize;
        m_free = m_blocks.back().get();
        m_freeSize = blockSize;
    }
    char *at = m_free;
    m_free += size;
    m_freeSize -= size;
    return at;
}

RowStore::Row RowStore::add(const char *const *cells, const unsigned long *lengths)
{
    std::size_t dataSize = 0;
    for (int i = 0; i < m_columns; ++i)
        if (cells[i])
            dataSize += lengths[i];
    // Offsets are running ends, so the largest equals dataSize and 16 bits suffice up to 65535
    // bytes. Example: cells "ab", NULL, "xyz" give dataSize 5, narrow offsets, a 1-byte mask, a
    // header of 1+1+2*3 = 8 and a 13-byte record.
    const char format = dataSize <= std::numeric_limits<quint16>::max() ? narrowOffsets : wideOffsets;
    const std::size_t width = offsetWidth(format);
    const std::size_t mask = maskBytes(m_columns);
    const std::size_t header = 1 + mask + width * static_cast<std::size_t>(m_columns);

    char *row = reserve(header + dataSize);
    row[0] = format;
    char *maskAt = row + 1;
    std::memset(maskAt, 0, mask);
    char *offsetAt = maskAt + mask;
    char *dataAt = row + header;
    std::size_t end = 0;
    // A NULL cell sets its mask bit and repeats the previous end, so it takes no bytes; in the
    // example the offsets are 2, 2, 5 and the mask is 0x02.
    for (int i = 0; i < m_columns; ++i) {
        if (cells[i]) {
            if (lengths[i])
                std::memcpy(dataAt + end, cells[i], lengths[i]);
            end += lengths[i];
        } else {
            maskAt[i / 8] = static_cast<char>(maskAt[i / 8] | (1 << (i % 8)));
        }
        if (format == narrowOffsets) {
            const auto v = static_cast<quint16>(end);
            std::memcpy(offsetAt + width * static_cast<std::size_t>(i), &v, sizeof v);
        } else {
            const auto v = static_cast<quint32>(end);
            std::memcpy(offsetAt + width * static_cast<std::size_t>(i), &v, sizeof v);
        }
    }
    return row;
}

RowStore::Row RowStore::add(const std::vector<CellBytes> &cells)
{
    std::vector<const char *> data(static_cast<std::size_t>(m_columns), nullptr);
    std::vector<unsigned long> lengths(static_cast<std::size_t>(m_columns), 0);
    // An empty non-NULL cell still needs a non-null pointer, or add() would store it as NULL.
    // Missing trailing cells stay NULL and extra ones are ignored.
    static const char empty = 0;
    for (int i = 0; i < m_columns && i < static_cast<int>(cells.size()); ++i) {
        const auto &c = cells[static_cast<std::size_t>(i)];
        if (c) {
            data[static_cast<std::size_t>(i)] = c->isEmpty() ? &empty : c->constData();
            lengths[static_cast<std::size_t>(i)] = static_cast<unsigned long>(c->size());
        }
    }
    return add(data.data(), lengths.data());
}

RowStore::Row RowStore::addNullRow()
{
    return add(std::vector<CellBytes>(static_cast<std::size_t>(m_columns)));
}

// column must lie in [0, columnCount()); nothing checks it.
bool RowStore::isNull(Row row, int column) const
{
    const char *maskAt = row + 1;
    return (maskAt[column / 8] >> (column % 8)) & 1;
}

QByteArrayView RowStore::cell(Row row, int column) const
{
    if (isNull(row, column))
        return {};
    const char format = row[0];
    const std::size_t width = offsetWidth(format);
    const std::size_t mask = maskBytes(m_columns);
    const char *offsetAt = row + 1 + mask;
    const char *dataAt = offsetAt + width * static_cast<std::size_t>(m_columns);
    // A cell starts where the previous one ends: with offsets 2, 2, 5, column 2 spans bytes 2 to
    // 5, "xyz".
    const std::size_t begin =
        column == 0 ? 0 : readOffset(offsetAt + width * static_cast<std::size_t>(column - 1), format);
    const std::size_t end = readOffset(offsetAt + width * static_cast<std::size_t>(column), format);
    return QByteArrayView(dataAt + begin, static_cast<qsizetype>(end - begin));
}

// Copies every cell out, unlike cell(), whose view points into a block that clear() frees.
std::vector<CellBytes> RowStore::cells(Row row) const
{
    std::vector<CellBytes> out(static_cast<std::size_t>(m_columns));
    for (int i = 0; i < m_columns; ++i)
        if (!isNull(row, i))
            out[static_cast<std::size_t>(i)] = cell(row, i).toByteArray();
    return out;
}

} // namespace db
