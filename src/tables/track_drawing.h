// SPDX-License-Identifier: GPL-3.0-or-later
// What the track charts draw with: a paletted canvas with text in the
// built-in 8x16 font and clipped lines, and one row's sample of the moons'
// west offsets and Saturn's bands.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/constants.h"
#include "tables/event_table.h"

namespace saturnchart {

// A picture of colour indices, row major, `width` pixels wide.
struct TrackCanvas {
  int height;
  std::vector<uint8_t>& pixels;
  int width = 640;

  void set(int64_t x, int64_t y, int colour);
  // Pixels x0..x1 of row y.
  void span(int64_t x0, int64_t x1, int64_t y, int colour);
  // Text in the 8x16 font, its top left corner at (x, y); set pixels only.
  void text(int64_t x, int64_t y, const std::string& s, int colour);
  // A line between two pixels, only its pixels in the columns left..right:
  // along the longer axis one pixel per step, the other coordinate rounded
  // (halves to even) from the exact line.
  void line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t left, int64_t right,
            int colour);
};

// One row: what the curves and the bands need.
struct TrackRow {
  double west[kMoonCount];  // true arc seconds
  bool hidden[kMoonCount];  // occulted or eclipsed
  double ringHalfWidth;     // true arc seconds, east-west half extent of the rings
  double globeHalfWidth;    // the same for the globe
  double distance;          // AU
};

// The row of the engine's last evaluation.
TrackRow sampleTrackRow(const SpanEngine& engine);

// A pixel coordinate of the page as a whole number, rounded halves to even.
// At extreme widths a coordinate can lie beyond any integer: one farther out
// than 2^40 pixels (no drawing reaches so far) is held there, and one that is
// not a number goes to the left.
int64_t pageCoordinate(double x);

}  // namespace saturnchart
