/*
 * Turns key events into the forms that key reactions and shortcuts use: a typed character, a
 * shortcut sequence, and the key sequences that register a shortcut.
 */
#include "platform/ui/keys.h"

#include <QKeyEvent>

QChar TypedChar(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Backspace: return QChar(8);
    // Tab and Shift+Tab count as typing nothing.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QChar();
    }
    // With Alt held, no character is reported even if the event carries text.
    if (event->modifiers() & Qt::AltModifier)
        return QChar();
    const QString text = event->text();
    // Empty text, or text of two or more units such as a surrogate pair, gives null.
    return text.size() == 1 ? text.front() : QChar();
}

QKeySequence PressedShortCut(const QKeyEvent* event)
{
    // Dropping KeypadModifier lets keypad digits and keypad Enter match shortcuts defined with the
    // main keys.
    return QKeySequence(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
}

QList<QKeySequence> ShortCutKeys(const QKeySequence& shortCut)
{
    // Multi-chord sequences, and single keys other than Return or Enter, come back unchanged as a
    // one-item list.
    if (shortCut.count() != 1)
        return {shortCut};
    const QKeyCombination keys = shortCut[0];
    if (keys.key() != Qt::Key_Return && keys.key() != Qt::Key_Enter)
        return {shortCut};
    return {QKeySequence(QKeyCombination(keys.keyboardModifiers(), Qt::Key_Enter)),
            QKeySequence(QKeyCombination(keys.keyboardModifiers(), Qt::Key_Return))};
}
