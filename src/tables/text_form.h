// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of the tables' text form: instants as an observer reads them
// ("Fri 25 Dec 19:55:58"), the altitudes, the site and the zone in words.
#pragma once
#include <string>

#include "calendar/calendar.h"
#include "calendar/time_zones.h"
#include "command_line/command_line.h"
#include "ephemeris/site_altitudes.h"

namespace saturnchart {

// "Fri 25 Dec 19:55:58" of a Julian day (UT) rounded to the whole second,
// in the zone when one is given (zone non-null), else in UT; English names
// of days and months, the date through the program's calendar conversion;
// with repeatedHourMark's mark.
std::string instantWords(double julianDay, const TimeZone* zone);

// " CEST" or " CET" (the zone's abbreviation then, else its offset as
// " +02:00") where the zone's clock shows that instant's time twice, in the
// hour when the clocks go back; else "" (and always without a zone).
std::string repeatedHourMark(double julianDay, const TimeZone* zone);

// The same of a day second (without the mark).
std::string instantWords(const DaySecond& daySecond);

// "Saturn 49.6 deg up" or "Saturn 3.2 deg below the horizon", and, when the
// Sun stands higher than sunBelow (degrees), ", Sun -4.1 deg" (below -90:
// always).
std::string altitudeWords(const SiteAltitudes& altitudes, double sunBelow);

// "38.72 N 9.14 W": a site's latitude and longitude, degrees to two places.
std::string siteWords(const ObserverSite& site);

// The zone's name in words: "UT" without a zone (null), "local time" for the
// system's own, else its name ("Europe/Lisbon").
std::string zoneWords(const TimeZone* zone);

// The line above a table in words: "Saturn's moons from Fri 25 Dec 2026
// 12:00:00 to Sat 26 Dec 2026 12:00:00 Europe/Lisbon time, at 38.72 N 9.14
// W" (its ends with the year, which the lines leave out; "UT" without a
// zone, "local time" for the system's own; the site only with one).
std::string spanWords(double fromJd, double toJd, const CommandLine& commandLine);

// The zone of the text form: the command line's with --tz, else none (UT).
const TimeZone* textZone(const CommandLine& commandLine);

}  // namespace saturnchart
