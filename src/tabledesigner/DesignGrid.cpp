/*
 * Field-grid cells of the table designer. DesignGridModel numbers the row headers and maps a
 * column to the dataset field behind it. DesignGridDelegate uses that field name to decide, per
 * column, how a cell is drawn and edited. The check-box fields get no editor and toggle inside
 * editorEvent. Fields with pick-list items, plus tipo and valor_padrao, get an editable combo.
 * tamanho and decimal get a six-character line edit tagged with a property so eventFilter can drop
 * keys. eventFilter also turns Up or Down in a closed combo into a commit, a close and a row move.
 */
#include "tabledesigner/DesignGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

QVariant DesignGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Vertical)
        return db::DatasetModel::headerData(section, orientation, role);
    // While the dataset is inserting, every row header goes blank, not only the new row's.
    // Otherwise section 0 shows 1.
    if (role == Qt::DisplayRole)
        return dataset()->state() == db::Dataset::State::Insert ? QVariant() : QVariant(section + 1);
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QString DesignGridModel::fieldName(int column) const
{
    // A column with no field maps to an empty name, which none of the delegate's field tests
    // match.
    const int field = fieldOfColumn(column);
    return field < 0 ? QString() : dataset()->field(field).name;
}

bool acceptedSizeCharacter(QChar character)
{
    // The codes below 32 in this list are control codes. eventFilter never consults them, because
    // it only judges printable text.
    const char16_t code = character.unicode();
    return code == 8 || code == 9 || code == 13 || code == 27 || (code >= 33 && code <= 40) || code == 45
           || code == 46 || (code >= 48 && code <= 57) || code == 113;
}

namespace {

// The filter sees editors only as QObject, so this dynamic property is how it recognises the size
// and scale line edits.
const char *const kSizeEditor = "qovaSizeEditor";

bool isSizeField(const QString &field)
{
    return field == QLatin1String("tamanho") || field == QLatin1String("decimal");
}

QRect checkRect(const QStyleOptionViewItem &option)
{
    QStyleOptionButton box;
    // Used only for drawing. A click anywhere in the cell toggles the value, not just a click
    // inside this rectangle.
    const QSize size = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box).size();
    QRect rect(QPoint(), size);
    rect.moveCenter(option.rect.center());
    return rect;
}

} // namespace

DesignGridDelegate::DesignGridDelegate(DesignGridModel *model, PickList pickList, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model), m_pickList(std::move(pickList))
{
}

bool DesignGridDelegate::isCheckField(const QString &field)
{
    for (const char *name : {"pk", "uk", "indx", "nn", "ai"})
        if (field == QLatin1String(name))
            return true;
    return false;
}

QWidget *DesignGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const QString field = m_model->fieldName(index.column());
    // With no editor, a check cell changes only through editorEvent.
    if (isCheckField(field))
        return nullptr;
    // The pick list is asked for on every editor creation, with the row, so its items can differ
    // per row. tipo and valor_padrao get a combo even with an empty list, so they stay free text
    // with completion.
    const QStringList items = m_pickList ? m_pickList(field, index.row()) : QStringList();
    if (!items.isEmpty() || field == QLatin1String("tipo") || field == QLatin1String("valor_padrao")) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        // NoInsert keeps typed text out of the item list. setModelData reads currentText, so free
        // text still reaches the model.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(20);
        combo->addItems(items);
        combo->completer()->setCompletionMode(QCompleter::InlineCompletion);
        combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        return combo;
    }
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (isSizeField(field))
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            // If the default editor for the cell's data is not a QLineEdit, neither the length
            // limit nor the key filter applies.
            line->setMaxLength(6);
            line->setProperty(kSizeEditor, true);
        }
    return editor;
}

void DesignGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // setEditText rather than a current index, so a value missing from the list still shows.
        combo->setEditText(index.data(Qt::EditRole).toString());
        // A key that opened the editor replaces the text, as in the text cells.
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void DesignGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        model->setData(index, combo->currentText());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void DesignGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!isCheckField(m_model->fieldName(index.column()))) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Draws the normal item background, including selection and focus, with the text removed, then
    // a centred check box taken from the EditRole value.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    QStyleOptionButton box;
    box.rect = checkRect(option);
    box.state = QStyle::State_Enabled | (index.data(Qt::EditRole).toBool() ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}

bool DesignGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    if (!isCheckField(m_model->fieldName(index.column())))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    bool toggle = false;
    // Only a plain left-button release inside the cell toggles. Presses fall through, so the view
    // still selects the cell.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        toggle = mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier
                 && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // Consumed so that the view's double-click edit trigger never fires on a check cell.
        return true; // no editor for a check box
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    }
    if (!toggle)
        return false;
    // Returns setData's result, so a refused write leaves the event unhandled.
    return model->setData(index, !index.data(Qt::EditRole).toBool());
}

bool DesignGridDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // The view filters every editor through its delegate: the size and scale cells drop keys.
    if (event->type() == QEvent::KeyPress && watched->property(kSizeEditor).toBool()) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Keys with empty or multi-character text, and non-printable keys, pass through to the
        // editor.
        if (text.size() == 1 && text.front().isPrint() && !acceptedSizeCharacter(text.front()))
            return true;
    }
    // Up and Down in a pick-list cell whose list is closed would step the cell's value through
    // the list: the cell keeps what it shows and the key moves the grid's row instead. In an
    // open list they move in the list (its popup has the keys).
    auto *combo = qobject_cast<QComboBox *>(watched);
    if (combo && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
            && !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
            // The editor lives in the view's viewport, so the grandparent is the view itself.
            QWidget *view = combo->parentWidget() ? combo->parentWidget()->parentWidget() : nullptr;
            // Commit first so the typed text is kept. NoHint leaves the row move to the key
            // re-sent to the view below. Shift is not excluded and is forwarded with the key.
            emit commitData(combo);
            emit closeEditor(combo, QAbstractItemDelegate::NoHint);
            if (view) {
                QKeyEvent move(QEvent::KeyPress, key->key(), key->modifiers());
                QApplication::sendEvent(view, &move);
            }
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
