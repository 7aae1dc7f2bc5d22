// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/evening_twilight.h"

#include <cmath>
#include <limits>

namespace saturnchart {

namespace {

constexpr double kScanDays = 10.0 / 1440;  // the span is looked at every 10 minutes
constexpr double kSecondDays = 1.0 / 86400;

double sunAltitude(double jd, const ObserverSite& site, EphemerisCache* cache) {
  return siteAltitudes(jd, site, cache).sun;
}

// The instant in (above, below] where the altitude comes down to the level,
// by halving: the Sun is above the level at `above` and at or below it at
// `below` (above < below).
double sinkingIn(double above, double below, double altitude, const ObserverSite& site,
                 EphemerisCache* cache) {
  while (below - above > kSecondDays) {
    const double middle = 0.5 * (above + below);
    if (sunAltitude(middle, site, cache) > altitude)
      above = middle;
    else
      below = middle;
  }
  return below;
}

// The first (last false) or last (last true) sinking in the span.
double findSinking(double fromJd, double toJd, double altitude, const ObserverSite& site,
                   EphemerisCache* cache, bool last) {
  double found = std::numeric_limits<double>::quiet_NaN();
  double before = fromJd;
  double altitudeBefore = sunAltitude(before, site, cache);
  while (before < toJd) {
    const double after = std::fmin(before + kScanDays, toJd);
    const double altitudeAfter = sunAltitude(after, site, cache);
    if (altitudeBefore > altitude && altitudeAfter <= altitude) {
      found = sinkingIn(before, after, altitude, site, cache);
      if (!last) return found;
    }
    before = after;
    altitudeBefore = altitudeAfter;
  }
  return found;
}

}  // namespace

double sunSinksThrough(double fromJd, double toJd, double altitude, const ObserverSite& site,
                       EphemerisCache* cache) {
  return findSinking(fromJd, toJd, altitude, site, cache, false);
}

double eveningAt(double nowJd, double altitude, const ObserverSite& site, EphemerisCache* cache) {
  if (sunAltitude(nowJd, site, cache) > altitude)
    return findSinking(nowJd, nowJd + 1.5, altitude, site, cache, false);
  return findSinking(nowJd - 1, nowJd, altitude, site, cache, true);
}

}  // namespace saturnchart
