// SPDX-License-Identifier: GPL-3.0-or-later
// The time-stepping loop: full and light steps sharing one body.
#pragma once
#include "chart/program_state.h"
#include "moons/sky_at_instant.h"  // chartCoversTime, kChartYearsText

namespace saturnchart {

void fullStep(ProgramState& state);
void lightStep(ProgramState& state);
// A light step's body: advance time, compute and draw the moons, print the
// status line.
void stepBody(ProgramState& state);
// A full or a light step as the loop takes it. A step that would carry the
// time out of the years the chart covers is run with a time step of 0
// instead (the same instant again), with a notice on text row 30; the time
// step itself is kept, so B or S lead back.
void takeStep(ProgramState& state, bool full);
// After the key handling of a step: whether the next step is a full one
// (more than kFullStepInterval since the last full step was chosen, which
// then becomes now).
bool chooseFullStep(ProgramState& state);

}  // namespace saturnchart
