// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's instant as a clock of the observer's zone shows it.
#pragma once
#include <string>

#include "calendar/time_zones.h"

namespace saturnchart {

// "Fri 25 Dec 21:30 AEDT": weekday, day, month, hours and minutes (of the
// instant rounded to the second, the minute begun as a clock shows it) and
// the zone's abbreviation, of a Julian day (UT) in the zone, through the
// program's calendar.
std::string localClockText(double julianDayUT, const TimeZone& zone);

}  // namespace saturnchart
