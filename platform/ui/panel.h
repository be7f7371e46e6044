/*
 * Declares the panel and bevel widgets and their shape and style enums. Each setter stores the
 * value and repaints. A panel's colour is not a field but its palette's Window colour.
 */
#pragma once
#include <QFrame>
#include <QWidget>

// bvNone draws no border; the other two choose which edges get the highlight.
enum class TPanelBevel { bvNone, bvLowered, bvRaised };

// A coloured container, with an optional one-pixel bevel and a centred caption.
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel bevel);
    QColor Color() const;
    void SetColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    // New panels start raised.
    TPanelBevel bevelOuter_ = TPanelBevel::bvRaised;
};

enum class TBevelShape { bsTopLine, bsBottomLine };
enum class TBevelStyle { bsLowered, bsRaised };

// An etched line drawn on its parent's background.
class TBevel : public QWidget {
    Q_OBJECT
public:
    explicit TBevel(QWidget* parent);

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // By default, a lowered line along the bottom edge.
    TBevelShape shape_ = TBevelShape::bsBottomLine;
    TBevelStyle style_ = TBevelStyle::bsLowered;
};
