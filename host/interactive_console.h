#pragma once
#include <QString>
#include <functional>

class DbConnection;

// zepra sql at a terminal: a prompt with line editing and a history kept
// between runs, statements ended by ";" or by "/" on a line of its own, and
// Ctrl+C stopping the statement that runs without leaving the console. The
// console's own commands (\?, \d) go to `run` as they are typed. A failed
// statement is told and the console goes on; Ctrl+D or \q ends it.
void RunInteractiveConsole(const QString& serverDir, DbConnection& connection,
                           const std::function<void(const QString& statement)>& run);
