// SPDX-License-Identifier: GPL-3.0-or-later
// The display's drawing calls on the records of the program state: the full
// frame, grid, markers and the text around the chart, each drawing on the
// state's screen from the records it reads.
#pragma once
#include "chart/program_state.h"
#include "display/frame.h"
#include "display/markers.h"
#include "display/status_lines.h"

namespace saturnchart {

inline Screen& screenOf(ProgramState& state) { return state.platform->screen; }

inline void drawFullFrame(ProgramState& state) {
  drawFullFrame(screenOf(state), state.view, state.saturn, state.box);
}
inline void drawGridLines(ProgramState& state) { drawGridLines(screenOf(state), state.box); }

inline MarkerView markerView(const ProgramState& state) {
  return MarkerView{state.view, state.box, state.moonTable};
}
inline void plotMarkers(ProgramState& state) {
  plotMarkers(screenOf(state), state.markers, state.moons, markerView(state));
}
inline void resetMarkers(ProgramState& state) { resetMarkers(state.markers); }
inline void advanceMarkers(ProgramState& state) { advanceMarkers(state.markers); }

inline void printStatusLine(ProgramState& state) {
  printStatusLine(screenOf(state), state.date, state.view, state.saturn);
}
inline void printLegend(ProgramState& state) {
  printLegend(screenOf(state), state.moonTable, state.saturn);
}
inline void printKeyList(ProgramState& state) { printKeyList(screenOf(state)); }
inline void clearSideColumn(ProgramState& state) { clearSideColumn(screenOf(state)); }

}  // namespace saturnchart
