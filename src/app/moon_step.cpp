#include "app/moon_step.h"

#include "moons/moon_models.h"

void computeSaturnForFullStep(ProgramState& state) {
  state.planets = computePlanetPositions(state.clock.t);
  state.saturn = computeSaturnState(state.planets);
}

void computeMoonsForStep(ProgramState& state) {
  const double t = state.clock.t;
  state.timeArgs = computeMoonTimeArgs(t, state.saturn.lightTime);
  const PlanetElements& saturnElements = state.planets.elements[kPlanetSaturn];
  const bool southUp = state.view.southUp != 0;
  for (int k = 0; k < kMoonCount; ++k) {
    const OrbitElements elements = moonOrbit(k, t, state.timeArgs, state.ringPlane,
                                             saturnElements.node, saturnElements.inclination);
    projectMoon(k, elements, state.saturn, southUp, state.moons[k]);
    if (state.clock.stepCount >= 2) updateEventStates(state.moons[k]);
  }
}
