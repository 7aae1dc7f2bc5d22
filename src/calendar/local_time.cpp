// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/local_time.h"

#include <cmath>
#include <cstdlib>

namespace saturnchart {

namespace {

long long unixSecondOf(const DaySecond& u) {
  // dayStart and the epoch both end in .5, so their difference is whole days: dayStart 2440588.5
  // at second 5 gives 86405.
  return std::llround((u.dayStart - kUnixEpochJulianDay) * 86400) + u.second;
}

}  // namespace

long long unixSecond(double julianDay) { return unixSecondOf(utcSecond(julianDay)); }

LocalSecond localSecond(double julianDay, const TimeZone& zone) {
  const DaySecond u = utcSecond(julianDay);
  const long offset = utcOffsetSeconds(zone, unixSecondOf(u));
  const long total = u.second + offset;
  // Floor, not truncation, carries a negative total into the day before: second 3600 with offset
  // -18000 gives -14400, so days is -1 and the local second 72000 (20:00).
  const long days = static_cast<long>(std::floor(total / 86400.0));
  LocalSecond local;
  // Fills the inherited date part alone; the offset is set separately.
  static_cast<DaySecond&>(local) = daySecondAt(u.dayStart + days, total - days * 86400);
  local.offset = offset;
  return local;
}

DaySecond daySecondIn(double julianDay, const TimeZone* zone) {
  if (zone) return localSecond(julianDay, *zone);
  return utcSecond(julianDay);
}

std::string localSecondText(double julianDay, const TimeZone& zone) {
  const LocalSecond l = localSecond(julianDay, zone);
  const long offset = std::labs(l.offset);
  return daySecondText(l) + (l.offset < 0 ? "-" : "+") +
         (offset % 60 == 0 ? clockMinuteText(offset) : clockText(offset));
}

}  // namespace saturnchart
