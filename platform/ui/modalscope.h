#pragma once
#include <QPointer>
#include <QWidget>

// While a modal window or box is up: when it goes, the window that was active
// before it becomes active again, as the desktop does for an owned modal window.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    QPointer<QWidget> previous_;
};
