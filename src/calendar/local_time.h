// SPDX-License-Identifier: GPL-3.0-or-later
// Instants in the local time of a zone of the system's zone database.
#pragma once
#include <string>

#include "calendar/calendar.h"
#include "calendar/time_zones.h"

namespace saturnchart {

constexpr double kUnixEpochJulianDay = 2440587.5;  // 1970 January 1, 0 h UT

// An instant rounded to the whole second (as utcSecond rounds it), in a
// zone: the local date and second of the day (dayStart: the Julian day of
// the local date's 0 h UT), and the zone's offset then.
struct LocalSecond : DaySecond {
  long offset = 0;  // local time minus UTC, seconds
};
LocalSecond localSecond(double julianDay, const TimeZone& zone);

// The day second of a Julian day (UT): localSecond in the zone when one is
// given (zone non-null), else utcSecond.
DaySecond daySecondIn(double julianDay, const TimeZone* zone);

// "YYYY-MM-DDTHH:MM:SS+HH:MM" of a Julian day (UT) in the zone, through the
// program's calendar conversion as utcSecondText; the offset gets its
// seconds too (":SS") when it has any, as local mean times of old dates do.
std::string localSecondText(double julianDay, const TimeZone& zone);

// Seconds from 1970 January 1, 0 h UTC, of a Julian day (UT) rounded to the
// whole second.
long long unixSecond(double julianDay);

}  // namespace saturnchart
