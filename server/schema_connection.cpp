/*
 * Opens an in-memory SQLite connection and attaches one file per schema from a directory under
 * that schema's name, each in WAL mode, then turns on foreign keys and installs the dialect
 * functions and the server routines that triggers call. Each file is first opened and read on its
 * own, so a missing or damaged one fails with its file name in the message. Any failure closes the
 * connection and rethrows; otherwise the destructor closes it.
 */
#include "server/schema_connection.h"

#include "platform/base/exception.h"
#include "platform/db/sqlite/dialect_functions.h"
#include "platform/db/sqlite/errors.h"
#include "platform/db/sqlite/routines.h"
#include "server/sql_runner.h"

#include <QDir>
#include <sqlite3.h>

namespace {
constexpr int kBusyTimeoutMs = 5000;
}

SchemaConnection::SchemaConnection(const QString& dir, const QStringList& schemas, Files files)
{
    // A failed open may still leave a handle, which is closed before SQLITE_NOMEM is reported.
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) {
        sqlite3_close(db_);
        throw EDatabaseError(OracleMessage(SQLITE_NOMEM, {}));
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Only Files::Create lets a missing file be created; otherwise a missing file fails the probe.
    const int openFlags = SQLITE_OPEN_READWRITE | (files == Files::Create ? SQLITE_OPEN_CREATE : 0);
    try {
        for (const QString& schema : schemas) {
            const QString file = QDir(dir).filePath(schema + QStringLiteral(".db"));
            // Opening the file alone first tells a missing or damaged file by its name.
            sqlite3* probe = nullptr;
            int rc = sqlite3_open_v2(file.toUtf8().constData(), &probe, openFlags, nullptr);
            // Another user's connection may be checkpointing the file: wait for it as for any lock.
            if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(probe, kBusyTimeoutMs);
            if (rc == SQLITE_OK) rc = sqlite3_exec(probe, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            const QString message = QString::fromUtf8(sqlite3_errmsg(probe));
            sqlite3_close(probe);
            if (rc != SQLITE_OK) throw EDatabaseError(OracleMessage(rc, message, {nullptr, {}, file}));
            ZepraServer::RunSql(db_, QStringLiteral("ATTACH DATABASE ?1 AS \"%1\"").arg(schema), {file});
            ZepraServer::RunSql(db_, QStringLiteral("PRAGMA \"%1\".journal_mode = WAL").arg(schema));
        }
        ZepraServer::RunSql(db_, QStringLiteral("PRAGMA foreign_keys = ON"));
        InstallDialect(db_);
        InstallRoutines(db_, ServerRoutines());
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

SchemaConnection::~SchemaConnection() { sqlite3_close(db_); }
