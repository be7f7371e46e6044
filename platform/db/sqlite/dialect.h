#pragma once
#include "platform/db/sqlite/routines.h"

#include <QString>
#include <QStringList>

// The Oracle dialect our callers write, mapped onto SQLite statement by
// statement. Works on tokens (quotes and comments respected), never on raw
// substrings. Throws EDatabaseError "ORA-NNNNN: ..." for what it cannot map.
struct SqliteStatement {
    QString sql;               // SQLite text; binds rewritten to ?1, ?2 ... in order of bindNames
    QStringList bindNames;     // the caller's bind name for each ?N ("1", "empresa"), upper-cased
};

struct SqliteTranslation {
    bool isBlock = false;                    // BEGIN ... END; run atomically
    QVector<SqliteStatement> statements;     // one for plain SQL, each step of a block
};

SqliteTranslation TranslateOracleSql(const QString& oracleSql, const RoutineCatalog& routines);
