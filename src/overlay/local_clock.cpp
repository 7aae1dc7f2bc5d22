// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/local_clock.h"

#include <cmath>
#include <cstdio>

#include "calendar/calendar.h"

namespace saturnchart {

namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;  // 1970 January 1, 0 h UT

}  // namespace

std::string localClockText(double julianDayUT, const TimeZone& zone) {
  static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Whole seconds of UT from 1970, then of local time.
  const long long utcSeconds = std::llround((julianDayUT - kUnixEpochJulianDay) * 86400.0);
  const long offset = utcOffsetSeconds(zone, utcSeconds);
  const long long local = utcSeconds + offset;
  const long long day = static_cast<long long>(std::floor(double(local) / 86400.0));
  const long long second = local - day * 86400;
  const double localMidnight = kUnixEpochJulianDay + double(day);  // Julian day of 0 h
  const CivilDate date = julianDayToDate(localMidnight + 0.5);
  const long long weekday = ((static_cast<long long>(localMidnight + 0.5) + 1) % 7 + 7) % 7;
  const int month = static_cast<int>(date.month);
  const std::string abbreviation = zoneAbbreviation(zone, utcSeconds);
  char text[96];
  std::snprintf(text, sizeof text, "%s %d %s %02lld:%02lld%s%s", kWeekdays[weekday],
                static_cast<int>(date.day), month >= 1 && month <= 12 ? kMonths[month - 1] : "?",
                second / 3600, second / 60 % 60, abbreviation.empty() ? "" : " ",
                abbreviation.c_str());
  return text;
}

}  // namespace saturnchart
