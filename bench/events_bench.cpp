// SPDX-License-Identifier: GPL-3.0-or-later
// The observer tools: a month of events and a month's track chart.
#include <benchmark/benchmark.h>

#include "calendar/calendar.h"
#include "tables/event_table.h"
#include "tables/track_chart.h"

namespace saturnchart {

namespace {

// 2025 June, Saturn's rings nearly edge-on: some 350 events in 30 days.
const double kJune2025 = dateToJulianDay(6, 1, 2025, 0).t;

void eventsFor30Days(benchmark::State& state, ModelChoice model) {
  size_t events = 0;
  for (auto _ : state) {
    SpanEngine engine;
    startSpanEngine(engine, model, kJune2025);
    events = findSpanEvents(engine, 30 * 86400.0).size();
    benchmark::DoNotOptimize(events);
  }
  state.counters["events"] = double(events);
}

void BM_Events30Days_Tass(benchmark::State& state) { eventsFor30Days(state, ModelChoice::Tass); }
void BM_Events30Days_Spec(benchmark::State& state) { eventsFor30Days(state, ModelChoice::Spec); }

void BM_TrackChart30Days_Tass(benchmark::State& state) {
  for (auto _ : state) {
    const TrackChart chart = drawTrackChart(ModelChoice::Tass, kJune2025, 30, 0);
    benchmark::DoNotOptimize(chart.pixels.data());
  }
}

}  // namespace

BENCHMARK(BM_Events30Days_Tass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Events30Days_Spec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackChart30Days_Tass)->Unit(benchmark::kMillisecond);

}  // namespace saturnchart
