/*
 * A toolbar that gives each widget child the button size as it is added and hands it to a layout
 * that places the visible children side by side. The divider paints an etched line.
 */
#include "platform/ui/toolbar.h"

#include "platform/ui/controllayout.h"
#include "platform/ui/graphics.h"

#include <QChildEvent>
#include <QPainter>

namespace {

constexpr int kItemTop = 2;

class TToolBarLayout : public TControlLayout {
public:
    using TControlLayout::TControlLayout;

    void Realign() override
    {
        int left = 0;
        for (QLayoutItem* item : items_) {
            QWidget* w = item->widget();
            if (!w || w->isHidden())
                continue;
            // Each control keeps its own size: two 75-wide buttons land at x = 0 and x = 75.
            w->setGeometry(left, kItemTop, w->width(), w->height());
            left += w->width();
        }
    }
};

}  // namespace

TToolBar::TToolBar(QWidget* parent) : QWidget(parent)
{
    new TToolBarLayout(this);
    setAutoFillBackground(true);
}

void TToolBar::SetButtonSize(int width, int height)
{
    buttonWidth_ = width;
    buttonHeight_ = height;
}

QColor TToolBar::Color() const
{
    return BackgroundColor(this);
}

void TToolBar::SetColor(const QColor& color)
{
    SetBackgroundColor(this, color);
}

void TToolBar::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    if (event->added() && event->child()->isWidgetType()) {
        auto* control = static_cast<QWidget*>(event->child());
        // A size the child is given after it is created, as TToolDivider and BotaoDaBarra do,
        // replaces this button size.
        control->resize(buttonWidth_, buttonHeight_);
        layout()->addWidget(control);
    }
}

TToolDivider::TToolDivider(TToolBar* toolBar, int width) : QWidget(toolBar)
{
    SetSize(this, width, toolBar->ButtonHeight());
}

void TToolDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // With the default width 8, the shadow line falls at x = 3 and the highlight at x = 4.
    const int x = width() / 2 - 1;
    painter.setPen(clBtnShadow);
    painter.drawLine(x, 0, x, height() - 1);
    painter.setPen(clBtnHighlight);
    painter.drawLine(x + 1, 0, x + 1, height() - 1);
}
