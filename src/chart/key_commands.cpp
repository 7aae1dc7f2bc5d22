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

}  // namespace

KeyOutcome handleKey(ProgramState& state, int key) {
  switch (key) {
    // M, Z, F and S have no limit of their own. Only a halving or doubling
    // that would leave the range of normal doubles (0 or infinity, after
    // about a thousand presses, from which Z, M, F or S could not lead back)
    // is not taken: the key then does nothing.
    case 'M':
    case 'm':
      if (std::isnormal(state.view.scale / 2)) rescale(state, state.view.scale / 2);
      break;
    case 'Z':
    case 'z':
      if (std::isfinite(state.view.scale * 2)) rescale(state, state.view.scale * 2);
      break;
    case 'R':
    case 'r':
      rescale(state, kInitialScale);
      break;
    case 'E':
    case 'e':
      clearSideColumn(state);
      return KeyOutcome::Eyepiece;
    case 'G':
    case 'g':
      if (state.view.grid) {
        state.view.grid = false;
        commandRedraw(state);
      } else {
        state.view.grid = true;
        drawGridLines(state);
      }
      break;
    case kKeyEscape:
      return KeyOutcome::NewDate;
    case 'B':
    case 'b':
      state.clock.step = -state.clock.step;
      break;
    case 'T':
    case 't':
      state.view.trails = !state.view.trails;
      break;
    case 'F':
    case 'f':
      if (std::isfinite(state.clock.step * 2)) state.clock.step = state.clock.step * 2;
      break;
    case 'S':
    case 's':
      if (std::isnormal(state.clock.step / 2)) state.clock.step = state.clock.step / 2;
      break;
    default:
      // Pause: the next key of any kind ends it and is not carried out.
      return KeyOutcome::Pause;
  }
  return KeyOutcome::Continue;
}

}  // namespace saturnchart
