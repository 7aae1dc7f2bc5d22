#include "app/program_state.h"

#include "display/status_lines.h"

void initProgramState(ProgramState& state, Platform& platform) {
  state = ProgramState{};
  state.platform = &platform;
  // Scale at start; the other view settings are set by every start dialogue.
  state.view.scale = kInitialScale;
  state.view.grid = 0;
  state.box = FieldBox{};
  state.moonTable = kMoonTable;
  for (MoonMarkers& marker : state.markers.moon) marker.shadowColour = 0;
}
