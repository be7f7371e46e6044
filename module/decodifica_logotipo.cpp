#include "module/decodifica_logotipo.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <cstdlib>

namespace {

const uchar* Bytes(const QByteArray& data) { return reinterpret_cast<const uchar*>(data.constData()); }

// Where the bitmap begins: after the 8-byte header when it is there.
int BitmapStart(const QByteArray& content)
{
    if (content.size() < 8) return 0;
    const quint16 count = qFromLittleEndian<quint16>(Bytes(content));
    const quint16 type = qFromLittleEndian<quint16>(Bytes(content) + 2);
    const quint32 size = qFromLittleEndian<quint32>(Bytes(content) + 4);
    return count == 1 && type == 0x0100 && size == static_cast<quint32>(content.size() - 8) ? 8 : 0;
}

// Whether every pixel the bitmap's headers announce is in the content. Qt's
// reader fills the rows of a cut file with blank, which would print as
// part of the logo.
bool HasAllPixels(const QByteArray& bitmap)
{
    constexpr int kFileHeader = 14;
    if (bitmap.size() < kFileHeader + 4) return false;
    const uchar* bytes = Bytes(bitmap);
    const qint64 pixelsAt = qFromLittleEndian<quint32>(bytes + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(bytes + kFileHeader);
    qint64 width = 0, height = 0, bitsPerPixel = 0, compression = 0, imageSize = 0;
    if (infoSize == 12 && bitmap.size() >= kFileHeader + 12) {   // the old OS/2 header
        width = qFromLittleEndian<quint16>(bytes + 18);
        height = qFromLittleEndian<quint16>(bytes + 20);
        bitsPerPixel = qFromLittleEndian<quint16>(bytes + 24);
    } else if (infoSize >= 40 && bitmap.size() >= kFileHeader + 40) {
        width = std::llabs(qFromLittleEndian<qint32>(bytes + 18));
        height = std::llabs(qFromLittleEndian<qint32>(bytes + 22));
        bitsPerPixel = qFromLittleEndian<quint16>(bytes + 28);
        compression = qFromLittleEndian<quint32>(bytes + 30);
        imageSize = qFromLittleEndian<quint32>(bytes + 34);
    } else {
        return false;
    }
    // Uncompressed rows are padded to 4 bytes; compressed pixels (RLE) are
    // as long as the header says.
    constexpr qint64 kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    const bool uncompressed = compression == kRgb || compression == kBitFields || compression == kAlphaBitFields;
    const qint64 available = bitmap.size() - pixelsAt;
    if (available < 0) return false;
    if (!uncompressed) return imageSize <= available;
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return rowBytes == 0 || height <= available / rowBytes;
}

}  // namespace

QImage DecodificaLogotipo(const QByteArray& content)
{
    QByteArray bitmap = content.mid(BitmapStart(content));
    if (!HasAllPixels(bitmap)) return {};
    QBuffer buffer(&bitmap);
    QImageReader reader(&buffer, "BMP");
    return reader.read();
}
