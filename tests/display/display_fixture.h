// SPDX-License-Identifier: GPL-3.0-or-later
// Headless fixture for the display tests: the records a chart is drawn
// from, as the program holds them after start-up, and the drawing calls on
// them under the names the program uses.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar.h"
#include "common/drawn_chart.h"
#include "common/screen_counts.h"
#include "display/chart_records.h"
#include "display/frame.h"
#include "display/globe_rings.h"
#include "display/markers.h"
#include "display/screen.h"
#include "display/status_lines.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/saturn_geometry.h"
#include "moons/projection.h"

namespace saturnchart {

// The display's records, named as in the program state.
struct ChartRecords {
  Screen screen;
  CivilDate date;
  ViewSettings view;
  FieldBox box;
  PlanetPositions planets;
  SaturnState saturn;
  MoonState moons[kMoonCount];
  MarkerState markers;
  MoonTable moonTable = kMoonTable;
  double ringChordStep = 0;  // arc seconds at unit distance, after prepareRings
};

inline RingDrawing ringDrawing(const ChartRecords& s) {
  return RingDrawing{s.view, s.saturn, s.ringChordStep};
}
inline MarkerView markerView(const ChartRecords& s) {
  return MarkerView{s.view, s.box, s.moonTable};
}
inline void prepareRings(ChartRecords& s) { s.ringChordStep = ringChordStep(s.view, s.saturn); }
inline void drawRingHalf(ChartRecords& s, int side) {
  drawRingHalf(s.screen, ringDrawing(s), side);
}
inline void drawGlobe(ChartRecords& s) { drawGlobe(s.screen, ringDrawing(s)); }
inline SkyOffset projectRingPoint(const ChartRecords& s, double x, double y) {
  return projectRingPoint(ringDrawing(s), x, y);
}
inline void drawFullFrame(ChartRecords& s) { drawFullFrame(s.screen, s.view, s.saturn, s.box); }
inline void drawBoxAndTicks(ChartRecords& s) { drawBoxAndTicks(s.screen, s.box); }
inline void drawGridLines(ChartRecords& s) { drawGridLines(s.screen, s.box); }
inline void plotMarkers(ChartRecords& s) {
  plotMarkers(s.screen, s.markers, s.moons, markerView(s));
}
inline void drawMoonMarker(ChartRecords& s, int m) {
  drawMoonMarker(s.screen, s.markers.moon[m], s.moons[m], s.moonTable.colour[m], markerView(s));
}
inline void drawShadowMarker(ChartRecords& s, int m) {
  drawShadowMarker(s.screen, s.markers.moon[m], s.moons[m], markerView(s));
}
inline void resetMarkers(ChartRecords& s) { resetMarkers(s.markers); }
inline void advanceMarkers(ChartRecords& s) { advanceMarkers(s.markers); }
inline void printStatusLine(ChartRecords& s) {
  printStatusLine(s.screen, s.date, s.view, s.saturn);
}
inline void printLegend(ChartRecords& s) { printLegend(s.screen, s.moonTable, s.saturn); }
inline void printKeyList(ChartRecords& s) { printKeyList(s.screen); }
inline void clearSideColumn(ChartRecords& s) { clearSideColumn(s.screen); }

class DisplayTest : public ::testing::Test {
 protected:
  DisplayTest() { setUpDrawnChart(state.view, state.saturn); }

  Screen& screen() { return state.screen; }
  int pixel(int x, int y) { return readPixel(state.screen, x, y); }
  std::string row(int r) { return std::string(textRow(state.screen, r)); }
  // Number of pixels of this colour in the rectangle, edges included.
  int count(int colour, int x0 = 0, int y0 = 0, int x1 = kScreenWidth - 1,
            int y1 = kScreenHeight - 1) {
    return countPixels(state.screen, colour, x0, y0, x1, y1);
  }

  ChartRecords state;
};

}  // namespace saturnchart
