#pragma once
#include <QChar>
#include <QKeySequence>
#include <QList>

class QKeyEvent;

// The character a key press types, as key reactions see it (Enter is 13,
// Esc 27, Backspace 8); null for keys that type nothing.
QChar TypedChar(const QKeyEvent* event);

// The shortcut a key press stands for, the keypad's keys as the others.
QKeySequence PressedShortCut(const QKeyEvent* event);

// The keys that give a shortcut. Both Enter keys are Enter: Qt tells them
// apart (Return beside the letters, Enter on the keypad) and names a
// shortcut after the first key of its list, so Enter comes first.
QList<QKeySequence> ShortCutKeys(const QKeySequence& shortCut);
