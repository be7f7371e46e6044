#pragma once
#include <QByteArray>
#include <QImage>

// Decodes a stored logo: a bitmap file image, optionally behind an 8-byte
// header (16-bit count 1, 16-bit type 0x0100, 32-bit size of the rest,
// little-endian). A null image when the content is no whole bitmap: a
// truncated one prints as no logo rather than as part of a picture.
QImage DecodificaLogotipo(const QByteArray& content);
