/*
 * Draws and edits the cells of a view over a db::DatasetModel. initStyleOption replaces the shown
 * text with cellText, while paint and editorEvent draw and hit-test the "..." button on the view's
 * current cell. createEditor and destroyEditor record the one open editor, so commitOpenEditor and
 * discardOpenEditor can close it from outside the view. For a model of another type the static
 * helpers give empty or false, and the base class draws the cells.
 */
#include "core/DataGridDelegate.h"

#include "core/DataCellText.h"
#include "db/DatasetModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

const db::DatasetModel *datasetModelOf(const QModelIndex &index)
{
    return qobject_cast<const db::DatasetModel *>(index.model());
}

} // namespace

DataGridDelegate::DataGridDelegate(QAbstractItemView *view) : QStyledItemDelegate(view), m_view(view) {}

QString DataGridDelegate::nullText()
{
    return QStringLiteral("<null>");
}

QString DataGridDelegate::cellText(const QModelIndex &index)
{
    const db::DatasetModel *model = datasetModelOf(index);
    if (!model || !model->dataset() || !index.isValid())
        return {};
    const db::Dataset *dataset = model->dataset();
    // fieldOfColumn maps the view's column to a dataset field. A negative field or a row past the
    // dataset's end gives an empty text.
    const int field = model->fieldOfColumn(index.column());
    if (field < 0 || index.row() >= dataset->rowCount())
        return {};
    if (dataset->isNull(index.row(), field))
        return nullText();
    return dataCellText(dataset->field(field), dataset->rawValue(index.row(), field));
}

bool DataGridDelegate::hasEllipsis(const QModelIndex &index)
{
    const db::DatasetModel *model = datasetModelOf(index);
    if (!model || !model->dataset())
        return false;
    const int field = model->fieldOfColumn(index.column());
    return field >= 0 && (model->dataset()->field(field).isMemo() || model->dataset()->field(field).isBlob());
}

QRect DataGridDelegate::ellipsisRect(const QRect &cell)
{
    // The button is a square as tall as the cell at its right edge, at most half the cell's width.
    // A 100x20 cell at x 0 gives a button from x 80 to 99; a 30x20 cell gives a 15-wide button
    // from x 15.
    const int width = qMin(cell.height(), cell.width() / 2);
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

bool DataGridDelegate::showsEllipsis(const QModelIndex &index) const
{
    return m_view && m_view->currentIndex() == index && hasEllipsis(index);
}

void DataGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!datasetModelOf(index))
        return;
    option->text = cellText(index);
    // A NULL cell has no display value of its own: its marker is sized and drawn as one.
    option->features |= QStyleOptionViewItem::HasDisplay;
    // NULL text is red in both normal and selected rows.
    if (index.data(db::DatasetModel::NullRole).toBool()) {
        option->palette.setColor(QPalette::Text, Qt::red);
        option->palette.setColor(QPalette::HighlightedText, Qt::red);
    }
}

void DataGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!showsEllipsis(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect button = ellipsisRect(option.rect);
    QStyleOptionViewItem cell = option;
    // The text area stops one pixel before the button, so the text never runs under it.
    cell.rect.setRight(button.left() - 1);
    QStyledItemDelegate::paint(painter, cell, index);
    QStyleOptionButton look;
    look.rect = button;
    look.text = QStringLiteral("...");
    look.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget *widget = option.widget;
    // Without a widget in the option, the application's style draws the button.
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &look, painter, widget);
}

bool DataGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease && showsEllipsis(index)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left-button release inside the button counts. Returning true keeps the base class
        // from also handling that click.
        if (mouse->button() == Qt::LeftButton && ellipsisRect(option.rect).contains(mouse->position().toPoint())) {
            emit ellipsisClicked(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget *DataGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The members are mutable because this override is const; the latest editor replaces any
    // earlier record.
    m_editor = editor;
    m_editorIndex = index;
    return editor;
}

void DataGridDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // A different editor leaves the record alone, so closing an older editor does not forget the
    // current one.
    if (editor == m_editor) {
        m_editor = nullptr;
        m_editorIndex = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void DataGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *line = qobject_cast<const QLineEdit *>(editor);
    // Editors of other types always write their value.
    if (line && !line->isModified())
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

void DataGridDelegate::commitOpenEditor()
{
    if (!m_editor)
        return;
    // The local copy keeps the editor to close. If setModelData throws, closeEditor is not reached
    // and the editor stays open.
    QWidget *editor = m_editor;
    // The cell may be gone (its row removed): the text has nowhere to go.
    if (m_editorIndex.isValid() && m_view)
        setModelData(editor, m_view->model(), m_editorIndex);
    // NoHint closes the editor without moving to another cell.
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DataGridDelegate::discardOpenEditor()
{
    if (m_editor)
        emit closeEditor(m_editor, QAbstractItemDelegate::NoHint);
}
