#pragma once
#include "platform/ui/drawtext.h"
#include "platform/ui/graphiccontrol.h"

#include <QPointer>

enum TLabelStyle { lsRaised, lsLowered, lsFloating };

// A label that paints its caption three times, each copy in its own colour
// and shifted diagonally: the highlight at (0, 0), the shadow at
// (DepthHigh + DepthShadow) and the face, on top, at (DepthHigh, DepthHigh).
//
// Layouts set its properties in published order: Align, Alignment, Anchors,
// AutoSize, Caption, Color, ColorHigh, ColorShadow, Constraints, DepthHigh,
// DepthShadow, Enabled, FocusControl, Font, Layout, ShowAccelChar, Style,
// Transparent, Visible, WordWrap. Style comes after the colours and depths
// and changes them, so the order matters.
class TLabel3D : public TGraphicControl {
    Q_OBJECT
public:
    explicit TLabel3D(QWidget* parent);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    QColor ColorHigh() const { return colorHigh_; }
    void SetColorHigh(const QColor& color);
    QColor ColorShadow() const { return colorShadow_; }
    void SetColorShadow(const QColor& color);
    int DepthHigh() const { return depthHigh_; }
    void SetDepthHigh(int depth);   // negative becomes 0
    int DepthShadow() const { return depthShadow_; }
    void SetDepthShadow(int depth);
    QWidget* FocusControl() const { return focusControl_.data(); }
    void SetFocusControl(QWidget* control);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool show);
    TLabelStyle Style() const { return style_; }
    void SetStyle(TLabelStyle style);
    bool Transparent() const { return !Opaque(); }
    void SetTransparent(bool transparent);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);

    // The window's dispatch of an accelerator character: true when the
    // label handled it by focusing its FocusControl.
    bool DialogChar(QChar key);

protected:
    void Paint() override;
    void CaptionChanged() override;
    void FontChanged() override;
    bool event(QEvent* event) override;

    // Draws (or, with DT_CALCRECT, measures) the three copies; the rectangle
    // ends as the face's box.
    void DrawLayers(TRect& rect, unsigned flags);
    // Sizes the label to its caption, unless loading or AutoSize is off.
    void FitToCaption();

private:
    void UpdateAccelerator();
    void PassOn(const QKeySequence& keys);

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    QColor colorHigh_;
    QColor colorShadow_;
    int depthHigh_ = 1;
    int depthShadow_ = 1;
    QPointer<QWidget> focusControl_;
    QMetaObject::Connection focusControlFreed_;
    TTextLayout layout_ = tlTop;
    bool showAccelChar_ = true;
    TLabelStyle style_ = lsRaised;
    bool wordWrap_ = false;
    int acceleratorId_ = 0;
};
