// SPDX-License-Identifier: GPL-3.0-or-later
// Screen layout, offset to pixel, the full frame, box, ticks and grid.
#pragma once
#include <cstdint>
#include "display/chart_records.h"
#include "display/screen.h"
#include "ephemeris/saturn_geometry.h"

namespace saturnchart {

// A pixel of the chart. Coordinates beyond the 16-bit range are flagged, so
// that such a marker counts as outside the box.
struct ChartPixel {
  int64_t x = 0, y = 0;
  bool inRange = true;  // both within -32768..32767
};

// u, v in arc seconds at unit distance (x right, y up): centre + u * scale,
// centre - v * scale * verticalFactor, rounded half to even.
ChartPixel toPixel(const ViewSettings& view, double u, double v);

// Clear, rings (far half), globe, rings (near half), box and ticks.
void drawFullFrame(Screen& screen, const ViewSettings& view, const SaturnState& saturn,
                   const FieldBox& box);
void drawBoxAndTicks(Screen& screen, const FieldBox& box);
void drawGridLines(Screen& screen, const FieldBox& box);

}  // namespace saturnchart
