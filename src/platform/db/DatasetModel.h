#pragma once
// The one table model over a db::Dataset that every grid uses: display and edit through the
// dataset, NULL shown as empty (grey "(NULL)" text for the edit role is the view's business),
// blob cells shown as a placeholder, dates and times shown in the process's regional formats
// (formats::defaults(); the edit role keeps the stored value), headers from the fields'
// labels, hidden fields left out.
#include "db/Dataset.h"

#include <QAbstractTableModel>

namespace db {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // data() with NullRole: true for a NULL cell (grids draw their own NULL marker).
    enum Role { NullRole = Qt::UserRole + 1 };

    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const;
    // Column of the model <-> field index of the dataset (hidden fields are skipped).
    int fieldOfColumn(int column) const;
    int columnOfField(int field) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Moves the dataset to the row (posting a row edited before), puts it in edit mode and sets
    // the field. A value the field cannot take throws db::SqlException; the row stays in edit.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Text of a blob cell in the grid.
    static QString blobPlaceholder();

private:
    void rebuildColumns();
    Dataset *m_dataset;
    QList<int> m_columns;
};

} // namespace db
