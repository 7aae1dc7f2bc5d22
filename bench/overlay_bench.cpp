// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay as the window keeps it while the chart animates (the chart of
// 2026-12-24 19:00 UT, a minute a step): per step the step itself, then the
// scene, the layout and the kept picture brought up to date at a zoom; and
// the step alone, for the difference. With a site, the altitudes too.
// The Cold variants leave the processor's caches as the window finds them
// after its sleep of 16 ms between steps: before each step a buffer larger
// than the caches is walked, untimed (manual timing of the step alone).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/chart_core.h"
#include "chart/program_state.h"
#include "chart/start_dialogue.h"
#include "overlay/chart_scene.h"
#include "overlay/overlay_cache.h"
#include "overlay/overlay_layout.h"

namespace saturnchart {

namespace {

struct AnimatedChart {
  Platform platform;
  ProgramState state;
  ChartCore core{state};

  explicit AnimatedChart(bool site) {
    initProgramState(state, platform);
    state.siteGiven = site;
    state.site = ObserverSite{-33.87, 151.21, 0};  // Sydney
    core.startAt(julianDayStartInstant(2461399.2916666665), 60, false);
    step();
  }
  void step() {
    RunLimits limits;
    limits.maxSteps = 1;
    core.run(limits);
  }
};

// Args: zoom, overlay 0/1, site 0/1.
void BM_AnimatedOverlay(benchmark::State& st) {
  const int zoom = int(st.range(0));
  const bool overlay = st.range(1) != 0;
  auto chart = std::make_unique<AnimatedChart>(st.range(2) != 0);
  chart->state.altitudesWanted = overlay;
  OverlayPictureCache cache;
  int64_t changes = 0;
  for (auto _ : st) {
    chart->step();
    if (!overlay) continue;
    OverlayScene scene = chartScene(chart->state, chart->core.chartShown(), true);
    scene.stepsPerSecond = 60;
    scene.keyHint = "F1 help";
    if (cache.update(scene, zoom)) ++changes;
    benchmark::DoNotOptimize(cache.picture().rgba.data());
  }
  st.counters["changed"] = double(changes) / double(st.iterations());
}
BENCHMARK(BM_AnimatedOverlay)
    ->ArgNames({"zoom", "overlay", "site"})
    ->ArgsProduct({{1, 2, 4}, {0, 1}, {0}})
    ->Args({4, 1, 1})
    ->Unit(benchmark::kMicrosecond);

// Reads and writes every cache line of 8 MB: what a step finds in the
// caches after it is what it brought there itself.
class CacheEvictor {
 public:
  void evict() {
    for (size_t i = 0; i < buffer_.size(); i += 8) buffer_[i] += 1;
    benchmark::DoNotOptimize(buffer_.data());
  }

 private:
  std::vector<uint64_t> buffer_ = std::vector<uint64_t>(size_t(8) << 17);
};

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// As BM_AnimatedOverlay, each step timed alone from cold caches.
// Args: zoom, overlay 0/1.
void BM_AnimatedOverlayCold(benchmark::State& st) {
  const int zoom = int(st.range(0));
  const bool overlay = st.range(1) != 0;
  auto chart = std::make_unique<AnimatedChart>(false);
  chart->state.altitudesWanted = overlay;
  OverlayPictureCache cache;
  CacheEvictor evictor;
  int64_t changes = 0;
  for (auto _ : st) {
    evictor.evict();
    const Clock::time_point start = Clock::now();
    chart->step();
    if (overlay) {
      OverlayScene scene = chartScene(chart->state, chart->core.chartShown(), true);
      scene.stepsPerSecond = 60;
      scene.keyHint = "F1 help";
      if (cache.update(scene, zoom)) ++changes;
      benchmark::DoNotOptimize(cache.picture().rgba.data());
    }
    st.SetIterationTime(secondsSince(start));
  }
  st.counters["changed"] = double(changes) / double(st.iterations());
}
BENCHMARK(BM_AnimatedOverlayCold)
    ->ArgNames({"zoom", "overlay"})
    ->ArgsProduct({{1, 2, 4}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// The layout alone (the scene of the chart and its layout brought up to
// date, as the window's kept picture asks for it), each step from cold
// caches; the step untimed. Args: zoom.
void BM_OverlayLayoutCold(benchmark::State& st) {
  const int zoom = int(st.range(0));
  auto chart = std::make_unique<AnimatedChart>(false);
  OverlayLayouter layouter;
  CacheEvictor evictor;
  int64_t changes = 0;
  for (auto _ : st) {
    chart->step();
    evictor.evict();
    const Clock::time_point start = Clock::now();
    OverlayScene scene = chartScene(chart->state, chart->core.chartShown(), true);
    scene.stepsPerSecond = 60;
    scene.keyHint = "F1 help";
    layouter.layOut(scene, zoom);
    st.SetIterationTime(secondsSince(start));
    if (!layouter.unchanged()) ++changes;
    benchmark::DoNotOptimize(layouter.layout().pieces.data());
  }
  st.counters["changed"] = double(changes) / double(st.iterations());
}
BENCHMARK(BM_OverlayLayoutCold)
    ->ArgName("zoom")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace saturnchart
