// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/local_clock.h"

#include "calendar/calendar.h"
#include "calendar/date_words.h"
#include "calendar/local_time.h"

namespace saturnchart {

// Builds the clock text from one instant: the zone gives both the local time and the abbreviation
// in force then, and an empty abbreviation leaves no trailing space.
std::string localClockText(double julianDayUT, const TimeZone& zone) {
  const LocalSecond local = localSecond(julianDayUT, zone);
  const std::string abbreviation = zoneAbbreviation(zone, unixSecond(julianDayUT));
  return dateWords(local) + " " + clockMinuteText(local.second) +
         (abbreviation.empty() ? "" : " " + abbreviation);
}

}  // namespace saturnchart
