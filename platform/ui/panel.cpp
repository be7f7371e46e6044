/*
 * Paints TPanel and TBevel by hand with the classic highlight and shadow colours. TPanel keeps its
 * colour in its palette through the graphics helpers. It draws a one-pixel outer bevel and a
 * centred caption over its auto-filled background. TBevel draws a two-line etched rule and lets
 * mouse events pass through.
 */
#include "platform/ui/panel.h"

#include "platform/ui/graphics.h"

#include <QPainter>

TPanel::TPanel(QWidget* parent) : QWidget(parent)
{
    // The palette's Window colour, which SetColor changes, is painted behind the bevel and
    // caption.
    setAutoFillBackground(true);
}

void TPanel::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TPanel::SetBevelOuter(TPanelBevel bevel)
{
    bevelOuter_ = bevel;
    update();
}

QColor TPanel::Color() const
{
    return BackgroundColor(this);
}

void TPanel::SetColor(const QColor& color)
{
    SetBackgroundColor(this, color);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    // Raised puts the highlight on the top and left edges and the shadow on the bottom and right;
    // lowered swaps them.
    if (bevelOuter_ != TPanelBevel::bvNone) {
        const bool raised = bevelOuter_ == TPanelBevel::bvRaised;
        const QColor topLeft = raised ? clBtnHighlight : clBtnShadow;
        const QColor bottomRight = raised ? clBtnShadow : clBtnHighlight;
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r, Qt::AlignCenter, caption_);
    }
}

TBevel::TBevel(QWidget* parent) : QWidget(parent)
{
    // Clicks pass through to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetShape(TBevelShape shape)
{
    shape_ = shape;
    update();
}

void TBevel::SetStyle(TBevelStyle style)
{
    style_ = style;
    update();
}

void TBevel::paintEvent(QPaintEvent*)
{
    // Two lines: shadow then highlight (the other way round when raised).
    QPainter painter(this);
    const bool lowered = style_ == TBevelStyle::bsLowered;
    const QColor first = lowered ? clBtnShadow : clBtnHighlight;
    const QColor second = lowered ? clBtnHighlight : clBtnShadow;
    // The bottom line sits at height - 2 so both rows fit: a 10-pixel-high bevel draws at y 8 and
    // 9.
    const int y = shape_ == TBevelShape::bsBottomLine ? height() - 2 : 0;
    painter.setPen(first);
    painter.drawLine(0, y, width() - 1, y);
    painter.setPen(second);
    painter.drawLine(0, y + 1, width() - 1, y + 1);
}
