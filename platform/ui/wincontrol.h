#pragma once
#include "platform/ui/events.h"
#include "platform/ui/keys.h"
#include "platform/ui/reaction.h"

#include <QFocusEvent>
#include <QKeyEvent>

// What every focusable control shares: entering and leaving reactions and a
// key reaction that may consume the typed character.
// Entering and leaving mean the focus moving between controls of the window,
// not the window itself being activated or deactivated.
template <class Base>
class TWinControl : public Base {
public:
    explicit TWinControl(QWidget* parent) : Base(parent) {}

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyPressEvent OnKeyPress;

    void SetFocus() { this->setFocus(Qt::OtherFocusReason); }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        Base::focusInEvent(event);
        if (MovesBetweenControls(event->reason()))
            Fire(OnEnter);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        Base::focusOutEvent(event);
        if (MovesBetweenControls(event->reason()))
            Fire(OnExit);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (OnKeyPress) {
            QChar key = TypedChar(event);
            if (!key.isNull()) {
                React(this, [&] { OnKeyPress(this, key); });
                if (key.isNull()) {
                    event->accept();
                    return;
                }
            }
        }
        Base::keyPressEvent(event);
    }

private:
    static bool MovesBetweenControls(Qt::FocusReason reason)
    {
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    }

    void Fire(const TNotifyEvent& reaction)
    {
        if (reaction)
            React(this, [&] { reaction(this); });
    }
};
