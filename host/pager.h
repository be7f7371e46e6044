#pragma once
#include <QString>

// Writes text to standard output. At a terminal, text taller than the
// screen goes through the pager, as in the servers' own clients: $PAGER, or
// "less -S" (long lines cut, not folded) when PAGER is not set; a PAGER set
// blank turns the pager off. Text that fits, output that is no terminal and
// a pager that cannot start are written as they are.
void ShowOnTerminal(const QString& text);
