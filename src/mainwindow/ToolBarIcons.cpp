/*
 * Draws the main tool bar's pictures and the table and view icon in code, with QPainter on
 * transparent pixmaps. Every shape is laid out on a 32-unit square, and the painter is scaled to
 * the pixmap's side, so one set of coordinates serves both the 32 and the 16 pixel pictures. draw
 * picks the helpers for a picture and, except for Script and Others, paints the plus mark last
 * over them. The helpers share one painter and leave pen, brush and font changed, so each one sets
 * its own before drawing.
 */
#include "mainwindow/ToolBarIcons.h"

#include "mainwindow/StatusIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Kept as qreal so that side / kSide divides in floating point: a 16 pixel pixmap gets a scale of
// 0.5, where integer division would give 0.
constexpr qreal kSide = 32;

void page(QPainter &p)
{
    QPainterPath sheet;
    sheet.moveTo(6, 2);
    sheet.lineTo(20, 2);
    sheet.lineTo(26, 8);
    sheet.lineTo(26, 30);
    sheet.lineTo(6, 30);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(0x70, 0x76, 0x80), 1.2));
    p.setBrush(QColor(0xFA, 0xFA, 0xFA));
    p.drawPath(sheet);
    p.drawLine(QPointF(20, 2), QPointF(20, 8));
    p.drawLine(QPointF(20, 8), QPointF(26, 8));
    QFont font = p.font();
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x1F, 0x5F, 0xA8));
    p.drawText(QRectF(6, 12, 20, 12), Qt::AlignCenter, QStringLiteral("SQL"));
}

// The status bar's database, twice its size.
void database(QPainter &p)
{
    // Saved and restored because the translate and scale would otherwise stay on the painter and
    // shift and double the plus mark drawn afterwards. The shift comes before the scale, so it
    // moves one design unit, not two.
    p.save();
    p.translate(0, 1);
    p.scale(2, 2);
    paintDatabase(p, QColor(0xE0, 0x9A, 0x1E));
    p.restore();
}

void grid(QPainter &p, const QColor &header)
{
    // A 24 by 21 frame from (3, 5) to (27, 26) with a 6-unit header band in the header colour. The
    // column lines start at y 11, below the band, leaving three columns and three body rows
    // (11-16, 16-21, 21-26).
    const QRectF frame(3, 5, 24, 21);
    p.setPen(QPen(QColor(0x55, 0x5B, 0x64), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(frame);
    p.setBrush(header);
    p.drawRect(QRectF(3, 5, 24, 6));
    for (qreal y : {16.0, 21.0})
        p.drawLine(QPointF(3, y), QPointF(27, y));
    for (qreal x : {11.0, 19.0})
        p.drawLine(QPointF(x, 11), QPointF(x, 26));
}

void lens(QPainter &p)
{
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 2.5));
    // The half transparent fill lets the grid drawn beneath show through the lens.
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 0xA0));
    p.drawEllipse(QRectF(12, 11, 12, 12));
    p.drawLine(QPointF(22, 21), QPointF(28, 27));
}

void function(QPainter &p)
{
    const QColor colour(0x7B, 0x3F, 0xA8);
    p.setPen(QPen(colour.darker(130), 1.2));
    p.setBrush(colour.lighter(175));
    p.drawRoundedRect(QRectF(3, 5, 24, 22), 4, 4);
    QFont font = p.font();
    font.setPixelSize(15);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(colour.darker(120));
    p.drawText(QRectF(3, 5, 24, 22), Qt::AlignCenter, QStringLiteral("f()"));
}

void lightning(QPainter &p)
{
    // Seven points; the count passed to drawPolygon must match the array's length.
    const QPointF bolt[] = {{17, 2}, {6, 18}, {14, 18}, {11, 30}, {25, 12}, {17, 12}, {21, 2}};
    p.setPen(QPen(QColor(0xB0, 0x78, 0x00), 1.2));
    p.setBrush(QColor(0xFF, 0xC8, 0x20));
    p.drawPolygon(bolt, 7);
}

void clock(QPainter &p)
{
    p.setPen(QPen(QColor(0x2F, 0x6F, 0xB5), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3, 4, 24, 24));
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 16), QPointF(15, 9));
    p.drawLine(QPointF(15, 16), QPointF(21, 19));
}

void person(QPainter &p)
{
    const QColor colour(0x2F, 0x6F, 0xB5);
    p.setPen(QPen(colour.darker(130), 1.2));
    p.setBrush(colour.lighter(120));
    p.drawEllipse(QRectF(9, 2, 12, 12));
    QPainterPath shoulders;
    shoulders.moveTo(3, 30);
    shoulders.cubicTo(3, 15, 27, 15, 27, 30);
    shoulders.closeSubpath();
    p.setBrush(colour);
    p.drawPath(shoulders);
}

void dots(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x60, 0x66, 0x70));
    for (qreal x : {5.0, 13.0, 21.0})
        p.drawEllipse(QRectF(x, 13, 6, 6));
}

// The green "new" mark in the lower right corner.
void plus(QPainter &p)
{
    p.setPen(QPen(QColor(0x1E, 0x6B, 0x2A), 1));
    p.setBrush(QColor(0x3C, 0xA8, 0x4A));
    p.drawEllipse(QRectF(19, 19, 12, 12));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(25, 21.5), QPointF(25, 28.5));
    p.drawLine(QPointF(21.5, 25), QPointF(28.5, 25));
}

QPixmap draw(ToolBarPicture picture, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(side / kSide, side / kSide);
    switch (picture) {
    // Script and Others return here and so carry no plus mark; every other case breaks out to it.
    case ToolBarPicture::Script:
        page(p);
        return pixmap;
    case ToolBarPicture::Others:
        dots(p);
        return pixmap;
    case ToolBarPicture::NewDatabase:
        database(p);
        break;
    case ToolBarPicture::NewTable:
        grid(p, QColor(0x4A, 0x86, 0xC8));
        break;
    case ToolBarPicture::NewView:
        grid(p, QColor(0x3C, 0xA0, 0x98));
        lens(p);
        break;
    case ToolBarPicture::NewRoutine:
        function(p);
        break;
    case ToolBarPicture::NewTrigger:
        lightning(p);
        break;
    case ToolBarPicture::NewEvent:
        clock(p);
        break;
    case ToolBarPicture::NewUser:
        person(p);
        break;
    }
    plus(p);
    return pixmap;
}

} // namespace

QIcon makeToolBarIcon(ToolBarPicture picture)
{
    QIcon icon;
    // Both sizes are drawn natively. QIcon hands out the pixmap that best fits the size asked for,
    // so the reduced tool bar gets the 16 pixel drawing rather than a shrunken 32 pixel one.
    icon.addPixmap(draw(picture, 32));
    icon.addPixmap(draw(picture, 16));
    return icon;
}

QIcon makeTableIcon(bool view)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(16 / kSide, 16 / kSide);
    // Uses the same header colours as NewTable and NewView in draw, without the plus mark, so the
    // chooser's pictures match the tool bar's.
    grid(p, view ? QColor(0x3C, 0xA0, 0x98) : QColor(0x4A, 0x86, 0xC8));
    if (view)
        lens(p);
    return QIcon(pixmap);
}
