#include "desktop/GridPrinter.h"

#include "db/Dataset.h"
#include "db/DatasetModel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace desktop {

namespace {

// Rows measured for the column widths: enough to see typical values, few enough for a
// table of a million rows.
constexpr int MeasuredRows = 500;
// The least a column is given of its values, in average characters (a date, a short name).
constexpr qreal ReadableChars = 12;

// The text a grid shows for a cell (dates and times in the regional formats, the blob
// placeholder, "" for NULL), on one line.
QString cellText(const db::DatasetModel &model, int row, int column)
{
    QString text = model.data(model.index(row, column), Qt::DisplayRole).toString();
    for (QChar &c : text) {
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    }
    return text;
}

// The columns of one page across: their indexes and widths.
struct Band {
    QList<int> columns;
    QList<qreal> widths;
};

struct Layout {
    QList<Band> bands;
    qreal padding = 0;
    qreal captionHeight = 0;
    qreal titleHeight = 0;
    qreal rowHeight = 0;
    qreal footerHeight = 0;
    int rowsPerPage = 1;
    int pages = 1;
};

// Widths for columns that need natural[i] and get at least least[i], within pageWidth: the
// least for all, then the room left shared evenly among the columns still short of their need
// (a column that needs little is served whole, the rest is shared among the wide ones).
QList<qreal> shareWidth(const QList<qreal> &least, const QList<qreal> &natural, qreal pageWidth)
{
    QList<qreal> widths = least;
    qreal room = pageWidth - std::accumulate(least.cbegin(), least.cend(), qreal(0));
    for (;;) {
        QList<int> wanting;
        for (int i = 0; i < widths.size(); ++i) {
            if (widths[i] < natural[i])
                wanting.append(i);
        }
        if (wanting.isEmpty() || room <= 0.5)
            return widths;
        const qreal share = room / wanting.size();
        for (int i : wanting) {
            const qreal given = std::min(share, natural[i] - widths[i]);
            widths[i] += given;
            room -= given;
        }
    }
}

// Columns in page bands: each with at least its least width (its title whole, a readable
// width), as many as fit beside each other, the page's width shared among them.
QList<Band> layOutColumns(const QList<qreal> &least, const QList<qreal> &natural, qreal pageWidth)
{
    QList<Band> bands;
    Band band;
    qreal used = 0;
    const auto close = [&] {
        QList<qreal> bandLeast, bandNatural;
        for (int c : band.columns) {
            bandLeast.append(std::min(least[c], pageWidth));
            bandNatural.append(natural[c]);
        }
        band.widths = shareWidth(bandLeast, bandNatural, pageWidth);
        bands.append(band);
        band = Band();
        used = 0;
    };
    for (int c = 0; c < least.size(); ++c) {
        if (!band.columns.isEmpty() && used + least[c] > pageWidth)
            close();
        band.columns.append(c);
        used += least[c];
    }
    if (!band.columns.isEmpty() || bands.isEmpty())
        close();
    return bands;
}

} // namespace

GridPrinter::GridPrinter() : m_font(QStringLiteral("Arial"), 8), m_titleFont(m_font)
{
    m_titleFont.setBold(true);
}

void GridPrinter::setDataset(db::Dataset *dataset)
{
    m_dataset = dataset;
}

void GridPrinter::setCaption(const QString &caption)
{
    m_caption = caption;
}

void GridPrinter::setFont(const QFont &font)
{
    m_font = font;
}

void GridPrinter::setTitleFont(const QFont &font)
{
    m_titleFont = font;
}

void GridPrinter::setLandscape(bool landscape)
{
    m_landscape = landscape;
}

void GridPrinter::preview(QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(m_caption);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter *target) { print(*target); });
    dialog.exec();
}

int GridPrinter::print(QPrinter &printer) const
{
    printer.setPageOrientation(m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const QFontMetricsF body(m_font, &printer);
    const QFontMetricsF titles(m_titleFont, &printer);
    QFont captionFont = m_titleFont;
    captionFont.setPointSizeF(m_titleFont.pointSizeF() * 1.5);
    const QFontMetricsF caption(captionFont, &printer);

    // The grids' own model over the dataset: the columns shown, the texts as a grid shows them.
    db::DatasetModel model(m_dataset);
    const int rows = model.rowCount();
    const auto title = [&model](int column) {
        return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    };
    Layout l;
    l.padding = body.averageCharWidth() / 2;
    l.captionHeight = m_caption.isEmpty() ? 0 : caption.height() * 1.6;
    l.titleHeight = titles.height() * 1.5;
    l.rowHeight = body.height() * 1.3;
    l.footerHeight = body.height() * 1.8;
    // A column's least width: its title whole, and at least ReadableChars characters of its
    // values (or all of them, when they are shorter).
    const qreal readable = ReadableChars * body.averageCharWidth();
    QList<qreal> least;
    QList<qreal> natural;
    for (int c = 0; c < model.columnCount(); ++c) {
        const qreal titleWidth = titles.horizontalAdvance(title(c));
        qreal width = titleWidth;
        for (int r = 0; r < std::min(rows, MeasuredRows); ++r)
            width = std::max(width, body.horizontalAdvance(cellText(model, r, c)));
        natural.append(width + 2 * l.padding);
        // One pixel more: a title exactly as wide as its cell would be cut.
        least.append(std::max(titleWidth, std::min(width, readable)) + 2 * l.padding + 1);
    }
    l.bands = layOutColumns(least, natural, page.width());
    const qreal bodyHeight = page.height() - l.captionHeight - l.titleHeight - l.footerHeight;
    l.rowsPerPage = std::max(1, int(std::floor(bodyHeight / l.rowHeight)));
    const int rowPages = std::max(1, (rows + l.rowsPerPage - 1) / l.rowsPerPage);
    l.pages = rowPages * int(l.bands.size());

    const auto drawCells = [&](const Band &band, qreal y, qreal height, const auto &textOf, const QFontMetricsF &metrics) {
        qreal x = 0;
        for (int i = 0; i < band.columns.size(); ++i) {
            const int column = band.columns[i];
            const QRectF cell(x + l.padding, y, band.widths[i] - 2 * l.padding, height);
            const int alignment = model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
            const int align = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
            painter.drawText(cell, align, metrics.elidedText(textOf(column), Qt::ElideRight, cell.width()));
            x += band.widths[i];
        }
    };

    painter.setPen(Qt::black);
    // The pages of each block of rows, one per band of columns, before the next block.
    for (int p = 0; p < l.pages; ++p) {
        if (p > 0)
            printer.newPage();
        const Band &band = l.bands[p % l.bands.size()];
        const int block = p / int(l.bands.size());
        const qreal tableWidth = std::accumulate(band.widths.cbegin(), band.widths.cend(), qreal(0));
        qreal y = 0;
        if (!m_caption.isEmpty()) {
            painter.setFont(captionFont);
            painter.drawText(QRectF(0, 0, page.width(), caption.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             caption.elidedText(m_caption, Qt::ElideRight, page.width()));
            y += l.captionHeight;
        }
        if (m_dataset) {
            painter.setFont(m_titleFont);
            drawCells(band, y, l.titleHeight, title, titles);
            y += l.titleHeight;
            painter.drawLine(QPointF(0, y), QPointF(tableWidth, y));
            painter.setFont(m_font);
            const int last = std::min(rows, (block + 1) * l.rowsPerPage);
            for (int r = block * l.rowsPerPage; r < last; ++r) {
                drawCells(
                    band, y, l.rowHeight, [&](int column) { return cellText(model, r, column); }, body);
                y += l.rowHeight;
            }
            painter.drawLine(QPointF(0, y), QPointF(tableWidth, y));
        }
        painter.setFont(m_font);
        painter.drawText(QRectF(0, page.height() - body.height(), page.width(), body.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 / %2").arg(p + 1).arg(l.pages));
    }
    painter.end();
    return l.pages;
}

void previewGridPrint(db::Dataset *dataset, const QString &caption, QWidget *parent)
{
    GridPrinter printer;
    printer.setDataset(dataset);
    QFont data(QStringLiteral("arial"), 8);
    QFont titles = data;
    titles.setBold(true);
    printer.setFont(data);
    printer.setTitleFont(titles);
    printer.setLandscape(true);
    printer.setCaption(caption);
    printer.preview(parent);
}

} // namespace desktop
