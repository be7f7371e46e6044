/*
 * Implements menu items, pop-up menus and per-control menus. Items are actions, and triggering one
 * runs Click through React. A pop-up menu adds its items to every attached control so their window
 * shortcuts work, and shows them in a temporary QMenu. A control's own menu is found through a
 * named child object, which ControlMenuShortCut looks for from the focused control outward.
 */
#include "platform/ui/menu.h"

#include "platform/ui/keys.h"
#include "platform/ui/reaction.h"

#include <QMenu>
#include <QWidget>

TMenuItem::TMenuItem(QObject* owner) : QAction(owner)
{
    // WindowShortcut makes the shortcut fire anywhere in a window the action was added to, whether
    // the menu is shown or not.
    setShortcutContext(Qt::WindowShortcut);
    connect(this, &QAction::triggered, this, [this] { React(this, [this] { Click(); }); });
}

void TMenuItem::SetShortCut(const QKeySequence& shortCut)
{
    // Enter is registered from both keys, Enter first, so shortcut() still names Enter.
    setShortcuts(ShortCutKeys(shortCut));
}

void TMenuItem::Click()
{
    if (isEnabled() && OnClick)
        OnClick(this);
}

namespace {

const QString kControlMenuLink = QStringLiteral("zepra_control_menu");

// Ties a control to its own menu: a child of the control found by its name.
class ControlMenuLink : public QObject {
public:
    // As a child of the control, the link is deleted with it; the QPointer makes a destroyed menu
    // read as null.
    ControlMenuLink(QWidget* control, TPopupMenu* menu) : QObject(control), menu(menu) { setObjectName(kControlMenuLink); }
    QPointer<TPopupMenu> menu;
};

ControlMenuLink* LinkOf(const QWidget* control)
{
    return static_cast<ControlMenuLink*>(control->findChild<QObject*>(kControlMenuLink, Qt::FindDirectChildrenOnly));
}

TMenuItem* ItemWithShortCut(const TPopupMenu* menu, const QKeySequence& keys)
{
    // When several items share a shortcut, the first enabled one in order of adding wins.
    for (TMenuItem* item : menu->Items())
        if (item->isEnabled() && item->HasShortCut(keys))
            return item;
    return nullptr;
}

}  // namespace

TPopupMenu::TPopupMenu(QObject* owner) : QObject(owner) {}

TMenuItem* TPopupMenu::Add(const QString& name, const QString& caption, const QKeySequence& shortCut)
{
    auto* item = new TMenuItem(this);
    item->setObjectName(name);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    items_.append(item);
    // Controls attached earlier get the new item too; destroyed ones read as null and are skipped.
    for (const QPointer<QWidget>& control : attached_)
        if (control)
            control->addAction(item);
    return item;
}

bool TPopupMenu::IsShortCut(const QKeySequence& keys) const
{
    return ItemWithShortCut(this, keys) != nullptr;
}

bool TPopupMenu::ClickShortCut(const QKeySequence& keys)
{
    TMenuItem* item = ItemWithShortCut(this, keys);
    if (item)
        item->trigger();
    return item != nullptr;
}

void TPopupMenu::Popup(const QPoint& position)
{
    // A temporary QMenu holds the same actions, so choosing one runs that item's Click; exec
    // blocks until the menu closes.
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

void SetControlPopupMenu(QWidget* control, TPopupMenu* menu)
{
    // Deleting the old link first keeps at most one link per control, so LinkOf finds the current
    // menu.
    delete LinkOf(control);
    new ControlMenuLink(control, menu);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu, [control, menu](const QPoint& position) {
        menu->Popup(control->mapToGlobal(position));
    });
}

TMenuItem* ControlMenuShortCut(const QWidget* focused, const QKeySequence& keys)
{
    for (const QWidget* control = focused; control && !control->isWindow(); control = control->parentWidget()) {
        ControlMenuLink* link = LinkOf(control);
        // The innermost control with a live menu decides alone: if none of its items match, outer
        // control menus are not tried.
        if (link && link->menu)
            return ItemWithShortCut(link->menu, keys);
    }
    return nullptr;
}
