#pragma once
#include "host/result_output.h"

#include <QString>
#include <optional>

class DbConnection;

// The console's own commands, typed on a line of their own instead of a
// statement (no ; at the end): \? or help lists them, \d lists the tables and
// views the user may read, \d TABLE describes a table's columns, \q (or exit,
// quit) ends the console.
struct ConsoleCommand {
    enum class Kind { Help, ListTables, DescribeTable, Quit, Unknown };
    Kind kind;
    QString argument;   // the table to describe, the unknown command
};

// The command a line holds; nothing for a line of SQL.
std::optional<ConsoleCommand> ReadConsoleCommand(const QString& line);

// Whether a line asks to end the console.
bool IsQuitCommand(const QString& line);

// Runs a command other than Quit. An unknown one is refused with a message
// that says how to list them; the server's failures come in its own words.
void RunConsoleCommand(const ConsoleCommand& command, DbConnection& connection, ResultStyle style);
