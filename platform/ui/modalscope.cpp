/*
 * Remembers the active window on construction, and reactivates it on destruction if it still
 * exists and is visible.
 */
#include "platform/ui/modalscope.h"

#include <QApplication>

ModalScope::ModalScope() : previous_(QApplication::activeWindow()) {}

ModalScope::~ModalScope()
{
    if (QWidget* previous = previous_.data(); previous && previous->isVisible())
        previous->activateWindow();
}
