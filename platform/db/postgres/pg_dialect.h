#pragma once
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// The Oracle dialect our callers write, mapped onto PostgreSQL on tokens.
// The server keeps its objects in lower case, as PostgreSQL folds unquoted
// names: a quoted upper-case name ("DESCRICAO") is the same object as the
// unquoted one, so it is written in lower case; other quoted names are kept.
// SYSDATE and the server's routines become calls of its functions (package
// routines schema.package.routine are functions schema.package__routine),
// binds $1, $2 ..., ROWID the hidden row number (kPgRowIdColumn), a value
// compared with it read by kPgRowIdFunction, DELETE without FROM gets one,
// NVL is coalesce and MINUS is EXCEPT; what sql_rewrites.h finds is written
// as the server's zepra.ora_add, ora_sub, ora_concat, CASE and LIMIT, and a
// function of the dialect that the server holds as zepra.ora_NAME is called
// so. Throws EDatabaseError "ORA-NNNNN".
// Every table of the server has a hidden identity column that ROWID names,
// and a function that reads a ROWID written by a caller (ORA-01410 for one
// that names no table's row).
inline constexpr char kPgRowIdColumn[] = "zepra_rowid";
inline constexpr char kPgRowIdFunction[] = "rowid_linha";

struct PgRoutine {
    QString function;   // schema.function as PostgreSQL calls it
    int argumentCount = 0;
};
using PgRoutines = QMap<QString, PgRoutine>;   // by the dialect's upper-case dotted name

struct PgStatement {
    QString sql;
    QStringList bindNames;     // the caller's bind name for each $N, upper-cased
    QSet<QString> quotedNames;  // names quoted in other than upper case: result names kept as they are
    bool namesRowId = false;     // else a row number in the result came from a *, and is hidden
};

struct PgTranslation {
    bool isBlock = false;                // BEGIN ... END; run atomically
    QVector<PgStatement> statements;
};

PgTranslation TranslateForPostgres(const QString& oracleSql, const PgRoutines& routines);

// The dialect's name of a server function: sysdate in zepra is SYSDATE,
// pkg_zepra__get_empresa in zepra is ZEPRA.PKG_ZEPRA.GET_EMPRESA.
QString DialectRoutineName(const QString& schema, const QString& function);
