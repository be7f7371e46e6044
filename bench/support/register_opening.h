#pragma once
// Opening the tire location register, from the call of executa_localizacao
// until its window has painted its first screen, beside a baseline timed in
// the same iteration (so the ratio compares runs under the same load).
#include "platform/base/namevaluelist.h"

#include <benchmark/benchmark.h>
#include <functional>

// Loads the module synchronised with a host connection logged in with
// `login`, then times each iteration; counters baseline_ms, opening_ms, ratio.
// The register must hold `rows` locations.
void MeasureRegisterOpening(benchmark::State& state, const NameValueList& login, int rows, const std::function<size_t()>& baseline);
