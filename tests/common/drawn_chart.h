// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: the view and Saturn that a start dialogue and a full step
// leave, for tests that draw without running the program.
#pragma once
#include "display/chart_records.h"
#include "ephemeris/saturn_geometry.h"

namespace saturnchart {

// Centre (416, 240), and a Saturn 9 AU away with the rings open by 0.3 rad
// and the pole straight up.
inline void setUpDrawnChart(ViewSettings& view, SaturnState& saturn) {
  view.centreX = 416;
  view.centreY = 240;
  view.verticalFactor = 1;
  saturn.distance = 9;
  saturn.earthLatitude = 0.3;
  saturn.poleAngle = 0;
}

}  // namespace saturnchart
