#pragma once
// Compact storage of a dataset's rows. Each row is one packed record in a large block:
//   [format byte][null mask: one bit per cell][end offset of each cell: 16 or 32 bits][bytes]
// so a row costs its bytes plus a few bytes per cell, instead of a QVariant per cell.
// Records never move once written; editing a row writes a new record.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace db {

using CellBytes = std::optional<QByteArray>; // nullopt: NULL

class RowStore {
public:
    using Row = const char *;

    void setColumnCount(int columns);
    int columnCount() const { return m_columns; }
    // Frees every record.
    void clear();

    // cells[i] == nullptr means NULL.
    Row add(const char *const *cells, const unsigned long *lengths);
    Row add(const std::vector<CellBytes> &cells);
    Row addNullRow();

    bool isNull(Row row, int column) const;
    QByteArrayView cell(Row row, int column) const; // empty for NULL
    std::vector<CellBytes> cells(Row row) const;

    std::size_t bytesAllocated() const { return m_allocated; }

private:
    char *reserve(std::size_t size);

    int m_columns = 0;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_free = nullptr;
    std::size_t m_freeSize = 0;
    std::size_t m_allocated = 0;
};

} // namespace db
