// SPDX-License-Identifier: GPL-3.0-or-later
// The time-stepping loop: full and light steps sharing one body.
#pragma once
#include "chart/program_state.h"

namespace saturnchart {

void fullStep(ProgramState& state);
void lightStep(ProgramState& state);
// Advance time, compute and draw the moons, print the status line.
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

// The chart covers the years -50000 to 50000 (T from -50000 January 1, 0 h
// UT, up to 50001 January 1, 0 h). The polynomial elements of Earth and
// Saturn have lost all meaning long before; beyond about -64000 and 80000
// Saturn's eccentricity passes 1 and no position can be computed at all.
// t in Julian centuries from JD 2451545.0; false for NaN.
bool chartCoversTime(double t);
// "THE CHART COVERS THE YEARS -50000 TO 50000", for the messages.
extern const char* const kChartYearsText;

}  // namespace saturnchart
