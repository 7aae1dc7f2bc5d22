// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line/command_start.h"

#include <cmath>

#include "base/julian_day.h"
#include "calendar/calendar.h"
#include "calendar/system_clock.h"

namespace saturnchart {

// Turns the start choice into a time by switching on cl.instant and using the field that goes with
// it; without a given instant, each call reads the system clock anew.
double commandLineJulianDay(const CommandLine& cl) {
  switch (cl.instant) {
    case InstantSource::JulianDay:
      return cl.julianDay;
    case InstantSource::Utc:
      return utcInstantJulianDay(cl.utc).julianDay;
    case InstantSource::Now:
    default:
      return systemClockJulianDay();
  }
}

double spanStartT(const CommandLine& cl) {
  switch (cl.instant) {
    case InstantSource::Utc:
      return utcInstantJulianDay(cl.utc).t;
    case InstantSource::JulianDay:
      return tOfJulianDay(cl.julianDay);
    case InstantSource::Now:
    default: {
      // Adding 0.5 before the floor rounds to the nearest second: 10.6 becomes 11, 10.4 becomes
      // 10.
      const double jd = std::floor(commandLineJulianDay(cl) * 86400 + 0.5) / 86400;
      return tOfJulianDay(jd);
    }
  }
}

}  // namespace saturnchart
