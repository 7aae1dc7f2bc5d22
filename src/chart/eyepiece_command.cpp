// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/eyepiece_command.h"

#include "chart/chart_drawing.h"
#include "display/eyepiece_view.h"

namespace saturnchart {

void EyepieceMenu::open(ProgramState& state) {
  refused_ = -1;
  show(state);
}

void EyepieceMenu::show(ProgramState& state) {
  if (refused_ >= 0) {
    writeEyepieceRefusal(screenOf(state), state.eyepieces, refused_);
  } else {
    writeEyepieceMenu(screenOf(state), state.eyepieces);  // over itself when shown again
  }
}

bool EyepieceMenu::feed(ProgramState& state, int key) {
  const EyepieceList& list = state.eyepieces;
  if (key == kKeyEscape) {
    clearSideColumn(state);
    printStatusLine(state);
    printLegend(state);
    printKeyList(state);
    return true;
  }
  const int i = eyepieceIndexOfKey(key);
  if (i >= 0 && i < list.count) {
    const EyepieceChoice choice = eyepieceChoice(list, i, state.saturn.distance);
    if (choice.usable) {
      state.view.grid = false;
      state.view.scale = choice.scale;
      state.eyepieceFieldArcsec = choice.trueFieldArcsec;
      state.eyepieceScale = choice.scale;
      drawFullFrame(state);
      resetMarkers(state);
      printStatusLine(state);
      printLegend(state);
      printKeyList(state);  // cursor now at row 19, column 1
      writeEyepieceReadout(screenOf(state), list, i, choice, state.view);
      return true;
    }
    // An eyepiece that cannot be used leaves scale, grid and picture as they
    // are: a message in the side column, and the menu again.
    refused_ = i;
  }
  show(state);
  return false;
}

}  // namespace saturnchart
