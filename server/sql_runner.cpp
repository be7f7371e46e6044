/*
 * Runs the server's own SQL straight on an SQLite handle and turns each SQLite failure into an
 * EDatabaseError, built by OracleMessage from the extended error code and message. RunSql prepares
 * the statement, binds the values by position, steps through it and collects every column of every
 * row. SqlValue reduces that result to a single value. RunScript hands several statements to
 * sqlite3_exec at once.
 */
#include "server/sql_runner.h"

#include "platform/base/exception.h"
#include "platform/db/sqlite/errors.h"
#include "platform/db/sqlite/sqlite_values.h"

#include <memory>
#include <sqlite3.h>

namespace ZepraServer {

namespace {

// Reads the handle's latest error, so it must be called right after the failing call, before
// anything else uses db.
[[noreturn]] void Fail(sqlite3* db, const QString& sql)
{
    throw EDatabaseError(OracleMessage(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), {db, sql, {}}));
}

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

}  // namespace

QVector<SqlRow> RunSql(sqlite3* db, const QString& sql, const QVector<QVariant>& binds)
{
    sqlite3_stmt* raw = nullptr;
    if (const int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &raw, nullptr); rc != SQLITE_OK) Fail(db, sql);
    // Owned from here on, so the statement is finalized on every way out, including a throw from
    // Fail while binding or stepping.
    std::unique_ptr<sqlite3_stmt, Finalizer> statement(raw);
    // binds[0] goes to ?1, because SQLite parameter indices start at 1.
    for (int i = 0; i < binds.size(); ++i)
        if (const int rc = BindSqliteValue(raw, i + 1, binds[i]); rc != SQLITE_OK) Fail(db, sql);
    QVector<SqlRow> rows;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        SqlRow row;
        for (int i = 0; i < sqlite3_column_count(raw); ++i) row << SqliteColumnValue(raw, i);
        rows << row;
    }
    // Any result other than SQLITE_DONE after the last row, such as SQLITE_BUSY, discards the rows
    // already collected and throws.
    if (rc != SQLITE_DONE) Fail(db, sql);
    return rows;
}

QVariant SqlValue(sqlite3* db, const QString& sql, const QVector<QVariant>& binds)
{
    const QVector<SqlRow> rows = RunSql(db, sql, binds);
    // Both checks are needed: the statement may return no row, or rows without columns.
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}

void RunScript(sqlite3* db, const QString& script)
{
    char* error = nullptr;
    if (const int rc = sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &error); rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        throw EDatabaseError(OracleMessage(sqlite3_extended_errcode(db), message, {db, script, {}}));
    }
}

}  // namespace ZepraServer
