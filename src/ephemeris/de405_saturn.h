// SPDX-License-Identifier: GPL-3.0-or-later
// Saturn from JPL's DE405: the barycentre of Saturn's system, barycentric,
// ICRF axes, from the Chebyshev coefficients compiled in (data/de405). The
// table Debian ships spans JD 2436912.5 to 2473488.5 (1959 December 10 to
// 2060 January 30, TDB); outside it the caller takes another ephemeris.
#pragma once
#include "ephemeris/erfa_planets.h"

namespace saturnchart {

// First and last instant covered, Julian days TDB.
double de405FirstJd();
double de405LastJd();

// Saturn at date1 + date2 (Julian day TDB, split as ERFA does), AU and AU
// per day (DE405's own AU). False, and state untouched, outside the span.
bool de405Saturn(double date1, double date2, BodyState& state);

}  // namespace saturnchart
