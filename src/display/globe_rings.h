// SPDX-License-Identifier: GPL-3.0-or-later
// Saturn's globe and the three ring bands, filled with short lines.
#pragma once
#include "display/chart_records.h"
#include "display/screen.h"
#include "ephemeris/saturn_geometry.h"

namespace saturnchart {

// What the globe and ring drawing reads: the view, Saturn's geometry of the
// last full step, and the spacing of the ring chords.
struct RingDrawing {
  const ViewSettings& view;
  const SaturnState& saturn;
  double ringChordStep;  // arc seconds at unit distance, from ringChordStep()
};

// Spacing of the ring chords at the scale and ring tilt B: (5.5 - 10 |B|) / 2
// pixels, at least 0.05 pixels; arc seconds at unit distance.
double ringChordStep(const ViewSettings& view, const SaturnState& saturn);
void drawRingHalf(Screen& screen, const RingDrawing& rings, int side);  // -1 far, +1 near
void drawGlobe(Screen& screen, const RingDrawing& rings);
// Ring-plane point (x toward the Earth, y along increasing U) to chart offsets.
SkyOffset projectRingPoint(const RingDrawing& rings, double x, double y);

// drawRingHalf(far), drawGlobe, drawRingHalf(near): the same picture as the
// three calls in turn. Chords of the far half that the globe will cover are
// not drawn at all.
void drawRingsAndGlobe(Screen& screen, const RingDrawing& rings);

}  // namespace saturnchart
