#include "core/uDados.h"

#include <QScopeGuard>

void Tdm::CopiaDataset(db::Dataset *Destino, db::Dataset *Origem, bool CriaCampos)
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
    QList<QVariant> values(columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            values[column] = column < sourceColumns ? Origem->value(row, column) : QVariant();
        Destino->appendRow(values);
    }
}
