// Saturn's globe and the three ring bands, filled with short lines.
#pragma once
#include "app/program_state.h"

void prepareRings(ProgramState& state);
void drawRingHalf(ProgramState& state, int side);  // -1 far, +1 near
void drawRingBand(ProgramState& state, double r1, double r2, double step, int colour);
void drawGlobe(ProgramState& state);
// Ring-plane point (x toward the Earth, y along increasing U) to chart offsets.
SkyOffset projectRingPoint(const ProgramState& state, double x, double y);

// drawRingHalf(far), drawGlobe, drawRingHalf(near): the same picture as the
// three calls in turn. Chords of the far half that the globe will cover are
// not drawn at all.
void drawRingsAndGlobe(ProgramState& state);

// The loops of the globe and the rings step their variable by repeated
// addition (value += step). This gives the value after `count` such
// additions, bit for bit, in a few operations per binade instead of one per
// addition. It stops early, with stuck set, at the first addition that would
// leave the value unchanged (from there the loops end).
struct RepeatedSum {
  double value = 0;
  long added = 0;  // additions made, at most count
  bool stuck = false;
};
RepeatedSum addRepeatedly(double value, double step, long count);
