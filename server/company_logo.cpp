/*
 * Draws a small tire logo with QPainter and returns it as BMP file bytes, either bare or behind
 * the 8-byte header that company_logo.h lays out.
 */
#include "server/company_logo.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtEndian>

namespace ZepraServer {

namespace {

// A tire seen from the side on a navy band: shapes only, so no font is needed.
QImage DrawLogo()
{
    QImage image(240, 80, QImage::Format_RGB32);
    image.fill(QColor(0, 32, 96));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 30));
    painter.drawEllipse(QPointF(40, 40), 34, 34);
    painter.setBrush(QColor(170, 170, 175));
    painter.drawEllipse(QPointF(40, 40), 18, 18);
    // The hub is painted in the background navy, so it reads as a hole through the grey rim.
    painter.setBrush(QColor(0, 32, 96));
    painter.drawEllipse(QPointF(40, 40), 6, 6);
    painter.setBrush(QColor(255, 196, 0));
    painter.drawRect(QRectF(88, 22, 140, 10));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(88, 40, 110, 6));
    painter.drawRect(QRectF(88, 52, 80, 6));
    // The painter is ended before the image is returned and copied out.
    painter.end();
    return image;
}

}  // namespace

QByteArray DemoLogo(bool withHeader)
{
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    DrawLogo().save(&buffer, "BMP");
    if (!withHeader) return bitmap;

    QByteArray header(8, '\0');
    qToLittleEndian<quint16>(1, header.data());
    qToLittleEndian<quint16>(0x0100, header.data() + 2);
    // The size field counts only the bitmap: an N-byte bitmap gives N + 8 bytes in all, with N
    // stored at offset 4.
    qToLittleEndian<quint32>(static_cast<quint32>(bitmap.size()), header.data() + 4);
    return header + bitmap;
}

}  // namespace ZepraServer
