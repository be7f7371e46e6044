/*
 * A flat button whose mouse click and caption accelerator both end in Click, which runs OnClick,
 * each through React. The hint is the tooltip only while ShowHint is on, and SetGlyph splits a
 * strip picture into normal and disabled icons.
 */
#include "platform/ui/speedbutton.h"

#include "platform/ui/reaction.h"

#include <QShortcutEvent>

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(this, &QToolButton::clicked, this, [this] { React(this, [this] { Click(); }); });
}

void TSpeedButton::SetHint(const QString& hint)
{
    hint_ = hint;
    UpdateToolTip();
}

void TSpeedButton::SetShowHint(bool show)
{
    showHint_ = show;
    UpdateToolTip();
}

void TSpeedButton::UpdateToolTip()
{
    // Both setters recompute this, so the hint and ShowHint may be set in either order.
    setToolTip(showHint_ ? hint_ : QString());
}

void TSpeedButton::SetGlyph(const QPixmap& glyph, int numGlyphs)
{
    QIcon icon;
    // Example: a 32 × 16 picture with numGlyphs 2 gives w = 16, the left half normal and the right
    // half disabled; a count of zero or less counts as one part.
    const int parts = numGlyphs > 0 ? numGlyphs : 1;
    const int w = glyph.width() / parts;
    icon.addPixmap(glyph.copy(0, 0, w, glyph.height()), QIcon::Normal);
    if (parts > 1)
        icon.addPixmap(glyph.copy(w, 0, w, glyph.height()), QIcon::Disabled);
    setIcon(icon);
    setIconSize(QSize(w, glyph.height()));
}

void TSpeedButton::SetGlyphTop(bool top)
{
    setToolButtonStyle(top ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::Click()
{
    if (OnClick)
        OnClick(this);
}

bool TSpeedButton::event(QEvent* event)
{
    // The accelerator clicks at once rather than animating a press first.
    if (event->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (shortcut->key() == QKeySequence::mnemonic(text())) {
            if (isEnabled() && isVisible())
                React(this, [this] { Click(); });
            // A matching accelerator is consumed even while the button is disabled or hidden.
            return true;
        }
    }
    return QToolButton::event(event);
}
