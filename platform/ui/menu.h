#pragma once
#include "platform/ui/events.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QPointer>

// An item of a pop-up menu; its shortcut performs its click.
class TMenuItem : public QAction {
    Q_OBJECT
public:
    explicit TMenuItem(QObject* owner);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QKeySequence ShortCut() const { return shortcut(); }
    // Enter is taken from either Enter key.
    void SetShortCut(const QKeySequence& shortCut);
    bool HasShortCut(const QKeySequence& keys) const { return shortcuts().contains(keys); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    TNotifyEvent OnClick;
    // Runs OnClick when the item is enabled (failures go to the caller).
    void Click();
};

// A right-click menu. Attached to a window, the shortcuts of its items work
// anywhere in that window, whether the menu is shown or not.
class TPopupMenu : public QObject {
    Q_OBJECT
public:
    explicit TPopupMenu(QObject* owner);

    TMenuItem* Add(const QString& name, const QString& caption, const QKeySequence& shortCut = {});
    const QList<TMenuItem*>& Items() const { return items_; }
    // `keys` as PressedShortCut gives them.
    bool IsShortCut(const QKeySequence& keys) const;
    // Clicks the enabled item with that shortcut; false when there is none.
    bool ClickShortCut(const QKeySequence& keys);

    // Shows the menu at a screen position and returns once it is closed.
    void Popup(const QPoint& position);

    void Attach(QWidget* control);
    void Detach(QWidget* control);

private:
    QList<TMenuItem*> items_;
    QList<QPointer<QWidget>> attached_;
};

// A control's own right-click menu. Its items' shortcuts work while the focus
// is in that control or inside it (a panel's), and come before those of the
// window's menu.
void SetControlPopupMenu(QWidget* control, TPopupMenu* menu);
// The enabled item with that shortcut in the innermost control menu around
// `focused`; null when there is none.
TMenuItem* ControlMenuShortCut(const QWidget* focused, const QKeySequence& keys);
