/*
 * Draws the stock button pictures with QPainter into a pixmap twice as wide as it is tall, the
 * normal picture in the left square and the disabled one in the right. Each glyph-and-size result
 * is kept in Qt's pixmap cache. Draw paints one picture in 16-unit design coordinates, and
 * StockGlyph sets the offset and scale for each half.
 */
#include "platform/ui/stockglyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

// Draws one picture in a 16 × 16 design grid, scaled to the part's size.
void Draw(QPainter& p, TStockGlyph glyph, bool enabled)
{
    // The disabled pass paints every tinted colour the same mid grey. Fills given directly, such
    // as the printer's white sheets, stay as they are.
    const auto tint = [enabled](const QColor& color) { return enabled ? color : QColor(128, 128, 128); };
    const QColor outline = tint(QColor(40, 40, 40));
    p.setRenderHint(QPainter::Antialiasing);
    switch (glyph) {
    case TStockGlyph::New:   // a sheet with a plus
        p.setPen(QPen(outline, 1));
        p.setBrush(enabled ? Qt::white : QColor(230, 230, 230));
        // The .5 coordinates put 1-unit outlines on the centres of the grid's cells, so at size 16
        // they cover whole pixels instead of blurring over two.
        p.drawRect(QRectF(2.5, 1.5, 9, 12));
        p.setPen(QPen(tint(QColor(0, 150, 0)), 2.5));
        p.drawLine(QPointF(12, 8.5), QPointF(12, 15));
        p.drawLine(QPointF(8.5, 12), QPointF(15, 12));
        break;
    case TStockGlyph::Edit:   // a pencil
        p.setPen(QPen(outline, 1));
        p.setBrush(tint(QColor(230, 180, 40)));
        p.drawPolygon(QPolygonF({QPointF(3, 13), QPointF(11.5, 4.5), QPointF(13.5, 6.5), QPointF(5, 15), QPointF(2.5, 15.5)}));
        p.setBrush(tint(QColor(200, 80, 80)));
        p.drawPolygon(QPolygonF({QPointF(11.5, 4.5), QPointF(13, 3), QPointF(15, 5), QPointF(13.5, 6.5)}));
        break;
    // Delete and Cancel share the same red cross.
    case TStockGlyph::Delete:
    case TStockGlyph::Cancel:   // a cross
        p.setPen(QPen(tint(QColor(200, 0, 0)), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case TStockGlyph::Print:   // a printer
        p.setPen(QPen(outline, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(tint(QColor(150, 150, 170)));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case TStockGlyph::Filter: {   // a funnel
        p.setPen(QPen(outline, 1));
        p.setBrush(tint(QColor(60, 120, 220)));
        p.drawPolygon(QPolygonF({QPointF(1.5, 2.5), QPointF(14.5, 2.5), QPointF(9.5, 8.5), QPointF(9.5, 14.5),
                                 QPointF(6.5, 12.5), QPointF(6.5, 8.5)}));
        break;
    }
    case TStockGlyph::Exit:   // a door with an arrow out
        p.setPen(QPen(outline, 1));
        p.setBrush(tint(QColor(150, 100, 50)));
        p.drawRect(QRectF(2.5, 1.5, 7, 13));
        p.setPen(QPen(tint(QColor(0, 120, 0)), 2));
        p.drawLine(QPointF(8, 8), QPointF(15, 8));
        p.drawLine(QPointF(12, 5), QPointF(15, 8));
        p.drawLine(QPointF(12, 11), QPointF(15, 8));
        break;
    case TStockGlyph::Ok:   // a tick
        p.setPen(QPen(tint(QColor(0, 150, 0)), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
        break;
    }
}

}  // namespace

QPixmap StockGlyph(TStockGlyph glyph, int size)
{
    // Every window of the family shows the same few: each is drawn once.
    const QString key = QStringLiteral("stock-glyph-%1-%2").arg(static_cast<int>(glyph)).arg(size);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(2 * size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (bool enabled : {true, false}) {
        // save and restore keep the first pass's offset and scale from adding to the second
        // pass's.
        painter.save();
        // Example: size 24 gives a 48 × 24 pixmap, with the disabled copy starting at x = 24 and
        // both copies drawn at scale 1.5.
        painter.translate(enabled ? 0 : size, 0);
        painter.scale(size / 16.0, size / 16.0);
        Draw(painter, glyph, enabled);
        painter.restore();
    }
    // Painting ends before the pixmap is cached and returned.
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
