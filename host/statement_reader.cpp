/*
 * Splits console input into statements by scanning each line with ScanSql, carrying open_ (a quote
 * or comment still open) from one line to the next. pending_ gathers the lines, and the first line
 * with tokens decides isBlock_. Take returns the text and resets all four members.
 */
#include "host/statement_reader.h"

std::optional<QString> StatementReader::AddLine(const QString& line)
{
    // Outside a quote or comment, a lone "/" ends any statement; with nothing pending it gives
    // nullopt.
    if (open_ == SqlOpen::Nothing && line.trimmed() == QStringLiteral("/")) return Take();
    const SqlScan scan = ScanSql(line, open_);
    open_ = scan.open;
    pending_ += line + u'\n';
    if (scan.tokens.isEmpty()) return std::nullopt;
    if (!hasTokens_) {
        const SqlToken& first = scan.tokens.first();
        isBlock_ = first.IsWord("BEGIN") || first.IsWord("DECLARE");
        hasTokens_ = true;
    }
    if (!isBlock_ && open_ == SqlOpen::Nothing && scan.tokens.last().IsSymbol(";")) return Take();
    return std::nullopt;
}

std::optional<QString> StatementReader::Finish() { return Take(); }

std::optional<QString> StatementReader::Take()
{
    std::optional<QString> statement;
    if (hasTokens_ || open_ != SqlOpen::Nothing) statement = pending_;
    pending_.clear();
    open_ = SqlOpen::Nothing;
    hasTokens_ = false;
    isBlock_ = false;
    return statement;
}
