// SPDX-License-Identifier: GPL-3.0-or-later
// What the track charts draw with: a paletted canvas with text in the
// built-in 8x16 font and clipped lines, one row's sample of the moons' west
// offsets and Saturn's bands, and the plot's columns, bands and orientation.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/constants.h"
#include "tables/event_table.h"
#include "tables/site_visibility.h"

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

// The plot of a track chart: where its curves go across the page.
struct TrackPlot {
  int64_t left = 0, right = 0;  // the first and the last pixel column of the curves
  int64_t centreX = 0;          // pixel column of Saturn's centre
  double pixelsPerArcsec = 0;   // pixels per true arc second
  int westSign = 1;             // +1: west to the right (north up), -1: to the left
};

// Pixel column of a west offset (true arc seconds), halves to even.
int64_t plotColumn(const TrackPlot& plot, double westArcsec);

// Saturn's bands in pixel row y: the ring extent, the globe over it, within
// the plot's columns.
void drawBands(TrackCanvas& canvas, const TrackPlot& plot, const TrackRow& row, int64_t y,
               int ringColour, int globeColour);

// The line of the orientation with its top at pixel row y: "E" and "W" at
// the plot's two edges as westSign puts them, and `across` centred on
// Saturn's column.
void drawOrientation(TrackCanvas& canvas, const TrackPlot& plot, int64_t y,
                     const std::string& across, int colour);

// "dark blue: Saturn 10 deg up or more, the Sun -6 deg or lower": what the
// rows marked in colourWords ("dark blue") mean.
std::string seenNote(const std::string& colourWords, const VisibilityLimits& limits);

// A pixel coordinate of the page as a whole number, rounded halves to even.
// At extreme widths a coordinate can lie beyond any integer: one farther out
// than 2^40 pixels (no drawing reaches so far) is held there, and one that is
// not a number goes to the left.
int64_t pageCoordinate(double x);

}  // namespace saturnchart
