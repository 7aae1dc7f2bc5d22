// SPDX-License-Identifier: GPL-3.0-or-later
// The full-frame redraw (rings, globe, box and ticks) at the initial scale
// and zoomed in by 2^k, north and south up, with the rings wide open and
// near edge-on; and at the scale an eyepiece of the example settings sets.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "base/constants.h"
#include "calendar/calendar.h"
#include "chart/chart_drawing.h"
#include "chart/host.h"
#include "chart/program_state.h"
#include "display/frame.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/saturn_geometry.h"

namespace saturnchart {

namespace {

struct BenchDate {
  const char* name;
  double month, day, year;
};

// 2032 October: rings open, B near +26 degrees. 2025 March: near edge-on.
constexpr BenchDate kOpen = {"open_2032_10", 10, 15, 2032};
constexpr BenchDate kEdgeOn = {"edgeon_2025_03", 3, 15, 2025};

// Start-up state, centre (416, 240), Saturn's geometry at 0h UT of the date.
void setUp(ProgramState& state, Platform& platform, const BenchDate& date, bool southUp) {
  initProgramState(state, platform);
  state.view.centreX = 416;
  state.view.centreY = 240;
  state.view.verticalFactor = 1;
  state.view.southUp = southUp ? 1 : 0;
  const double t = dateToJulianDay(date.month, date.day, date.year, 0).t;
  state.clock.t = t;
  state.clock.lastFullT = t;
  state.planets = computePlanetPositions(t);
  state.saturn = computeSaturnState(state.planets);
}

void runFrames(benchmark::State& st, ProgramState& state) {
  for (auto _ : st) {
    drawFullFrame(state);
    benchmark::DoNotOptimize(state.platform->screen.pixels.data());
    benchmark::ClobberMemory();
  }
  st.counters["scale"] = state.view.scale;
  st.counters["B_deg"] = state.saturn.earthLatitude * kRadToDeg;
}

// Args: k (scale = kInitialScale * 2^k), south up 0/1.
void frameAtZoom(benchmark::State& st, const BenchDate& date) {
  Platform platform;
  ProgramState state;
  setUp(state, platform, date, st.range(1) != 0);
  state.view.scale = kInitialScale * std::ldexp(1.0, static_cast<int>(st.range(0)));
  runFrames(st, state);
}

void BM_FullFrameOpen(benchmark::State& st) { frameAtZoom(st, kOpen); }
void BM_FullFrameEdgeOn(benchmark::State& st) { frameAtZoom(st, kEdgeOn); }

void zoomArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"k", "southUp"});
  for (int south = 0; south <= 1; ++south)
    for (int k = 0; k <= 16; ++k) b->Args({k, south});
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_FullFrameOpen)->Apply(zoomArgs);
BENCHMARK(BM_FullFrameEdgeOn)->Apply(zoomArgs);

// The eyepiece view's redraw: the scale that the example settings' eyepieces
// give (300 pixels across the true field; 80 inch telescope). Args:
// eyepiece 0..2, date 0 open / 1 edge-on.
void BM_FullFrameEyepiece(benchmark::State& st) {
  struct Eyepiece {
    double apparentField, focalLength;  // degrees, mm
  };
  constexpr Eyepiece kEyepieces[] = {{50, 25}, {82, 9}, {42, 6}};
  constexpr double kTelescope = 80 * double(25.4f);  // mm
  constexpr double kFieldSpan = 300;                 // pixels across the true field
  Platform platform;
  ProgramState state;
  setUp(state, platform, st.range(1) == 0 ? kOpen : kEdgeOn, false);
  const Eyepiece& e = kEyepieces[st.range(0)];
  const double power = kTelescope / e.focalLength;
  const double trueFieldArcsec = e.apparentField * 3600 / power;
  state.view.scale = kFieldSpan / (trueFieldArcsec * state.saturn.distance);
  runFrames(st, state);
}
BENCHMARK(BM_FullFrameEyepiece)
    ->ArgNames({"eyepiece", "edgeOn"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace saturnchart
