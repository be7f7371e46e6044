#pragma once
#include <QString>
#include <optional>

// Statements typed at the console, line by line. A statement ends with ";"
// at the end of a line; a block (BEGIN or DECLARE ...) ends only with a line
// holding nothing but "/", which also ends a plain statement.
class StatementReader {
public:
    // Takes one line; gives the statement that this line completes.
    std::optional<QString> AddLine(const QString& line);
    // A statement left unfinished at the end of the input (empty when none).
    QString Rest() const;

private:
    bool IsBlock() const;
    bool EndsWithSemicolon() const;
    std::optional<QString> Take();

    QString pending_;
};
