// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay as the window keeps it while the chart animates (the chart of
// 2026-12-24 19:00 UT, a minute a step): per step the step itself, then the
// scene, the layout and the kept picture brought up to date at a zoom; and
// the step alone, for the difference. With a site, the altitudes too.
#include <benchmark/benchmark.h>

#include <memory>

#include "chart/chart_core.h"
#include "chart/program_state.h"
#include "chart/start_dialogue.h"
#include "overlay/chart_scene.h"
#include "overlay/overlay_cache.h"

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

}  // namespace

}  // namespace saturnchart
