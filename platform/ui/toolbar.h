#pragma once
#include <QWidget>

// A strip of flat buttons. Its controls are laid out left to right in the
// order they were created, each with its own size, 2 pixels below the top.
class TToolBar : public QWidget {
    Q_OBJECT
public:
    explicit TToolBar(QWidget* parent);

    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonSize(int width, int height);
    QColor Color() const;
    void SetColor(const QColor& color);

protected:
    void childEvent(QChildEvent* event) override;

private:
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
};

// A divider between groups of toolbar buttons: an etched vertical line.
class TToolDivider : public QWidget {
    Q_OBJECT
public:
    explicit TToolDivider(TToolBar* toolBar, int width = 8);

protected:
    void paintEvent(QPaintEvent* event) override;
};
