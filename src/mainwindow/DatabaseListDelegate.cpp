/*
 * Paints each row of the databases grid from the MARCADO field of the dataset given at
 * construction. A row whose field reads "1" is drawn in bold with the first picture, and a row
 * reading "0" is drawn plain with the second. Any other value, a missing field or a row past the
 * dataset's end falls back to the default item drawing. For the first two cases the background,
 * picture and elided text are drawn by hand, with the painter state saved before and restored
 * after.
 */
#include "mainwindow/DatabaseListDelegate.h"

#include "db/Dataset.h"

#include <QPainter>

namespace {
const QColor kCurrentBackground(0xED, 0xF8, 0xF8);
const QColor kSelectedBackground(0xF7, 0xF7, 0xF7);
const QColor kSelectedText(0x80, 0x80, 0x80);
constexpr int kPictureLeft = 5;
constexpr int kPictureTop = 3;
constexpr int kPictureSize = 16;
constexpr int kTextMargin = 2;
constexpr int kTextShift = 21;
} // namespace

DatabaseListDelegate::DatabaseListDelegate(db::Dataset *databases, const QPixmap &current, const QPixmap &other,
                                           QObject *parent)
    : QStyledItemDelegate(parent), m_databases(databases), m_current(current), m_other(other)
{
}

void DatabaseListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A negative index means the dataset has no MARCADO field. With the row bound, this keeps
    // text() from being asked for a cell that does not exist; flag stays empty and the default
    // drawing is used.
    const int ticked = m_databases->fieldIndex(QStringLiteral("MARCADO"));
    const QString flag = ticked < 0 || index.row() >= m_databases->rowCount()
                             ? QString()
                             : m_databases->text(index.row(), ticked);
    if (flag != QLatin1String("1") && flag != QLatin1String("0")) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool current = flag == QLatin1String("1");
    const bool selected = option.state.testFlag(QStyle::State_Selected);

    painter->save();
    QFont font = option.font;
    font.setBold(current);
    painter->setFont(font);
    // Selection wins over current: a selected current row gets the selected background, while its
    // text stays bold.
    painter->fillRect(option.rect, selected ? kSelectedBackground : current ? kCurrentBackground
                                                                            : QColor(Qt::white));
    // The picture is a 16-pixel square placed 5 pixels in from the cell's left and 3 down from its
    // top.
    painter->drawPixmap(QRect(option.rect.left() + kPictureLeft, option.rect.top() + kPictureTop, kPictureSize,
                              kPictureSize),
                        current ? m_current : m_other);
    painter->setPen(selected ? kSelectedText : QColor(Qt::black));
    // The text starts 23 pixels in (2 + 21), just past the picture's right edge at 21, and stops 2
    // pixels before the cell's right edge.
    QRect textRect = option.rect.adjusted(kTextMargin + kTextShift, 0, -kTextMargin, 0);
    const QString shown = index.data(Qt::DisplayRole).toString();
    // The text is elided to the rect's width, so a long name ends in an ellipsis instead of
    // running past the cell.
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(shown, Qt::ElideRight, textRect.width()));
    // Restoring undoes the font and pen changes, so the next cell painted starts from the state
    // the view set.
    painter->restore();
}
