#pragma once
#include "platform/db/driver.h"

// The engine's column type for a column declared in the server's types:
// INTEGER and NUMBER(p[,0]) are whole numbers, other NUMBERs floats,
// VARCHAR2(n) text of n characters, DATE a date, BLOB bytes. An empty
// declaration (an expression) says nothing: ftUnknown.
DbColumn DeclaredColumn(const QString& name, const QString& declaredType);

// Whether a text is a date as the server stores it, "YYYY-MM-DD HH:MM:SS"
// (or, for a column declared DATE, just "YYYY-MM-DD").
bool IsStoredDate(const QString& text, bool dateOnlyAllowed);
QDateTime StoredDate(const QString& text);
