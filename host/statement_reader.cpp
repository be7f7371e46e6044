#include "host/statement_reader.h"

#include "platform/db/sqlite/sql_tokens.h"

namespace {

// The tokens so far; none while a string or comment is still open.
QVector<SqlToken> TokensOf(const QString& text)
{
    try {
        return TokenizeSql(text);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

std::optional<QString> StatementReader::AddLine(const QString& line)
{
    if (line.trimmed() == QStringLiteral("/")) return Take();
    pending_ += line + u'\n';
    if (!IsBlock() && line.trimmed().endsWith(u';') && EndsWithSemicolon()) return Take();
    return std::nullopt;
}

QString StatementReader::Rest() const { return TokensOf(pending_).isEmpty() ? QString() : pending_; }

bool StatementReader::IsBlock() const
{
    const QVector<SqlToken> tokens = TokensOf(pending_);
    return !tokens.isEmpty() && (tokens.first().IsWord("BEGIN") || tokens.first().IsWord("DECLARE"));
}

bool StatementReader::EndsWithSemicolon() const
{
    const QVector<SqlToken> tokens = TokensOf(pending_);
    return !tokens.isEmpty() && tokens.last().IsSymbol(";");
}

std::optional<QString> StatementReader::Take()
{
    const QString statement = Rest();
    pending_.clear();
    if (statement.isEmpty()) return std::nullopt;
    return statement;
}
