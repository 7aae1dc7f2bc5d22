// SPDX-License-Identifier: GPL-3.0-or-later
// The computations of one step, shared by the chart and the tables.
#pragma once
#include "chart/program_state.h"

namespace saturnchart {

// Planet positions and SaturnState at state.clock.t.
void computeSaturnForFullStep(ProgramState& state);
// The magnitudes the legend shows (before the distance term) at
// state.clock.t: the built-in model keeps the table's; the accurate model
// gives Iapetus the magnitude of its light curve (accurateIapetusMagnitude).
void computeLegendMagnitudes(ProgramState& state);
// A state for the tables, which take every instant on its own: the model,
// whether the times are TT, the ring plane of the first instant t0, south up
// off and the event flags evaluated at every instant.
void prepareTableState(ProgramState& state, Platform& platform, ModelChoice model, bool timeIsTT,
                       double t0);
// Saturn fresh, then the nine moons with their flags, at t (Julian centuries).
void computeTableInstant(ProgramState& state, double t);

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

// The time arguments and the nine moons with the specified models at t
// (Julian centuries from JD 2451545.0) in the given context.
void computeMoonsAt(const MoonStepContext& context, double t, MoonTimeArgs& timeArgs,
                    MoonState moons[kMoonCount]);

// Time arguments, the nine orbit models and projections at state.clock.t with
// the Saturn geometry of the last full step; event flags from the third step
// of the program run on (stepCount >= 2).
void computeMoonsForStep(ProgramState& state);

}  // namespace saturnchart
