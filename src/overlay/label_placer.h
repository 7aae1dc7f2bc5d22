// SPDX-License-Identifier: GPL-3.0-or-later
// Labels that never overlap: each one beside its marker where there is
// room, else stacked away from it with a leader line. Output pixels.
#pragma once
#include <string>
#include <vector>

#include "overlay/overlay_pieces.h"

namespace saturnchart {

struct LabelRequest {
  int moon = 0;
  LabelKind kind = LabelKind::Moon;
  std::string text;
  uint32_t rgb = 0;
  OutPoint anchor;       // the marker's centre, or the middle of an edge arrow
  double clearance = 0;  // what the anchor's ring or arrow takes around it, output pixels
};

struct LabelSurroundings {
  OutRect area;                  // every label stays inside
  std::vector<OutRect> blocked;  // never covered: rings, arrows, compass, fixed texts
  std::vector<OutRect> avoided;  // covered only when nothing better is free: Saturn's figure
};

// Places the labels in the order given; each placed label blocks the ones
// after it. A label for which no place is free is left out. textScale: the
// font's pixel size, output pixels.
std::vector<MoonLabel> placeLabels(const std::vector<LabelRequest>& requests,
                                   const LabelSurroundings& surroundings, int textScale);

}  // namespace saturnchart
