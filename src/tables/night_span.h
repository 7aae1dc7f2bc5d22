// SPDX-License-Identifier: GPL-3.0-or-later
// One night at a site: from dusk to dawn, the Sun's centre below a given
// altitude, for the night that starts on the evening of a date.
#pragma once
#include "calendar/time_zones.h"
#include "ephemeris/site_altitudes.h"

namespace saturnchart {

struct NightSpan {
  double duskJd = 0, dawnJd = 0;  // Julian days (UT), to the second
  bool dark = true;         // false: the Sun stayed above the limit; the span is 18 h to 6 h local
  bool darkAtNoon = false;  // the Sun already at or below the limit at noon: no dusk
  bool darkTillNoon = false;  // the Sun not above it again within the day: no dawn
};

// The night after local noon of the date (year, month, day, in the zone when
// zone is non-null, else UT) at the site: dusk, the first instant after noon
// with the Sun at sunBelow degrees or lower, and dawn, the first after it
// with the Sun higher again (within a day of noon; where the Sun does not
// rise again, noon of the next day). Each found to the second.
NightSpan nightSpan(double year, double month, double day, const TimeZone* zone,
                    const ObserverSite& site, double sunBelow);

}  // namespace saturnchart
