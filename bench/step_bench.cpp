// SPDX-License-Identifier: GPL-3.0-or-later
// The animation's steps as the headless program runs them: a light step
// (moons, markers, status line, key poll), a full step (Saturn, frame,
// legend, key list and the step body), the nine moons, the status line and
// the markers on their own, and the E command's eyepiece view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <vector>

#include "base/constants.h"
#include "chart/chart_drawing.h"
#include "chart/eyepiece_command.h"
#include "chart/host.h"
#include "chart/key_commands.h"
#include "chart/moon_lookahead.h"
#include "chart/moon_step.h"
#include "chart/program_state.h"
#include "chart/start_dialogue.h"
#include "chart/step_loop.h"
#include "display/markers.h"
#include "display/status_lines.h"

namespace saturnchart {

namespace {

// The key handling of a step as the core runs it: the marker memory, then
// one look at the keyboard.
void handleKeys(ProgramState& state) {
  advanceMarkers(state);
  if (const std::optional<int> key = pollKey(*state.platform)) handleKey(state, *key);
}

// The example settings: three eyepieces on an 80 inch telescope.
void loadExampleEyepieces(EyepieceList& list) {
  list.count = 3;
  const char* labels[] = {"Plossl 25, 50 deg", "Nagler 9mm", "Ortho 6mm"};
  const double fields[] = {50, 82, 42};
  const double focalLengths[] = {25, 9, 6};
  for (int i = 0; i < 3; ++i) {
    list.label[i] = labels[i];
    list.apparentField[i] = fields[i];
    list.focalLength[i] = focalLengths[i];
  }
  list.telescopeFocalLength = 80 * double(25.4f);  // mm
}

// The program after `--type 'D3,15,2024\r13.45\r60\rN'` and its first
// (full) step: 2024 March 15, 13h45m UT, one minute per step, north up.
struct Chart {
  Platform platform;
  ProgramState state;

  explicit Chart(double stepSeconds = 60, ModelChoice model = ModelChoice::Spec) {
    initProgramState(state, platform);
    state.model = model;
    loadExampleEyepieces(state.eyepieces);
    startWithoutDialogue(state, calendarStartInstant(3, 15, 2024, 13.45), stepSeconds, false);
    fullStep(state);
  }
};

// What the loop does between two light steps: the key handler (marker
// memory, one look at the keyboard), then the light step itself.
void BM_LightStep(benchmark::State& st) {
  auto chart = std::make_unique<Chart>();
  ProgramState& state = chart->state;
  for (auto _ : st) {
    handleKeys(state);
    lightStep(state);
    benchmark::ClobberMemory();
  }
  st.counters["steps/s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LightStep);

// The same with the moons of the coming steps computed on a second thread,
// as unpaced runs (the headless runner, the window at --rate 0) do. Real
// time: the work of both threads is what a step costs the loop.
void BM_LightStepLookahead(benchmark::State& st) {
  auto chart = std::make_unique<Chart>();
  ProgramState& state = chart->state;
  auto lookahead = startMoonLookahead();
  if (!lookahead) {
    st.SkipWithError("one processor");
    return;
  }
  state.lookahead = lookahead.get();
  for (auto _ : st) {
    handleKeys(state);
    lightStep(state);
    benchmark::ClobberMemory();
  }
  const LookaheadCounts counts = lookaheadCounts(*lookahead);
  st.counters["steps/s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
  st.counters["from worker"] =
      double(counts.taken) / double(std::max(1L, counts.taken + counts.computedHere));
  state.lookahead = nullptr;
}
BENCHMARK(BM_LightStepLookahead)->UseRealTime();

// The nine moons of a light step as the step body computes them: time
// arguments, orbit models, projections and event states.
void BM_NineMoons(benchmark::State& st) {
  auto chart = std::make_unique<Chart>();
  ProgramState& state = chart->state;
  for (auto _ : st) {
    state.clock.t = state.clock.t + state.clock.step;
    computeLightStepMoons(state);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NineMoons);

// A full step, each one 0.0005 centuries (18.3 days) from the one before
// and back again, so that Saturn's geometry changes every time.
void fullSteps(benchmark::State& st, ModelChoice model) {
  auto chart = std::make_unique<Chart>(60, model);
  ProgramState& state = chart->state;
  const double t0 = state.clock.t;
  bool later = false;
  for (auto _ : st) {
    later = !later;
    state.clock.t = later ? t0 + kFullStepInterval : t0;
    state.clock.lastFullT = state.clock.t;
    handleKeys(state);
    fullStep(state);
    benchmark::ClobberMemory();
  }
  st.SetLabel("with frame");
}
void BM_FullStep(benchmark::State& st) { fullSteps(st, ModelChoice::Spec); }
BENCHMARK(BM_FullStep)->Unit(benchmark::kMicrosecond);

// The same in the accurate model: Saturn, the moons and Iapetus's magnitude
// from the theory, the frame and the text.
void BM_FullStepTass(benchmark::State& st) { fullSteps(st, ModelChoice::Tass); }
BENCHMARK(BM_FullStepTass)->Unit(benchmark::kMicrosecond);

// A light step in the accurate model: Saturn fresh and the nine moons from
// the theory, one minute on each time.
void BM_LightStepTass(benchmark::State& st) {
  auto chart = std::make_unique<Chart>(60, ModelChoice::Tass);
  ProgramState& state = chart->state;
  for (auto _ : st) {
    handleKeys(state);
    lightStep(state);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LightStepTass);

// The status line of a light step alone, one minute later each time.
void BM_StatusLine(benchmark::State& st) {
  auto chart = std::make_unique<Chart>();
  ProgramState& state = chart->state;
  double minutes = 0;
  for (auto _ : st) {
    minutes += 1;
    state.date = julianDayToDate(state.julianDay + minutes / 1440);
    printStatusLine(state);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StatusLine);

// The markers of nine moons and their shadows, from the moon states of
// successive light steps computed beforehand.
void BM_PlotMarkers(benchmark::State& st) {
  auto chart = std::make_unique<Chart>();
  ProgramState& state = chart->state;
  constexpr int kSteps = 256;
  std::vector<std::array<MoonState, kMoonCount>> moons(kSteps);
  for (auto& m : moons) {
    handleKeys(state);
    lightStep(state);
    std::copy(std::begin(state.moons), std::end(state.moons), m.begin());
  }
  size_t i = 0;
  for (auto _ : st) {
    std::copy(moons[i].begin(), moons[i].end(), std::begin(state.moons));
    i = (i + 1) % kSteps;
    advanceMarkers(state);
    plotMarkers(state);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlotMarkers);

// The E command with eyepiece A, B or C chosen: menu, scale, redraw,
// readout and field circle, then the status line and key list again.
void BM_EyepieceView(benchmark::State& st) {
  auto chart = std::make_unique<Chart>();
  ProgramState& state = chart->state;
  const int choice = 'A' + static_cast<int>(st.range(0));
  for (auto _ : st) {
    handleKey(state, 'E');
    EyepieceMenu menu;
    menu.open(state);
    menu.feed(state, choice);
    printStatusLine(state);
    printKeyList(state);
    benchmark::ClobberMemory();
  }
  st.counters["scale"] = state.view.scale;
}
BENCHMARK(BM_EyepieceView)->ArgName("eyepiece")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace saturnchart
