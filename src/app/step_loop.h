// The time-stepping loop: full and light steps sharing one body.
#pragma once
#include "app/program_state.h"

void fullStep(ProgramState& state);
void lightStep(ProgramState& state);
// Advance time, compute and draw the moons, print the status line.
void stepBody(ProgramState& state);
// Steps until ESC; returns then (the caller runs the start dialogue again).
void runAnimation(ProgramState& state);
