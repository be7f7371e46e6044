#pragma once
#include <QString>
#include <QVector>

// The pieces of an SQL text as the server reads them. Comments and blanks
// never make a token of their own: they travel in the gap before the next one.
enum class SqlTokenKind {
    Word,         // identifier or keyword, unquoted: ZEPRA_FRO, select, i
    QuotedName,   // "Data": always an identifier, its case kept
    Text,         // 'it''s': a string literal
    Number,       // 250, 1.5, 2e3
    Bind,         // :1, :empresa
    Symbol,       // ( ) , . ; * || <= ...
};

struct SqlToken {
    SqlTokenKind kind = SqlTokenKind::Symbol;
    QString text;   // exactly as written (quotes and colon included)
    QString gap;    // the blanks before it; a comment counts as one blank
    int position = 0;

    bool IsWord(const char* upperWord) const;   // a Word, any letter case
    bool IsSymbol(const char* symbol) const;
    // A bind's name without the colon, upper-cased: ":WordSearch" -> "WORDSEARCH".
    QString BindName() const;
    // The identifier a Word or QuotedName stands for: Words upper-cased,
    // quoted names without their quotes.
    QString Identifier() const;
};

// Splits a statement into tokens. Throws EDatabaseError for an unterminated
// string, quoted name or comment.
QVector<SqlToken> TokenizeSql(const QString& sql);
