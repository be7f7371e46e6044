#pragma once
#include <QByteArray>

namespace ZepraServer {
// A company logo as the server stores it: a bitmap file image, optionally
// behind the 8-byte header (16-bit count 1, 16-bit type 0x0100, 32-bit size
// of the rest, little-endian) that older clients wrote in front of it.
QByteArray DemoLogo(bool withHeader);
}
