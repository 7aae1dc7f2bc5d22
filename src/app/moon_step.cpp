#include "app/moon_step.h"

#include "moons/accurate_model.h"
#include "moons/moon_models.h"

namespace {

double stepJulianDay(const ProgramState& state) { return state.clock.t * 36525 + 2451545.0; }

}  // namespace

void computeSaturnForFullStep(ProgramState& state) {
  state.planets = computePlanetPositions(state.clock.t);
  if (state.model == ModelChoice::Tass) {
    MoonState scratch[kMoonCount];
    computeAccurateModel(stepJulianDay(state), state.timeIsTT, state.view.southUp != 0, false,
                         state.saturn, scratch, &state.ephemerisCache);
    return;
  }
  state.saturn = computeSaturnState(state.planets);
}

void computeMoonsForStep(ProgramState& state) {
  const double t = state.clock.t;
  const bool southUp = state.view.southUp != 0;
  if (state.model == ModelChoice::Tass) {
    // Saturn fresh at every step for the moons; the frame keeps the
    // geometry of its full step.
    SaturnState saturnNow;
    computeAccurateModel(stepJulianDay(state), state.timeIsTT, southUp, state.clock.stepCount >= 2,
                         saturnNow, state.moons, &state.ephemerisCache);
    return;
  }
  state.timeArgs = computeMoonTimeArgs(t, state.saturn.lightTime);
  const PlanetElements& saturnElements = state.planets.elements[kPlanetSaturn];
  // Each moon's model, projection and event states depend only on its own
  // numbers: the nine orbits, then the nine projections side by side
  // (projectMoons, the numbers of projectMoon), then the flags give what
  // taking the moons one after another gives.
  OrbitElements elements[kMoonCount];
  for (int k = 0; k < kMoonCount; ++k)
    elements[k] = moonOrbit(k, t, state.timeArgs, state.ringPlane, saturnElements.node,
                            saturnElements.inclination);
  projectMoons(elements, state.saturn, southUp, state.moons);
  if (state.clock.stepCount >= 2)
    for (MoonState& moon : state.moons) updateEventStates(moon);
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
