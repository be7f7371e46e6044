// The console reading one statement of 150,000 lines (about a megabyte).
// Baselines in the same run: the same text on a single line, and a tenth of
// the lines. Reading in time linear in the size keeps "ratio" (lines against
// one line) near 1 and "growth" (ten times the lines) near 10.
#include "host/statement_reader.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kLines = 150000;

// SELECT 'a' || 'b' || ... FROM DUAL; one operand a line.
QStringList StatementLines(int lines)
{
    QStringList text = {QStringLiteral("SELECT 'a'")};
    for (int i = 0; i < lines; ++i) text << QStringLiteral("|| 'b'");
    text << QStringLiteral("FROM DUAL;");
    return text;
}

double SecondsToRead(const QStringList& lines)
{
    const auto start = std::chrono::steady_clock::now();
    StatementReader reader;
    std::optional<QString> statement;
    for (const QString& line : lines) statement = reader.AddLine(line);
    if (!statement) std::abort();
    benchmark::DoNotOptimize(statement->size());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StatementOf150000Lines(benchmark::State& state)
{
    const QStringList lines = StatementLines(kLines);
    const QStringList tenth = StatementLines(kLines / 10);
    const QStringList single = {lines.join(u' ')};
    double singleSeconds = 0, tenthSeconds = 0, linesSeconds = 0;
    for (auto _ : state) {
        singleSeconds += SecondsToRead(single);
        tenthSeconds += SecondsToRead(tenth);
        const double seconds = SecondsToRead(lines);
        linesSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["single_line_ms"] = singleSeconds / iterations * 1000;
    state.counters["tenth_ms"] = tenthSeconds / iterations * 1000;
    state.counters["lines_ms"] = linesSeconds / iterations * 1000;
    state.counters["ratio"] = linesSeconds / singleSeconds;
    state.counters["growth"] = linesSeconds / tenthSeconds;
    state.counters["bytes"] = static_cast<double>(single.first().toUtf8().size());
}

}  // namespace

BENCHMARK(BM_StatementOf150000Lines)->UseManualTime()->Unit(benchmark::kMillisecond);
