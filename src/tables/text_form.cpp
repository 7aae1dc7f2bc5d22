// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/text_form.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calendar/calendar.h"
#include "tables/local_time.h"

namespace saturnchart {

namespace {

const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The day of the week of the day starting at dayStart (a Julian day of 0 h,
// a whole number less 0.5): Julian day 0.5 less than a whole was a Monday.
int weekday(double dayStart) {
  const long long n = static_cast<long long>(std::floor(dayStart + 1.5));
  return static_cast<int>(((n % 7) + 7) % 7);
}

DaySecond daySecond(double julianDay, const TimeZone* zone) {
  if (zone) return localSecond(julianDay, *zone);
  return utcSecond(julianDay);
}

}  // namespace

std::string timeOfDayWords(double julianDay, const TimeZone* zone) {
  const long s = daySecond(julianDay, zone).second;
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

std::string instantWords(double julianDay, const TimeZone* zone) {
  const DaySecond d = daySecond(julianDay, zone);
  const int month = std::min(std::max(static_cast<int>(d.month), 1), 12);
  char text[64];
  std::snprintf(text, sizeof text, "%s %d %s %s", kDays[weekday(d.dayStart)],
                static_cast<int>(d.day), kMonths[month - 1],
                timeOfDayWords(julianDay, zone).c_str());
  return text;
}

std::string altitudeWords(const SiteAltitudes& a, double sunBelow) {
  char text[96];
  if (a.saturn >= 0)
    std::snprintf(text, sizeof text, "Saturn %.1f deg up", a.saturn);
  else
    std::snprintf(text, sizeof text, "Saturn %.1f deg below the horizon", -a.saturn);
  std::string words = text;
  if (a.sun > sunBelow) {
    std::snprintf(text, sizeof text, ", Sun %.1f deg", a.sun);
    words += text;
  }
  return words;
}

const TimeZone* textZone(const CommandLine& cl) { return cl.zoneGiven ? &cl.zone : nullptr; }

std::string spanWords(double fromJd, double toJd, const CommandLine& cl) {
  const TimeZone* zone = textZone(cl);
  std::string words = "Saturn's moons from " + instantWords(fromJd, zone) + " to " +
                      instantWords(toJd, zone) + " " +
                      (!zone                ? "UT"
                       : zone->name.empty() ? "local time"
                                            : zone->name + " time");
  if (cl.siteGiven) {
    char site[96];
    std::snprintf(site, sizeof site, ", at %.2f %c %.2f %c", std::fabs(cl.site.latitude),
                  cl.site.latitude < 0 ? 'S' : 'N', std::fabs(cl.site.longitude),
                  cl.site.longitude < 0 ? 'W' : 'E');
    words += site;
  }
  return words;
}

}  // namespace saturnchart
