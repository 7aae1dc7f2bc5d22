// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/local_time.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "calendar/calendar.h"
#include "tables/event_table.h"

namespace saturnchart {

namespace {

// Turns a Julian day into seconds counted from 1970, or into a local date and time with its UTC
// offset. Both start from utcSecond, so the zone is looked up at the same whole second that is
// then shifted and printed. localSecondText only formats what localSecond returns.
constexpr double kUnixEpochJd = 2440587.5;  // 1970 January 1, 0 h UT

long long unixSecondOf(const UtcSecond& u) {
  // Rounding takes up floating-point error in the product; instants before 1970 come out negative.
  return std::llround((u.dayStart - kUnixEpochJd) * 86400) + u.second;
}

}  // namespace

long long unixSecond(double julianDay) { return unixSecondOf(utcSecond(julianDay)); }

LocalSecond localSecond(double julianDay, const TimeZone& zone) {
  const UtcSecond u = utcSecond(julianDay);
  LocalSecond local;
  local.offset = utcOffsetSeconds(zone, unixSecondOf(u));
  // The shifted second can fall outside the day on either side. Second 1800 with offset -3600
  // gives -1800: floor makes that day -1, second 84600, where truncation would leave a negative
  // second.
  const long total = u.second + local.offset;
  const long days = static_cast<long>(std::floor(total / 86400.0));
  local.second = total - days * 86400;
  local.dayStart = u.dayStart + days;
  const CivilDate date = julianDayToDate(local.dayStart);
  local.year = date.year;
  local.month = date.month;
  local.day = date.day;
  return local;
}

std::string localSecondText(double julianDay, const TimeZone& zone) {
  const LocalSecond l = localSecond(julianDay, zone);
  const long year = static_cast<long>(l.year);
  const long s = l.second;
  const long offset = std::labs(l.offset);
  char zoneText[64];  // room for any long, though an offset has at most 3 digits of hours
  // Seconds appear only when the offset has them: 19800 gives +05:30, -2205 gives -00:36:45.
  if (offset % 60 == 0) {
    std::snprintf(zoneText, sizeof zoneText, "%c%02ld:%02ld", l.offset < 0 ? '-' : '+',
                  offset / 3600, offset / 60 % 60);
  } else {
    std::snprintf(zoneText, sizeof zoneText, "%c%02ld:%02ld:%02ld", l.offset < 0 ? '-' : '+',
                  offset / 3600, offset / 60 % 60, offset % 60);
  }
  char text[128];
  // The sign is printed apart from the year so that four digits remain: -44 becomes -0044.
  std::snprintf(text, sizeof text, "%s%04ld-%02d-%02dT%02ld:%02ld:%02ld%s", year < 0 ? "-" : "",
                year < 0 ? -year : year, static_cast<int>(l.month), static_cast<int>(l.day),
                s / 3600, s / 60 % 60, s % 60, zoneText);
  return text;
}

}  // namespace saturnchart
