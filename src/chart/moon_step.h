// SPDX-License-Identifier: GPL-3.0-or-later
// The sky of the chart's steps, through the one instant call
// (moons/sky_at_instant.h): a full step takes Saturn and the moons fresh at
// its instant; a light step takes the moons with the geometry of the last
// full step (built-in model) or Saturn fresh (accurate model), the frame
// keeping the full step's geometry.
#pragma once
#include "chart/program_state.h"
#include "moons/sky_at_instant.h"

namespace saturnchart {

// What the state's sky depends on: its model, time scale, ring plane,
// orientation, and the event flags from the third step of the program run
// on (stepCount >= 2).
SkySettings skySettings(const ProgramState& state);

// A full step at state.clock.t: the planets (built-in model), SaturnState,
// the nine moons, and the magnitudes the legend shows (before the distance
// term): the built-in model keeps the table's; the accurate model gives
// Iapetus the magnitude of its light curve (accurateIapetusMagnitude).
void computeFullStepSky(ProgramState& state);

// Everything the moons of a light step depend on besides the instant, all
// doubles so that two contexts compare bit for bit.
struct MoonStepContext {
  SaturnState saturn;  // geometry of the last full step
  RingPlaneOfDate ringPlane;
  double saturnNode = 0;         // Saturn's orbit, ecliptic and equinox J2000, rad
  double saturnInclination = 0;  // rad
  double southUp = 0;            // 1 when south is up
  double flags = 0;              // 1 when the event flags are evaluated
  double step = 0;               // Julian centuries per step (the instants that follow)
};
static_assert(sizeof(MoonStepContext) == 15 * sizeof(double), "no padding");

MoonStepContext moonStepContext(const ProgramState& state);

// The time arguments and the nine moons with the built-in models at t
// (Julian centuries from JD 2451545.0) in the given context
// (computeBuiltInMoons).
void computeMoonsAt(const MoonStepContext& context, double t, MoonTimeArgs& timeArgs,
                    MoonState moons[kMoonCount]);

// The moons of a light step at state.clock.t: the built-in models with the
// Saturn geometry of the last full step (from the look-ahead worker when
// there is one), or the accurate model with Saturn fresh.
void computeLightStepMoons(ProgramState& state);

}  // namespace saturnchart
