// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/night_span.h"

#include <cmath>

#include "calendar/calendar.h"
#include "calendar/local_time.h"

namespace saturnchart {

namespace {

constexpr double kStepDays = 10.0 / 1440;  // the Sun moves under 2.5 degrees in 10 minutes

// The Julian day (UT) of a local time of day (hours) on the date.
double localInstant(double year, double month, double day, double hours, const TimeZone* zone) {
  const double dayStart = dateToJulianDay(month, day, year, 0).julianDay;  // 0 h UT of the date
  double jd = dayStart + hours / 24;
  if (zone) {
    // The offset at the instant, taken twice to settle across a change.
    for (int i = 0; i < 2; ++i)
      jd = dayStart + hours / 24 - localSecond(jd, *zone).offset / 86400.0;
  }
  return jd;
}

}  // namespace

NightSpan nightSpan(double year, double month, double day, const TimeZone* zone,
                    const ObserverSite& site, double sunBelow) {
  EphemerisCache cache;
  auto dark = [&](double jd) { return siteAltitudes(jd, site, &cache).sun <= sunBelow; };
  // The first instant in (from, from + days] at which dark() is `want`,
  // to the second; to + 1 s when there is none.
  auto firstWith = [&](double from, double days, bool want) {
    // Whole seconds from `from`: lo has the other state, hi the one wanted.
    const double step = std::nearbyint(kStepDays * 86400), last = std::floor(days * 86400);
    auto at = [&](double seconds) { return dark(from + seconds / 86400); };
    for (double lo = 0, hi = step; hi <= last + step - 1; lo = hi, hi += step) {
      hi = std::min(hi, last);
      if (at(hi) != want) {
        if (hi >= last) break;
        continue;
      }
      while (hi - lo > 1) {
        const double mid = std::floor((lo + hi) / 2);
        if (at(mid) == want)
          hi = mid;
        else
          lo = mid;
      }
      return from + hi / 86400;
    }
    return -1.0;
  };
  const double noon = localInstant(year, month, day, 12, zone);
  NightSpan night;
  const double dusk = dark(noon) ? noon : firstWith(noon, 1, true);
  if (dusk < 0) {
    night.dark = false;
    night.duskJd = localInstant(year, month, day, 18, zone);
    night.dawnJd = night.duskJd + 0.5;
    return night;
  }
  const double dawn = firstWith(dusk, 1 - (dusk - noon), false);
  night.duskJd = dusk;
  night.dawnJd = dawn < 0 ? noon + 1 : dawn;
  night.darkAtNoon = dusk == noon;
  night.darkTillNoon = dawn < 0;
  return night;
}

}  // namespace saturnchart
