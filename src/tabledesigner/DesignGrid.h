#pragma once
// The table creator's field grid: the dataset model with a record-number row header, and the
// cell editors of its columns (check boxes, pick lists, the size and scale key filter).
//
//   auto *model = new DesignGridModel(dataset, grid);
//   grid->setItemDelegate(new DesignGridDelegate(model, [](const QString &field, int row) {
//       return pickListFor(field, row); }, grid));
#include "db/DatasetModel.h"

#include <QStyledItemDelegate>
#include <functional>

// Row headers number the rows 1, 2, 3 ("#"), and show nothing while a row is being inserted.
class DesignGridModel : public db::DatasetModel {
    Q_OBJECT
public:
    using db::DatasetModel::DatasetModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The dataset field name of a grid column.
    QString fieldName(int column) const;
};

// The characters the size and scale cells accept (the rest are dropped as typed).
bool acceptedSizeCharacter(QChar character);

class DesignGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Items of the pick list of a field at a row; a null list means the column has no pick list.
    using PickList = std::function<QStringList(const QString &field, int row)>;

    DesignGridDelegate(DesignGridModel *model, PickList pickList, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    static bool isCheckField(const QString &field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DesignGridModel *m_model;
    PickList m_pickList;
};
