// SPDX-License-Identifier: GPL-3.0-or-later
// Screen layout: offsets to pixels, the full frame, the field box with its
// ticks, and the grid lines.
#include "display/frame.h"

#include <cmath>
#include <cstdint>

#include "display/globe_rings.h"
#include "display/screen.h"

namespace saturnchart {

namespace {

// Pixel coordinates kept beyond the 16-bit range are held to this size, far
// outside the screen, so that a line between such points still falls off
// screen on the right side; no drawing reaches it at a sound scale.
constexpr double kPixelLimit = 4503599627370496.0;  // 2^52

bool inInt16(double p) { return p >= -32768.0 && p <= 32767.0; }

// Nearest whole number, halves to the even neighbour: what std::nearbyint
// gives under the default rounding mode, without the library call. Below
// 2^52 adding and taking away 2^52 leaves p rounded to a whole number; from
// 2^52 on every double is whole already.
double roundHalfEven(double p) {
  constexpr double kTwo52 = 4503599627370496.0;
  if (!(std::fabs(p) < kTwo52)) return p;  // whole, infinite or NaN
  return p >= 0 ? (p + kTwo52) - kTwo52 : (p - kTwo52) + kTwo52;
}

int64_t toLongPixel(double p) {
  if (std::isnan(p)) return 0;
  if (p > kPixelLimit) return static_cast<int64_t>(kPixelLimit);
  if (p < -kPixelLimit) return -static_cast<int64_t>(kPixelLimit);
  return static_cast<int64_t>(p);
}

}  // namespace

// Rounding is to the nearest whole pixel with halves to the even neighbour
// (416.5 -> 416, 417.5 -> 418).
// The result keeps the full coordinate; inRange is false when either one lies
// beyond -32768..32767, and such a marker counts as outside the box.
// With the mirror view, x = centreX - u * scale: the offset mirrored about
// Saturn's centre.
ChartPixel toPixel(const ViewSettings& view, double u, double v) {
  const double x = view.mirror ? roundHalfEven(view.centreX - u * view.scale)
                               : roundHalfEven(view.centreX + u * view.scale);
  const double y = roundHalfEven(view.centreY - v * view.scale * view.verticalFactor);
  ChartPixel pixel;
  pixel.x = toLongPixel(x);
  pixel.y = toLongPixel(y);
  pixel.inRange = inInt16(x) && inInt16(y);
  return pixel;
}

void drawFullFrame(Screen& screen, const ViewSettings& view, const SaturnState& saturn,
                   const FieldBox& box) {
  clearScreen(screen);
  const double chordStep = ringChordStep(view, saturn);
  if (view.mirror) {
    // Mirrored left-right, the rings turned through theta are the rings
    // turned through -theta (the ring figure is symmetric along the projected
    // equator), and the globe is symmetric: draw them unmirrored with the
    // pole angle negated.
    ViewSettings unmirrored = view;
    unmirrored.mirror = false;
    SaturnState turned = saturn;
    turned.poleAngle = -saturn.poleAngle;
    drawRingsAndGlobe(screen, RingDrawing{unmirrored, turned, chordStep});
  } else {
    // far half of the rings, globe, near half
    drawRingsAndGlobe(screen, RingDrawing{view, saturn, chordStep});
  }
  drawBoxAndTicks(screen, box);
}

void drawBoxAndTicks(Screen& screen, const FieldBox& box) {
  constexpr int kColour = 8;
  drawLine(screen, box.left, box.top, box.right, box.top, kColour);
  drawLine(screen, box.right, box.top, box.right, box.bottom, kColour);
  drawLine(screen, box.right, box.bottom, box.left, box.bottom, kColour);
  drawLine(screen, box.left, box.bottom, box.left, box.top, kColour);
  for (int16_t x : box.tickX) {
    setPixel(screen, x, box.top + 1, kColour);
    setPixel(screen, x, box.bottom - 1, kColour);
  }
  for (int16_t y : box.tickY) {
    setPixel(screen, box.left + 1, y, kColour);
    setPixel(screen, box.right - 1, y, kColour);
  }
}

void drawGridLines(Screen& screen, const FieldBox& box) {
  constexpr int kColour = 8;
  for (int16_t x : box.tickX) drawLine(screen, x, box.top, x, box.bottom, kColour);
  for (int16_t y : box.tickY) drawLine(screen, box.left, y, box.right, y, kColour);
}

}  // namespace saturnchart
