// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "base/constants.h"
#include "moons/projection.h"

namespace saturnchart {

// The bounds check on x keeps the square root's argument from going negative. The outline itself
// counts as outside, since at full width halfHeight is 0.
bool insideGlobeEllipse(double x, double y) {
  if (std::fabs(x) > kSaturnEquatorialSemiDiameter) return false;
  const double r = x / kSaturnEquatorialSemiDiameter;
  const double halfHeight = std::sqrt(1 - r * r) * kSaturnPolarSemiDiameter;
  return std::fabs(y) < halfHeight;
}

void updateEventStates(MoonState& state) {
  const bool acrossGlobeFromSun = insideGlobeEllipse(state.sunX, state.sunY);
  state.occulted =
      (state.depth < 0 && insideGlobeEllipse(state.equatorOffset, state.poleOffset)) ? 1 : 0;
  // The sign of sunDepth splits one disc test, so eclipsed and shadowOnGlobe exclude each other.
  state.eclipsed = (state.sunDepth <= 0 && acrossGlobeFromSun) ? 1 : 0;
  state.shadowOnGlobe = (state.sunDepth > 0 && acrossGlobeFromSun) ? 1 : 0;
}

}  // namespace saturnchart
