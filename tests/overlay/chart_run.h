// The chart run in-process to a given step from a start instant, with the
// settings files of tests/fixtures, for the overlay's tests.
#pragma once
#include <unistd.h>

#include <memory>
#include <string>

#include "app/program.h"
#include "app/program_state.h"
#include "calendar/start_dialogue.h"
#include "platform/platform.h"

namespace saturnchart::testing {

struct StopAfterStep : Frontend {
  double stopAfter = 1;
  void waitForKey(Platform&) override { throw ProgramExit{0}; }
  void afterKeyHandling(Platform&, double stepCount) override {
    if (stepCount >= stopAfter) throw ProgramExit{0};
  }
};

struct ChartRun {
  Platform platform;
  StopAfterStep frontend;
  ProgramState state;
};

struct ChartStart {
  double julianDay = 2461399.2916666665;  // 2026-12-24 19:00 UT
  double stepSeconds = 60;
  bool southUp = false;
  bool mirror = false;
  double steps = 3;  // the flags are evaluated from the third step on
};

inline std::unique_ptr<ChartRun> runChartTo(const ChartStart& start) {
  auto run = std::make_unique<ChartRun>();
  run->platform.frontend = &run->frontend;
  initProgramState(run->state, run->platform);
  run->state.view.mirror = start.mirror ? 1 : 0;
  run->frontend.stopAfter = start.steps;
  char buffer[4096];
  const std::string previous = getcwd(buffer, sizeof buffer) ? buffer : ".";
  if (chdir((std::string(SATURNCHART_SOURCE_DIR) + "/tests/fixtures/settings").c_str()) != 0)
    return nullptr;
  StartInstant instant;
  instant.julianDay = start.julianDay;
  try {
    runProgramFrom(run->state, instant, start.stepSeconds, start.southUp);
  } catch (const ProgramExit&) {
  }
  (void)chdir(previous.c_str());
  return run;
}

}  // namespace saturnchart::testing
