#include "app/eyepiece_command.h"

#include <optional>

#include "app/chart_drawing.h"
#include "display/eyepiece_view.h"

namespace saturnchart {

void eyepieceView(ProgramState& state) {
  Screen& screen = screenOf(state);
  const EyepieceList& list = state.eyepieces;
  // The eyepiece last refused, while its message stands in the side column.
  std::optional<int> refused;
  for (;;) {
    if (refused) {
      writeEyepieceRefusal(screen, list, *refused);
    } else {
      writeEyepieceMenu(screen, list);  // over itself when shown again
    }
    const int key = waitKey(*state.platform);
    if (key == kKeyEscape) {
      clearSideColumn(state);
      printStatusLine(state);
      printLegend(state);
      printKeyList(state);
      return;
    }
    const int i = eyepieceIndexOfKey(key);
    if (i < 0 || i >= list.count) continue;
    const EyepieceChoice choice = eyepieceChoice(list, i, state.saturn.distance);
    // An eyepiece that cannot be used leaves scale, grid and picture as they
    // are: a message in the side column, and the menu again.
    if (!choice.usable) {
      refused = i;
      continue;
    }
    state.view.grid = false;
    state.view.scale = choice.scale;
    drawFullFrame(state);
    resetMarkers(state);
    printStatusLine(state);
    printLegend(state);
    printKeyList(state);  // cursor now at row 19, column 1
    writeEyepieceReadout(screen, list, i, choice, state.view);
    return;
  }
}

}  // namespace saturnchart
