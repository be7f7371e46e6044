// The console's statement reader over any input, line by line: nothing read
// is lost or changed. The statements it gives, in order, read as the same
// tokens as the whole input, less the "/" that ended statements (and
// blanks and comments, which make no token).
#include "host/statement_reader.h"

#include <cstdlib>

namespace {

QStringList TokenTexts(const QString& sql, SqlOpen& open)
{
    const SqlScan scan = ScanSql(sql);
    open = scan.open;
    QStringList texts;
    for (const SqlToken& token : scan.tokens)
        if (!token.IsSymbol("/")) texts << token.text;
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    StatementReader reader;
    QString given;
    for (const QString& line : input.split(u'\n'))
        if (const auto statement = reader.AddLine(line)) given += *statement;
    if (const auto rest = reader.Finish()) given += *rest;

    SqlOpen inputOpen, givenOpen;
    if (TokenTexts(input, inputOpen) != TokenTexts(given, givenOpen) || inputOpen != givenOpen) std::abort();
    return 0;
}
