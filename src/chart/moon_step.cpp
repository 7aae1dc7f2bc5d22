// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/moon_step.h"

#include <algorithm>

#include "chart/moon_lookahead.h"
#include "moons/moon_index.h"

namespace saturnchart {

namespace {

// The sky at state.clock.t, the moons' flags kept where they are not due.
void computeSky(ProgramState& state, const SkySettings& settings, SkyAtInstant& sky) {
  std::copy(state.moons, state.moons + kMoonCount, sky.moons);
  computeSkyAtInstant(settings, state.clock.t, sky, &state.ephemerisCache);
  std::copy(sky.moons, sky.moons + kMoonCount, state.moons);
}

}  // namespace

SkySettings skySettings(const ProgramState& state) {
  SkySettings settings;
  settings.model = state.model;
  settings.timeIsTT = state.timeIsTT;
  settings.ringPlane = state.ringPlane;
  settings.southUp = state.view.southUp != 0;
  settings.eventFlags = state.clock.stepCount >= 2;
  return settings;
}

void computeFullStepSky(ProgramState& state) {
  SkySettings settings = skySettings(state);
  settings.iapetusMagnitude = true;
  SkyAtInstant sky;
  computeSky(state, settings, sky);
  state.saturn = sky.saturn;
  if (state.model == ModelChoice::Tass) {
    state.moonTable.magnitude[kIapetus] = sky.iapetusMagnitude;
    return;
  }
  state.planets = sky.planets;
  state.timeArgs = sky.timeArgs;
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
  computeBuiltInMoons(context.saturn, context.ringPlane, context.saturnNode,
                      context.saturnInclination, context.southUp != 0, context.flags != 0, t,
                      timeArgs, moons);
}

void computeLightStepMoons(ProgramState& state) {
  if (state.model == ModelChoice::Tass) {
    // Saturn fresh at every step for the moons; the frame keeps the
    // geometry of its full step.
    SkyAtInstant sky;
    computeSky(state, skySettings(state), sky);
    return;
  }
  const MoonStepContext context = moonStepContext(state);
  if (state.lookahead) {
    takeLookaheadMoons(*state.lookahead, context, state.clock.t, state.timeArgs, state.moons);
    return;
  }
  computeMoonsAt(context, state.clock.t, state.timeArgs, state.moons);
}

}  // namespace saturnchart
