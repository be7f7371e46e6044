#pragma once
#include "platform/db/sqlite/sql_tokens.h"

#include <QString>
#include <optional>

// Statements typed at the console, line by line. A statement ends with ";"
// at the end of a line; a block (BEGIN or DECLARE ...) ends only with a line
// holding nothing but "/", which also ends a plain statement. Quotes and
// comments may span lines: inside them neither ";" nor "/" ends anything.
// Each line is read once, so a long statement costs its length.
class StatementReader {
public:
    // Takes one line; gives the statement that this line completes.
    std::optional<QString> AddLine(const QString& line);
    // At the end of the input: what is left unfinished, if anything but
    // blanks and comments. A string or comment still open is left too, for
    // the server to say what is wrong with it.
    std::optional<QString> Finish();
    // Whether a statement has begun and not yet ended.
    bool Pending() const { return hasTokens_ || open_ != SqlOpen::Nothing; }

private:
    std::optional<QString> Take();

    QString pending_;
    SqlOpen open_ = SqlOpen::Nothing;
    bool hasTokens_ = false;
    bool isBlock_ = false;
};
