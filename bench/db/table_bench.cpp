// Opening the register over a million locations: the table reads the keys
// only and fetches the rows it shows. Baseline: the same keys read straight
// through SQLite's C API.
#include "platform/db/database.h"
#include "platform/db/sqlite/sqlite_connection.h"
#include "platform/db/table.h"
#include "server/schema_connection.h"
#include "server/zepra_server.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
#include <sqlite3.h>
#include <vector>

namespace {
constexpr int kRows = 1000000;
constexpr int kShownRows = 50;
const char* const kKeys = "SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO ORDER BY CODIGO_LOCALIZACAO";

void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        fprintf(stderr, "%s: %s\n", sql, error);
        sqlite3_free(error);
        std::abort();
    }
}

// A server made by the server's own set-up, holding kRows locations; made once per run.
class Server {
public:
    Server()
    {
        ZepraServer::CreateDemo(dir_.path(), false);
        // The server's rule triggers make SQLite take and give back a large
        // block per row; glibc would map and unmap it each time. Only while seeding.
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        SchemaConnection own(dir_.path(), SqliteConnection::Schemas(), SchemaConnection::Files::MustExist);
        // seeded in one go: no write-ahead log and no syncing while a million rows go in
        Exec(own.Handle(), QStringLiteral("PRAGMA ZEPRA_FRO.journal_mode=OFF; PRAGMA ZEPRA_FRO.synchronous=OFF; "
                                          "PRAGMA ZEPRA_FRO.cache_size=-262144; DELETE FROM ZEPRA_FRO.LOCALIZACAO; "
                                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                          "INSERT INTO ZEPRA_FRO.LOCALIZACAO SELECT i, 'Local ' || i, 0, 1, 0 FROM n; "
                                          "PRAGMA ZEPRA_FRO.journal_mode=WAL")
                               .arg(kRows).toUtf8().constData());
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);   // glibc's defaults again
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        // the baseline's connection, opened as the driver opens its own so that only the engine's work differs
        sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        for (const QString& schema : SqliteConnection::Schemas())
            Exec(db_, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(QDir(dir_.path()).filePath(schema + QLatin1String(".db")), schema).toUtf8().constData());
    }
    ~Server() { sqlite3_close(db_); }

    QString Directory() const { return dir_.path(); }
    sqlite3* Handle() const { return db_; }

private:
    QTemporaryDir dir_;
    sqlite3* db_ = nullptr;
};

Server& TheServer()
{
    static Server server;
    return server;
}

size_t ReadKeysThroughSqlite(sqlite3* db)
{
    std::vector<qint64> keys;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, kKeys, -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) keys.push_back(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    return keys.size();
}

void BM_KeysThroughSqliteApi(benchmark::State& state)
{
    sqlite3* db = TheServer().Handle();
    for (auto _ : state) benchmark::DoNotOptimize(ReadKeysThroughSqlite(db));
    state.counters["rows"] = kRows;
}

// Each iteration times the baseline and the table one after the other, so
// that the ratio compares runs made under the same load.
void BM_TableOpenAndFirst50Rows(benchmark::State& state)
{
    Server& server = TheServer();
    TDatabase database;
    database.SetDatabaseName(QStringLiteral("bench_base"));
    database.Params() = NameValueList({QStringLiteral("SERVER NAME=") + server.Directory(), QStringLiteral("USER NAME=ZEPRA$ADMIN"),
                                       QStringLiteral("PASSWORD=ZPR4ADM")});
    database.Open();
    TTable table;
    table.SetDatabaseName(QStringLiteral("bench_base"));
    table.SetTableName(QStringLiteral("ZEPRA_FRO.LOCALIZACAO"));

    using Clock = std::chrono::steady_clock;
    double baselineSeconds = 0, tableSeconds = 0;
    size_t bytesPerRow = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(ReadKeysThroughSqlite(server.Handle()));
        const auto middle = Clock::now();
        table.Open();
        for (int row = 0; row < kShownRows && !table.Eof(); ++row, table.Next())
            benchmark::DoNotOptimize(table.Fields(1)->AsString());
        const auto end = Clock::now();
        bytesPerRow = table.KeysetBytes() / static_cast<size_t>(table.RecordCount());
        table.Close();

        const double seconds = std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(seconds);
        tableSeconds += seconds;
        baselineSeconds += std::chrono::duration<double>(middle - start).count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["baseline_ms"] = baselineSeconds / iterations * 1000;
    state.counters["table_ms"] = tableSeconds / iterations * 1000;
    state.counters["ratio"] = tableSeconds / baselineSeconds;
    state.counters["bytes_per_row"] = static_cast<double>(bytesPerRow);
}
}

BENCHMARK(BM_KeysThroughSqliteApi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableOpenAndFirst50Rows)->UseManualTime()->Unit(benchmark::kMillisecond);
