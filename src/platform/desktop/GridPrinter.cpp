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

QString cellText(const db::Dataset &dataset, int row, int column)
{
    if (dataset.isNull(row, column))
        return {};
    if (dataset.field(column).isBlob())
        return db::DatasetModel::blobPlaceholder();
    QString text = dataset.text(row, column);
    for (QChar &c : text) {
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    }
    return text;
}

struct Layout {
    QList<int> columns; // dataset fields shown
    QList<qreal> widths;
    qreal padding = 0;
    qreal captionHeight = 0;
    qreal titleHeight = 0;
    qreal rowHeight = 0;
    qreal footerHeight = 0;
    int rowsPerPage = 1;
    int pages = 1;
};

} // namespace

GridPrinter::GridPrinter() : m_font(QStringLiteral("Arial"), 8), m_titleFont(m_font)
{
    m_titleFont.setBold(true);
}

void GridPrinter::setDataset(const db::Dataset *dataset)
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

    const int rows = m_dataset ? m_dataset->rowCount() : 0;
    Layout l;
    l.padding = body.averageCharWidth() / 2;
    l.captionHeight = m_caption.isEmpty() ? 0 : caption.height() * 1.6;
    l.titleHeight = titles.height() * 1.5;
    l.rowHeight = body.height() * 1.3;
    l.footerHeight = body.height() * 1.8;
    if (m_dataset) {
        for (int c = 0; c < m_dataset->fieldCount(); ++c) {
            if (!m_dataset->field(c).visible)
                continue;
            qreal width = titles.horizontalAdvance(m_dataset->field(c).label());
            for (int r = 0; r < std::min(rows, MeasuredRows); ++r)
                width = std::max(width, body.horizontalAdvance(cellText(*m_dataset, r, c)));
            l.columns.append(c);
            l.widths.append(width + 2 * l.padding);
        }
    }
    // Too wide for the page: every column narrowed in proportion.
    const qreal total = std::accumulate(l.widths.cbegin(), l.widths.cend(), qreal(0));
    if (total > page.width()) {
        for (qreal &w : l.widths)
            w *= page.width() / total;
    }
    const qreal tableWidth = std::min(total, page.width());
    const qreal bodyHeight = page.height() - l.captionHeight - l.titleHeight - l.footerHeight;
    l.rowsPerPage = std::max(1, int(std::floor(bodyHeight / l.rowHeight)));
    l.pages = std::max(1, (rows + l.rowsPerPage - 1) / l.rowsPerPage);

    const auto drawCells = [&](qreal y, qreal height, const auto &textOf, const QFontMetricsF &metrics) {
        qreal x = 0;
        for (int i = 0; i < l.columns.size(); ++i) {
            const int column = l.columns[i];
            const QRectF cell(x + l.padding, y, l.widths[i] - 2 * l.padding, height);
            const Qt::Alignment align = (m_dataset->field(column).alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
            painter.drawText(cell, int(align), metrics.elidedText(textOf(column), Qt::ElideRight, cell.width()));
            x += l.widths[i];
        }
    };

    painter.setPen(Qt::black);
    for (int p = 0; p < l.pages; ++p) {
        if (p > 0)
            printer.newPage();
        qreal y = 0;
        if (!m_caption.isEmpty()) {
            painter.setFont(captionFont);
            painter.drawText(QRectF(0, 0, page.width(), caption.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             caption.elidedText(m_caption, Qt::ElideRight, page.width()));
            y += l.captionHeight;
        }
        if (m_dataset) {
            painter.setFont(m_titleFont);
            drawCells(
                y, l.titleHeight, [this](int column) { return m_dataset->field(column).label(); }, titles);
            y += l.titleHeight;
            painter.drawLine(QPointF(0, y), QPointF(tableWidth, y));
            painter.setFont(m_font);
            const int last = std::min(rows, (p + 1) * l.rowsPerPage);
            for (int r = p * l.rowsPerPage; r < last; ++r) {
                drawCells(
                    y, l.rowHeight, [&](int column) { return cellText(*m_dataset, r, column); }, body);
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

void previewGridPrint(const db::Dataset *dataset, const QString &caption, QWidget *parent)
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
