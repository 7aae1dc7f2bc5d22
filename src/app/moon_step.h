// The computations of one step, shared by the chart and the tables.
#pragma once
#include "app/program_state.h"

// Planet positions and SaturnState at state.clock.t.
void computeSaturnForFullStep(ProgramState& state);
// Time arguments, the nine orbit models and projections at state.clock.t with
// the Saturn geometry of the last full step; event flags from the third step
// of the program run on (stepCount >= 2).
void computeMoonsForStep(ProgramState& state);
