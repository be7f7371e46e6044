// Opening the register over a million locations: the table counts the rows,
// reads its first keys and fetches the rows it shows. Baseline: the same keys read straight
// through SQLite's C API.
#include "bench/support/million_locations.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "server/zepra_server.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {
constexpr int kShownRows = 50;

void BM_KeysThroughSqliteApi(benchmark::State& state)
{
    const MillionLocations& server = MillionLocations::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(server.ReadKeysThroughSqlite());
    state.counters["rows"] = MillionLocations::Rows();
}

// Each iteration times the baseline and the table one after the other, so
// that the ratio compares runs made under the same load.
void BM_TableOpenAndFirst50Rows(benchmark::State& state)
{
    const MillionLocations& server = MillionLocations::Instance();
    TDatabase database;
    database.SetDatabaseName(QStringLiteral("bench_base"));
    database.Params() = ZepraServer::DemoLogin(server.Directory());
    database.Open();
    TTable table;
    table.SetDatabaseName(QStringLiteral("bench_base"));
    table.SetTableName(QStringLiteral("ZEPRA_FRO.LOCALIZACAO"));

    using Clock = std::chrono::steady_clock;
    double baselineSeconds = 0, tableSeconds = 0;
    size_t bytesPerRow = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(server.ReadKeysThroughSqlite());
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
