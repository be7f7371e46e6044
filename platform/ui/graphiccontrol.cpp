/*
 * Base for painted, windowless controls. paintEvent opens a QPainter, exposes it through Canvas
 * only while the subclass's Paint runs, and then clears it. Caption and font changes call the
 * virtual CaptionChanged and FontChanged hooks, which repaint by default.
 */
#include "platform/ui/graphiccontrol.h"

#include "platform/ui/graphics.h"

#include <QEvent>
#include <QPainter>

TGraphicControl::TGraphicControl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TGraphicControl::SetCaption(const QString& caption)
{
    // An unchanged caption returns early, so the hook and the repaint happen only on a real
    // change.
    if (caption == caption_)
        return;
    caption_ = caption;
    CaptionChanged();
}

QColor TGraphicControl::Color() const
{
    return palette().color(QPalette::Window);
}

void TGraphicControl::SetColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    update();
}

QColor TGraphicControl::FontColor() const
{
    return ::FontColor(this);
}

void TGraphicControl::SetFontColor(const QColor& color)
{
    ::SetFontColor(this, color);
    update();
}

void TGraphicControl::SetOpaque(bool opaque)
{
    opaque_ = opaque;
    // WA_OpaquePaintEvent stops Qt from erasing behind the control, so an opaque Paint must cover
    // its whole area.
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void TGraphicControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Canvas is non-null only during Paint, since the painter lives on the stack.
    canvas_ = &painter;
    Paint();
    canvas_ = nullptr;
}

void TGraphicControl::changeEvent(QEvent* event)
{
    // The base runs first, so the new font is in place when FontChanged runs.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FontChanged();
}
