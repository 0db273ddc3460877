/*
 * Draws the cells of an object grid. A cell whose column's field is in the given list gets its
 * background, then the row's picture from the Picture callback, then its text shifted right. Every
 * other cell is drawn by the base delegate. The focus rectangle is removed in both cases. On a
 * tooltip request, the full text is shown only when the drawn text would be cut, measured in the
 * same shifted rectangle.
 */
#include "mainwindow/RowIconDelegate.h"

#include "db/DatasetModel.h"

#include <QApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int kPictureLeft = 5;
constexpr int kPictureTop = 3;
constexpr int kPictureSize = 16;
// 5 + 16 = 21 pixels: the text starts where the picture ends.
constexpr int kTextShift = kPictureLeft + kPictureSize;
} // namespace

RowIconDelegate::RowIconDelegate(db::Dataset *data, QStringList columns, Picture picture, QObject *parent)
    : QStyledItemDelegate(parent), m_data(data), m_columns(std::move(columns)), m_picture(std::move(picture))
{
}

QString RowIconDelegate::fieldName(const QModelIndex &index)
{
    const auto *model = qobject_cast<const db::DatasetModel *>(index.model());
    // Gives an empty name when the grid's model is not a DatasetModel, has no dataset, or the
    // column maps to no field.
    if (!model || !model->dataset())
        return {};
    const int field = model->fieldOfColumn(index.column());
    return field < 0 ? QString() : model->dataset()->field(field).name;
}

bool RowIconDelegate::isIconCell(const QModelIndex &index) const
{
    // The row bound keeps the Picture callback from being asked for a row the dataset no longer
    // has.
    return m_columns.contains(fieldName(index), Qt::CaseInsensitive) && !(onlyWithRows && m_data->isEmpty())
           && index.row() < m_data->rowCount();
}

void RowIconDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    // Clearing the focus flag leaves the current cell without a focus rectangle.
    plain.state &= ~QStyle::State_HasFocus;
    if (!isIconCell(index)) {
        QStyledItemDelegate::paint(painter, plain, index);
        return;
    }
    // The whole cell's background first (selection included), then the picture, then the text
    // in the room right of it.
    QStyleOptionViewItem background(plain);
    initStyleOption(&background, index);
    background.text.clear();
    // Text and icon are removed so that drawControl paints only the background and selection.
    background.icon = QIcon();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : nullptr;
    // Without a widget there is no style, and the background is skipped.
    if (style)
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    const QPixmap picture = m_picture(*m_data, index.row());
    if (!picture.isNull())
        painter->drawPixmap(QRect(option.rect.left() + kPictureLeft, option.rect.top() + kPictureTop, kPictureSize,
                                  kPictureSize),
                            picture);
    QStyleOptionViewItem text(plain);
    // The base delegate draws the text in the cell less its first 21 pixels.
    text.rect.setLeft(text.rect.left() + kTextShift);
    QStyledItemDelegate::paint(painter, text, index);
}

bool RowIconDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                const QModelIndex &index)
{
    // Other events, and events without a valid index, go to the base delegate.
    if (!event || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    if (isIconCell(index))
        cell.rect.setLeft(cell.rect.left() + kTextShift);
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The room the text is drawn (and cut) in: the text rectangle less its margins.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).width() - 2 * margin;
    // The rows are one line high: a text of several lines is cut too.
    const bool cut = cell.text.contains(QChar::LineSeparator) || cell.fontMetrics.horizontalAdvance(cell.text) > room;
    // Returns false with no hint when the text fits or is empty.
    if (cell.text.isEmpty() || !cut)
        return false;
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), index.data(Qt::DisplayRole).toString(), view);
    return true;
}
