// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay's scene taken from the program's state: each moon's place
// (its marker shown in the field box, outside the box, behind Saturn or in
// its shadow), the shadows shown on the globe, Saturn's figure, the
// orientation and the step; with the front end's view options, the whole
// scene as a front end lays it over the screen.
#pragma once
#include <limits>
#include <string>

#include "chart/chart_core.h"
#include "chart/program_state.h"
#include "overlay/overlay_scene.h"

namespace saturnchart {

// chartShown: whether the chart is on the screen (not the start dialogue).
// stars: whether the field stars are looked up (the front end shows them).
// The front end's own fields are left at their defaults.
OverlayScene chartScene(const ProgramState& state, bool chartShown, bool stars = true);

// What a front end shows of the overlay besides the chart (its keys and
// options set these).
struct OverlayView {
  bool labels = true;                                          // labels, arrows and state texts
  bool helpCard = false;                                       // the help card
  bool night = false;                                          // shades of red only
  int labelSize = 1;                                           // 1 to 3 times the usual font pixel
  bool stars = true;                                           // the field stars shown
  double starLimit = std::numeric_limits<double>::infinity();  // none fainter (V)
  bool realTime = false;      // the chart's instant follows the system clock
  double stepsPerSecond = 0;  // the front end's pace; 0 unpaced, -1 none
  std::string keyHint;        // the front end's own keys in a word ("F1 help")
};

// The overlay's scene of the chart as the core has it now, with the front
// end's view (no message: a front end adds its own notes).
OverlayScene overlayScene(const ChartCore& core, const OverlayView& view);

}  // namespace saturnchart
