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

// What a piece of SQL leaves open at its end: nothing, or a string, quoted
// name or comment that it began and did not close.
enum class SqlOpen { Nothing, Text, QuotedName, Comment };

// Whose lexical rules a statement is read by. Where PostgreSQL reads the
// dialect's text otherwise (nested comments, a line comment ended by a
// carriage return, # outside names) it is read as PostgreSQL reads it, and
// PostgreSQL's own strings (E'...', U&'...', U&"...") are refused: a
// statement means on the server what it means here.
enum class SqlLexemes { Oracle, Postgres };

struct SqlScan {
    QVector<SqlToken> tokens;   // an open piece at the end makes no token
    SqlOpen open = SqlOpen::Nothing;
};

// Splits a piece of SQL into tokens, one pass, starting inside what an
// earlier piece left open (a string closed here is a token from position 0).
// Lets a reader that gets a statement line by line read each line once.
SqlScan ScanSql(const QString& sql, SqlOpen openBefore = SqlOpen::Nothing, SqlLexemes lexemes = SqlLexemes::Oracle);

// Splits a statement into tokens. Throws EDatabaseError for an unterminated
// string, quoted name or comment, and ORA-00911 for a string PostgreSQL
// reads by rules of its own.
QVector<SqlToken> TokenizeSql(const QString& sql, SqlLexemes lexemes = SqlLexemes::Oracle);
