// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/step_altitudes.h"

#include <cmath>

namespace saturnchart {

void computeStepAltitudes(ProgramState& state) {
  state.altitudesKnown = false;
  if (!state.siteGiven || !state.altitudesWanted || !siteAltitudesHold(state.julianDay)) return;
  // The Earth, Sun and Saturn at the cache's nodes serve many steps, as
  // they serve the accurate model's.
  const SiteAltitudes altitudes = siteAltitudes(state.julianDay, state.site, &state.ephemerisCache);
  if (!std::isfinite(altitudes.saturn) || !std::isfinite(altitudes.sun)) return;
  state.altitudes = altitudes;
  state.altitudesKnown = true;
}

}  // namespace saturnchart
