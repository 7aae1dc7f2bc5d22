// SPDX-License-Identifier: GPL-3.0-or-later
// The evening at an observer's site: the instant the Sun's centre sinks
// through a given altitude (-6 degrees: the end of civil twilight), from
// the topocentric altitudes of site_altitudes.h (no refraction).
#pragma once
#include "ephemeris/site_altitudes.h"

namespace saturnchart {

// The first instant in fromJd .. toJd (Julian days, UT, fromJd < toJd) at
// which the Sun's centre sinks through altitude (degrees): above it just
// before, at or below it from then on; to about a second. NaN when it does
// not sink through it in the span. The span is looked at every 10 minutes,
// so a dip below the altitude shorter than that (near the poles) may be
// missed.
double sunSinksThrough(double fromJd, double toJd, double altitude, const ObserverSite& site,
                       EphemerisCache* cache);

// Tonight's evening at nowJd (Julian day, UT): when the Sun is above
// altitude, the next instant it sinks through it (within a day and a
// half); when it is at or below it, the instant it sank through it at the
// start of the night under way (within the last day). NaN when there is
// none (the Sun stays above or below the altitude, as in polar summer or
// winter).
double eveningAt(double nowJd, double altitude, const ObserverSite& site, EphemerisCache* cache);

}  // namespace saturnchart
