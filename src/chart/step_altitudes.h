// SPDX-License-Identifier: GPL-3.0-or-later
// Saturn's and the Sun's altitudes above the observer's site at the step's
// instant, kept in the state for the overlay.
#pragma once
#include "chart/program_state.h"

namespace saturnchart {

// With a site, state.altitudes at state.julianDay (UT), through the state's
// EphemerisCache, and altitudesKnown when the instant lies in the years the
// ephemeris holds for them (siteAltitudesHold) and both are numbers; without
// one, or when no overlay wants them (altitudesWanted), altitudesKnown false.
void computeStepAltitudes(ProgramState& state);

}  // namespace saturnchart
