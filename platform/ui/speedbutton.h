#pragma once
#include "platform/ui/events.h"

#include <QPixmap>
#include <QToolButton>

// A flat button that never takes the focus. Its caption's "&" letter gives
// Alt+letter, which clicks it at once.
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    // A picture of `numGlyphs` equal parts side by side: normal, then disabled.
    void SetGlyph(const QPixmap& glyph, int numGlyphs = 2);
    // Picture above the caption (the default) or beside it.
    void SetGlyphTop(bool top);

    TNotifyEvent OnClick;
    // Runs OnClick as a click would (failures go to the caller).
    void Click();

protected:
    bool event(QEvent* event) override;

private:
    void UpdateToolTip();

    QString hint_;
    bool showHint_ = false;
};
