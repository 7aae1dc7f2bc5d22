// SPDX-License-Identifier: GPL-3.0-or-later
// Bresenham lines on the screen: the on-screen part of a line found from the
// closed form of its minor offset, and its pixels written a run at a time.
// drawLine and the globe and ring painter of the chart share them.
//
// A line from (x0, y0) to (x1, y1) steps along its major axis from the first
// end point; after i steps its minor offset is
//   m(i) = floor((2 i dB + dA - 1) / (2 dA))
// (dA, dB the major and minor lengths): the nearest whole number to
// i dB / dA with halves rounded down, which is the choice the classic
// error-term loop makes. The steps whose pixels are on the screen follow
// from this formula directly, so end points far off the screen cost nothing.
#pragma once
#include <cstdint>

#include "display/screen.h"

namespace saturnchart {

// End points are handled exactly up to this magnitude in each coordinate.
constexpr int64_t kLineExactCoordinate = int64_t{1} << 60;

// The on-screen part of a line: its first pixel and the walk's state there.
struct LineWalk {
  bool xMajor = true;
  int64_t a = 0, b = 0;    // first on-screen pixel, major and minor coordinate
  int64_t sA = 1, sB = 1;  // step directions, +1 or -1
  int64_t count = 0;       // pixels
  int64_t lastB = 0;       // minor coordinate of the last pixel
  int64_t twoA = 2;        // 2 dA (2 for a single pixel)
  int64_t twoB = 0;        // 2 dB
  int64_t rem = 0;         // 2 i dB + dA - 1 - 2 dA m(i) at the first pixel, 0 <= rem < twoA
};

// False when no pixel of the line lies on the screen. End points up to
// kLineExactCoordinate in magnitude.
bool clipLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, LineWalk& walk);

// Columns and rows spanned by the pixels of the walk (inclusive).
struct PixelBounds {
  int64_t left, top, right, bottom;
};
PixelBounds walkBounds(const LineWalk& walk);

// The walk's pixels set to colour (0..15), written straight into
// screen.pixels: the caller raises the revision, as the screen asks.
void paintWalk(Screen& screen, const LineWalk& walk, uint8_t colour);

// Columns x0..x1 (on the screen, x0 <= x1) of a screen row set to colour,
// written straight into screen.pixels, likewise.
void fillRowSpan(Screen& screen, int64_t row, int64_t x0, int64_t x1, uint8_t colour);

}  // namespace saturnchart
