#pragma once
#include <QString>

// The console writes UTF-8: results on standard output, failures on standard error.
void PrintLine(const QString& line);
void PrintError(const QString& message);
