// SPDX-License-Identifier: GPL-3.0-or-later
// Moon and shadow markers, their saved colours and trails.
#pragma once
#include "base/constants.h"
#include "display/chart_records.h"
#include "display/screen.h"
#include "moons/projection.h"

namespace saturnchart {

// What the markers read besides their own memory.
struct MarkerView {
  const ViewSettings& view;
  const FieldBox& box;
  const MoonTable& moonTable;
};

// The current pixels of the nine moons and shadows, then each marker drawn.
void plotMarkers(Screen& screen, MarkerState& markers, const MoonState moons[kMoonCount],
                 const MarkerView& chart);
void drawMoonMarker(Screen& screen, MoonMarkers& marker, const MoonState& moon, int colour,
                    const MarkerView& chart);
void drawShadowMarker(Screen& screen, MoonMarkers& marker, const MoonState& moon,
                      const MarkerView& chart);
void resetMarkers(MarkerState& markers);
void advanceMarkers(MarkerState& markers);

}  // namespace saturnchart
