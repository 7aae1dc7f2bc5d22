// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/moon_step.h"

#include "base/julian_day.h"
#include "chart/moon_lookahead.h"
#include "moons/accurate_model.h"
#include "moons/moon_models.h"

namespace saturnchart {

namespace {

double stepJulianDay(const ProgramState& state) { return julianDayOfT(state.clock.t); }

}  // namespace

void computeSaturnForFullStep(ProgramState& state) {
  state.planets = computePlanetPositions(state.clock.t);
  if (state.model == ModelChoice::Tass) {
    computeAccurateSaturn(stepJulianDay(state), state.timeIsTT, state.saturn,
                          &state.ephemerisCache);
    return;
  }
  state.saturn = computeSaturnState(state.planets);
}

void computeLegendMagnitudes(ProgramState& state) {
  if (state.model != ModelChoice::Tass) return;
  constexpr int kIapetus = 7;
  state.moonTable.magnitude[kIapetus] =
      accurateIapetusMagnitude(stepJulianDay(state), state.timeIsTT, &state.ephemerisCache);
}

MoonStepContext moonStepContext(const ProgramState& state) {
  MoonStepContext context;
  context.saturn = state.saturn;
  context.ringPlane = state.ringPlane;
  const PlanetElements& saturnElements = state.planets.elements[kPlanetSaturn];
  context.saturnNode = saturnElements.node;
  context.saturnInclination = saturnElements.inclination;
  context.southUp = state.view.southUp != 0 ? 1 : 0;
  context.flags = state.clock.stepCount >= 2 ? 1 : 0;
  context.step = state.clock.step;
  return context;
}

void computeMoonsAt(const MoonStepContext& context, double t, MoonTimeArgs& timeArgs,
                    MoonState moons[kMoonCount]) {
  timeArgs = computeMoonTimeArgs(t, context.saturn.lightTime);
  // Each moon's model, projection and event states depend only on its own
  // numbers: the nine orbits, their Kepler equations solved side by side
  // (solvePendingKepler, the numbers of each model's own solution), then the
  // nine projections side by side (projectMoons, the numbers of
  // projectMoon), then the flags give what taking the moons one after
  // another gives.
  OrbitElements elements[kMoonCount];
  for (int k = 0; k < kMoonCount; ++k)
    elements[k] = moonOrbit(k, t, timeArgs, context.ringPlane, context.saturnNode,
                            context.saturnInclination, Kepler::Leave);
  solvePendingKepler(elements, kMoonCount);
  projectMoons(elements, context.saturn, context.southUp != 0, moons);
  if (context.flags != 0)
    for (int k = 0; k < kMoonCount; ++k) updateEventStates(moons[k]);
}

void computeMoonsForStep(ProgramState& state) {
  if (state.model == ModelChoice::Tass) {
    // Saturn fresh at every step for the moons; the frame keeps the
    // geometry of its full step.
    SaturnState saturnNow;
    computeAccurateModel(stepJulianDay(state), state.timeIsTT, state.view.southUp != 0,
                         state.clock.stepCount >= 2, saturnNow, state.moons, &state.ephemerisCache);
    return;
  }
  const MoonStepContext context = moonStepContext(state);
  if (state.lookahead) {
    takeLookaheadMoons(*state.lookahead, context, state.clock.t, state.timeArgs, state.moons);
    return;
  }
  computeMoonsAt(context, state.clock.t, state.timeArgs, state.moons);
}

void prepareTableState(ProgramState& state, Platform& platform, ModelChoice model, bool timeIsTT,
                       double t0) {
  initProgramState(state, platform);
  state.model = model;
  state.timeIsTT = timeIsTT;
  state.ringPlane = initRingPlaneOfDate(t0);
  state.view.southUp = 0;
  state.clock.stepCount = 2;  // event flags always evaluated
}

void computeTableInstant(ProgramState& state, double t) {
  state.clock.t = t;
  computeSaturnForFullStep(state);
  computeMoonsForStep(state);
}

}  // namespace saturnchart
