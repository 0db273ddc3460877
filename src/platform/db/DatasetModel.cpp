/*
 * Adapts a db::Dataset to a flat Qt table model. The dataset's reset, insert, remove and
 * row-change signals are forwarded to the matching begin/end model calls, so model rows are the
 * dataset's visible rows one for one. Columns are a list of the indexes of the dataset's visible
 * fields, rebuilt on every reset or field layout change. Every cell access maps a model column to
 * a field through that list. Values are read through the dataset, and a cell edit moves the
 * dataset's current row before it sets the field.
 */
#include "db/DatasetModel.h"

#include "formats/FormatSettings.h"

namespace db {

namespace {

// Dates and times as the process's regional formats write them; other values as they are.
QVariant shownValue(const QVariant &value)
{
    // Only the three temporal types are turned into text; this is used for the display role alone,
    // so the edit role still yields the stored QDateTime, QDate or QTime.
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return formats::dateTimeToText(value.toDateTime());
    case QMetaType::QDate:
        return formats::dateToText(value.toDate());
    case QMetaType::QTime:
        return formats::timeToText(value.toTime());
    default:
        return value;
    }
}

} // namespace

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent) : QAbstractTableModel(parent), m_dataset(dataset)
{
    // Runs before the null check so that a model without a dataset has an empty column list and
    // zero columns.
    rebuildColumns();
    if (!m_dataset)
        return;
    // The reset pair brackets the dataset's replacement of fields and rows, and columns are
    // rebuilt only after the new fields are in place.
    connect(m_dataset, &Dataset::aboutToReset, this, [this] { beginResetModel(); });
    connect(m_dataset, &Dataset::wasReset, this, [this] {
        rebuildColumns();
        endResetModel();
    });
    // A layout change can hide or show fields and so shift column numbers, which needs a full
    // reset rather than a header refresh.
    connect(m_dataset, &Dataset::fieldLayoutChanged, this, [this] {
        beginResetModel();
        rebuildColumns();
        endResetModel();
    });
    // Row numbers pass straight through because model rows are the dataset's visible rows; the
    // closing signals need no range, since Qt pairs each end call with the last begin call.
    connect(m_dataset, &Dataset::aboutToInsertRows, this, [this](int first, int last) {
        beginInsertRows({}, first, last);
    });
    connect(m_dataset, &Dataset::rowsInserted, this, [this] { endInsertRows(); });
    connect(m_dataset, &Dataset::aboutToRemoveRows, this, [this](int first, int last) {
        beginRemoveRows({}, first, last);
    });
    connect(m_dataset, &Dataset::rowsRemoved, this, [this] { endRemoveRows(); });
    // Guards against a row outside the current count and against zero columns, where the last
    // column would be -1.
    connect(m_dataset, &Dataset::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && !m_columns.isEmpty())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // The pointer is cleared inside a reset, so views drop their indexes before rowCount and data
    // start answering as empty.
    connect(m_dataset, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_dataset = nullptr;
        m_columns.clear();
        endResetModel();
    });
}

Dataset *DatasetModel::dataset() const
{
    return m_dataset;
}

void DatasetModel::rebuildColumns()
{
    m_columns.clear();
    if (!m_dataset)
        return;
    for (int i = 0; i < m_dataset->fieldCount(); ++i)
        if (m_dataset->field(i).visible)
            m_columns.append(i);
}

int DatasetModel::fieldOfColumn(int column) const
{
    // With fields 0 and 2 visible, column 1 gives field 2 and column 2 gives -1.
    return column >= 0 && column < m_columns.size() ? m_columns[column] : -1;
}

int DatasetModel::columnOfField(int field) const
{
    // Gives -1 for a hidden or unknown field.
    return static_cast<int>(m_columns.indexOf(field));
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataset)
        return 0;
    return m_dataset->rowCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_dataset)
        return {};
    // checkIndex has already bounded the column by columnCount, so the list is indexed directly.
    const int field = m_columns[index.column()];
    const FieldDef &def = m_dataset->field(field);
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        if (m_dataset->isNull(row, field))
            return {};
        if (def.isBlob())
            return blobPlaceholder();
        return shownValue(m_dataset->value(row, field));
    case Qt::EditRole:
        return m_dataset->value(row, field);
    case Qt::TextAlignmentRole:
        return static_cast<int>(def.alignment);
    case NullRole:
        return m_dataset->isNull(row, field);
    default:
        return {};
    }
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Going through flags() makes read-only, blob, inactive and non-editable cells refuse edits;
    // it also refuses when there is no dataset, before m_dataset is used below.
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)
        || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int field = m_columns[index.column()];
    // The dataset moves only when the row differs from the current one; if the move fails, nothing
    // is set.
    if (index.row() != m_dataset->recNo() && !m_dataset->setRecNo(index.row()))
        return false;
    m_dataset->setFieldValue(field, value);
    return true;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size() || !m_dataset)
        return {};
    const FieldDef &def = m_dataset->field(m_columns[section]);
    if (role == Qt::DisplayRole)
        return def.label();
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(def.alignment);
    return {};
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_dataset)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const FieldDef &def = m_dataset->field(m_columns[index.column()]);
    // Blobs are edited in their own dialog, not in the cell.
    if (m_dataset->active() && m_dataset->isEditable() && !def.readOnly && !def.isBlob())
        f |= Qt::ItemIsEditable;
    return f;
}

QString DatasetModel::blobPlaceholder()
{
    return QStringLiteral("(BLOB)");
}

} // namespace db
