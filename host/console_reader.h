#pragma once
#include "host/statement_reader.h"

#include <QString>
#include <optional>

// What is typed at the console, line by line: statements (StatementReader),
// and the console's own commands, each on a line of its own between
// statements.
class ConsoleReader {
public:
    // Takes one line; gives the statement or command it completes.
    std::optional<QString> AddLine(const QString& line);
    std::optional<QString> Finish() { return statements_.Finish(); }
    bool Pending() const { return statements_.Pending(); }
    // Whether the last line asked to end the console.
    bool QuitAsked() const { return quit_; }

private:
    StatementReader statements_;
    bool quit_ = false;
};
