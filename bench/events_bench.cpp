// SPDX-License-Identifier: GPL-3.0-or-later
// The observer tools: a month and ten years of events, and a month's track chart.
#include <benchmark/benchmark.h>

#include "calendar/calendar.h"
#include "tables/event_table.h"
#include "tables/track_chart.h"

namespace saturnchart {

namespace {

// 2025 June, Saturn's rings nearly edge-on: some 350 events in 30 days.
const double kJune2025 = dateToJulianDay(6, 1, 2025, 0).t;

// The events of days days from start (Julian centuries), and the instants computed.
void eventsFor(benchmark::State& state, ModelChoice model, int days, double start = kJune2025) {
  size_t events = 0;
  long long evaluations = 0;
  for (auto _ : state) {
    SpanEngine engine;
    startSpanEngine(engine, model, start);
    events = findSpanEvents(engine, days * 86400.0).size();
    evaluations = engine.evaluations;
    benchmark::DoNotOptimize(events);
  }
  state.counters["events"] = double(events);
  state.counters["instants"] = double(evaluations);
}

void BM_Events30Days_Tass(benchmark::State& state) { eventsFor(state, ModelChoice::Tass, 30); }
void BM_Events30Days_Spec(benchmark::State& state) { eventsFor(state, ModelChoice::Spec, 30); }

// Ten years from 2025 January 1, as `--events --days 3653`.
const double kJanuary2025 = dateToJulianDay(1, 1, 2025, 0).t;
void BM_Events10Years_Tass(benchmark::State& state) {
  eventsFor(state, ModelChoice::Tass, 3653, kJanuary2025);
}
void BM_Events10Years_Spec(benchmark::State& state) {
  eventsFor(state, ModelChoice::Spec, 3653, kJanuary2025);
}

void BM_TrackChart30Days_Tass(benchmark::State& state) {
  for (auto _ : state) {
    const TrackChart chart = drawTrackChart(ModelChoice::Tass, kJune2025, 30, 0);
    benchmark::DoNotOptimize(chart.pixels.data());
  }
}

}  // namespace

BENCHMARK(BM_Events30Days_Tass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Events30Days_Spec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Events10Years_Tass)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Events10Years_Spec)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TrackChart30Days_Tass)->Unit(benchmark::kMillisecond);

}  // namespace saturnchart
