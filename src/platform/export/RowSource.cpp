/*
 * Feeds a db::RowSink from one of two places: an in-memory dataset, whose visible cells are copied
 * row by row into reused buffers, or a statement that is logged and passed with the sink to the
 * connection's driver.
 */
#include "export/RowSource.h"

#include "db/SqlException.h"

#include <vector>

namespace dataexport {

void DatasetRowSource::read(db::RowSink &sink)
{
    // Position i of the exported row is dataset column columns[i], so hidden fields are skipped
    // without renumbering.
    QList<int> columns;
    QList<db::FieldDef> fields;
    for (int i = 0; i < m_dataset.fieldCount(); ++i) {
        if (m_dataset.field(i).visible) {
            columns.append(i);
            fields.append(m_dataset.field(i));
        }
    }
    sink.setFields(fields);
    const auto count = static_cast<std::size_t>(columns.size());
    std::vector<QByteArray> values(count);
    std::vector<const char *> cells(count);
    std::vector<unsigned long> lengths(count);
    for (int row = 0; row < m_dataset.rowCount(); ++row) {
        for (std::size_t i = 0; i < count; ++i) {
            const int column = columns[qsizetype(i)];
            if (m_dataset.isNull(row, column)) {
                cells[i] = nullptr;
                lengths[i] = 0;
                continue;
            }
            // values keeps each cell's bytes alive until addRow returns; the next row overwrites
            // them.
            values[i] = m_dataset.rawValue(row, column);
            cells[i] = values[i].constData();
            lengths[i] = static_cast<unsigned long>(values[i].size());
        }
        sink.addRow(cells.data(), lengths.data());
    }
}

void QueryRowSource::read(db::RowSink &sink)
{
    // Checked before logging, so a statement that cannot run is never logged.
    if (!m_connection.connected() || !m_connection.driver())
        throw db::SqlException(QStringLiteral("Not connected"));
    m_connection.log().add(m_sql);
    m_connection.driver()->query(m_sql, sink);
}

} // namespace dataexport
