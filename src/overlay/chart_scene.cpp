// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/chart_scene.h"

#include <algorithm>
#include <cmath>

#include "display/frame.h"
#include "display/status_lines.h"
#include "overlay/help_card.h"
#include "overlay/local_clock.h"
#include "overlay/scene_stars.h"

namespace saturnchart {

namespace {

// A marker that is not shown is parked at the pixel (0, 0), outside the box.
bool parked(const PixelPosition& p) { return p.x == 0 && p.y == 0; }

// Bounds of the globe and rings in emulated pixels: the rings' outer edge
// is an ellipse of semi-axes R and R |sin B| turned by the pole angle, the
// globe an upright ellipse.
ScreenRect saturnFigure(const ProgramState& state) {
  const double s = state.view.scale;
  const double ring = kRingBandOuter[2] * s;
  const double sinB = std::sin(state.saturn.earthLatitude);
  const double c = std::cos(state.saturn.poleAngle), n = std::sin(state.saturn.poleAngle);
  const double halfWidth =
      std::max(ring * std::sqrt(c * c + sinB * sinB * n * n), kSaturnEquatorialSemiDiameter * s);
  const double halfHeight =
      std::max(ring * std::sqrt(n * n + sinB * sinB * c * c),
               kSaturnEquatorialSemiDiameter / kGlobeAxisRatio * s * state.view.verticalFactor);
  // Held to a little beyond the screen: at a large scale the figure covers it.
  auto clampX = [](double x) { return int(std::clamp(x, -1.0, double(kScreenWidth))); };
  auto clampY = [](double y) { return int(std::clamp(y, -1.0, double(kScreenHeight))); };
  ScreenRect r;
  r.left = clampX(std::floor(state.view.centreX - halfWidth));
  r.right = clampX(std::ceil(state.view.centreX + halfWidth));
  r.top = clampY(std::floor(state.view.centreY - halfHeight));
  r.bottom = clampY(std::ceil(state.view.centreY + halfHeight));
  return r;
}

}  // namespace

OverlayScene chartScene(const ProgramState& state, bool chartShown, bool stars) {
  OverlayScene scene;
  scene.chartShown = chartShown;
  const ViewSettings& view = state.view;
  scene.centreX = view.centreX;
  scene.centreY = view.centreY;
  scene.field = ScreenRect{state.box.left, state.box.top, state.box.right, state.box.bottom};
  scene.saturnFigure = saturnFigure(state);
  scene.southUp = view.southUp != 0;
  scene.mirrored = view.mirror != 0;
  scene.stepSeconds = state.clock.step * kSecondsPerCentury;
  if (chartShown && state.altitudesKnown) {
    scene.altitudesShown = true;
    scene.saturnAltitudeDeg = state.altitudes.saturn;
    scene.sunAltitudeDeg = state.altitudes.sun;
    scene.zenithAngleDeg = state.altitudes.saturnParallacticAngle;
  }
  scene.modelName = state.model == ModelChoice::Tass ? "TASS 1.7" : "built-in model";
  if (state.zoneGiven && chartShown) scene.localTime = localClockText(state.julianDay, state.zone);
  // The emulated screen takes its event flags from the third step on; the
  // overlay tells from the first what the geometry of the present instant
  // says (the same flags once the screen has them).
  const bool screenFlags = state.clock.stepCount >= 3;
  for (int m = 0; m < kMoonCount; ++m) {
    MoonState moon = state.moons[m];
    updateEventStates(moon);
    const MoonMarkers& marker = state.markers.moon[m];
    SceneMoon& out = scene.moons[size_t(m)];
    out.name = moonName(m);
    out.rgb = kPalette[state.moonTable.colour[m] & 15];
    // Where it is, as the marker's pixel would be before rounding.
    const double u = view.mirror != 0 ? -moon.moonU : moon.moonU;
    out.x = view.centreX + u * view.scale;
    out.y = view.centreY - moon.moonV * view.scale * view.verticalFactor;
    out.magnitude = state.moonTable.magnitude[m] + state.saturn.magnitudeOffset;
    out.distanceArcsec =
        state.saturn.distance > 0 ? std::hypot(moon.moonU, moon.moonV) / state.saturn.distance : 0;
    if (state.saturn.distance > 0) {
      const double turn = view.southUp != 0 ? -1 : 1;  // the offsets are negated south up
      out.westArcsec = turn * moon.moonU / state.saturn.distance;
      out.northArcsec = turn * moon.moonV / state.saturn.distance;
    }
    if (moon.occulted == 1) {
      out.place = MoonPlace::Behind;
    } else if (moon.eclipsed == 1) {
      out.place = MoonPlace::InShadow;
    } else if (!parked(marker.moonCur)) {
      out.place = MoonPlace::Shown;
      out.markerX = marker.moonCur.x;
      out.markerY = marker.moonCur.y;
    } else {
      out.place = MoonPlace::Outside;
    }
    if (!parked(marker.shadowCur)) {
      out.shadowShown = true;
      out.shadowX = marker.shadowCur.x;
      out.shadowY = marker.shadowCur.y;
    } else if (!screenFlags && moon.shadowOnGlobe == 1) {
      // Before the screen draws shadows: the shadow's pixel, where it lies in the box.
      const ChartPixel p = toPixel(view, moon.shadowU, moon.shadowV);
      if (p.inRange && p.x >= state.box.left && p.x <= state.box.right && p.y >= state.box.top &&
          p.y <= state.box.bottom) {
        out.shadowShown = true;
        out.shadowX = int(p.x);
        out.shadowY = int(p.y);
      }
    }
  }
  if (chartShown && stars) addSceneStars(state, scene);
  return scene;
}

OverlayScene overlayScene(const ChartCore& core, const OverlayView& view) {
  OverlayScene scene = chartScene(core.state(), core.chartShown(), view.stars);
  scene.paused = core.paused();
  scene.labels = view.labels;
  scene.stepsPerSecond = view.stepsPerSecond;
  scene.realTime = view.realTime;
  scene.starsShown = view.stars;
  scene.starLimit = view.starLimit;
  if (view.helpCard) scene.helpCard = windowHelpCard();
  scene.night = view.night;
  scene.labelSize = view.labelSize;
  scene.keyHint = view.keyHint;
  return scene;
}

}  // namespace saturnchart
