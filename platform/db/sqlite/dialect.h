#pragma once
#include "platform/db/sqlite/routines.h"

#include <QString>
#include <QStringList>

// The Oracle dialect our callers write, mapped onto SQLite statement by
// statement. Works on tokens (quotes and comments respected), never on raw
// substrings. Throws EDatabaseError "ORA-NNNNN: ..." for what it cannot map.
//
// What it maps: SYSDATE and the routines of the catalog (dotted names, any
// letter case, with or without parentheses) become calls of their SQLite
// functions; binds become ?1, ?2 ...; BEGIN ... END; blocks become one
// statement per step (a procedure call runs as SELECT fn()); DELETE without
// FROM; NVL; MINUS; and what sql_rewrites.h finds (+ - || as calls of the
// dialect's functions, '' as NULL, ROWNUM, FETCH FIRST, EXTRACT, USER).
// The built-in functions (oracle_builtins.h) are SQLite functions of the
// same names. Unquoted identifiers are upper-cased, and a result
// column without an alias that is more than a plain column gets the name
// the server would give it (its text upper-cased, blanks removed).
// The connection must have the dialect installed (dialect_functions.h).
struct SqliteStatement {
    QString sql;               // SQLite text; binds rewritten to ?1, ?2 ... in order of bindNames
    QStringList bindNames;     // the caller's bind name for each ?N ("1", "EMPRESA"), upper-cased
};

// What a query's FOR UPDATE asks: wait for the lock, or NOWAIT.
enum class RowLock { None, Wait, NoWait };

struct SqliteTranslation {
    bool isBlock = false;                    // BEGIN ... END; run atomically
    RowLock rowLock = RowLock::None;         // the clause itself is left out of the statement
    QVector<SqliteStatement> statements;     // one for plain SQL, each step of a block
};

SqliteTranslation TranslateOracleSql(const QString& oracleSql, const RoutineCatalog& routines);
