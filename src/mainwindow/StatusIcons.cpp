/*
 * Draws the connection-status pictures in code, with antialiased QPainter calls on transparent
 * pixmaps that are 16 pixels square, except the 32-pixel connect-button icon. makeStatusIcons
 * assembles them in a fixed order: the four open servers, the user, the current database, then the
 * four servers in their closed look. Callers therefore pick them by index. The database cylinder
 * is split into paintDatabase so it can be painted into a painter the caller owns.
 */
#include "mainwindow/StatusIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSize = 16;

QPixmap blank(int size = kSize)
{
    // A new QPixmap holds undefined pixels, so it is filled transparent before any drawing.
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    return picture;
}

// A server box with two drive slots; the band on top carries the family's colour.
QPixmap server(const QColor &family, bool open)
{
    QPixmap picture = blank();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Open: dark body and the family colour as is; closed: light grey body and the family colour
    // lightened to 160%.
    const QColor body = open ? QColor(0x4A, 0x4F, 0x57) : QColor(0xA8, 0xAC, 0xB2);
    const QColor band = open ? family : family.lighter(160);
    p.setPen(body.darker(130));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRect(QRectF(3, 2, 10, 4));
    p.setBrush(open ? QColor(0xD8, 0xDC, 0xE0) : QColor(0xE6, 0xE8, 0xEA));
    p.drawRect(QRectF(4.5, 8, 7, 1.5));
    p.drawRect(QRectF(4.5, 11, 7, 1.5));
    if (open) {
        p.setBrush(QColor(0x3C, 0xC8, 0x50));
        p.drawEllipse(QRectF(10.5, 10.5, 5, 5));
    }
    return picture;
}

QPixmap user()
{
    QPixmap picture = blank();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour(0x2F, 0x6F, 0xB5);
    p.setPen(colour.darker(130));
    p.setBrush(colour.lighter(120));
    p.drawEllipse(QRectF(5, 1.5, 6, 6));
    QPainterPath shoulders;
    shoulders.moveTo(2, 15);
    shoulders.cubicTo(2, 8.5, 14, 8.5, 14, 15);
    shoulders.closeSubpath();
    p.setBrush(colour);
    p.drawPath(shoulders);
    return picture;
}

} // namespace

void paintDatabase(QPainter &p, const QColor &colour)
{
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    QPainterPath body;
    body.moveTo(2.5, 3.5);
    body.lineTo(2.5, 12.5);
    // The half arc from 180 to 360 degrees of the 11 x 4 ellipse forms the rounded bottom of the
    // cylinder.
    body.arcTo(QRectF(2.5, 10.5, 11, 4), 180, 180);
    body.lineTo(13.5, 3.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(colour.lighter(135));
    p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
}

QPixmap makeDatabasePicture(bool current)
{
    QPixmap picture = blank();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    paintDatabase(p, current ? QColor(0xE0, 0x9A, 0x1E) : QColor(0x9A, 0xA0, 0xA8));
    return picture;
}

QList<QIcon> makeStatusIcons()
{
    // Colours in the order of indices 0 to 3, reused for indices 6 to 9.
    const QColor families[] = {QColor(0x00, 0x75, 0x8F), QColor(0x33, 0x67, 0x91),
                               QColor(0xD2, 0x4A, 0x1E), QColor(0x44, 0x9C, 0xD8)};
    QList<QIcon> icons;
    for (const QColor &family : families)
        icons.append(QIcon(server(family, true)));
    icons.append(QIcon(user()));
    icons.append(QIcon(makeDatabasePicture(true)));
    for (const QColor &family : families)
        icons.append(QIcon(server(family, false)));
    return icons;
}

QIcon makeConnectButtonIcon(bool connected)
{
    constexpr int size = 32;
    QPixmap picture = blank(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = connected ? QColor(0xB8, 0x3B, 0x2E) : QColor(0x2F, 0x7D, 0x3A);
    p.setPen(QPen(colour.darker(130), 1.5));
    p.setBrush(colour);
    // With gap 5 the plug ends at 10.5, its pins at 14.5 and the socket starts at 19.5, leaving 5
    // pixels open; with gap 0 the pins reach the socket at 17.
    const qreal gap = connected ? 0 : 5;
    // Left half: the plug with its two pins; right half: the socket.
    p.drawRoundedRect(QRectF(3, 10, 10 - gap / 2, 12), 2, 2);
    p.drawRect(QRectF(13 - gap / 2, 12.5, 4, 2));
    p.drawRect(QRectF(13 - gap / 2, 17.5, 4, 2));
    p.drawRoundedRect(QRectF(17 + gap / 2, 10, 12 - gap / 2, 12), 2, 2);
    p.setPen(QPen(colour.darker(130), 2));
    p.drawLine(QPointF(0, 16), QPointF(3, 16));
    p.drawLine(QPointF(29, 16), QPointF(32, 16));
    return QIcon(picture);
}
