// SPDX-License-Identifier: GPL-3.0-or-later
// Whether Saturn can be seen from the observer's site: its centre at least
// a given altitude up while the Sun's centre is at most a given altitude.
#pragma once
#include <string>

#include "ephemeris/site_altitudes.h"

namespace saturnchart {

struct VisibilityLimits {
  double minAltitude = 10;  // degrees: Saturn at least this high
  double sunBelow = -6;     // degrees: the Sun at most this high
};

// Saturn seen with these altitudes?
bool seenWith(const SiteAltitudes& altitudes, const VisibilityLimits& limits);

// Is Saturn seen at some instant from fromJd to toJd (Julian days, UT,
// fromJd <= toJd)? The ends count. Between instants the altitudes are
// bounded by kAltitudeRateBound, which rules out most of a stretch at once;
// what is left is halved until an instant where Saturn is seen turns up, or
// the pieces are a second long (a stretch in which it is seen for under a
// second may be missed). from and to are the altitudes at the two ends.
bool seenDuring(double fromJd, double toJd, const SiteAltitudes& from, const SiteAltitudes& to,
                const ObserverSite& site, const VisibilityLimits& limits, EphemerisCache* cache);

// An altitude in degrees as the tables write it: two decimals, no "-0.00".
std::string altitudeText(double degrees);

}  // namespace saturnchart
