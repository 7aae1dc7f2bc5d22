// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/program_state.h"

#include "display/chart_records.h"

namespace saturnchart {

void initProgramState(ProgramState& state, Platform& platform) {
  state = ProgramState{};
  state.platform = &platform;
  // Scale at start; the other view settings are set by every start dialogue.
  state.view.scale = kInitialScale;
  state.view.grid = false;
  state.box = FieldBox{};
  state.moonTable = kMoonTable;
  for (MoonMarkers& marker : state.markers.moon) marker.shadowColour = 0;
}

}  // namespace saturnchart
