/*
 * Outside a pending statement, a console-command line comes back whole, except for quit, which
 * sets QuitAsked and returns nothing.
 */
#include "host/console_reader.h"

#include "host/console_commands.h"

std::optional<QString> ConsoleReader::AddLine(const QString& line)
{
    if (statements_.Pending() || !ReadConsoleCommand(line)) return statements_.AddLine(line);
    quit_ = IsQuitCommand(line);
    if (quit_) return std::nullopt;
    return line;
}
