// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/key_commands.h"

#include <cmath>

#include "chart/chart_drawing.h"

namespace saturnchart {

void commandRedraw(ProgramState& state) {
  drawFullFrame(state);
  if (state.view.grid) drawGridLines(state);
  printStatusLine(state);
  printLegend(state);
  printKeyList(state);
}

namespace {

// M, Z and R: the new scale, the marker memory forgotten, the redraw.
void rescale(ProgramState& state, double scale) {
  state.view.scale = scale;
  resetMarkers(state);
  commandRedraw(state);
}

// M, Z, F and S have no limit of their own. Only a halving or doubling that
// would leave the range of normal doubles (0 or infinity, after about a
// thousand presses, from which Z, M, F or S could not lead back) is not
// taken: the key then does nothing.

KeyOutcome zoomOut(ProgramState& state) {
  if (std::isnormal(state.view.scale / 2)) rescale(state, state.view.scale / 2);
  return KeyOutcome::Continue;
}

KeyOutcome zoomIn(ProgramState& state) {
  if (std::isfinite(state.view.scale * 2)) rescale(state, state.view.scale * 2);
  return KeyOutcome::Continue;
}

KeyOutcome resetScale(ProgramState& state) {
  rescale(state, kInitialScale);
  return KeyOutcome::Continue;
}

KeyOutcome eyepiece(ProgramState& state) {
  clearSideColumn(state);
  return KeyOutcome::Eyepiece;
}

KeyOutcome grid(ProgramState& state) {
  if (state.view.grid) {
    state.view.grid = false;
    commandRedraw(state);
  } else {
    state.view.grid = true;
    drawGridLines(state);
  }
  return KeyOutcome::Continue;
}

KeyOutcome newDate(ProgramState&) { return KeyOutcome::NewDate; }

KeyOutcome backwards(ProgramState& state) {
  state.clock.step = -state.clock.step;
  return KeyOutcome::Continue;
}

KeyOutcome trails(ProgramState& state) {
  state.view.trails = !state.view.trails;
  return KeyOutcome::Continue;
}

KeyOutcome faster(ProgramState& state) {
  if (std::isfinite(state.clock.step * 2)) state.clock.step = state.clock.step * 2;
  return KeyOutcome::Continue;
}

KeyOutcome slower(ProgramState& state) {
  if (std::isnormal(state.clock.step / 2)) state.clock.step = state.clock.step / 2;
  return KeyOutcome::Continue;
}

}  // namespace

const std::vector<ChartKey>& chartKeys() {
  static const std::vector<ChartKey> keys = {
      {kKeyEscape, newDate, true, "ESC  a new date (the start dialogue)"},
      {'B', backwards, true, "B    time runs backwards; again: forwards"},
      {'F', faster, true, "F    faster: twice the step"},
      {'S', slower, true, "S    slower: half the step"},
      {'Z', zoomIn, false, "Z    zoom in              M  zoom out"},
      {'M', zoomOut, false, nullptr},
      {'R', resetScale, false, "R    resets the scale"},
      {'T', trails, false, "T    moon trails on and off"},
      {'G', grid, false, "G    grid on and off"},
      {'E', eyepiece, false, "E    eyepiece view"},
  };
  return keys;
}

const ChartKey* findChartKey(int code) {
  const int upper = code >= 'a' && code <= 'z' ? code - ('a' - 'A') : code;
  for (const ChartKey& key : chartKeys())
    if (key.code == upper) return &key;
  return nullptr;
}

KeyOutcome handleKey(ProgramState& state, int key) {
  const ChartKey* row = findChartKey(key);
  // Any other key pauses: the next key of any kind ends it and is not
  // carried out.
  return row ? row->action(state) : KeyOutcome::Pause;
}

}  // namespace saturnchart
