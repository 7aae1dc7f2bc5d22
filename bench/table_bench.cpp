// SPDX-License-Identifier: GPL-3.0-or-later
// The ephemeris table: whole instants written to /dev/null, and the number
// text that is most of its work, against printf's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "base/double_text.h"
#include "command_line/command_line.h"
#include "tables/ephemeris_table.h"

namespace saturnchart {

namespace {

// Per instant: the rows of the nine moons, 153 numbers.
void tableInstants(benchmark::State& st, ModelChoice model) {
  CommandLine cl;
  cl.mode = RunMode::Ephemeris;
  cl.model = model;
  cl.instant = InstantSource::JulianDay;
  cl.julianDay = 2460000.5;
  cl.count = 2000;
  cl.stepSeconds = 60;
  std::FILE* out = std::fopen("/dev/null", "w");
  for (auto _ : st) benchmark::DoNotOptimize(writeEphemerisTable(cl, out));
  std::fclose(out);
  st.SetItemsProcessed(st.iterations() * cl.count);
}
void BM_EphemerisTable_Spec(benchmark::State& st) { tableInstants(st, ModelChoice::Spec); }
void BM_EphemerisTable_Tass(benchmark::State& st) { tableInstants(st, ModelChoice::Tass); }
BENCHMARK(BM_EphemerisTable_Spec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EphemerisTable_Tass)->Unit(benchmark::kMillisecond);

// Numbers of the sizes of a table's columns: arc seconds, fractions, AU.
std::vector<double> tableSizedNumbers() {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::vector<double> v;
  for (int i = 0; i < 1024; ++i)
    v.push_back(unit(random) * (i % 3 == 0 ? 500 : i % 3 == 1 ? 1 : 10));
  return v;
}

void BM_General17Text(benchmark::State& st) {
  const std::vector<double> values = tableSizedNumbers();
  char text[kGeneral17TextRoom];
  for (auto _ : st)
    for (double x : values) benchmark::DoNotOptimize(writeGeneral17(text, x));
  st.SetItemsProcessed(st.iterations() * static_cast<long>(values.size()));
}
BENCHMARK(BM_General17Text);

void BM_General17Printf(benchmark::State& st) {
  const std::vector<double> values = tableSizedNumbers();
  char text[kGeneral17TextRoom];
  for (auto _ : st)
    for (double x : values) benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.17g", x));
  st.SetItemsProcessed(st.iterations() * static_cast<long>(values.size()));
}
BENCHMARK(BM_General17Printf);

}  // namespace

}  // namespace saturnchart
