#include "core/DataModule.h"

#include <QScopeGuard>
#include <vector>

void DataModule::copyDataset(db::Dataset *target, db::Dataset *source, bool createFields)
{
    if (source == nullptr || !source->active()) {
        target->setActive(false);
        return;
    }
    // The whole copy is one bulk load: the grids over target see one reset at the end, also
    // when the copy fails half-way.
    target->beginLoad();
    const auto endLoad = qScopeGuard([target] { target->endLoad(); });

    if (createFields) {
        // What decides how values are stored and shown; labels, visibility and the origin of
        // the column are the reader's business.
        QList<db::FieldDef> definitions;
        definitions.reserve(source->fieldCount());
        for (const db::FieldDef &sourceField : source->fields()) {
            db::FieldDef field;
            field.name = sourceField.name;
            field.type = sourceField.type;
            field.nativeType = sourceField.nativeType;
            field.size = sourceField.size;
            field.decimals = sourceField.decimals;
            field.isUnsigned = sourceField.isUnsigned;
            field.isBinary = sourceField.isBinary;
            definitions.append(field);
        }
        target->setFields(definitions);
    }

    const int columns = target->fieldCount();
    const int sourceColumns = source->fieldCount();
    const int rows = source->rowCount();
    if (createFields) {
        // The same definitions store a value the same way: the cells move as they are,
        // without a round trip through QVariant (a catalogue list can hold 10,000 rows).
        std::vector<QByteArray> bytes(static_cast<size_t>(columns));
        std::vector<const char *> cells(static_cast<size_t>(columns));
        std::vector<unsigned long> lengths(static_cast<size_t>(columns));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const auto at = static_cast<size_t>(column);
                if (source->isNull(row, column)) {
                    cells[at] = nullptr;
                    lengths[at] = 0;
                } else {
                    bytes[at] = source->rawValue(row, column);
                    cells[at] = bytes[at].isNull() ? "" : bytes[at].constData();
                    lengths[at] = static_cast<unsigned long>(bytes[at].size());
                }
            }
            target->addRow(cells.data(), lengths.data());
        }
        return;
    }
    QList<QVariant> values(columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            values[column] = column < sourceColumns ? source->value(row, column) : QVariant();
        target->appendRow(values);
    }
}
