// SPDX-License-Identifier: GPL-3.0-or-later
// Moon and shadow markers: one pixel each, the colour underneath saved and
// given back at the next step unless trails are on. A marker that is not
// shown is parked at the pixel (0, 0).
#include "display/markers.h"

#include "display/frame.h"
#include "display/screen.h"

namespace saturnchart {

namespace {

constexpr PixelPosition kParked{0, 0};

// A chart pixel in the 16-bit marker memory. A pixel beyond the 16-bit
// range counts as outside the box: it is kept as the parked pixel, which
// the box test then parks anyway.
PixelPosition markerPixel(const ChartPixel& pixel) {
  if (!pixel.inRange) return kParked;
  return PixelPosition{static_cast<int16_t>(pixel.x), static_cast<int16_t>(pixel.y)};
}

// The box edges count as inside.
bool outsideBox(const FieldBox& box, const PixelPosition& p) {
  return p.x < box.left || p.x > box.right || p.y < box.top || p.y > box.bottom;
}

}  // namespace

void plotMarkers(Screen& screen, MarkerState& markers, const MoonState moons[kMoonCount],
                 const MarkerView& chart) {
  // A marker the flags park (a hidden moon, a shadow off the globe) needs
  // no pixel: the drawing parks it whatever it is.
  for (int m = 0; m < kMoonCount; ++m) {
    const MoonState& moon = moons[m];
    MoonMarkers& marker = markers.moon[m];
    marker.moonCur = moon.occulted == 1 || moon.eclipsed == 1
                         ? kParked
                         : markerPixel(toPixel(chart.view, moon.moonU, moon.moonV));
    marker.shadowCur = moon.shadowOnGlobe == 0
                           ? kParked
                           : markerPixel(toPixel(chart.view, moon.shadowU, moon.shadowV));
  }
  for (int m = 0; m < kMoonCount; ++m) {
    drawMoonMarker(screen, markers.moon[m], moons[m], chart.moonTable.colour[m], chart);
    drawShadowMarker(screen, markers.moon[m], moons[m], chart);
  }
}

void drawMoonMarker(Screen& screen, MoonMarkers& marker, const MoonState& moon, int colour,
                    const MarkerView& chart) {
  if (moon.occulted == 1) marker.moonCur = kParked;
  if (moon.eclipsed == 1) marker.moonCur = kParked;
  if (!chart.view.trails) setPixel(screen, marker.moonPrev.x, marker.moonPrev.y, marker.underMoon);
  if (outsideBox(chart.box, marker.moonCur)) marker.moonCur = kParked;
  marker.underMoon = static_cast<int16_t>(readPixel(screen, marker.moonCur.x, marker.moonCur.y));
  setPixel(screen, marker.moonCur.x, marker.moonCur.y, colour);
}

void drawShadowMarker(Screen& screen, MoonMarkers& marker, const MoonState& moon,
                      const MarkerView& chart) {
  if (moon.shadowOnGlobe == 0) marker.shadowCur = kParked;
  if (!chart.view.trails)
    setPixel(screen, marker.shadowPrev.x, marker.shadowPrev.y, marker.underShadow);
  if (outsideBox(chart.box, marker.shadowCur)) marker.shadowCur = kParked;
  marker.underShadow =
      static_cast<int16_t>(readPixel(screen, marker.shadowCur.x, marker.shadowCur.y));
  // Hidden on the moon's own pixel and on the whole diagonal through it from
  // lower left to upper right: the sums of the differences are compared. The
  // colour just saved belongs to the unparked pixel.
  const int dx = marker.shadowCur.x - marker.moonCur.x;
  const int dy = marker.shadowCur.y - marker.moonCur.y;
  if (dx + dy == 0) marker.shadowCur = kParked;
  setPixel(screen, marker.shadowCur.x, marker.shadowCur.y, marker.shadowColour);
}

// Also clears the shadow entries, so that no dot of the old picture is given
// back on the fresh frame.
void resetMarkers(MarkerState& markers) {
  for (MoonMarkers& marker : markers.moon) {
    marker.moonPrev = kParked;
    marker.underMoon = 0;
    marker.shadowPrev = kParked;
    marker.underShadow = 0;
  }
}

void advanceMarkers(MarkerState& markers) {
  for (MoonMarkers& marker : markers.moon) {
    marker.moonPrev = marker.moonCur;
    marker.shadowPrev = marker.shadowCur;
  }
}

}  // namespace saturnchart
