#include "platform/ui/menu.h"

#include "platform/ui/reaction.h"

#include <QMenu>
#include <QWidget>

TMenuItem::TMenuItem(QObject* owner) : QAction(owner)
{
    setShortcutContext(Qt::WindowShortcut);
    connect(this, &QAction::triggered, this, [this] { React(this, [this] { Click(); }); });
}

void TMenuItem::Click()
{
    if (isEnabled() && OnClick)
        OnClick(this);
}

TPopupMenu::TPopupMenu(QObject* owner) : QObject(owner) {}

TMenuItem* TPopupMenu::Add(const QString& name, const QString& caption, const QKeySequence& shortCut)
{
    auto* item = new TMenuItem(this);
    item->setObjectName(name);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    items_.append(item);
    for (const QPointer<QWidget>& control : attached_)
        if (control)
            control->addAction(item);
    return item;
}

bool TPopupMenu::IsShortCut(const QKeySequence& keys) const
{
    for (TMenuItem* item : items_)
        if (item->isEnabled() && !item->shortcut().isEmpty() && item->shortcut() == keys)
            return true;
    return false;
}

bool TPopupMenu::ClickShortCut(const QKeySequence& keys)
{
    for (TMenuItem* item : items_) {
        if (item->isEnabled() && !item->shortcut().isEmpty() && item->shortcut() == keys) {
            item->trigger();
            return true;
        }
    }
    return false;
}

void TPopupMenu::Popup(const QPoint& position)
{
    QMenu menu;
    menu.setObjectName(objectName());
    for (TMenuItem* item : items_)
        menu.addAction(item);
    menu.exec(position);
}

void TPopupMenu::Attach(QWidget* control)
{
    attached_.append(control);
    for (TMenuItem* item : items_)
        control->addAction(item);
}

void TPopupMenu::Detach(QWidget* control)
{
    attached_.removeAll(control);
    for (TMenuItem* item : items_)
        control->removeAction(item);
}
