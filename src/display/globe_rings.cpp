// Saturn's globe and the three ring bands, filled with many short lines: the
// far half of the rings first, then the globe, then the near half.
#include "display/globe_rings.h"

#include <cmath>

#include "display/frame.h"
#include "platform/screen.h"

namespace {

constexpr double kTrimFactor = double(1.01f);    // globe drawn for |y| <= R / (1.01 k)
constexpr double kGlobeLineSpacing = double(0.6f);  // pixels between globe lines
constexpr int kGlobeColour = 7;

// Smallest chord step along the ring plane, pixels. The step formula falls
// to it only for |B| near 0.54 rad and beyond, which the Earth's position
// never gives; without it the chord loops would not end.
constexpr double kMinChordPixels = 0.05;

// A line between two chart pixels. Lines whose two ends lie beyond the same
// screen edge cannot touch the screen and are skipped; the others are drawn
// and clipped at the screen edges, so the picture is the same either way.
void drawChartLine(Screen& screen, const ChartPixel& a, const ChartPixel& b, int colour) {
  if ((a.x < 0 && b.x < 0) || (a.x >= kScreenWidth && b.x >= kScreenWidth) ||
      (a.y < 0 && b.y < 0) || (a.y >= kScreenHeight && b.y >= kScreenHeight))
    return;
  drawLine(screen, a.x, a.y, b.x, b.y, colour);
}

// Q(x, y): a ring-plane point as a chart pixel.
ChartPixel ringPixel(const ProgramState& state, double x, double y) {
  const SkyOffset sky = projectRingPoint(state, x, y);
  return toPixel(state.view, sky.u, sky.v);
}

// The two pieces of the chord at x that cross the band beside the hole.
void drawInnerChord(ProgramState& state, double x, double r1, double r2, int colour) {
  const double hi = std::sqrt(r1 * r1 - x * x);
  const double ho = std::sqrt(r2 * r2 - x * x);
  Screen& screen = state.platform->screen;
  drawChartLine(screen, ringPixel(state, x, hi), ringPixel(state, x, ho), colour);
  drawChartLine(screen, ringPixel(state, x, -ho), ringPixel(state, x, -hi), colour);
}

// The whole chord at x, outside the hole.
void drawOuterChord(ProgramState& state, double x, double r2, int colour) {
  const double ho = std::sqrt(r2 * r2 - x * x);
  drawChartLine(state.platform->screen, ringPixel(state, x, -ho), ringPixel(state, x, ho),
                colour);
}

// x has not passed the limit, in the direction of the step.
bool notPassed(double x, double limit, double step) { return step > 0 ? x <= limit : x >= limit; }

// One globe line at the vertical offset y. toPixel(-w, y) gives
// centreX - w*s and toPixel(w, y) gives w*s + centreX, the same doubles as
// written out, with the row of the vertical offset y.
void drawGlobeLine(ProgramState& state, double y, double R, double k) {
  const ChartPixel rowPixel = toPixel(state.view, 0, y);
  // A row off the screen draws nothing.
  if (rowPixel.y < 0 || rowPixel.y >= kScreenHeight) return;
  const double w = std::sqrt(R * R - y * y * k * k);
  const ChartPixel left = toPixel(state.view, -w, y);
  const ChartPixel right = toPixel(state.view, w, y);
  drawLine(state.platform->screen, left.x, rowPixel.y, right.x, rowPixel.y, kGlobeColour);
}

// Repeated addition that stops when the sum no longer moves (only at scales
// so large that the step vanishes beside the running value).
bool advance(double& value, double step) {
  const double next = value + step;
  if (next == value) return false;
  value = next;
  return true;
}

}  // namespace

void prepareRings(ProgramState& state) {
  const double scale = state.view.scale;
  const double pixels = (5.5 - 10 * std::fabs(state.saturn.earthLatitude)) / 2;
  if (pixels >= kMinChordPixels) {
    state.ringChordStep = (5.5 - 10 * std::fabs(state.saturn.earthLatitude)) / (2 * scale);
  } else {
    state.ringChordStep = kMinChordPixels / scale;  // 0.05 / scale
  }
}

SkyOffset projectRingPoint(const ProgramState& state, double x, double y) {
  // Earth-view coordinates of a ring-plane point: along the projected
  // equator y, along the projected pole -x sin B (depth x cos B, not kept).
  const double a = y;
  const double b = -x * std::sin(state.saturn.earthLatitude);
  return orientToSky(a, b, state.saturn.poleAngle, state.view.southUp != 0);
}

// r1, r2 and step carry the sign of the side: negative for the far half.
// Each chord is drawn by its own call, so that runs of x whose chords fall
// off the screen can be passed over as a whole.
void drawRingBand(ProgramState& state, double r1, double r2, double step, int colour) {
  for (double x = 0; notPassed(x, r1, step);) {
    drawInnerChord(state, x, r1, r2, colour);
    if (!advance(x, step)) break;
  }
  for (double x = r1; notPassed(x, r2, step);) {
    drawOuterChord(state, x, r2, colour);
    if (!advance(x, step)) break;
  }
}

void drawRingHalf(ProgramState& state, int side) {
  for (int band = 0; band < 3; ++band) {
    drawRingBand(state, side * kRingBandInner[band], side * kRingBandOuter[band],
                 side * state.ringChordStep, kRingBandColour[band]);
  }
}

// The globe is not turned: its long axis stays horizontal. Each line is drawn
// by its own call, so that runs of y whose rows fall off the screen can be
// passed over as a whole.
void drawGlobe(ProgramState& state) {
  const double R = kSaturnEquatorialSemiDiameter;
  const double k = kGlobeAxisRatio;
  const double s = state.view.scale;
  const double ymax = R / (kTrimFactor * k);
  const double dy = kGlobeLineSpacing / s;
  for (double y = -ymax; y <= ymax;) {
    drawGlobeLine(state, y, R, k);
    if (!advance(y, dy)) break;
  }
}
