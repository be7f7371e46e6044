#include "platform/ui/keys.h"

#include <QKeyEvent>

QChar TypedChar(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QChar();
    }
    if (event->modifiers() & Qt::AltModifier)
        return QChar();
    const QString text = event->text();
    return text.size() == 1 ? text.front() : QChar();
}
