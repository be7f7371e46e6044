// Opening the register over a million locations: the table reads the keys
// only and fetches the rows it shows. Baseline: the same keys read straight
// through SQLite's C API.
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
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

// A server directory with kRows locations, made once per run.
class Server {
public:
    Server()
    {
        for (const char* schema : {"ZEPRA", "ZEPRA_FRO", "ZEPRA_FIS"}) {
            sqlite3* file = nullptr;
            sqlite3_open(Path(schema).constData(), &file);
            Exec(file, "PRAGMA journal_mode=WAL");
            sqlite3_close(file);
        }
        // opened as the driver opens its connections, so that only the engine's own work differs
        sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        for (const char* schema : {"ZEPRA", "ZEPRA_FRO", "ZEPRA_FIS"})
            Exec(db_, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(QString::fromUtf8(Path(schema)), QLatin1String(schema)).toUtf8().constData());
        Exec(db_, "CREATE TABLE ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO NUMBER(10) NOT NULL PRIMARY KEY, "
                  "DESCRICAO VARCHAR2(30) NOT NULL, PERMITE_MONTAGEM_PNEU NUMBER(1), SOLICITA_MOTIVO_RETIRADA NUMBER(1), "
                  "EMITE_RELATORIO_GERENCIAL NUMBER(1))");
        Exec(db_, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                 "INSERT INTO ZEPRA_FRO.LOCALIZACAO SELECT i, 'Local ' || i, 0, 1, 0 FROM n")
                      .arg(kRows).toUtf8().constData());
    }
    ~Server() { sqlite3_close(db_); }

    QByteArray Path(const char* schema) const { return QDir(dir_.path()).filePath(QLatin1String(schema) + QLatin1String(".db")).toUtf8(); }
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
    database.Params() = NameValueList({QStringLiteral("SERVER NAME=") + server.Directory()});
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
