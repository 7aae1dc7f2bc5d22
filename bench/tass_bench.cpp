// SPDX-License-Identifier: GPL-3.0-or-later
// The accurate model: one step of all nine moons, and its parts.
#include <benchmark/benchmark.h>

#include "moons/accurate_model.h"
#include "moons/tass17.h"

namespace saturnchart {

namespace {

// One step of the chart in the accurate mode: the instant moves on by the
// step (seconds of UT) each time, Earth and Saturn come through the cache.
void accurateSteps(benchmark::State& state, double stepSeconds) {
  EphemerisCache cache;
  SaturnState saturn;
  MoonState moons[kMoonCount];
  double jd = 2460578.25;
  computeAccurateModel(jd, false, false, true, saturn, moons, &cache);  // tables built
  for (auto _ : state) {
    jd += stepSeconds / 86400.0;
    const AccurateStep step = computeAccurateModel(jd, false, false, true, saturn, moons, &cache);
    benchmark::DoNotOptimize(step);
    benchmark::DoNotOptimize(moons);
  }
  state.counters["erfa_nodes"] = double(cache.evaluations);
}

void BM_AccurateStep_60s(benchmark::State& state) { accurateSteps(state, 60); }
void BM_AccurateStep_1h(benchmark::State& state) { accurateSteps(state, 3600); }
void BM_AccurateStep_1d(benchmark::State& state) { accurateSteps(state, 86400); }

// Without a cache every step calls ERFA (eraEpv00 once, eraPlan94 15 times).
void BM_AccurateStepWithoutCache(benchmark::State& state) {
  SaturnState saturn;
  MoonState moons[kMoonCount];
  double jd = 2460578.25;
  for (auto _ : state) {
    jd += 60 / 86400.0;
    const AccurateStep step = computeAccurateModel(jd, false, false, true, saturn, moons, nullptr);
    benchmark::DoNotOptimize(step);
  }
}

// The theory alone: all eight moons, elements and positions.
void tassSteps(benchmark::State& state, void (*evaluate)(double, TassResult&)) {
  TassResult result;
  double jd = 2460578.25;
  evaluate(jd, result);
  for (auto _ : state) {
    jd += 60 / 86400.0;
    evaluate(jd, result);
    benchmark::DoNotOptimize(result);
  }
}

void BM_Tass17AllMoons(benchmark::State& state) { tassSteps(state, evaluateTass); }
// The code for any processor (as without AVX2, and as the browser's).
void BM_Tass17AllMoonsAnyProcessor(benchmark::State& state) {
  tassSteps(state, evaluateTassAnyProcessor);
}

}  // namespace

BENCHMARK(BM_AccurateStep_60s);
BENCHMARK(BM_AccurateStep_1h);
BENCHMARK(BM_AccurateStep_1d);
BENCHMARK(BM_AccurateStepWithoutCache);
BENCHMARK(BM_Tass17AllMoons);
BENCHMARK(BM_Tass17AllMoonsAnyProcessor);

}  // namespace saturnchart
