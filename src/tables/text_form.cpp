// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/text_form.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "calendar/calendar.h"
#include "calendar/date_words.h"
#include "calendar/local_time.h"

namespace saturnchart {

// Puts instants, altitudes, sites and zones into words for the tables. A null zone means UT
// throughout; textZone makes that choice from the command line, and spanWords joins the other
// pieces into the line above a table.
std::string instantWords(const DaySecond& d) { return dateWords(d) + " " + clockText(d.second); }

std::string instantWords(double julianDay, const TimeZone* zone) {
  return instantWords(daySecondIn(julianDay, zone)) + repeatedHourMark(julianDay, zone);
}

std::string repeatedHourMark(double julianDay, const TimeZone* zone) {
  if (!zone) return "";
  const long long instant = unixSecond(julianDay);
  const long offset = utcOffsetSeconds(*zone, instant);
  // The other instant with the same clock time, under the offset of three
  // hours before or after, if that offset holds there.
  for (const long long probe : {instant - 3 * 3600, instant + 3 * 3600}) {
    const long other = utcOffsetSeconds(*zone, probe);
    if (other == offset) continue;
    // Equal clock times mean instant + offset == twin + other. With clocks going back from +2 h to
    // +1 h at 01:00 UT, 00:30 UT shows 02:30 and its twin is 01:30 UT, where +1 h does hold. When
    // clocks go forward the twin falls where the other offset does not hold, so there is no mark.
    const long long twin = instant + offset - other;
    if (utcOffsetSeconds(*zone, twin) == other) {
      const std::string name = zoneAbbreviation(*zone, instant);
      if (!name.empty()) return " " + name;
      char text[16];  // the offset, "+01:00", where the zone has no abbreviation
      // The sign is written apart from the absolute value, so that -12600 seconds give "-03:30"
      // and an offset under an hour keeps its minus.
      std::snprintf(text, sizeof text, " %c%02ld:%02ld", offset < 0 ? '-' : '+',
                    std::labs(offset) / 3600, std::labs(offset) / 60 % 60);
      return text;
    }
  }
  return "";
}

std::string altitudeWords(const SiteAltitudes& a, double sunBelow) {
  char text[96];
  if (a.saturn >= 0)
    std::snprintf(text, sizeof text, "Saturn %.1f deg up", a.saturn);
  else
    std::snprintf(text, sizeof text, "Saturn %.1f deg below the horizon", -a.saturn);
  std::string words = text;
  // The strict test complements seenWith's: with the same limit, the Sun is named just when it is
  // too high.
  if (a.sun > sunBelow) {
    std::snprintf(text, sizeof text, ", Sun %.1f deg", a.sun);
    words += text;
  }
  return words;
}

std::string siteWords(const ObserverSite& site) {
  char text[96];
  // The letter carries the sign, so the number is printed without it; zero counts as N and E.
  std::snprintf(text, sizeof text, "%.2f %c %.2f %c", std::fabs(site.latitude),
                site.latitude < 0 ? 'S' : 'N', std::fabs(site.longitude),
                site.longitude < 0 ? 'W' : 'E');
  return text;
}

// The pointer leads into cl, which must outlive its use.
const TimeZone* textZone(const CommandLine& cl) { return cl.zoneGiven ? &cl.zone : nullptr; }

std::string zoneWords(const TimeZone* zone) {
  if (!zone) return "UT";
  return zone->name.empty() ? "local time" : zone->name;
}

namespace {

// An end of the span with its year, "Fri 25 Dec 2026 12:00:00": the lines
// below leave the year out.
std::string spanEndWords(double julianDay, const TimeZone* zone) {
  const DaySecond d = daySecondIn(julianDay, zone);
  char year[32];
  // The year is a floating-point number, printed without decimals.
  std::snprintf(year, sizeof year, " %.0f ", d.year);
  return dateWords(d) + year + clockText(d.second) + repeatedHourMark(julianDay, zone);
}

}  // namespace

std::string spanWords(double fromJd, double toJd, const CommandLine& cl) {
  const TimeZone* zone = textZone(cl);
  std::string words = "Saturn's moons from " + spanEndWords(fromJd, zone) + " to " +
                      spanEndWords(toJd, zone) + " " + zoneWords(zone);
  // Only a named zone takes " time"; "UT" and "local time" are complete as they are.
  if (zone && !zone->name.empty()) words += " time";
  if (cl.siteGiven) words += ", at " + siteWords(cl.site);
  return words;
}

}  // namespace saturnchart
