// Opening the tire location register over a million locations, from the call
// of executa_localizacao until its window has painted its first screen, on
// each kind of server. Baseline: the locations' keys read straight through
// the server's own C API (SQLite's, libpq).
#include "bench/support/million_locations.h"
#include "bench/support/million_locations_postgres.h"
#include "bench/support/register_opening.h"
#include "server/zepra_server.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_ExecutaLocalizacaoToFirstPaint(benchmark::State& state)
{
    const MillionLocations& server = MillionLocations::Instance();
    MeasureRegisterOpening(state, ZepraServer::DemoLogin(server.Directory()), MillionLocations::kRows,
                           [&] { return server.ReadKeysThroughSqlite(); });
}

void BM_ExecutaLocalizacaoToFirstPaintPostgres(benchmark::State& state)
{
    const MillionLocationsPostgres& server = MillionLocationsPostgres::Instance();
    if (!server.Why().isEmpty()) {
        state.SkipWithError(server.Why().toStdString().c_str());
        return;
    }
    MeasureRegisterOpening(state, server.Login(), MillionLocationsPostgres::kRows, [&] { return server.ReadKeysThroughLibpq(); });
}

}  // namespace

BENCHMARK(BM_ExecutaLocalizacaoToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecutaLocalizacaoToFirstPaintPostgres)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
