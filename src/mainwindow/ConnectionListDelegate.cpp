/*
 * Paints each cell of the registered-connections grid. paint reads the row's "tipo", "host",
 * "porta", "login" and "banco" texts straight from the dataset by field name and asks
 * isOpenConnection whether they describe the connection the window holds. That answer sets the
 * bold font and the background, and with the kind it picks the picture in pictureIndex. The
 * picture comes from the data module's status icons, or from the fallback pixmaps set by
 * setFallbackPictures when the kind names no family.
 */
#include "mainwindow/ConnectionListDelegate.h"

#include "connections/ConnectionKinds.h"
#include "core/DataModule.h"
#include "db/Dataset.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace {

const QColor kOpenBackground(0xED, 0xF8, 0xF8);
const QColor kSelectedBackground(0xF7, 0xF7, 0xF7);
const QColor kSelectedText(0x80, 0x80, 0x80);
constexpr int kPictureLeft = 5;
constexpr int kPictureTop = 3;
constexpr int kPictureSize = 16;
constexpr int kTextMargin = 2;
// Picture left 5 plus picture size 16 gives 21, so the text starts just right of the picture.
constexpr int kTextShift = 21; // room for the picture in the first column

} // namespace

ConnectionListDelegate::ConnectionListDelegate(db::Dataset *connections, QTableView *grid)
    : QStyledItemDelegate(grid), m_connections(connections), m_grid(grid)
{
}

void ConnectionListDelegate::setFallbackPictures(const QPixmap &open, const QPixmap &other)
{
    m_fallbackOpen = open;
    m_fallbackOther = other;
}

int ConnectionListDelegate::pictureIndex(const QString &kind, bool open)
{
    // Tested in array order, so the first family found in the kind wins; the other rows' pictures
    // sit six places after the open ones.
    static const char *const families[] = {"MySQL", "Postgre", "Firebird", "SQLite"};
    // Example: "PostgreSQL" gives 1 when open and 7 otherwise; "SQLite 3" gives 3 or 9.
    for (int i = 0; i < 4; ++i)
        if (kind.contains(QLatin1String(families[i])))
            return open ? i : i + 6;
    return -1;
}

bool ConnectionListDelegate::isOpenConnection(const ConnectionValues &row)
{
    // A connection whose open failed keeps its settings in `serverConnection`; it is not the open one.
    if (!serverConnection || connectedState != QLatin1String("sim") || row.kind != currentConnectionKind)
        return false;
    // The row's values are turned into the settings connecting would use, so a row with an empty
    // port or database still matches the open connection once the kind's defaults are filled in.
    const ConnectionSettings settings = connectionSettingsFor(row, ConnectSite::ConnectionsGrid);
    return settings.database == serverConnection->database() && settings.host == serverConnection->hostName()
        && settings.port == serverConnection->port() && settings.user == serverConnection->user();
}

// Walks the header in visual order, so a moved or hidden column is judged by where it is shown;
// false when every section is hidden.
bool ConnectionListDelegate::isFirstShownColumn(int column) const
{
    const QHeaderView *header = m_grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            return logical == column;
    }
    return false;
}

void ConnectionListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const int row = index.row();
    auto text = [this, row](const char *field) {
        const int column = m_connections->fieldIndex(QLatin1String(field));
        return column < 0 ? QString() : m_connections->text(row, column);
    };
    const QString kind = text("tipo");
    // The two empty strings fill ConnectionValues members this test does not need.
    const bool open = isOpenConnection(ConnectionValues{kind, text("host"), text("porta"), text("login"), QString(),
                                                        QString(), text("banco")});
    const bool selected = option.state.testFlag(QStyle::State_Selected);

    painter->save();
    QFont font = option.font;
    font.setBold(open);
    painter->setFont(font);
    // Selection outranks the open-connection colour: a selected open row is grey, though still
    // bold.
    painter->fillRect(option.rect, selected ? kSelectedBackground : open ? kOpenBackground : QColor(Qt::white));
    painter->setPen(selected ? kSelectedText : QColor(Qt::black));

    QRect textRect = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
    // Only the first shown cell of a row gets the picture and the text shift, so the other columns
    // keep their full width.
    if (isFirstShownColumn(index.column())) {
        const int picture = pictureIndex(kind, open);
        QPixmap pixmap;
        // A known family whose index lies past the loaded icons, or with no data module, gets no
        // picture at all; only a kind that names no family falls back to the set pixmaps.
        if (picture >= 0 && dataModule && picture < dataModule->statusIcons.size())
            pixmap = dataModule->statusIcons.at(picture).pixmap(kPictureSize, kPictureSize);
        else if (picture < 0)
            pixmap = open ? m_fallbackOpen : m_fallbackOther;
        if (!pixmap.isNull())
            painter->drawPixmap(QRect(option.rect.left() + kPictureLeft, option.rect.top() + kPictureTop,
                                      kPictureSize, kPictureSize),
                                pixmap);
        // The text moves right even when no pixmap was drawn, so the first column's texts stay
        // aligned.
        textRect.setLeft(textRect.left() + kTextShift);
    }
    const QString shown = index.data(Qt::DisplayRole).toString();
    // Text too wide for the cell is cut with an ellipsis at the right.
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(shown, Qt::ElideRight, textRect.width()));
    painter->restore();
}
