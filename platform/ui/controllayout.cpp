/*
 * Stacks child widgets against their parent's edges. SetAlign records the alignment in a dynamic
 * property, reuses the parent's TControlLayout or creates an alignment layout, and adds or removes
 * the control. Realign makes five passes, top, bottom, left, right and then client, and each
 * control takes its strip from a shrinking free rectangle. The layout's setGeometry re-runs
 * Realign whenever the parent is resized, and SetBounds re-runs it after a control is moved.
 */
#include "platform/ui/controllayout.h"

#include <QVariant>
#include <QWidget>

namespace {

const char* const kAlignProperty = "_align";

class TAlignLayout : public TControlLayout {
public:
    using TControlLayout::TControlLayout;

    void Realign() override
    {
        // Work starts from the whole parent rectangle; the constructor sets the contents margins
        // to zero.
        QRect free = parentWidget()->rect();
        // Within one pass, controls are placed in the order they were added to the layout.
        for (TAlign pass : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
            for (QLayoutItem* item : items_) {
                QWidget* w = item->widget();
                // Hidden controls take no room, and each pass handles only the controls whose
                // current alignment matches it.
                if (!w || w->isHidden() || AlignOf(w) != pass)
                    continue;
                switch (pass) {
                case TAlign::alTop:
                    w->setGeometry(free.left(), free.top(), free.width(), w->height());
                    free.setTop(free.top() + w->height());
                    break;
                case TAlign::alBottom:
                    // QRect's bottom is inclusive, hence the + 1. With free rows 0 to 599 and a
                    // 30-pixel control, the control sits at rows 570 to 599 and the free bottom
                    // becomes 569.
                    w->setGeometry(free.left(), free.bottom() + 1 - w->height(), free.width(), w->height());
                    free.setBottom(free.bottom() - w->height());
                    break;
                case TAlign::alLeft:
                    w->setGeometry(free.left(), free.top(), w->width(), free.height());
                    free.setLeft(free.left() + w->width());
                    break;
                case TAlign::alRight:
                    w->setGeometry(free.right() + 1 - w->width(), free.top(), w->width(), free.height());
                    free.setRight(free.right() - w->width());
                    break;
                case TAlign::alClient:
                    // Each client control gets the same remaining rectangle, since nothing is
                    // subtracted after it.
                    w->setGeometry(free);
                    break;
                case TAlign::alNone: break;
                }
            }
        }
    }
};

}  // namespace

TControlLayout::TControlLayout(QWidget* parent) : QLayout(parent)
{
    // No margins or spacing, so aligned controls touch the parent's edges and each other.
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

TControlLayout::~TControlLayout()
{
    // The layout frees its layout items, not the widgets they hold.
    qDeleteAll(items_);
}

void TControlLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

QLayoutItem* TControlLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* TControlLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

void TControlLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    // Each resize of the parent restacks the aligned controls against its new edges.
    Realign();
}

void SetAlign(QWidget* control, TAlign align)
{
    QWidget* parent = control->parentWidget();
    // The alignment is recorded before the parent check, so AlignOf reports it even for a control
    // that has no parent.
    control->setProperty(kAlignProperty, static_cast<int>(align));
    if (!parent)
        return;
    // Only a TControlLayout is reused. Otherwise an alignment layout is created, and only when
    // there is something to align.
    auto* layout = dynamic_cast<TControlLayout*>(parent->layout());
    if (!layout && align != TAlign::alNone)
        layout = new TAlignLayout(parent);
    if (!layout)
        return;
    if (align == TAlign::alNone)
        layout->removeWidget(control);
    else if (layout->indexOf(control) < 0)
        layout->addWidget(control);
    layout->Realign();
}

TAlign AlignOf(const QWidget* control)
{
    // A control that was never aligned has no property, and toInt on an invalid variant gives 0,
    // which is alNone.
    return static_cast<TAlign>(control->property(kAlignProperty).toInt());
}

void SetBounds(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, width, height);
    if (QWidget* parent = control->parentWidget())
        if (auto* layout = dynamic_cast<TControlLayout*>(parent->layout()))
            layout->Realign();
}

void SetSize(QWidget* control, int width, int height)
{
    SetBounds(control, control->x(), control->y(), width, height);
}
