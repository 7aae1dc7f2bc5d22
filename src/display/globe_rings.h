// Saturn's globe and the three ring bands, filled with short lines.
#pragma once
#include "app/program_state.h"

void prepareRings(ProgramState& state);
void drawRingHalf(ProgramState& state, int side);  // -1 far, +1 near
void drawRingBand(ProgramState& state, double r1, double r2, double step, int colour);
void drawGlobe(ProgramState& state);
// Ring-plane point (x toward the Earth, y along increasing U) to chart offsets.
SkyOffset projectRingPoint(const ProgramState& state, double x, double y);
