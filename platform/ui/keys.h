#pragma once
#include <QChar>

class QKeyEvent;

// The character a key press types, as key reactions see it (Enter is 13,
// Esc 27, Backspace 8); null for keys that type nothing.
QChar TypedChar(const QKeyEvent* event);
