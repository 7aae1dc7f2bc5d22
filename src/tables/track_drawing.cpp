// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/track_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "display/font8x16.h"
#include "display/screen.h"
#include "moons/accurate_model.h"

namespace saturnchart {

namespace {

// East-west half extent of an ellipse with semi-axes along the projected
// equator and pole, turned by the pole angle.
double halfWidth(double equatorial, double polar, double poleAngle) {
  // Each semi-axis adds the square of its projection on the east-west line. A pole angle of 0
  // gives the equatorial semi-axis, a quarter turn the polar one, and the angle's sign does not
  // matter.
  const double c = std::cos(poleAngle), s = std::sin(poleAngle);
  return std::sqrt(equatorial * equatorial * c * c + polar * polar * s * s);
}

}  // namespace

void TrackCanvas::set(int64_t x, int64_t y, int colour) {
  // Pixels off the canvas are dropped here, so text and lines may run over an edge. The test also
  // keeps negative coordinates out of the unsigned index.
  if (x < 0 || x >= width || y < 0 || y >= height) return;
  pixels[size_t(y) * size_t(width) + size_t(x)] = uint8_t(colour);
}

void TrackCanvas::span(int64_t x0, int64_t x1, int64_t y, int colour) {
  // The ends are clamped before the loop, because they can lie 2^40 pixels out. With x0 beyond x1
  // nothing is drawn.
  for (int64_t x = std::max(x0, int64_t{0}); x <= std::min(x1, int64_t(width - 1)); ++x)
    set(x, y, colour);
}

void TrackCanvas::text(int64_t x, int64_t y, const std::string& s, int colour) {
  // Bytes are read as unsigned so that codes above 127 index the font forwards. The highest bit of
  // a glyph row is its leftmost pixel.
  for (unsigned char c : s) {
    for (int r = 0; r < kGlyphHeight; ++r)
      for (int b = 0; b < kGlyphWidth; ++b)
        if (kFont8x16[c][r] & (0x80 >> b)) set(x + b, y + r, colour);
    x += kGlyphWidth;
  }
}

void TrackCanvas::line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t left, int64_t right,
                       int colour) {
  const int64_t dx = x1 - x0, dy = y1 - y0;
  if (std::abs(dx) >= std::abs(dy)) {
    // In this branch dx is 0 only when dy is too, so a single point is left and the division below
    // would be by zero.
    if (dx == 0) {
      if (x0 >= left && x0 <= right) set(x0, y0, colour);
      return;
    }
    // Columns are clipped before the loop, yet y is still reckoned from the unclipped start, so
    // clipping does not shift the line. From (0, 0) to (4, 2), columns 1, 2 and 3 get rows 0, 1
    // and 2.
    const int64_t from = std::max(std::min(x0, x1), left), to = std::min(std::max(x0, x1), right);
    for (int64_t x = from; x <= to; ++x)
      set(x, y0 + int64_t(std::nearbyint(double(x - x0) * double(dy) / double(dx))), colour);
  } else {
    const int64_t from = std::min(y0, y1), to = std::max(y0, y1);
    for (int64_t y = from; y <= to; ++y) {
      const int64_t x = x0 + int64_t(std::nearbyint(double(y - y0) * double(dx) / double(dy)));
      if (x >= left && x <= right) set(x, y, colour);
    }
  }
}

TrackRow sampleTrackRow(const SpanEngine& engine) {
  const SaturnState& saturn = engine.sky.saturn;
  TrackRow row;
  for (int k = 0; k < kMoonCount; ++k) {
    const MoonState& m = engine.sky.moons[k];
    row.west[k] = m.moonU / saturn.distance;
    row.hidden[k] = m.occulted != 0 || m.eclipsed != 0;
  }
  const double ring = kRingBandOuter[2];
  // Seen at a tilt, the ring's outer circle has the polar semi-axis ring * |sin|; edge on, that is
  // 0 and the equatorial term alone remains.
  const double tilt = std::sin(saturn.earthLatitude);
  row.ringHalfWidth = halfWidth(ring, ring * std::fabs(tilt), saturn.poleAngle) / saturn.distance;
  double equatorial = kSaturnEquatorialSemiDiameter, polar = kSaturnPolarSemiDiameter;
  // The Tass model takes the globe's outline for the present tilt; any other keeps the two
  // constant semi-diameters.
  if (engine.settings.model == ModelChoice::Tass) {
    const GlobeOutline outline = apparentGlobe(saturn.earthLatitude);
    equatorial = outline.equatorial;
    polar = outline.polar;
  }
  row.globeHalfWidth = halfWidth(equatorial, polar, saturn.poleAngle) / saturn.distance;
  row.distance = saturn.distance;
  return row;
}

int64_t plotColumn(const TrackPlot& plot, double west) {
  return pageCoordinate(plot.centreX + plot.westSign * west * plot.pixelsPerArcsec);
}

void drawBands(TrackCanvas& canvas, const TrackPlot& plot, const TrackRow& row, int64_t y,
               int ringColour, int globeColour) {
  const double ring = row.ringHalfWidth * plot.pixelsPerArcsec;
  const double globe = row.globeHalfWidth * plot.pixelsPerArcsec;
  // The globe must come second, as it overwrites the middle of the ring band. A band wholly
  // outside the plot ends up with crossed ends and leaves no pixel.
  canvas.span(std::max(pageCoordinate(plot.centreX - ring), plot.left),
              std::min(pageCoordinate(plot.centreX + ring), plot.right), y, ringColour);
  canvas.span(std::max(pageCoordinate(plot.centreX - globe), plot.left),
              std::min(pageCoordinate(plot.centreX + globe), plot.right), y, globeColour);
}

void drawOrientation(TrackCanvas& canvas, const TrackPlot& plot, int64_t y,
                     const std::string& across, int colour) {
  canvas.text(plot.left, y, plot.westSign > 0 ? "E" : "W", colour);
  // A cell that starts here has its last column exactly on plot.right.
  canvas.text(plot.right - kCellWidth + 1, y, plot.westSign > 0 ? "W" : "E", colour);
  canvas.text(plot.centreX - int64_t(across.size()) * kCellWidth / 2, y, across, colour);
}

std::string seenNote(const std::string& colourWords, const VisibilityLimits& limits) {
  char note[128];
  std::snprintf(note, sizeof note, ": Saturn %g deg up or more, the Sun %g deg or lower",
                limits.minAltitude, limits.sunBelow);
  return colourWords + note;
}

int64_t pageCoordinate(double x) {
  constexpr double kFar = 1099511627776.0;  // 2^40 pixels
  // The negated comparison also catches a value that is not a number, which x <= -kFar would let
  // through to the cast.
  if (!(x > -kFar)) return -int64_t(kFar);
  if (x > kFar) return int64_t(kFar);
  return int64_t(std::nearbyint(x));
}

}  // namespace saturnchart
