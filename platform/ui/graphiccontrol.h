#pragma once
#include <QWidget>

class QPainter;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

// A windowless control: it never takes the focus and paints itself on a
// canvas. Its background colour follows the parent's until set.
class TGraphicControl : public QWidget {
    Q_OBJECT
public:
    explicit TGraphicControl(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QColor Color() const;
    void SetColor(const QColor& color);
    QColor FontColor() const;
    void SetFontColor(const QColor& color);
    // Opaque controls fill their background when painted.
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool opaque);

protected:
    virtual void Paint() = 0;
    // The canvas, while Paint runs.
    QPainter* Canvas() const { return canvas_; }
    // Notifications; the base behaviour repaints.
    virtual void CaptionChanged() { update(); }
    virtual void FontChanged() { update(); }

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString caption_;
    bool opaque_ = false;
    QPainter* canvas_ = nullptr;
};
