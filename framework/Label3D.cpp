/*
 * Draws a caption three times so it looks engraved, embossed or floating: a highlight, a shadow
 * offset by the sum of the depths, and the face between them. Setters store a value only when it
 * changes, then repaint, refit the size when auto-size is on, or renew the accelerator. The
 * accelerator is an Alt+letter shortcut taken from the caption's hot key. UpdateAccelerator grabs
 * it and event receives it. DialogChar then focuses the linked control, or PassOn sends the key
 * on.
 */
#include "framework/Label3D.h"

#include "platform/ui/controllayout.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace {

constexpr int kMaxCaption = 255;

// The character after a single "&" ("&&" is a literal "&"); null when none.
QChar HotKeyOf(const QString& caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1];
        ++i;
    }
    return QChar();
}

}  // namespace

TLabel3D::TLabel3D(QWidget* parent) : TGraphicControl(parent), colorHigh_(clWhite), colorShadow_(clBlack)
{
    SetOpaque(true);
    SetFontColor(clGray);
    // The label has zero size until FitToCaption or a layout gives it one.
    resize(0, 0);
}

void TLabel3D::SetAlignment(TAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    update();
}

void TLabel3D::SetAutoSize(bool autoSize)
{
    if (autoSize == autoSize_)
        return;
    autoSize_ = autoSize;
    FitToCaption();
}

void TLabel3D::SetColorHigh(const QColor& color)
{
    if (color == colorHigh_)
        return;
    colorHigh_ = color;
    update();
}

void TLabel3D::SetColorShadow(const QColor& color)
{
    if (color == colorShadow_)
        return;
    colorShadow_ = color;
    update();
}

void TLabel3D::SetDepthHigh(int depth)
{
    // Negative depths become 0.
    depth = qMax(depth, 0);
    if (depth == depthHigh_)
        return;
    depthHigh_ = depth;
    FitToCaption();
    update();
}

void TLabel3D::SetDepthShadow(int depth)
{
    depth = qMax(depth, 0);
    if (depth == depthShadow_)
        return;
    depthShadow_ = depth;
    FitToCaption();
    update();
}

void TLabel3D::SetFocusControl(QWidget* control)
{
    // Drops the link to the previous control, so that control's destruction cannot clear the new
    // one.
    disconnect(focusControlFreed_);
    focusControl_ = control;
    // The accelerator goes with the control it leads to (a widget tells it is
    // destroyed before its references are cleared).
    if (control)
        focusControlFreed_ = connect(control, &QObject::destroyed, this, [this] {
            focusControl_ = nullptr;
            UpdateAccelerator();
        });
    UpdateAccelerator();
}

void TLabel3D::SetLayout(TTextLayout layout)
{
    if (layout == layout_)
        return;
    layout_ = layout;
    update();
}

void TLabel3D::SetShowAccelChar(bool show)
{
    if (show == showAccelChar_)
        return;
    showAccelChar_ = show;
    UpdateAccelerator();
    update();
}

void TLabel3D::SetStyle(TLabelStyle style)
{
    if (style == style_)
        return;
    // Raised and floating both light from the top left; only lowered swaps.
    const bool raisedFloating = (style_ == lsRaised && style == lsFloating) || (style_ == lsFloating && style == lsRaised);
    if (!raisedFloating)
        std::swap(colorHigh_, colorShadow_);
    // Any depth set before is overwritten: floating gets 0 and 5, the other styles 1 and 1.
    if (style == lsFloating) {
        depthHigh_ = 0;
        depthShadow_ = 5;
    } else {
        depthHigh_ = 1;
        depthShadow_ = 1;
    }
    style_ = style;
    FitToCaption();
    update();
}

void TLabel3D::SetTransparent(bool transparent)
{
    if (transparent == Transparent())
        return;
    SetOpaque(!transparent);
    update();
}

void TLabel3D::SetWordWrap(bool wordWrap)
{
    if (wordWrap == wordWrap_)
        return;
    wordWrap_ = wordWrap;
    FitToCaption();
}

void TLabel3D::CaptionChanged()
{
    update();
    FitToCaption();
    UpdateAccelerator();
}

void TLabel3D::FontChanged()
{
    TGraphicControl::FontChanged();
    FitToCaption();
}

void TLabel3D::DrawLayers(TRect& rect, unsigned flags)
{
    QString text = Caption().left(kMaxCaption);
    // When measuring, an empty caption, or a lone "&" with accelerators shown, is measured as a
    // space, so the label keeps one line's height.
    if ((flags & DT_CALCRECT) && (text.isEmpty() || (showAccelChar_ && text == QLatin1String("&"))))
        text = QStringLiteral(" ");
    if (!showAccelChar_)
        flags |= DT_NOPREFIX;
    QPainter* canvas = Canvas();
    const QFont& textFont = font();
    const int depth = depthHigh_ + depthShadow_;
    const auto draw = [&](const QColor& color) {
        if (canvas)
            canvas->setPen(color);
        DrawText(canvas, textFont, text, rect, flags);
    };

    // With depths 1 and 1 the highlight is drawn at 0,0, the shadow at 2,2 and the face at 1,1.
    // Floating's 0 and 5 put the face on the highlight and the shadow 5 px off.
    rect.Right -= depth;
    rect.Bottom -= depth;
    draw(colorHigh_);
    rect.Offset(depth, depth);
    draw(colorShadow_);
    rect.Offset(-depthShadow_, -depthShadow_);
    // A disabled label draws its face in clGrayText.
    draw(isEnabled() ? FontColor() : clGrayText);
}

void TLabel3D::Paint()
{
    QPainter* canvas = Canvas();
    const TRect client{0, 0, width(), height()};
    if (!Transparent())
        canvas->fillRect(client.ToQRect(), Color());
    canvas->setBrush(Qt::NoBrush);

    unsigned flags = DT_EXPANDTABS;
    if (wordWrap_)
        flags |= DT_WORDBREAK;
    if (alignment_ == taRightJustify)
        flags |= DT_RIGHT;
    else if (alignment_ == taCenter)
        flags |= DT_CENTER;

    TRect rect = client;
    if (layout_ != tlTop) {
        TRect measured = rect;
        DrawLayers(measured, flags | DT_CALCRECT);
        // With height 40 and text 25 high, room is 15: the bottom layout moves the text down 15,
        // the centred one 7.
        const int room = height() - measured.Bottom;
        rect.Offset(0, layout_ == tlBottom ? room : room / 2);
    }
    DrawLayers(rect, flags);
}

void TLabel3D::FitToCaption()
{
    // Nothing is resized while the label is loading or when auto-size is off.
    if (IsLoading(this) || !autoSize_)
        return;
    TRect rect{0, 0, width(), height()};
    DrawLayers(rect, DT_EXPANDTABS | DT_CALCRECT | (wordWrap_ ? int(DT_WORDBREAK) : 0));
    int left = x();
    // A right-justified label computes its left edge from its old right edge, so it grows
    // leftward.
    if (alignment_ == taRightJustify)
        left = x() + width() - rect.Right;
    SetBounds(this, left, y(), rect.Right + depthShadow_, rect.Bottom + depthShadow_);
}

bool TLabel3D::DialogChar(QChar key)
{
    QWidget* target = focusControl_.data();
    const QChar hotKey = HotKeyOf(Caption());
    // Declines when there is no target, the label is disabled, accelerators are off, the caption
    // has no hot key or the letter differs; case is ignored.
    if (!target || !isEnabled() || !showAccelChar_ || hotKey.isNull() || key.toUpper() != hotKey.toUpper())
        return false;
    // A hidden, disabled or unfocusable target also declines, so the key can go on to another
    // taker.
    if (!target->isVisible() || !target->isEnabled() || target->focusPolicy() == Qt::NoFocus)
        return false;
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void TLabel3D::UpdateAccelerator()
{
    // The old shortcut is released first so at most one is held; an id of 0 means none.
    if (acceleratorId_)
        releaseShortcut(acceleratorId_);
    acceleratorId_ = 0;
    const QChar hotKey = HotKeyOf(Caption());
    if (showAccelChar_ && focusControl_ && !hotKey.isNull())
        acceleratorId_ = grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(hotKey.toUpper().unicode()))));
}

// A declined key goes on to whoever else takes it (a button with the same
// letter), as if the label had no accelerator: the key is sent again, without
// text so that no edit box types the letter, while the label's shortcut is off.
void TLabel3D::PassOn(const QKeySequence& keys)
{
    const int id = acceleratorId_;
    // The sent key may destroy the label, so the label is checked before the shortcut is turned
    // back on.
    QPointer<TLabel3D> self(this);
    QWidget* receiver = window()->focusWidget() ? window()->focusWidget() : window();
    setShortcutEnabled(id, false);
    QKeyEvent press(QEvent::KeyPress, keys[0].key(), keys[0].keyboardModifiers());
    QCoreApplication::sendEvent(receiver, &press);
    // The shortcut is turned back on only when UpdateAccelerator did not replace it during the
    // send.
    if (self && acceleratorId_ == id)
        setShortcutEnabled(id, true);
}

bool TLabel3D::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->shortcutId() == acceleratorId_) {
        if (!DialogChar(HotKeyOf(Caption())))
            PassOn(static_cast<QShortcutEvent*>(event)->key());
        // The event counts as handled even when the key was passed on.
        return true;
    }
    return TGraphicControl::event(event);
}
