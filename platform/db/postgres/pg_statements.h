#pragma once
#include <QStringList>

// Where PostgreSQL itself ends each statement of a text (with
// standard_conforming_strings on): at a semicolon outside strings ('...',
// E'...' with its backslash escapes, U&'...', $tag$...$tag$), quoted names
// and comments (-- to the end of the line, /* ... */ nested). The
// statements in order, blank ones left out; a string, name or comment
// left open runs to the end of the text.
QStringList PgStatements(const QString& text);
