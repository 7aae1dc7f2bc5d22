// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay's scene taken from the program's state: each moon's place
// (its marker shown in the field box, outside the box, behind Saturn or in
// its shadow), the shadows shown on the globe, Saturn's figure, the
// orientation and the step. The front end's own fields are left at their
// defaults.
#pragma once
#include "chart/program_state.h"
#include "overlay/overlay_scene.h"

namespace saturnchart {

// chartShown: whether the chart is on the screen (not the start dialogue).
// stars: whether the field stars are looked up (the front end shows them).
OverlayScene chartScene(const ProgramState& state, bool chartShown, bool stars = true);

}  // namespace saturnchart
