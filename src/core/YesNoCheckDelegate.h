#pragma once
// Shows a column of "YES" / "NO" texts as check boxes (ticked for "YES"); other texts are
// drawn as text. Display only: it opens no editor.
#include <QStyledItemDelegate>

class YesNoCheckDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
