/*
 * Draws cells whose display text is exactly "YES" or "NO" as check indicators without text, and
 * refuses every editor, so the column is display only.
 */
#include "core/YesNoCheckDelegate.h"

QWidget *YesNoCheckDelegate::createEditor(QWidget *, const QStyleOptionViewItem &,
                                          const QModelIndex &) const
{
    return nullptr;
}

void YesNoCheckDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    // The comparison is case-sensitive: "yes" or "No" stays drawn as plain text.
    if (text != QLatin1String("YES") && text != QLatin1String("NO"))
        return;
    option->features |= QStyleOptionViewItem::HasCheckIndicator;
    option->checkState = text == QLatin1String("YES") ? Qt::Checked : Qt::Unchecked;
    option->text.clear();
}
