// SPDX-License-Identifier: GPL-3.0-or-later
// The chart run in-process to a given step from a start instant, for the
// overlay's tests (no settings files: the eyepiece menu is not opened).
#pragma once
#include <memory>
#include <string>

#include "chart/chart_core.h"
#include "chart/program_state.h"
#include "chart/start_dialogue.h"

namespace saturnchart::testing {

struct ChartRun {
  Platform platform;
  ProgramState state;
  ChartCore core{state};
};

struct ChartStart {
  double julianDay = 2461399.2916666665;  // 2026-12-24 19:00 UT
  double stepSeconds = 60;
  bool southUp = false;
  bool mirror = false;
  double steps = 3;  // the flags are evaluated from the third step on
  bool siteGiven = false;
  ObserverSite site;
  ModelChoice model = ModelChoice::Spec;
  bool altitudesWanted = true;
};

// Stops after the key handling of step start.steps.
inline std::unique_ptr<ChartRun> runChartTo(const ChartStart& start) {
  auto run = std::make_unique<ChartRun>();
  initProgramState(run->state, run->platform);
  run->state.view.mirror = start.mirror;
  run->state.siteGiven = start.siteGiven;
  run->state.site = start.site;
  run->state.model = start.model;
  run->state.altitudesWanted = start.altitudesWanted;
  run->core.startAt(julianDayStartInstant(start.julianDay), start.stepSeconds, start.southUp);
  RunLimits limits;
  limits.keysHandledOf = start.steps;
  if (run->core.run(limits).stop != RunStop::KeysHandled) return nullptr;
  return run;
}

}  // namespace saturnchart::testing
