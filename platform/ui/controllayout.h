#pragma once
#include <QLayout>
#include <QList>

class QWidget;

// Alignment of a control to its parent: aligned controls are stacked against
// the parent's edges in the order they were aligned (top, bottom, left, right
// groups first, then the client control fills what is left); their own size
// across the stacking direction is overruled, their thickness is kept.
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

void SetAlign(QWidget* control, TAlign align);
TAlign AlignOf(const QWidget* control);

// Position and size within the parent; a parent that arranges its controls
// (alignment, toolbar) arranges them again at once.
void SetBounds(QWidget* control, int left, int top, int width, int height);
void SetSize(QWidget* control, int width, int height);

// A parent's arrangement that uses its controls' current sizes, run again
// whenever a control's bounds change through SetBounds.
class TControlLayout : public QLayout {
public:
    explicit TControlLayout(QWidget* parent);
    ~TControlLayout() override;

    virtual void Realign() = 0;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& rect) override;

protected:
    QList<QLayoutItem*> items_;
};
