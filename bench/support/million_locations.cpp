/*
 * Builds, once per process, a demo server whose location table is seeded with Rows() generated
 * rows, plus a separate in-memory SQLite connection with the server's schema files attached. The
 * seeding runs on its own schema connection with journaling and syncing off, then switches back to
 * WAL. The malloc thresholds are raised only around that step. ReadKeysThroughSqlite then reads
 * every key in order over the attached connection as the baseline.
 */
#include "bench/support/million_locations.h"

#include "platform/db/sqlite/sqlite_connection.h"
#include "server/schema_connection.h"
#include "server/zepra_server.h"

#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sqlite3.h>
#include <vector>

namespace {

const char* const kKeys = "SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO ORDER BY CODIGO_LOCALIZACAO";

// On any failure it prints the statement and SQLite's message, then aborts the run.
void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        fprintf(stderr, "%s: %s\n", sql, error);
        sqlite3_free(error);
        std::abort();
    }
}

}  // namespace

// Unset, zero, negative or non-numeric values give 1,000,000; "5000" gives 5,000.
int MillionLocations::Rows()
{
    bool given = false;
    const int rows = qEnvironmentVariableIntValue("ZEPRA_BENCH_LOCATIONS", &given);
    return given && rows > 0 ? rows : 1000000;
}

MillionLocations& MillionLocations::Instance()
{
    static MillionLocations server;
    return server;
}

MillionLocations::MillionLocations()
{
    ZepraServer::CreateDemo(dir_.path(), false);
    // The server's rule triggers make SQLite take and give back a large
    // block per row; glibc would map and unmap it each time. Only while seeding.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Requires the files CreateDemo has just written.
    SchemaConnection own(dir_.path(), SqliteConnection::Schemas(), SchemaConnection::Files::MustExist);
    // seeded in one go: no write-ahead log and no syncing while a million rows go in
    Exec(own.Handle(), QStringLiteral("PRAGMA ZEPRA_FRO.journal_mode=OFF; PRAGMA ZEPRA_FRO.synchronous=OFF; "
                                      "PRAGMA ZEPRA_FRO.cache_size=-262144; DELETE FROM ZEPRA_FRO.LOCALIZACAO_CONTABIL; DELETE FROM ZEPRA_FRO.LOCALIZACAO; "
                                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                      "INSERT INTO ZEPRA_FRO.LOCALIZACAO SELECT i, 'Local ' || i, 0, 1, 0 FROM n; "
                                      "PRAGMA ZEPRA_FRO.journal_mode=WAL")
                           .arg(Rows()).toUtf8().constData());
    // Restored right after the seeding statement returns.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);   // glibc's defaults again
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    // A connection opened without mutexes, so it must be used from one thread at a time.
    sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Each schema file is attached under its own name, so the ZEPRA_FRO-qualified table in kKeys
    // resolves.
    for (const QString& schema : SqliteConnection::Schemas())
        Exec(db_, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(QDir(dir_.path()).filePath(schema + QLatin1String(".db")), schema).toUtf8().constData());
}

MillionLocations::~MillionLocations() { sqlite3_close(db_); }

// Fetches each row's value into a growing vector, so the column reads and the reallocations are
// part of the baseline; the count returned matches Rows() once seeding has succeeded.
size_t MillionLocations::ReadKeysThroughSqlite() const
{
    std::vector<qint64> keys;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, kKeys, -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) keys.push_back(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    return keys.size();
}
