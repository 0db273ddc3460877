#include "core/DataModule.h"

#include <QScopeGuard>
#include <vector>

void DataModule::CopiaDataset(db::Dataset *Destino, db::Dataset *Origem, bool CriaCampos)
{
    if (Origem == nullptr || !Origem->active()) {
        Destino->setActive(false);
        return;
    }
    // The whole copy is one bulk load: the grids over Destino see one reset at the end, also
    // when the copy fails half-way.
    Destino->beginLoad();
    const auto endLoad = qScopeGuard([Destino] { Destino->endLoad(); });

    if (CriaCampos) {
        // What decides how values are stored and shown; labels, visibility and the origin of
        // the column are the reader's business.
        QList<db::FieldDef> definitions;
        definitions.reserve(Origem->fieldCount());
        for (const db::FieldDef &source : Origem->fields()) {
            db::FieldDef field;
            field.name = source.name;
            field.type = source.type;
            field.nativeType = source.nativeType;
            field.size = source.size;
            field.decimals = source.decimals;
            field.isUnsigned = source.isUnsigned;
            field.isBinary = source.isBinary;
            definitions.append(field);
        }
        Destino->setFields(definitions);
    }

    const int columns = Destino->fieldCount();
    const int sourceColumns = Origem->fieldCount();
    const int rows = Origem->rowCount();
    if (CriaCampos) {
        // The same definitions store a value the same way: the cells move as they are,
        // without a round trip through QVariant (a catalogue list can hold 10,000 rows).
        std::vector<QByteArray> bytes(static_cast<size_t>(columns));
        std::vector<const char *> cells(static_cast<size_t>(columns));
        std::vector<unsigned long> lengths(static_cast<size_t>(columns));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const auto at = static_cast<size_t>(column);
                if (Origem->isNull(row, column)) {
                    cells[at] = nullptr;
                    lengths[at] = 0;
                } else {
                    bytes[at] = Origem->rawValue(row, column);
                    cells[at] = bytes[at].isNull() ? "" : bytes[at].constData();
                    lengths[at] = static_cast<unsigned long>(bytes[at].size());
                }
            }
            Destino->addRow(cells.data(), lengths.data());
        }
        return;
    }
    QList<QVariant> values(columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            values[column] = column < sourceColumns ? Origem->value(row, column) : QVariant();
        Destino->appendRow(values);
    }
}
