/*
 * Drives the animation: a full step recomputes Saturn and redraws the frame, a light step only
 * moves the moons and the status line. Both end in stepBody, which advances the clock, and keys
 * are handled between steps.
 */
#include "app/step_loop.h"

#include <cmath>

#include "app/key_commands.h"
#include "app/moon_step.h"
#include "display/frame.h"
#include "display/markers.h"
#include "display/status_lines.h"

void fullStep(ProgramState& state) {
  computeSaturnForFullStep(state);
  drawFullFrame(state);
  // The grid flag stays in force across full steps: draw it again, as the
  // redraw after a zoom does, so that the flag and the picture agree.
  if (state.view.grid) drawGridLines(state);
  // stepBody adds the step again, so the moons are drawn at the same instant as the frame.
  state.clock.t = state.clock.t - state.clock.step;
  resetMarkers(state);
  printLegend(state);
  printKeyList(state);
  stepBody(state);
}

void lightStep(ProgramState& state) { stepBody(state); }

void stepBody(ProgramState& state) {
  SimClock& clock = state.clock;
  clock.t = clock.t + clock.step;
  state.julianDay = clock.t * 36525 + 2451545.0;
  state.date = julianDayToDate(state.julianDay);
  computeMoonsForStep(state);
  // Counted after the moons are computed, so they see 0 in the first step.
  clock.stepCount = clock.stepCount + 1;
  plotMarkers(state);
  printStatusLine(state);
  state.platform->frontend->afterStatusLine(*state.platform, clock.stepCount);
}

void runAnimation(ProgramState& state) {
  fullStep(state);
  for (;;) {
    const KeyOutcome outcome = handleKey(state);
    state.platform->frontend->afterKeyHandling(*state.platform, state.clock.stepCount);
    if (outcome == KeyOutcome::NewDate) return;
    SimClock& clock = state.clock;
    // The absolute value serves backward runs too. With one-day steps, 18 days stay below the
    // 18.2625-day interval and 19 exceed it.
    if (std::fabs(clock.t - clock.lastFullT) > kFullStepInterval) {
      clock.lastFullT = clock.t;
      fullStep(state);
    } else {
      lightStep(state);
    }
  }
}
