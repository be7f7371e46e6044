#pragma once
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// A rectangle with exclusive right and bottom edges.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    void Offset(int dx, int dy)
    {
        Left += dx;
        Right += dx;
        Top += dy;
        Bottom += dy;
    }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    bool operator==(const TRect&) const = default;
};

// Text drawing flags.
enum : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_WORDBREAK = 0x10,
    DT_EXPANDTABS = 0x40,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
};

// Draws `text` into `rect` with the painter's pen, clipped to the rectangle,
// aligned left, centred or right, broken at words, with tabs expanded to
// every 8th column, and "&" marking the underlined accelerator ("&&" is one
// "&") unless DT_NOPREFIX. With DT_CALCRECT nothing is drawn (the painter may
// be null) and the right and bottom edges are set to the text's extent from
// the left and top edges.
void DrawText(QPainter* painter, const QFont& font, const QString& text, TRect& rect, unsigned flags);
