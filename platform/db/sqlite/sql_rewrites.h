#pragma once
#include "platform/db/sqlite/sql_token_rules.h"

#include <QHash>

// What the translators write beyond a token-for-token mapping, found in one
// pass over the tokens (each level of parentheses read once):
// - binary + - || become calls of the driver's functions over their two
//   operands (the servers under us add a number to a date as a number and
//   lose a whole concatenation to one null, where the dialect counts days and
//   reads null as the empty text); the calls nest as the operators
//   associate, left to right after * and /;
// - the text literal '' is NULL; a division is exact (1/24 is no 0); USER
//   is the session's user;
// - ROWNUM < n, ROWNUM <= n and ROWNUM = 1 among a query's AND-ed conditions
//   become a LIMIT of that query; ROWNUM elsewhere numbers the rows;
// - OFFSET n ROWS / FETCH FIRST n ROWS ONLY become LIMIT ... OFFSET where
//   the driver asks for it;
// - EXTRACT(YEAR FROM d) becomes the driver's call where it asks for one;
// - DECODE and NVL2 become CASE where the driver asks for it;
// - SELECT ... FROM DUAL CONNECT BY LEVEL <= n becomes a recursive query of
//   the levels 1 to n.
// Throws EDatabaseError for what the server refuses (ORA-01426 for a number
// literal out of range, ORA-30076 for EXTRACT of a time field of a date) and
// ORA-03001 for forms of ROWNUM and FETCH it has no mapping for.
struct TokenEdits {
    QHash<int, QString> before;    // text written before token i
    QHash<int, QString> after;     // text written after token i
    QHash<int, QString> instead;   // token i (and its gap) written as this; an empty text drops it
};

// How a driver spells what the edits write.
struct DialectSpelling {
    std::function<std::pair<QString, QString>(const SqlToken& op)> operatorCall;   // {"ORA_ADD(", ")"}
    QString rowNumber;           // ROWNUM in a select list: "ROW_NUMBER() OVER ()"
    QString user;                // USER: "ORA_USER()"
    QString extract;             // "ORA_EXTRACT": EXTRACT(YEAR FROM d) as extract('YEAR', d); empty: kept
    bool fetchAsLimit = false;   // OFFSET/FETCH written as LIMIT m OFFSET n
    bool decodeAsCase = false;   // DECODE and NVL2 written as CASE
    QString unlimited;           // the LIMIT of an OFFSET without FETCH: "-1", "ALL"
};

TokenEdits FindDialectEdits(const SqlTokens& t, const DialectSpelling& spelling);
