// The computations of one step, shared by the chart and the tables.
#pragma once
#include "app/program_state.h"

// Planet positions and SaturnState at state.clock.t.
void computeSaturnForFullStep(ProgramState& state);
// A state for the tables, which take every instant on its own: the model,
// whether the times are TT, the ring plane of the first instant t0, south up
// off and the event flags evaluated at every instant.
void prepareTableState(ProgramState& state, Platform& platform, ModelChoice model, bool timeIsTT,
                       double t0);
// Saturn fresh, then the nine moons with their flags, at t (Julian centuries).
void computeTableInstant(ProgramState& state, double t);

// Time arguments, the nine orbit models and projections at state.clock.t with
// the Saturn geometry of the last full step; event flags from the third step
// of the program run on (stepCount >= 2).
void computeMoonsForStep(ProgramState& state);
