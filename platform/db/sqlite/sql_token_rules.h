#pragma once
#include "platform/db/sqlite/sql_tokens.h"

#include <QMap>
#include <functional>

// How the dialect reads a statement's tokens, shared by the drivers that map it.
using SqlTokens = QVector<SqlToken>;

bool IsName(const SqlToken& token);   // a Word or a QuotedName
bool IsOneOf(const SqlToken& token, std::initializer_list<const char*> words);
// Past the last name of the dotted name starting at `i`: a.b.c
int DottedNameEnd(const SqlTokens& t, int i);
// The identifiers of t[first, end) joined with dots: ZEPRA_FRO.LOCALIZACAO
QString DottedName(const SqlTokens& t, int first, int end);
// The index of the ")" matching the "(" at `open`, or -1.
int MatchingParenthesis(const SqlTokens& t, int open);
int ArgumentCount(const SqlTokens& t, int open, int close);
// Parenthesis depth of each token; a parenthesis counts at the outer level.
QVector<int> Depths(const SqlTokens& t);

// Words that join or introduce operands: never the end of an operand.
bool IsOperatorWord(const SqlToken& token);
// Words that may end an expression but never name a column.
bool CannotBeAlias(const SqlToken& token);

// Result columns without an alias that are more than a plain column: the
// server names them by their text, upper-cased, without blanks ("1",
// "COUNT(*)"). By the index of each one's last token, the name to give it.
// `isRoutine(first, end)` tells a routine called without parentheses from a column.
QMap<int, QString> UnnamedResultColumns(const SqlTokens& t, const std::function<bool(int, int)>& isRoutine);

// SELECT ... FROM DUAL CONNECT BY LEVEL <= n (or < n), the row generator,
// with CONNECT at `connect`.
bool IsLevelGenerator(const SqlTokens& t, int connect);

// Where a query's closing FOR UPDATE [NOWAIT] starts; -1 when it has none.
int RowLockClause(const SqlTokens& t);

// Refuses, in the server's words, what the dialect has and no driver maps:
// MERGE, CONNECT BY, START WITH, FOR UPDATE other than the closing one
// (OF, WAIT n, SKIP LOCKED, in a subquery), the (+) outer join,
// sequences (ORA-02289) and parameters other than :1 and :name (ORA-00911).
void RejectUnmappable(const SqlTokens& t);
