/*
 * Draws the tire icon with QPainter at six pixel sizes and gathers them into one QIcon, so each
 * size is drawn directly rather than scaled from another.
 */
#include "host/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {

// Drawn on the 64-unit grid of packaging/zepra.svg.
QPixmap Tire(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling by size/64 keeps every coordinate below on the 64-unit grid; at 16 pixels one unit
    // is a quarter pixel.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9d, 0x9d, 0xff));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    const QPointF centre(32, 32);
    p.setBrush(QColor(0x1f, 0x1f, 0x24));
    p.drawEllipse(centre, 25, 25);
    p.setPen(QPen(QColor(0x3a, 0x3a, 0x44), 3));
    // Eight marks, one every 45 degrees starting straight up (y grows downward, hence -cos), each
    // running from radius 25 in to radius 19.
    for (int i = 0; i < 8; ++i) {   // the tread
        const double angle = i * M_PI / 4;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        p.drawLine(centre + direction * 25, centre + direction * 19);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0xc8, 0xd0));
    p.drawEllipse(centre, 14, 14);
    p.setBrush(QColor(0x00, 0x00, 0x80));
    p.drawEllipse(centre, 5, 5);
    // Four bolts, 9 units from the centre: above, right, below and left.
    for (const QPointF bolt : {QPointF(32, 23), QPointF(41, 32), QPointF(32, 41), QPointF(23, 32)})
        p.drawEllipse(bolt, 1.8, 1.8);
    return pixmap;
}

}  // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(Tire(size));
    return icon;
}
